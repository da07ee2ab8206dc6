/*
 * Draws the program's pixel-based shapes and texts through a QPainter that the caller has begun
 * and must keep alive. Pen and brush go straight into the painter, while font and text colours are
 * kept in the object and applied in text() between save and restore, so drawing a text leaves the
 * shapes' pen alone. Rectangles and ellipses take their inset from the pen set last, so the pen
 * has to be chosen before the shape. Measuring and drawing share one font and one remembered
 * width, which setFont discards.
 */
#include "platform/qt/qt_surface.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPolygon>
#include <QString>

#include <map>
#include <tuple>

namespace platform::qt {

namespace {

QString faceFor(const std::string& face)
{
    // The classic raster faces have no Linux files; serif and monospace stand in.
    if (face == "Roman" || face == "Times New Roman" || face == "Tms Rmn")
        return QStringLiteral("DejaVu Serif");
    if (face == "Terminal" || face == "Courier" || face == "Courier New")
        return QStringLiteral("DejaVu Sans Mono");
    if (face == "Helv" || face == "Arial" || face == "Modern" || face == "Swiss")
        return QStringLiteral("DejaVu Sans");
    // The comparisons above are exact, case included; a face outside them goes to Qt under its own
    // name, and Qt substitutes another when it is not installed.
    return QString::fromStdString(face);
}

// Stretch that makes the average character as wide as asked; computed once per font.
int stretchFor(const QFont& base, int width)
{
    static std::map<std::tuple<QString, int, int, bool>, int> cache;
    const auto key = std::make_tuple(base.family(), base.pixelSize(), base.weight(), base.italic());
    // Pixel size and wanted width share one number: size 12 and width 7 give 120007, which is
    // unambiguous while widths stay below 10000.
    const auto key2 = std::make_tuple(std::get<0>(key), std::get<1>(key) * 10000 + width, std::get<2>(key),
                                      std::get<3>(key));
    if (const auto it = cache.find(key2); it != cache.end())
        return it->second;
    const QFontMetrics metrics(base);
    const int natural = metrics.averageCharWidth();
    // Percentage rounded to the nearest: a natural width of 7 and a wanted 10 give (1000 + 3) / 7
    // = 143. A font reporting no average width stays at 100, unstretched.
    int stretch = natural > 0 ? (100 * width + natural / 2) / natural : 100;
    // QFont accepts stretch factors from 1 to 4000 only.
    stretch = std::clamp(stretch, 1, 4000);
    cache.emplace(key2, stretch);
    return stretch;
}

}  // namespace

QColor toQColor(Color colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

QFont makeFont(const FontSpec& wanted)
{
    QFont font(faceFor(wanted.face));
    // Heights are character cell heights; the em is about four fifths of the cell.
    const int cell = wanted.height > 0 ? wanted.height : (wanted.height < 0 ? -wanted.height : 16);
    // A negative height is the em itself, a positive one the cell, and zero stands for a cell of
    // 16: 20 gives 16 pixels, -20 gives 20, 0 gives 12. A cell of 1 would round to 0, which Qt
    // refuses, hence the minimum.
    font.setPixelSize(std::max(1, wanted.height < 0 ? cell : cell * 4 / 5));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(wanted.weight > 0 ? wanted.weight : 400, 100, 900)));
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Must follow size, weight and italic, because stretchFor measures the font as set so far and
    // caches by those values.
    if (wanted.width > 0)
        font.setStretch(stretchFor(font, wanted.width));
    return font;
}

