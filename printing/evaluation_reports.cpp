/*
 * Prints evaluations on paper: the total overview, the statistics list and the chart. The first
 * two take their figures as finished text from the controls and lists of the calling dialog, so
 * paper and screen agree; the chart is prepared anew from the context and drawn by
 * evaluations::drawChart, which puts its texts out through PrinterChartWriter. Without a calling
 * dialog nothing is printed. The overview prints its totals and then, for two of its jobs, a table
 * that goes on from the p.y the totals left. p.y and p.recordCounter together decide where a page
 * ends.
 */
#include "printing/evaluation_reports.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "evaluations/chart.h"
#include "platform/dialog.h"
#include "printing/print_state.h"
#include "resources/dialogs/gesueb.h"
#include "resources/dialogs/grafik.h"
#include "resources/dialogs/stattyp.h"
#include "resources/own_texts.h"
#include "session/context.h"

namespace printing {

namespace {

using platform::Align;
using resources::OwnText;
using resources::ownString;
using resources::ownText;

// The statistics list: one line per entry, four lines of heading and margin.
constexpr int kStatisticsLinesPerEntry = 1;
// Passed to beginRecord together with the lines per entry.
constexpr int kStatisticsFixedLines = 4;
// The overview table: five list lines per account; the table starts 25 lines down.
constexpr int kLinesPerAccount = 5;
// Also the starting value of the record counter, so that the first page's share of list lines is
// smaller by the part the totals take up.
constexpr int kTableStartLines = 25;

// A text line at y that would cross the printable bottom goes to the top of a new page.
void keepOnPage(PrintState& p, Role role)
{
    const int height = roleLineHeight(p, role);
    // A line within the top three heights stays where it is even if it does not fit, since a new
    // page would give it no more room. The extra half height leaves space below the text.
    if (p.y > 3 * height && crossesBottom(p, p.y + height * 3 / 2)) {
        newPage(p);
        p.y = 3 * height;
    }
}

// Copies the nine totals from the dialog's controls, each with its label. It starts at p.y and
// leaves p.y below the last total, with that line's own gap added; the table's start depends on
// this.
void printTotals(PrintState& p, platform::Dialog& caller)
{
    namespace g = resources::gesueb;
    struct Line {
        OwnText label;
        platform::ControlId control;
        int advance;   // lines to the next
    };
    static constexpr Line kLines[] = {
        {OwnText::OverviewAccounts, g::kAccounts, 1},
        {OwnText::OverviewBookings, g::kBookings, 1},
        {OwnText::OverviewBookingsPerAccount, g::kBookingsPerAccount, 2},
        {OwnText::OverviewCreditSum, g::kCreditTurnover, 1},
        {OwnText::OverviewDebitSum, g::kDebitTurnover, 1},
        {OwnText::OverviewTurnoverSum, g::kTurnoverDifference, 2},
        {OwnText::OverviewCreditBalances, g::kCreditBalances, 1},
        {OwnText::OverviewDebitBalances, g::kDebitBalances, 1},
        {OwnText::OverviewAllBalances, g::kBalanceDifference, 2},
    };
    const int left = p.leftX;
    const int valueX = left + 5 * p.dpiX;
    // Half way to the value's right end: at 300 dots per inch the labels reach 750 dots from the
    // left and the values end at 1500.
    const int split = left + 5 * p.dpiX / 2;
    for (const Line& line : kLines) {
        keepOnPage(p, Role::SubHeading);
        p.align = Align::Left;
        printText(p, left, p.y, ownText(line.label), Role::SubHeading, Rule::With, {left, split});
        p.align = Align::Right;
        // Right aligned, so valueX is where the number ends; the cell begins a quarter of a
        // centimetre after the label's to keep the two apart.
        printText(p, valueX, p.y, caller.text(line.control), Role::Normal, Rule::With,
                  {split + p.dotsPerCmX / 4, valueX}, Fit::Condense);
        p.y += line.advance * p.lineHeight;
    }
}

// Right ends of the table's columns at 1.6, 3.4, 5.2 and 7 inches.
TableColumns overviewColumns(const PrintState& p)
{
    // The numbers are tenths of an inch: 16 stands for 1.6 inches, which is 480 dots at 300 dots
    // per inch.
    return tableColumns(p.leftX, p.dpiX, p.dotsPerCmX, {16, 34, 52, 70});
}

// The account rows hold bank codes, account numbers, dates, amounts and counts; the heading rows
// hold texts.
void printTableRow(PrintState& p, const std::array<std::string, 4>& texts, Role role, Fit fit)
{
    // Prints at p.y and then moves p.y down one line, so rows and rules can simply be called one
    // after the other.
    const TableColumns c = overviewColumns(p);
    printBar(p, role);
    p.align = Align::Right;
    for (std::size_t i = 0; i < 4; ++i)
        printText(p, c.cells[i].right, p.y, texts[i].empty() ? std::string(" ") : texts[i], role, Rule::With,
                  c.cells[i], fit);
    p.y += p.lineHeight;
}

void printTableRule(PrintState& p)
{
    const TableColumns c = overviewColumns(p);
    const int eighth = p.dotsPerCmX / 8;
    // The rule takes a whole line of height and is drawn in the middle of it.
    const int lineY = p.y + p.lineHeight / 2;
    printLine(p, p.leftX - eighth, lineY, c.cells[3].right + eighth, lineY);
    p.y += p.lineHeight;
}

// Two rows, each followed by a rule. The second row's middle titles come from the dialog, so they
// match the evaluation it shows.
void printTableHeading(PrintState& p, platform::Dialog& caller)
{
    namespace g = resources::gesueb;
    printTableRow(p,
                  {ownString(OwnText::QuickInfoBlz), ownString(OwnText::OverviewFirstBooking),
                   ownString(OwnText::FigureLast), ownString(OwnText::OverviewBookingCount)},
                  Role::SubHeading, Fit::Ellipsis);
    printTableRule(p);
    printTableRow(p,
                  {ownString(OwnText::AccountNumber), caller.text(g::kHeading1), caller.text(g::kHeading2),
                   ownString(OwnText::OverviewDifference)},
                  Role::SubHeading, Fit::Ellipsis);
    printTableRule(p);
}

int tableHeadingHeight(PrintState& p)
{
    // Two title rows and two rules; keep this in step with printTableHeading.
    return 4 * roleLineHeight(p, Role::SubHeading);
}

// The rows of an account block (four, and up to two more for counts that need their own) and the
// rule hanging below the last.
int accountBlockHeight(PrintState& p)
{
    // Counts the worst case, so a block is not split even when both count rows are needed: with
    // lines of 50 dots, 6 * 50 + 25 = 325. The empty line after the block is left out, as it may
    // fall off the page.
    return 6 * roleLineHeight(p, Role::Normal) + roleLineHeight(p, Role::Normal) / 2;
}

// Measures in the normal width of the role's font; a text exactly as wide as the cell still fits.
bool fitsCell(PrintState& p, const std::string& text, Column cell, Role role)
{
    return textWidthIn(p, text, role) <= cell.right - cell.left;
}

// Prints the four list lines from `first` on. The first two are whole texts across the table, the
// other two are split into the four columns.
void printAccountBlock(PrintState& p, platform::Dialog& caller, int first)
{
    namespace g = resources::gesueb;
    const TableColumns c = overviewColumns(p);
    for (int k = 0; k < 2; ++k) {
        printBar(p, Role::Normal);
        p.align = Align::Right;
        const std::string line = caller.listText(g::kList, first + k);
        printText(p, c.cells[3].right, p.y, line.empty() ? std::string(" ") : line, Role::Normal, Rule::With, c.row);
        p.y += p.lineHeight;
    }
    for (int k = 2; k < 4; ++k) {
        const std::string line = caller.listText(g::kList, first + k);
        const std::string last = listField(line, 3);
        // Checked before the row is printed, because the choice decides whether the count goes
        // into the row or onto a line below it.
        if (fitsCell(p, last, c.cells[3], Role::Normal)) {
            printTableRow(p, {listField(line, 0), listField(line, 1), listField(line, 2), last}, Role::Normal,
                          Fit::Condense);
            continue;
        }
        // Counts with their two decimals outgrow the last column: they take a row of their own.
        printTableRow(p, {listField(line, 0), listField(line, 1), listField(line, 2), " "}, Role::Normal,
                      Fit::Condense);
        printBar(p, Role::Normal);
        p.align = Align::Right;
        printText(p, c.cells[3].right, p.y, last, Role::Normal, Rule::With, c.row, Fit::Condense);
        p.y += p.lineHeight;
    }
    // The empty line that separates accounts; the fifth list line of the group is not read.
    p.y += p.lineHeight;
}

// Needs p.y just below the totals. The table is broken by account blocks, and each new page
// repeats the heading. Stops after the block in progress when keepGoing says so.
void printOverviewTable(PrintState& p, platform::Dialog& caller)
{
    namespace g = resources::gesueb;
    // Under totals pushed down by a tall heading the table starts a line below them.
    p.y = std::max(kTableStartLines * p.lineHeight, p.y + p.lineHeight);
    p.recordCounter = kTableStartLines;
    bool headed = false;
    // The heading is printed here just when a block would fit under it; otherwise `headed` stays
    // false and the loop starts with a new page, so no heading is parted from its first account.
    if (p.recordCounter + kLinesPerAccount < p.linesPerPage &&
        !crossesBottom(p, p.y + tableHeadingHeight(p) + accountBlockHeight(p))) {
        printTableHeading(p, caller);
        headed = true;
    }
    const int lines = caller.listCount(g::kList);
    // The test asks for four lines and not five, so a last account without a separating line is
    // still printed: 9 list lines give two blocks, 8 give one.
    for (int first = 0; first + 3 < lines; first += kLinesPerAccount) {
        // Two limits apply, the list lines per page and the real height. With 60 lines per page
        // the counter allows starts at 25 to 50 on the first page, six blocks, and at 0 to 50 on
        // later ones, eleven, unless the paper's bottom comes first.
        if (!headed || p.recordCounter + kLinesPerAccount >= p.linesPerPage ||
            crossesBottom(p, p.y + accountBlockHeight(p))) {
            newPage(p);
            p.y = 4 * p.lineHeight;
            // A new page has no totals above the table, so the count starts at 0 and not at
            // kTableStartLines.
            p.recordCounter = 0;
            printTableHeading(p, caller);
            headed = true;
        }
        printAccountBlock(p, caller, first);
        p.recordCounter += kLinesPerAccount;
        if (!keepGoing(p))
            return;
    }
}

// The chart's texts in the print fonts, each kept on the page.
class PrinterChartWriter : public evaluations::ChartWriter {
public:
    // Keeps a reference to the print state, which must outlive the writer.
    explicit PrinterChartWriter(PrintState& p) : m_p(p) {}
    void label(std::string_view text, int x, int y, Align align) override { write(Role::Coordinates, text, x, y, align); }
    int labelHeight() override { return roleLineHeight(m_p, Role::Coordinates); }
    // Measures in the font that label prints with. The device's font is put back afterwards, since
    // the drawing code uses the same device.
    int labelWidth(std::string_view text) override
    {
        platform::PrintDevice& device = *m_p.device;
        const platform::FontSpec previous = device.font();
        device.setFont(roleFont(m_p.fonts[static_cast<std::size_t>(Role::Coordinates)], m_p.scale));
        const int width = device.textWidth(text);
        device.setFont(previous);
        // Returns the text's natural width; the condensing that write may apply is not included.
        return width;
    }
    // A title wider than the page goes on in the next line, broken after a blank.
    int title(std::string_view text, int x, int y) override
    {
        // Two passes: the title is first split into lines with the heading font set, then the
        // lines are printed by write, which sets the font itself. The result is the y below the
        // last line, or y unchanged for an empty title.
        platform::PrintDevice& device = *m_p.device;
        const int lineHeight = roleLineHeight(m_p, Role::Heading);
        const platform::FontSpec previous = device.font();
        device.setFont(roleFont(m_p.fonts[static_cast<std::size_t>(Role::Heading)], m_p.scale));
        std::vector<std::string> lines;
        while (!text.empty()) {
            std::string line = fittingText(device, text, m_p.pageWidth - 1 - x);
            // If "Turnover by mon" is what fits of "Turnover by month", the line is cut back to
            // "Turnover by " and "month" starts the next one. A word without a blank before it is
            // broken where the room ends.
            if (line.size() < text.size()) {
                const auto blank = line.rfind(' ');
                if (blank != std::string::npos && blank > 0)
                    line.resize(blank + 1);
            }
            // If not even one character fits, the rest is dropped; without this the loop would not
            // end.
            if (line.empty())
                break;
            // Relies on fittingText returning an unchanged beginning of the text, as its length
            // decides what is left.
            text.remove_prefix(line.size());
            lines.push_back(line);
        }
        device.setFont(previous);
        for (const std::string& line : lines) {
            write(Role::Heading, line, x, y, Align::Left);
            y += lineHeight;
        }
        return y;
    }
    void boxText(std::string_view text, int x, int y, int room) override
    {
        // `room` is the width the caller allows; write lowers it further if the page's edge is
        // nearer.
        write(Role::Coordinates, text, x, y, Align::Left, room);
    }
    int boxTextHeight() override { return roleLineHeight(m_p, Role::Coordinates); }
    int boxCharacterWidth() override
    {
        platform::PrintDevice& device = *m_p.device;
        const platform::FontSpec previous = device.font();
        device.setFont(roleFont(m_p.fonts[static_cast<std::size_t>(Role::Coordinates)], m_p.scale));
        // The average width of the same font boxText uses, so that room estimated in characters
        // matches what is printed.
        const int width = device.metrics().averageWidth;
        device.setFont(previous);
        return width;
    }

private:
    // Common way out for the chart's texts. It sets font and colour, fits the text to the room and
    // puts the previous font back.
    void write(Role role, std::string_view text, int x, int y, Align align,
               int room = std::numeric_limits<int>::max())
    {
        platform::PrintDevice& device = *m_p.device;
        const platform::FontSpec previous = device.font();
        device.setFont(roleFont(m_p.fonts[static_cast<std::size_t>(role)], m_p.scale));
        device.setTextColor(platform::kBlack);
        device.setTextBackground(nullptr);
        // Scale labels and the ranked list are numbers: narrower at the page's edge, never cut
        // unless not even that makes them fit.
        room = std::min(room, align == Align::Right ? x : m_p.pageWidth - 1 - x);
        std::string printed(text);
        if (device.textWidth(text) > room) {
            // A narrower font is tried first because it keeps the text complete; cutting is left
            // for when condensedWidth finds no width that fits.
            if (const std::optional<int> narrower = condensedWidth(device, text, room)) {
                platform::FontSpec condensed = device.font();
                condensed.width = *narrower;
                device.setFont(condensed);
            } else {
                printed = fittingText(device, text, room);
            }
        }
        if (!printed.empty())
            device.text({x, y}, printed, align);
        device.setFont(previous);
    }

