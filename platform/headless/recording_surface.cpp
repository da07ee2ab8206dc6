/*
 * Keeps a list of drawing operations in place of pixels. Setters change the current state, and
 * each drawing call stores a copy of that state with its own geometry, so later setter calls do
 * not alter what is already recorded. Each operation can then be turned into a line of text for
 * comparison. Text measurements come from the font numbers alone, with no real font involved.
 */
#include "platform/headless/recording_surface.h"

#include <sstream>

namespace platform::headless {

namespace {

std::string colourText(Color c)
{
    std::string text = "(";
    text += std::to_string(c.r) + ",";
    text += std::to_string(c.g) + ",";
    text += std::to_string(c.b) + ")";
    return text;
}

// Gives left,top-right,bottom, for example "0,0-10,20".
std::string rectText(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Counts the bytes that do not have the form 10xxxxxx, since those are UTF-8 continuation bytes.
// "Tür" has four bytes and gives 3.
int codePoints(std::string_view utf8)
{
    int n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

}  // namespace

// Prints just the state that matters for the kind: a line has no brush, a bitmap shows its size
// but not its pixels. A default rectangle from 0,0 to 10,20 gives "rect 0,0-10,20
// brush(255,255,255) pen(0,0,0)w1". Expected dumps depend on this exact spelling and spacing.
std::string DrawOp::describe() const
{
    std::ostringstream out;
    const auto fill = [&] { return hasBrush ? " brush" + colourText(brush) : std::string(" brush(none)"); };
    const auto outline = [&] {
        return hasPen ? " pen" + colourText(pen) + "w" + std::to_string(penWidth) : std::string(" pen(none)");
    };
    switch (kind) {
    case Kind::Rectangle:
        out << "rect " << rectText(rect) << fill() << outline();
        break;
    case Kind::Ellipse:
        out << "ellipse " << rectText(rect) << fill() << outline();
        break;
    case Kind::Line:
        out << "line " << points[0].x << "," << points[0].y << "-" << points[1].x << "," << points[1].y
            << outline();
        break;
    case Kind::Polygon:
        out << "polygon";
        for (const auto& p : points)
            out << " " << p.x << "," << p.y;
        out << fill() << outline();
        break;
    // Reads through the stored pointer, so the picture must still exist when the operation is
    // described.
    case Kind::Bitmap:
        out << "bitmap " << points[0].x << "," << points[0].y << " " << (bitmap ? bitmap->width : 0) << "x"
            << (bitmap ? bitmap->height : 0);
        break;
    case Kind::Text:
        out << "text " << points[0].x << "," << points[0].y << (align == Align::Right ? " right" : " left")
            << " font(" << font.face << "," << font.height << "," << font.width << "," << font.weight
            << (font.italic ? ",i" : "") << (font.underline ? ",u" : "") << ")"
            << " colour" << colourText(textColor)
            << (opaqueText ? " bg" + colourText(textBackground) : std::string()) << " \"" << text << "\"";
        break;
    }
    return out.str();
}

RecordingSurface::RecordingSurface(Rect bounds) : m_bounds(bounds) {}

void RecordingSurface::setBrush(Color fill)
{
    m_hasBrush = true;
    m_brush = fill;
}

void RecordingSurface::setNullBrush()
{
    m_hasBrush = false;
}

void RecordingSurface::setPen(Color colour, int width)
{
    m_hasPen = true;
    m_pen = colour;
    m_penWidth = width;
}

void RecordingSurface::setNullPen()
{
    m_hasPen = false;
}

void RecordingSurface::setFont(const FontSpec& font)
{
    m_font = font;
}

void RecordingSurface::setTextColor(Color colour)
{
    m_textColor = colour;
}

// A null pointer means transparent text. The colour is copied, so the caller's variable need not
// live on.
void RecordingSurface::setTextBackground(const Color* opaque)
{
    m_opaqueText = opaque != nullptr;
    if (opaque)
        m_textBackground = *opaque;
}

// Copies the whole state whatever the kind; describe() picks the relevant part. State added to the
// surface has to be copied here too, or the operations will show its default.
DrawOp RecordingSurface::stamped(DrawOp::Kind kind) const
{
    DrawOp op;
    op.kind = kind;
    op.font = m_font;
    op.hasBrush = m_hasBrush;
    op.brush = m_brush;
    op.hasPen = m_hasPen;
    op.pen = m_pen;
    op.penWidth = m_penWidth;
    op.textColor = m_textColor;
    op.opaqueText = m_opaqueText;
    op.textBackground = m_textBackground;
    return op;
}

void RecordingSurface::rectangle(const Rect& rect)
{
    auto op = stamped(DrawOp::Kind::Rectangle);
    op.rect = rect;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::line(Point from, Point to)
{
    auto op = stamped(DrawOp::Kind::Line);
    op.points = {from, to};
    m_ops.push_back(std::move(op));
}

void RecordingSurface::ellipse(const Rect& bounds)
{
    auto op = stamped(DrawOp::Kind::Ellipse);
    op.rect = bounds;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::polygon(const Point* points, int count)
{
    auto op = stamped(DrawOp::Kind::Polygon);
    op.points.assign(points, points + count);
    m_ops.push_back(std::move(op));
}

void RecordingSurface::bitmap(Point topLeft, const Bitmap& picture)
{
    auto op = stamped(DrawOp::Kind::Bitmap);
    op.points = {topLeft};
    // Stores the address, not the pixels; the picture has to outlive the recorded operation.
    op.bitmap = &picture;
    m_ops.push_back(std::move(op));
}

void RecordingSurface::text(Point at, std::string_view text, Align align)
{
    auto op = stamped(DrawOp::Kind::Text);
    op.points = {at};
    op.text = std::string(text);
    op.align = align;
    m_ops.push_back(std::move(op));
}

int RecordingSurface::textWidth(std::string_view text) const
{
    // A width of 0 falls back to half the height, and to 8 when the height is not positive either.
    // Height 16 and width 0 make "Tür" 3 * 8 = 24 wide.
    const int perChar = m_font.width > 0 ? m_font.width : (m_font.height > 0 ? m_font.height / 2 : 8);
    return perChar * codePoints(text);
}

TextMetrics RecordingSurface::metrics() const
{
    // These fallbacks must agree with textWidth: an unset font gives height 16 and width 8 here,
    // and 8 per character there. The second value is four fifths of the height in whole numbers,
    // so 16 gives 12.
    const int height = m_font.height > 0 ? m_font.height : 16;
    const int width = m_font.width > 0 ? m_font.width : height / 2;
    return {height, height * 4 / 5, width, 0};
}

// The pointers lead into m_ops, so further drawing or the end of the surface can make them
// invalid.
std::vector<const DrawOp*> RecordingSurface::texts() const
{
    std::vector<const DrawOp*> result;
    for (const auto& op : m_ops)
        if (op.kind == DrawOp::Kind::Text)
            result.push_back(&op);
    return result;
}

std::string RecordingSurface::dump() const
{
    std::string out;
    for (const auto& op : m_ops)
        out += op.describe() + "\n";
    return out;
}

}  // namespace platform::headless