QtSurface::QtSurface(QPainter& painter, Rect bounds) : m_painter(painter), m_bounds(bounds)
{
    m_qfont = makeFont(m_font);
    m_painter.setFont(m_qfont);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtSurface::setBrush(Color fill)
{
    m_painter.setBrush(QBrush(toQColor(fill)));
}

void QtSurface::setNullBrush()
{
    m_painter.setBrush(Qt::NoBrush);
}

void QtSurface::setPen(Color colour, int width)
{
    m_hasPen = true;
    // Qt draws a pen of width 0 one pixel wide; storing at least 1 keeps shapeRect's inset in step
    // with the drawn outline.
    m_penWidth = std::max(1, width);
    QPen pen(toQColor(colour));
    pen.setWidth(m_penWidth);
    // Qt's default join is bevelled and would cut the corners of thick outlines.
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
}

void QtSurface::setNullPen()
{
    m_hasPen = false;
    m_painter.setPen(Qt::NoPen);
}

void QtSurface::setFont(const FontSpec& font)
{
    m_font = font;
    m_qfont = makeFont(font);
    // The remembered width belongs to the former font. -1 marks it as unset, since 0 is the valid
    // width of an empty text.
    m_measuredWidth = -1;
}

void QtSurface::setTextColor(Color colour)
{
    m_textColor = toQColor(colour);
}

void QtSurface::setTextBackground(const Color* opaque)
{
    m_opaqueText = opaque != nullptr;
    if (opaque)
        m_textBackground = toQColor(*opaque);
}

QRectF QtSurface::shapeRect(const Rect& rect) const
{
    // The outline lies inside the rectangle, whose right and bottom are exclusive.
    const double inset = m_hasPen ? m_penWidth / 2.0 : 0.0;
    // The pen is centred on the path: for 0 to 10 with a pen of 2 the path runs from 1 to 9 and
    // the ink covers 0 to 10. Without a pen the fill takes the whole rectangle.
    return QRectF(rect.left + inset, rect.top + inset, rect.width() - 2 * inset, rect.height() - 2 * inset);
}

void QtSurface::rectangle(const Rect& rect)
{
    m_painter.drawRect(shapeRect(rect));
}

void QtSurface::line(Point from, Point to)
{
    m_painter.drawLine(from.x, from.y, to.x, to.y);
}

void QtSurface::ellipse(const Rect& bounds)
{
    m_painter.save();
    // Smoothing is for the curve only; restore brings back the hard edges that the constructor
    // chose for the other shapes.
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.drawEllipse(shapeRect(bounds));
    m_painter.restore();
}

void QtSurface::polygon(const Point* points, int count)
{
    QPolygon shape;
    for (int i = 0; i < count; ++i)
        shape << QPoint(points[i].x, points[i].y);
    m_painter.drawPolygon(shape, Qt::OddEvenFill);
}

void QtSurface::bitmap(Point topLeft, const Bitmap& picture)
{
    if (picture.width <= 0 || picture.height <= 0)
        return;
    // The image borrows the pixels without copying them, which holds because it is gone before the
    // call returns. Rows must be packed at four bytes per pixel, without padding.
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_ARGB32);
    m_painter.drawImage(QPoint(topLeft.x, topLeft.y), image);
}

void QtSurface::text(Point at, std::string_view text, Align align)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics fm(m_qfont);
    const int width = textWidth(text);
    const int x = align == Align::Right ? at.x - width : at.x;
    m_painter.save();
    m_painter.setFont(m_qfont);
    if (m_opaqueText)
        m_painter.fillRect(QRect(x, at.y, width, fm.height()), m_textBackground);
    m_painter.setPen(m_textColor);
    // drawText places the baseline, so the ascent is added to make at.y the top of the cell.
    m_painter.drawText(QPoint(x, at.y + fm.ascent()), s);
    m_painter.restore();
}

int QtSurface::textWidth(std::string_view text) const
{
    if (m_measuredWidth >= 0 && text == m_measuredText)
        return m_measuredWidth;
    const QFontMetrics fm(m_qfont);
    m_measuredWidth = fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Kept as a copy, since the caller's view may have expired by the next comparison.
    m_measuredText.assign(text);
    return m_measuredWidth;
}

TextMetrics QtSurface::metrics() const
{
    const QFontMetrics fm(m_qfont);
    return {fm.height(), fm.ascent(), fm.averageCharWidth(), fm.leading()};
}

}  // namespace platform::qt
