/*
 * Turns the data of one chart kind into a drawn diagram on whatever surface it is given.
 * prepareChart reads the session and returns values and title lines, and drawChart paints them
 * without touching the session again. Texts go through a ChartWriter, whose measurements also
 * decide how far the plot must shrink, so the same drawing code serves fonts of different sizes.
 * Positions after that come from one fitted geometry and one scale top, which keeps axes, labels,
 * series and text box in line. Two layouts run through the helpers: top lists rise from the bottom
 * edge, and the other kinds swing around the middle.
 */
#include "evaluations/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "evaluations/draw_bar.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/draw_label.h"
#include "session/period.h"
#include "store/amount.h"

namespace evaluations {

namespace {

using platform::Color;
using platform::Point;
using resources::OwnText;
using resources::ownString;

// Bars take the rising or falling colour by the side of the baseline they stand on. Lines share
// the falling colour below it but have a blue of their own above it.
constexpr Color kBandColour{127, 127, 0};
constexpr Color kBackgroundColour{27, 127, 128};
constexpr Color kRisingColour{0, 128, 0};
constexpr Color kFallingColour{128, 0, 0};
constexpr Color kLineRisingColour{0, 0, 128};
constexpr Color kPolygonFill{0, 127, 0};
constexpr Color kPolygonPen{0, 0, 255};
constexpr Color kBoxShadow{128, 0, 0};
constexpr Color kBoxColour{0, 128, 127};
constexpr Color kWhite{255, 255, 255};
// The screen writer both measures and draws with these sizes. If the two uses differed, the fitted
// plot would no longer match the texts around it.
constexpr int kLabelSize = 13;
constexpr int kBoxSize = 9;

// Every kind that is not a top list counts as a day table, the monthly statistics included. Such
// kinds can hold negative values, so their baseline lies in the middle of the plot and each side
// gets half the height.
bool isDayTable(int kind)
{
    return !isTopListChart(kind);
}

std::string periodText(const session::Context& ctx)
{
    const session::Period period = session::period(ctx.settings);
    return session::periodDateText(period.start) + " - " + session::periodDateText(period.end);
}

std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string accountLine(const session::Context& ctx)
{
    std::string line = ownString(OwnText::BlzBand) + ctx.currentAccount.blz + ownString(OwnText::ChartAccountNumber) +
                       ctx.currentAccount.accountNumber;
    // The replacement runs over the whole line, fixed texts included: padding underscores become
    // blanks, and the signs + and - become the letters H and S.
    for (char& c : line) {
        if (c == '_')
            c = ' ';
        else if (c == '+')
            c = 'H';
        else if (c == '-')
            c = 'S';
    }
    return line;
}

std::string kindTitle(const session::Context& ctx, int kind)
{
    switch (kind) {
    case kChartCredits: return ownString(OwnText::ChartTitleCredits);
    case kChartDebits: return ownString(OwnText::ChartTitleDebits);
    case kChartCreditBalances: return ownString(OwnText::ChartTitleCreditBalances);
    case kChartDebitBalances: return ownString(OwnText::ChartTitleDebitBalances);
    case kChartYear: return ownString(OwnText::ChartTitleYear);
    case kChartMonth: return ownString(OwnText::ChartTitleMonth);
    // Quick-Info and the statistics have no fixed title, so whoever opens them must have set
    // ctx.chartTitle first.
    default: return ctx.chartTitle;
    }
}

// Entries 1..n of the series and the width of a bar.
struct Series {
    int n = 0;
    int barWidth = 0;
    std::vector<double> values;   // values[i - 1] for entry i
};

// Entry i comes from top.values[i - 1] for a top list but from days[i] for a day table, whose slot
// 0 is not part of the series. Bar widths follow the plot width, except for the 366 days, which
// get 3 pixels each. plotWidth must therefore be the fitted width, not the one first proposed.
Series seriesOf(int kind, const ChartData& data, int plotWidth)
{
    Series s;
    switch (kind) {
    case kChartYear:
    case kChartStatisticsDays: s.n = 366; s.barWidth = 3; break;
    case kChartMonth:
    case kChartStatisticsMonthDays: s.n = 31; s.barWidth = plotWidth / 40; break;
    case kChartStatisticsMonths: s.n = 12; s.barWidth = plotWidth / 15; break;
    default: s.n = 20; s.barWidth = plotWidth / 50; break;
    }
    for (int i = 1; i <= s.n; ++i)
        s.values.push_back(isTopListChart(kind) ? data.top.values[static_cast<std::size_t>(i - 1)]
                                                : data.days[static_cast<std::size_t>(i)]);
    return s;
}

// Height in pixels above the baseline (negative below), clipped to the plot.
int heightOf(int kind, double value, const ChartGeometry& g, double scale)
{
    // The scale top fills the whole height in a top list but only half of it in a day table. With
    // h = 400 and scale = 1000, a value of 250 gives 100 pixels in a top list and 50 in a day
    // table.
    double h = isDayTable(kind) ? value * g.h / scale / 2 : value * g.h / scale;
    const double limit = isDayTable(kind) ? g.h / 2 : g.h;
    // NaN is replaced before the clamp, and the clamp comes before the cast, because converting a
    // NaN or an out-of-range double to int is undefined.
    h = std::clamp(std::isnan(h) ? 0.0 : h, -limit, limit);
    // A value too small for a pixel still shows one, on its side of the baseline.
    const int whole = static_cast<int>(h);
    // The result is never 0, so callers can tell the side of the baseline from the sign alone.
    // They have to sort out empty entries themselves, as a value of 0 would also give 1.
    return whole != 0 ? whole : (value < 0 ? -1 : 1);
}

int baselineOf(int kind, const ChartGeometry& g)
{
    return isDayTable(kind) ? g.y0 + g.h / 2 : g.y0 + g.h;
}

std::string wholeText(double value)
{
    return std::to_string(static_cast<long long>(value));
}

// Without the grid, each line shrinks to a tick reaching 5 pixels to either side of the vertical
// axis. The year chart has its horizontal axis in the middle and measures its tenths from there in
// both directions; the other kinds have it at the bottom edge and count down from the top.
void drawAxesAndGrid(platform::Surface& surface, const ChartView& view, int kind)
{
    const ChartGeometry& g = view.geometry;
    surface.setPen(platform::kBlack, 1);
    surface.line({g.x0, g.y0}, {g.x0, g.y0 + g.h});
    const auto across = [&](int y) {
        if (view.grid)
            surface.line({g.x0, y}, {g.x0 + g.w, y});
        else
            surface.line({g.x0 - 5, y}, {g.x0 + 5, y});
    };
    if (kind == kChartYear) {
        const int middle = g.y0 + g.h / 2;
        surface.line({g.x0, middle}, {g.x0 + g.w, middle});
        for (int i = 0; i <= 5; ++i) {
            across(middle + i * g.h / 10);
            across(middle - i * g.h / 10);
        }
        return;
    }
    surface.line({g.x0, g.y0 + g.h}, {g.x0 + g.w, g.y0 + g.h});
    for (int i = 0; i <= 9; ++i)
        across(g.y0 + i * g.h / 10);
}

// The value of scale label k (k = 0 at the top end); the day tables have 6 steps each way.
std::string scaleLabel(int kind, double scale, int k)
{
    // With scale = 1500 a top list is labelled 1500, 1350 and so on down to 150, and a day table
    // 1500, 1200 down to 0. scaleTop returns multiples of 500, so these steps are whole numbers
    // and wholeText cuts nothing off.
    return isDayTable(kind) ? wholeText(scale - k * scale / 5) : wholeText(scale - k * scale / 10);
}

int scaleLabelCount(int kind)
{
    return isDayTable(kind) ? 6 : 10;
}

// The plot moves right where the widest scale label would not fit left of it, and down where the
// titles reach into it (the text box and the top label stand above its top edge); its right and
// bottom edges stay where they are.
ChartGeometry fittedGeometry(ChartGeometry g, ChartWriter& writer, int kind, double scale, int titleBottom,
                             bool textBox)
{
    constexpr int kLabelGap = 10;   // scale labels end this far left of the axis
    constexpr int kEdge = 2;
    int widest = 0;
    for (int k = 0; k < scaleLabelCount(kind); ++k)
        widest = std::max(widest, writer.labelWidth(scaleLabel(kind, scale, k)));
    if (const int x0 = kEdge + widest + kLabelGap; x0 > g.x0) {
        // The right edge is fixed before x0 moves. For x0 = 64, w = 544 and a widest label of 60,
        // x0 becomes 2 + 60 + 10 = 72 and w becomes 536, so the edge stays at 608. The limit right
        // - 1 keeps the width at 1 or more, however wide the label is.
        const int right = g.x0 + g.w;
        g.x0 = std::min(x0, right - 1);
        g.w = right - g.x0;
    }
    const int above = std::max(writer.labelHeight(), textBox ? writer.boxTextHeight() : 0);
    if (const int y0 = titleBottom + above; y0 > g.y0) {
        const int bottom = g.y0 + g.h;
        g.y0 = std::min(y0, bottom - 1);
        g.h = bottom - g.y0;
    }
    return g;
}

// Every step-th category label, the first and so on, with the smallest step that keeps the
// widest one clear of the next.
void drawCategoryLabels(ChartWriter& writer, int count, const std::function<int(int)>& xOf, int y)
{
    constexpr int kGap = 3;
    // The highest number stands in for the widest label. The slot is the distance between two
    // neighbouring labels; a single label has no neighbour, so its slot is set to just fit.
    const int widest = writer.labelWidth(std::to_string(count));
    const int slot = count > 1 ? xOf(1) - xOf(0) : widest + kGap;
    int step = 1;
    // With slots of 10 pixels and a widest label of 14, 17 pixels are needed, so step becomes 2
    // and the labels read 1, 3, 5. The bound on count ends the loop even when the slot is 0.
    while (step < count && step * slot < widest + kGap)
        ++step;
    for (int k = 0; k < count; k += step)
        writer.label(std::to_string(k + 1), xOf(k), y, platform::Align::Left);
}

void drawLabels(ChartWriter& writer, const ChartView& view, int kind, double scale)
{
    const ChartGeometry& g = view.geometry;
    // A label's y is its top, so half its height is taken off to centre it on its grid line.
    const int half = writer.labelHeight() / 2;
    const int right = g.x0 - 10;
    if (isDayTable(kind)) {
        const int middle = g.y0 + g.h / 2;
        for (int k = 0; k <= 5; ++k) {
            // The same text goes above and below the middle, so the lower half shows magnitudes
            // without a minus sign. At k = 5 both calls meet on the baseline and write the 0 in
            // one place.
            const std::string text = scaleLabel(kind, scale, k);
            writer.label(text, right, middle + (5 - k) * g.h / 10 - half, platform::Align::Right);
            writer.label(text, right, middle - (5 - k) * g.h / 10 - half, platform::Align::Right);
        }
    } else {
        for (int k = 0; k <= 9; ++k)
            writer.label(scaleLabel(kind, scale, k), right, g.y0 + k * g.h / 10 - half, platform::Align::Right);
    }
    const int y = g.y0 + g.h + 5;
    // The 366 days are labelled by twelve equal slots, just like the twelve months. Top lists
    // centre their ranks in twentieths of the width instead.
    if (kind == kChartYear || kind == kChartStatisticsDays || kind == kChartStatisticsMonths)
        drawCategoryLabels(writer, 12, [&](int k) { return g.x0 + k * g.w / 12; }, y);
    else if (kind == kChartMonth || kind == kChartStatisticsMonthDays)
        drawCategoryLabels(writer, 31, [&](int k) { return g.x0 + k * g.w / 31; }, y);
    else
        drawCategoryLabels(writer, 20, [&](int k) { return g.x0 + static_cast<int>((k + 0.5) * g.w / 20); }, y);
}

void drawBars(platform::Surface& surface, const ChartView& view, int kind, const Series& s, double scale)
{
    const ChartGeometry& g = view.geometry;
    const int baseline = baselineOf(kind, g);
    surface.setPen(platform::kBlack, 1);
    for (int i = 1; i <= s.n; ++i) {
        const double v = s.values[static_cast<std::size_t>(i - 1)];
        // A 0 marks an entry without a value. It has to be skipped here because heightOf would
        // still give it one pixel.
        if (v == 0.0)
            continue;
        int left = 0;
        int right = 0;
        if (isDayTable(kind)) {
            left = g.x0 + (i - 1) * g.w / s.n;
            right = left + s.barWidth;
        } else {
            // In a top list each rank owns a twentieth of the width. With w = 600 the slot is 30
            // and barWidth 12, so rank 1 runs from x0 + 9 to x0 + 33, and rank 2 starts at x0 +
            // 39.
            left = g.x0 + static_cast<int>((i - 1 + 0.3) * g.w / 20);
            right = g.x0 + s.barWidth + static_cast<int>((i - 1 + 0.7) * g.w / 20);
        }
        const int h = heightOf(kind, v, g, scale);
        surface.setBrush(h > 0 ? kRisingColour : kFallingColour);
        // Surface y grows downwards, so the height is subtracted: a negative h ends the bar below
        // the baseline.
        drawBar(surface, left, baseline, right, baseline - h, g.w / 60, g.h / 30, view.chartType);
    }
}

int pointX(int kind, int i, const Series& s, const ChartGeometry& g)
{
    if (isDayTable(kind))
        return g.x0 + static_cast<int>((i - 0.5) * g.w / s.n);
    // Top-list points sit where the bar of the same rank would begin, whereas day-table points sit
    // in the middle of their slot.
    return g.x0 + static_cast<int>((i - 1 + 0.3) * g.w / 20);
}

// Gives the 1-based numbers of the first and last entries that hold a value, or nothing for an
// empty series. Entries in between may still be 0, and the callers have to bridge them.
std::optional<std::pair<int, int>> nonZeroRange(const Series& s)
{
    int first = 0;
    int last = 0;
    for (int i = 1; i <= s.n; ++i) {
        if (s.values[static_cast<std::size_t>(i - 1)] == 0.0)
            continue;
        if (first == 0)
            first = i;
        last = i;
    }
    if (first == 0)
        return std::nullopt;
    return std::pair{first, last};
}

void drawLines(platform::Surface& surface, const ChartView& view, int kind, const Series& s, double scale)
{
    const ChartGeometry& g = view.geometry;
    const auto range = nonZeroRange(s);
    if (!range)
        return;
    const int baseline = baselineOf(kind, g);
    int h = heightOf(kind, s.values[static_cast<std::size_t>(range->first - 1)], g, scale);
    Point previous{pointX(kind, range->first, s, g), baseline - h};
    if (range->first == range->second) {
        // One value has no segment: a short dash marks it.
        constexpr int kDash = 3;
        surface.setPen(previous.y < baseline ? kLineRisingColour : kFallingColour, 2);
        surface.line({previous.x - kDash, previous.y}, {previous.x + kDash, previous.y});
        return;
    }
    for (int i = range->first + 1; i <= range->second; ++i) {
        const double v = s.values[static_cast<std::size_t>(i - 1)];
        // An empty entry keeps the height of the one before it. With 200 on day 3, nothing on day
        // 4 and 100 on day 5, the line stays level to day 4 and only then drops.
        if (v != 0.0)
            h = heightOf(kind, v, g, scale);
        const Point next{pointX(kind, i, s, g), baseline - h};
        // The colour follows the end point of a segment, so one that crosses the baseline takes
        // the colour of the side it arrives on.
        surface.setPen(next.y < baseline ? kLineRisingColour : kFallingColour, 2);
        surface.line(previous, next);
        previous = next;
    }
}

void drawPolygon(platform::Surface& surface, const ChartView& view, int kind, const Series& s, double scale)
{
    const ChartGeometry& g = view.geometry;
    const auto range = nonZeroRange(s);
    if (!range)
        return;
    const int baseline = baselineOf(kind, g);
    // The bar width added to the later points would take the last ones past the plot's edge.
    const auto x = [&](int i) {
        // In a month chart with w = 600, barWidth is 15 and day 31 would land at 590 + 15 = 605,
        // so it is held at 600.
        return std::min(g.x0 + g.w, g.x0 + static_cast<int>((i - 0.5) * g.w / s.n) + (i > 1 ? s.barWidth : 0));
    };
    std::vector<Point> points;
    // The outline starts at entry 1, not at the first value. Until a value arrives it runs one
    // pixel above the baseline, and later gaps keep the last height as in drawLines.
    int h = 1;
    for (int i = 1; i <= range->second; ++i) {
        const double v = s.values[static_cast<std::size_t>(i - 1)];
        if (v != 0.0)
            h = heightOf(kind, v, g, scale);
        points.push_back({x(i), baseline - h});
    }
    // These two points lead the outline back along the baseline, so that the filled area ends
    // there.
    points.push_back({x(range->second), baseline});
    points.push_back({x(range->first), baseline});
    surface.setBrush(kPolygonFill);
    surface.setPen(kPolygonPen, 1);
    surface.polygon(points.data(), static_cast<int>(points.size()));
}

void drawTextBox(platform::Surface& surface, ChartWriter& writer, const ChartView& view, const PreparedChart& chart)
{
    const ChartGeometry& g = view.geometry;
    const int p = view.screen ? 3 : 10;
    const int th = writer.boxTextHeight();
    const int cw = writer.boxCharacterWidth();
    const bool colour = view.screen && view.colourScreen;
    const int left = g.x0 + g.w / p;
    // The box starts almost one text line above the plot, which is why fittedGeometry counts
    // boxTextHeight when the text box is on.
    const int top = g.y0 - th + 2;
    const int right = colour ? g.x0 + g.w - g.w / 20 : g.x0 + g.w - g.w / 4;
    // Twenty lines of height th start at g.y0 + 5 and end at g.y0 + 20 * th + 5, which leaves one
    // line of space above the lower edge of the box.
    const int bottom = g.y0 + 21 * th;
    surface.setPen(platform::kBlack, 1);
    surface.setBrush(kBoxShadow);
    // The shadow must come first: the box is drawn over it, 5 pixels further right and down, and
    // leaves only its left and upper rims visible.
    surface.rectangle({left, top, right, bottom});
    surface.setBrush(colour ? kBoxColour : kWhite);
    surface.rectangle({left + 5, top + 5, right + 5, bottom + 5});
    const int boxLeft = left + 5;
    const int boxRight = right + 5;
    // Rank, value and text start 3, 8 and 31 characters into the box, and the 8-character text
    // needs its room behind that. Where large print fonts would take the columns past the box,
    // they move closer together and the texts print narrower in their rooms.
    constexpr int kRankAt = 3, kValueAt = 8, kTextAt = 31, kEnd = kTextAt + 9;
    // A box 370 pixels wide allows 370 / 40 = 9 pixels per cell. With characters of 6 the cell
    // stays 6, and the columns start at 18, 48 and 186. The lower bound of 1 keeps the columns in
    // order in a very narrow box.
    const int cell = std::max(1, std::min(cw, (boxRight - boxLeft) / kEnd));
    const int rankX = boxLeft + kRankAt * cell, valueX = boxLeft + kValueAt * cell, textX = boxLeft + kTextAt * cell;
    // Debits and debit balances are held as positive magnitudes, so the sign has to come from the
    // chart kind. Quick-Info values are shown without one.
    const char* suffix = "";
    if (chart.kind == kChartCredits || chart.kind == kChartCreditBalances)
        suffix = "  +";
    else if (chart.kind == kChartDebits || chart.kind == kChartDebitBalances)
        suffix = "  -";
    for (int k = 1; k <= 20; ++k) {
        const int y = g.y0 + (k - 1) * th + 5;
        writer.boxText(std::to_string(k), rankX, y, valueX - rankX);
        const double value = chart.data.top.values[static_cast<std::size_t>(k - 1)];
        // An empty rank still shows its number, so the list is always numbered up to 20.
        if (value == 0.0)
            continue;
        writer.boxText(store::amountText(value, store::Pad::Underscore) + suffix, valueX, y, textX - valueX);
        writer.boxText(chart.data.top.texts[static_cast<std::size_t>(k - 1)], textX, y, boxRight - textX);
    }
}

}  // namespace

PreparedChart prepareChart(const session::Context& ctx)
{
    PreparedChart chart;
    chart.kind = ctx.subMode;
    const int kind = chart.kind;
    if (kind >= kChartCredits && kind <= kChartMonth) {
        const session::Period period = session::period(ctx.settings);
        // An account that does not exist passes an empty file name, for which collectChartData
        // returns an empty chart. The period is captured by value, so the test does not depend on
        // the settings while the file is read.
        chart.data = collectChartData(ctx.programDir, ctx.currentAccount.exists ? ctx.currentAccount.bookingFileName : "",
                                      kind,
                                      [period](int day, int month, int year) {
                                          return session::inPeriod(period, day, month, year);
                                      },
                                      ctx.chartPeriod);
        chart.secondLine = accountLine(ctx);
    } else if (kind == kChartQuickInfo) {
        chart.data.top = ctx.chartTopList;
    } else {
        chart.data.days = ctx.statisticsTable;
    }
    chart.title = kindTitle(ctx, kind);
    if (isTopListChart(kind))
        chart.title += " - " + periodText(ctx);
    else if (kind == kChartYear)
        chart.title += " - " + std::to_string(ctx.chartPeriod.fullYear);
    else if (kind == kChartMonth)
        chart.title += " - " + twoDigits(ctx.chartPeriod.month) + " / " + std::to_string(ctx.chartPeriod.fullYear);
    return chart;
}

void drawChart(platform::Surface& surface, ChartWriter& writer, const ChartView& given, const PreparedChart& chart)
{
    const ChartGeometry& g = given.geometry;
    const int kind = chart.kind;
    if (given.screen) {
        // The band and background go first because everything after them is drawn on top. On a
        // screen without colours only the band is painted.
        surface.setNullPen();
        surface.setBrush(kBandColour);
        surface.rectangle({0, 0, g.width0, static_cast<int>(g.height0 * 0.1)});
        if (given.colourScreen) {
            surface.setBrush(kBackgroundColour);
            surface.rectangle({0, static_cast<int>(g.height0 * 0.1), g.width0, g.height0});
        }
    }
    // Titles are written before the plot is fitted, since the y they return tells how far down the
    // plot must start. The second line moves below the first if that one took more room than
    // planned.
    int below = writer.title(chart.title, g.x0, g.titleY);
    if (!chart.secondLine.empty())
        below = writer.title(chart.secondLine, g.x0, std::max(g.secondTitleY, below));
    const double scale = scaleTop(largestValue(kind, chart.data));
    // The caller's view stays as it is. All the steps below must use this copy, because only its
    // geometry leaves room for the labels and titles.
    ChartView view = given;
    view.geometry = fittedGeometry(g, writer, kind, scale, below, given.textBox && isTopListChart(kind));
    drawAxesAndGrid(surface, view, kind);
    drawLabels(writer, view, kind, scale);
    const Series series = seriesOf(kind, chart.data, view.geometry.w);
    if (view.chartType == 3)
        drawLines(surface, view, kind, series, scale);
    else if (view.chartType == 4)
        drawPolygon(surface, view, kind, series, scale);
    else
        drawBars(surface, view, kind, series, scale);
    // The box covers part of the series, so it has to be drawn last.
    if (view.textBox && isTopListChart(kind))
        drawTextBox(surface, writer, view, chart);
}

void ScreenChartWriter::label(std::string_view text, int x, int y, platform::Align align)
{
    session::drawLabel(m_surface, text, x, y, kLabelSize, false, align);
}

int ScreenChartWriter::labelHeight()
{
    return session::screenFont(kLabelSize).height;
}

int ScreenChartWriter::labelWidth(std::string_view text)
{
    // Measuring needs the label font to be selected on the surface. The previous font is put back
    // so that a measurement does not change what is drawn next.
    const platform::FontSpec previous = m_surface.font();
    m_surface.setFont(session::screenFont(kLabelSize));
    const int width = m_surface.textWidth(text);
    m_surface.setFont(previous);
    return width;
}

// Screen titles take a single line, so the y returned is one font height further down, whatever
// the width of the text.
int ScreenChartWriter::title(std::string_view text, int x, int y)
{
    session::drawLabel(m_surface, text, x, y, kLabelSize, false, platform::Align::Left);
    return y + session::screenFont(kLabelSize).height;
}

void ScreenChartWriter::boxText(std::string_view text, int x, int y, int)
{
    session::drawLabel(m_surface, text, x, y, kBoxSize, false, platform::Align::Left);
}

int ScreenChartWriter::boxTextHeight()
{
    return session::screenFont(kBoxSize).height;
}

int ScreenChartWriter::boxCharacterWidth()
{
    const platform::FontSpec previous = m_surface.font();
    m_surface.setFont(session::screenFont(kBoxSize));
    const int width = m_surface.metrics().averageWidth;
    m_surface.setFont(previous);
    return width;
}

}  // namespace evaluations