    PrintState& m_p;
};

}  // namespace

// The job decides the title's ending and whether the table follows: 211 and 212 have both, other
// jobs print just the totals under the plain title.
void printTotalOverview(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    if (!caller)
        return;
    const std::int16_t job = ctx.currentFunction;
    std::string title = ownString(OwnText::OverviewPrintHeading);
    if (job == 211)
        title += ownText(OwnText::OverviewPrintTurnover);
    else if (job == 212)
        title += ownText(OwnText::OverviewPrintBalance);
    p.y = 3 * p.lineHeight;
    p.align = Align::Left;
    printText(p, p.leftX, p.y, title, Role::Heading);
    p.y += 4 * p.lineHeight;
    printTotals(p, *caller);
    if (job == 211 || job == 212)
        printOverviewTable(p, *caller);
}

// Prints the dialog's list lines as label and amount. An abort returns at once, without endList.
void printStatisticsList(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    if (!caller)
        return;
    namespace s = resources::stattyp;
    const std::string title = ctx.chartTitle;
    // Moves on from the current p.y instead of setting it, so it depends on where the page start
    // has put p.y. beginRecord and endList get the same heading.
    const auto heading = [&] {
        p.align = Align::Left;
        // The title names the year or month of the figures: whole, like every number.
        printText(p, p.leftX, p.y, title, Role::Heading, Rule::Without, {}, Fit::Condense);
        p.y += 3 * p.lineHeight;
    };
    const int valueX = p.leftX + 3 * p.dpiX;
    const int split = p.leftX + 3 * p.dpiX / 2;
    const int count = caller->listCount(s::kList);
    for (int i = 0; i < count; ++i) {
        const int lineHeight = roleLineHeight(p, Role::Normal);
        // The entry moves down one line, fills one and has half a line for the rule below: with
        // lines of 50 dots, 125 below the current p.y.
        beginRecord(p, kStatisticsLinesPerEntry, kStatisticsFixedLines, p.y + lineHeight * 5 / 2, heading);
        const std::string line = caller->listText(s::kList, i);
        p.y += lineHeight;
        p.align = Align::Left;
        // A day, a month or a day of the month, and its amount.
        printText(p, p.leftX, p.y, listField(line, 0), Role::Normal, Rule::With, {p.leftX, split}, Fit::Condense);
        p.align = Align::Right;
        const std::string value = listField(line, 1);
        printText(p, valueX, p.y, signLetters(value, value.size()), Role::Normal, Rule::With,
                  {split + p.dotsPerCmX / 4, valueX}, Fit::Condense);
        // Counted after printing, so beginRecord sees the number of entries already placed.
        ++p.recordCounter;
        if (!keepGoing(p))
            return;
    }
    endList(p, heading);
}

// Describes the page as a ChartView and lets the shared drawing code fill it. Type and grid come
// from the settings; the data is collected again by prepareChart.
void printChart(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    if (!caller)
        return;
    evaluations::ChartView view;
    view.geometry = evaluations::chartGeometry(p.pageWidth, p.chartPageHeight);
    view.chartType = ctx.settings.chartType;
    view.grid = ctx.settings.chartGrid != 0;
    // Both screen flags are off because the target is a printer page.
    view.screen = false;
    view.colourScreen = false;
    // The control's caption names what pressing it would do: while it offers to turn the text off,
    // the text box is showing, and so it is printed too.
    view.textBox = caller->text(resources::grafik::kText) == ownText(OwnText::ChartTextOff);
    PrinterChartWriter writer(p);
    evaluations::drawChart(*p.device, writer, view, evaluations::prepareChart(ctx));
}

}  // namespace printing
