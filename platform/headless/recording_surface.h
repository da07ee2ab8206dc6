#pragma once

#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform::headless {

// One drawing call with the state it was drawn in.
struct DrawOp {
    enum class Kind { Rectangle, Line, Ellipse, Polygon, Bitmap, Text };
    Kind kind = Kind::Rectangle;
    Rect rect;                    // rectangle, ellipse
    std::vector<Point> points;    // line (two), polygon; bitmap and text: the anchor
    std::string text;
    Align align = Align::Left;
    const Bitmap* bitmap = nullptr;
    FontSpec font;
    bool hasBrush = true;
    Color brush;
    bool hasPen = true;
    Color pen;
    int penWidth = 1;
    Color textColor;
    bool opaqueText = false;
    Color textBackground;

    // One line, stable across runs, for comparing with expected dumps.
    std::string describe() const;
};

// Records every primitive. Text widths are deterministic: the font width (half the
// height when 0) per character.
class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(Rect bounds = {0, 0, 640, 480});

    void setBrush(Color fill) override;
    void setNullBrush() override;
    void setPen(Color colour, int width) override;
    void setNullPen() override;
    void setFont(const FontSpec& font) override;
    const FontSpec& font() const override { return m_font; }
    void setTextColor(Color colour) override;
    void setTextBackground(const Color* opaque) override;

    void rectangle(const Rect& rect) override;
    void line(Point from, Point to) override;
    void ellipse(const Rect& bounds) override;
    void polygon(const Point* points, int count) override;
    void bitmap(Point topLeft, const Bitmap& picture) override;
    void text(Point at, std::string_view text, Align align) override;
    int textWidth(std::string_view text) const override;
    TextMetrics metrics() const override;
    Rect bounds() const override { return m_bounds; }

    const std::vector<DrawOp>& ops() const { return m_ops; }
    std::vector<const DrawOp*> texts() const;
    // Every op's describe(), one per line.
    std::string dump() const;

private:
    DrawOp stamped(DrawOp::Kind kind) const;

    Rect m_bounds;
    FontSpec m_font;
    bool m_hasBrush = true;
    Color m_brush{255, 255, 255};
    bool m_hasPen = true;
    Color m_pen{0, 0, 0};
    int m_penWidth = 1;
    Color m_textColor{0, 0, 0};
    bool m_opaqueText = false;
    Color m_textBackground{255, 255, 255};
    std::vector<DrawOp> m_ops;
};

}  // namespace platform::headless
