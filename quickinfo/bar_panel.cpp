/*
 * Turns the detail figures of an account into a small bar chart with a legend. panelContent picks
 * the texts and works out the bar heights without touching a surface; drawPanel derives the full
 * height from the client area, asks for that content and paints it from back to front. Heights are
 * shares of a reference value, and the bars flag guards the division: while it is false, no height
 * is computed and no bar is drawn.
 */
#include "quickinfo/bar_panel.h"

#include <algorithm>

#include "evaluations/draw_bar.h"
#include "platform/surface.h"
#include "resources/own_texts.h"
#include "session/draw_label.h"

namespace quickinfo {

namespace {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

constexpr int kLabelSize = 13;
constexpr int kBarDepth = 10;
constexpr platform::Color kPanelColour{255, 255, 255};
constexpr platform::Color kFrameColour{192, 192, 192};
// In the order of the legend lines, so the first bar is red, the second green and the third blue.
constexpr std::array<platform::Color, 3> kBarColours{{{255, 0, 0}, {0, 128, 0}, {0, 0, 255}}};

constexpr int kLegendGap = 6;

// The widest legend in the label font: the values stand behind it, never over it.
int widestText(platform::Surface& surface, const std::array<std::string, 3>& texts)
{
    // Text is measured in the surface's current font, so the label font is set for the measurement
    // and the caller's font put back.
    const platform::FontSpec previous = surface.font();
    surface.setFont(session::screenFont(kLabelSize));
    int widest = 0;
    for (const std::string& text : texts)
        widest = std::max(widest, surface.textWidth(text));
    surface.setFont(previous);
    return widest;
}

// h × value / reference in floating point, truncated.
int proportional(int fullHeight, double value, double reference)
{
    // The reference must not be zero; callers check it through the bars flag. For example 200
    // pixels × 50 / 150 gives 66.
    return static_cast<int>(static_cast<double>(fullHeight) * value / reference);
}

std::string amount(double value)
{
    return store::amountText(value, store::Pad::None);
}

// Serves credits and debits alike, with the largest booking as the full bar. A largest of 200.00,
// a smallest of 50.00 and a mean of 100.00 give 300, 75 and 150 pixels at a full height of 300.
PanelContent bookingsPanel(OwnText title, std::int64_t largest, std::int64_t smallest, double mean,
                           int fullHeight)
{
    PanelContent c;
    c.title = ownText(title);
    c.legend = {ownString(OwnText::LegendMaximum), ownString(OwnText::LegendMinimum), ownString(OwnText::LegendMean)};
    c.values = {wholeDotHundredths(largest), wholeDotHundredths(smallest), truncatedText(mean)};
    c.bars = largest != 0;
    if (c.bars) {
        const double reference = centsValue(largest);
        c.heights = {fullHeight, proportional(fullHeight, centsValue(smallest), reference),
                     proportional(fullHeight, mean, reference)};
    }
    return c;
}

}  // namespace

PanelContent panelContent(Panel panel, const DetailFigures& d, int fullHeight)
{
    switch (panel) {
    case Panel::Counts: {
        PanelContent c;
        c.title = ownText(OwnText::PanelCounts);
        c.legend = {ownString(OwnText::LegendCountAll), ownString(OwnText::LegendCountCredit),
                    ownString(OwnText::LegendCountDebit)};
        const std::int64_t all = countAll(d.counts);
        c.values = {std::to_string(all), std::to_string(d.counts.creditCount), std::to_string(d.counts.debitCount)};
        // Without bookings the total would be a zero divisor. Otherwise three credits and one
        // debit at 200 pixels give 200, 150 and 50.
        c.bars = all != 0;
        if (c.bars)
            c.heights = {fullHeight,
                         proportional(fullHeight, static_cast<double>(d.counts.creditCount), static_cast<double>(all)),
                         proportional(fullHeight, static_cast<double>(d.counts.debitCount), static_cast<double>(all))};
        return c;
    }
    case Panel::Credit:
        // The indexes are the slots takeBooking fills for figures 313 and 316. Each comes from a
        // scan with its own results, so the other slots there tell nothing.
        return bookingsPanel(OwnText::PanelCredit, d.largestCredit.extremeCents[1],
                             d.smallestCredit.extremeCents[4], creditMean(d.sums), fullHeight);
    case Panel::Debit:
        // Slots 2 and 5 belong to figures 314 and 317.
        return bookingsPanel(OwnText::PanelDebit, d.largestDebit.extremeCents[2], d.smallestDebit.extremeCents[5],
                             debitMean(d.sums), fullHeight);
    case Panel::Balances: {
        PanelContent c;
        c.title = ownText(OwnText::PanelBalances);
        const std::int64_t credit = d.highestCredit.highestCreditCents;
        const std::int64_t debit = d.highestDebit.highestDebitCents;
        // Only the magnitude is drawn and printed; the sign shows in the wording of the legend.
        const std::int64_t current = store::magnitudeCents(d.balance);
        c.legend = {ownString(OwnText::LegendHighestCredit), ownString(OwnText::LegendHighestDebit),
                    ownString(OwnText::LegendCurrent) +
                        ownString(d.balance.sign == '+' ? OwnText::LegendCurrentCredit : OwnText::LegendCurrentDebit)};
        c.values = {amount(centsValue(credit)), amount(centsValue(debit)), amount(centsValue(current))};
        c.bars = credit != 0;
        if (c.bars) {
            // detailFigures has let the account's balance compete for both extremes, so the
            // current balance can't rise above the larger of them and no bar exceeds the full
            // height.
            const double reference = centsValue(std::max(credit, debit));
            c.heights = {proportional(fullHeight, centsValue(credit), reference),
                         proportional(fullHeight, centsValue(debit), reference),
                         proportional(fullHeight, centsValue(current), reference)};
        }
        return c;
    }
    }
    return {};
}

void drawPanel(platform::Surface& surface, const platform::Rect& client, Panel panel, const DetailFigures& d,
               int chartType)
{
    const int l = client.left, t = client.top, r = client.right, b = client.bottom;
    // The axis runs from l + 130 to r - 130 and is divided into ten units; bars cover units 2 to
    // 3, 5 to 6 and 8 to 9. With a left edge of 0 and a right edge of 1260 a unit is 100 and the
    // first bar spans 330 to 430.
    const int unit = (r - 260) / 10;
    // Measured up from the base line at b - 130, a full bar ends at 150, which is 20 below the tip
    // of the axis when the top is 0.
    const int fullHeight = b - 280;
    const PanelContent c = panelContent(panel, d, fullHeight);
    const auto label = [&](const std::string& text, int x, int y) {
        session::drawLabel(surface, text, x, y, kLabelSize, false, platform::Align::Left);
    };

    surface.setPen(platform::kBlack, 1);
    surface.setBrush(kPanelColour);
    surface.rectangle({l + 100, t + 20, r - 100, b - 100});
    label(c.title, l + 135, t + 30);
    // Values start at l + 250 unless a long legend pushes them: a width of 120 gives l + 266.
    const int valueX = std::max(l + 250, l + 140 + widestText(surface, c.legend) + kLegendGap);
    for (int i = 0; i < 3; ++i) {
        label(c.legend[static_cast<std::size_t>(i)], l + 140, t + 50 + 15 * i);
        label(c.values[static_cast<std::size_t>(i)], valueX, t + 50 + 15 * i);
    }

    // The chart area covers the lower part of the white panel, so it follows the panel and
    // precedes axes and bars. The last legend line starts at t + 80, above it.
    surface.setBrush(kFrameColour);
    surface.rectangle({l + 100, t + 100, r - 100, b - 100});
    // Two short strokes form the arrowhead of the vertical axis.
    surface.line({l + 130, t + 130}, {l + 127, t + 133});
    surface.line({l + 130, t + 130}, {l + 133, t + 133});
    surface.line({l + 130, t + 130}, {l + 130, b - 130});
    surface.line({l + 130, b - 130}, {r - 130, b - 130});

    for (int i = 1; i <= 3; ++i) {
        const int left = l + 130 + unit * (3 * i - 1);
        if (c.bars) {
            surface.setBrush(kBarColours[static_cast<std::size_t>(i - 1)]);
            evaluations::drawBar(surface, left, b - 130, l + 130 + unit * 3 * i, b - 130 - c.heights[static_cast<std::size_t>(i - 1)],
                    kBarDepth, kBarDepth, chartType);
        }
        // The numbers under the base line appear even when there are no bars.
        label(std::to_string(i), left, b - 125);
    }
}

}  // namespace quickinfo
