#pragma once

#include <QFont>
#include <QPainter>

#include <string>

#include "platform/surface.h"

namespace platform::qt {

// Maps the program's face names to installed faces and sizes fonts in pixels.
QFont makeFont(const FontSpec& wanted);
QColor toQColor(Color colour);

// A Surface over a QPainter that the caller has begun on a widget, image or printer.
class QtSurface : public Surface {
public:
    QtSurface(QPainter& painter, Rect bounds);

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

private:
    QRectF shapeRect(const Rect& rect) const;

    QPainter& m_painter;
    Rect m_bounds;
    FontSpec m_font;
    QFont m_qfont;
    // The last text measured in the current font: printing measures a text before drawing it.
    mutable std::string m_measuredText;
    mutable int m_measuredWidth = -1;
    QColor m_textColor{Qt::black};
    bool m_opaqueText = false;
    QColor m_textBackground{Qt::white};
    int m_penWidth = 1;
    bool m_hasPen = true;
};

}  // namespace platform::qt
