#pragma once

#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace platform {

// A font as the program asks for it; the backend maps the face to an installed one
// ("Roman" to a serif face) and honours height and width in pixels.
struct FontSpec {
    std::string face = "Roman";
    int height = 0;
    int width = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

struct TextMetrics {
    int height = 0;
    int ascent = 0;
    int averageWidth = 0;
    int externalLeading = 0;
};

enum class Align { Left, Right };

// A drawing surface in pixels: a window's client area or a printed page. Texts are UTF-8.
class Surface {
public:
    virtual ~Surface() = default;

    virtual void setBrush(Color fill) = 0;
    virtual void setNullBrush() = 0;
    virtual void setPen(Color colour, int width) = 0;
    virtual void setNullPen() = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual const FontSpec& font() const = 0;
    virtual void setTextColor(Color colour) = 0;
    // Transparent text background unless an opaque colour is set.
    virtual void setTextBackground(const Color* opaque) = 0;

    // Filled with the brush, outlined with the pen.
    virtual void rectangle(const Rect& rect) = 0;
    virtual void line(Point from, Point to) = 0;
    virtual void ellipse(const Rect& bounds) = 0;
    // Filled with the alternate (even-odd) rule.
    virtual void polygon(const Point* points, int count) = 0;
    virtual void bitmap(Point topLeft, const Bitmap& picture) = 0;
    // Left-aligned text starts at x; right-aligned text ends at x. y is the top of the text cell.
    virtual void text(Point at, std::string_view text, Align align = Align::Left) = 0;
    virtual int textWidth(std::string_view text) const = 0;
    virtual TextMetrics metrics() const = 0;
    virtual Rect bounds() const = 0;
};

}  // namespace platform
