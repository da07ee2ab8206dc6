/*
 * Prints the selection of bookings in one of two forms and closes it with a block of totals. The
 * code in ctx.search decides the form: the grouping copies the list of the calling dialog line by
 * line, while other criteria scan the current booking file afresh. Both forms work on the same
 * PrintState, where y is the print position, recordCounter the fill of the page and continueFlag
 * the permission to go on. The totals start from the y the list leaves behind, so they have to
 * come last.
 */
#include "printing/statement_type_report.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "bookings/booking_actions.h"
#include "bookings/booking_file.h"
#include "bookings/booking_search.h"
#include "platform/dialog.h"
#include "printing/booking_reports.h"
#include "printing/print_state.h"
#include "resources/dialogs/ausart.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/period.h"

namespace printing {

namespace {

using platform::Align;
using resources::OwnText;
using resources::ownText;
namespace a = resources::ausart;

// The grouped list: each page starts with eight lines of heading; a subtotal takes two lines.
constexpr int kGroupedHeadingLines = 8;
constexpr int kSubtotalLines = 2;

void textAt(PrintState& p, int x, std::string_view text, Role role, Align align, Rule rule = Rule::Without,
            Column column = {}, Fit fit = Fit::Ellipsis)
{
    // printText takes no alignment argument, so it travels in the print state and stays set there
    // after the call.
    p.align = align;
    printText(p, x, p.y, text, role, rule, column, fit);
}

// Five columns whose right ends lie 1, 2.5, 4, 5.5 and 7 inches from the left edge; each starts a
// quarter centimetre after the rule of the one before.
struct GroupedColumns {
    std::array<int, 5> rightX{};
    std::array<Column, 5> cells;
};

// The product is formed before halving, so half inches survive integer arithmetic: at 600 dots per
// inch and a left edge of 100 the right ends are 700, 1600, 2500, 3400 and 4300.
GroupedColumns groupedColumns(const PrintState& p)
{
    GroupedColumns c;
    int start = p.leftX;
    const std::array<int, 5> halfInches{2, 5, 8, 11, 14};
    for (std::size_t i = 0; i < c.rightX.size(); ++i) {
        c.rightX[i] = p.leftX + p.dpiX * halfInches[i] / 2;
        c.cells[i] = {start, c.rightX[i]};
        start = c.rightX[i] + p.dotsPerCmX / 4;
    }
    return c;
}

// Moves y down by five line heights in all. With the three the callers set beforehand that makes
// the eight of kGroupedHeadingLines; a change to the steps here must change that constant too.
void printGroupedHeading(session::Context& ctx, PrintState& p, const std::string& title)
{
    printBookingListTitle(ctx, p, title);
    p.y += 3 * p.lineHeight;
    const GroupedColumns c = groupedColumns(p);
    // The type column is headed as in the standing-order list.
    const std::array<OwnText, 5> headings{OwnText::StandingOrderTypeColumn, OwnText::DateColumn, OwnText::AmountColumn,
                                          OwnText::OldBalanceColumn, OwnText::NewBalanceColumn};
    printBar(p, Role::SubHeading);
    for (std::size_t i = 0; i < headings.size(); ++i)
        textAt(p, c.rightX[i], ownText(headings[i]), Role::SubHeading, Align::Right, Rule::With, c.cells[i]);
    p.y += p.lineHeight;
    const int eighth = p.dotsPerCmX / 8;
    // The rule runs through the middle of an otherwise blank line and stands out an eighth of a
    // centimetre on both sides.
    const int lineY = p.y + p.lineHeight / 2;
    printLine(p, p.leftX - eighth, lineY, c.rightX.back() + eighth, lineY);
    p.y += p.lineHeight;
}

void printGroupedLine(PrintState& p, const std::string& line, bool subtotal)
{
    const GroupedColumns c = groupedColumns(p);
    const Role role = subtotal ? Role::SubHeading : Role::Normal;
    printBar(p, role);
    for (int i = 0; i < 5; ++i) {
        // A subtotal fills the first three columns only; both balance columns get a blank, which
        // still prints their cells and rules.
        std::string field = subtotal && i > 2 ? std::string(" ") : listField(line, i);
        if (i >= 2)
            field = signLetters(field, field.size());
        // The statement type is a short code that groups the list; the date and the amounts follow.
        textAt(p, c.rightX[static_cast<std::size_t>(i)], field.empty() ? std::string(" ") : field, role, Align::Right,
               Rule::With, c.cells[static_cast<std::size_t>(i)], Fit::Condense);
    }
}

// The view's list line by line, its separators left out. A page holds the lines-per-page setting
// and never more than fits above the printable bottom.
void printGroupedList(session::Context& ctx, PrintState& p, const platform::Dialog& view, const std::string& title)
{
    // Zero forces the heading before the first line; afterwards the counter includes the heading
    // and stays above zero.
    p.recordCounter = 0;
    bool printed = false;
    const int count = view.listCount(a::kBookings);
    for (int i = 0; i < count && p.continueFlag; ++i) {
        const std::string line = view.listText(a::kBookings, i);
        if (bookings::isSeparatorLine(line))
            continue;
        const bool subtotal = bookings::isSubtotalLine(line);
        const int height = roleLineHeight(p, subtotal ? Role::SubHeading : Role::Normal);
        // Counter and paper height both limit the page. With 60 lines per page the heading sets
        // the counter to 8, and a line is still printed while it stands at 60. The line after a
        // heading is printed without a second test, so each page makes progress.
        if (p.recordCounter == 0 || p.recordCounter > p.linesPerPage || crossesBottom(p, p.y + height * 3 / 2)) {
            // Before the first printed line there is no page to finish, so only the heading is
            // set.
            if (printed) {
                newPage(p);
                p.recordCounter = 0;
            }
            p.y = 3 * p.lineHeight;
            printGroupedHeading(ctx, p, title);
            p.recordCounter += kGroupedHeadingLines;
        }
        printGroupedLine(p, line, subtotal);
        printed = true;
        p.recordCounter += subtotal ? kSubtotalLines : 1;
        // A subtotal advances two heights of its own role, which leaves a blank line beneath it.
        p.y += (subtotal ? kSubtotalLines : 1) * height;
        (void)keepGoing(p);
    }
    // An empty list still gets its title and column headings, so the totals don't stand on a bare
    // page.
    if (!printed && p.continueFlag) {
        p.y = 3 * p.lineHeight;
        printGroupedHeading(ctx, p, title);
    }
    // A page the last line has filled is closed here, so the totals begin at the top of the next.
    if (printed && p.recordCounter >= p.linesPerPage) {
        newPage(p);
        p.recordCounter = 0;
        p.y = 3 * p.lineHeight;
    }
}

void printSelectedBookings(session::Context& ctx, PrintState& p, const std::string& title)
{
    const bookings::SearchCriterion& criterion = ctx.search;
    const std::string lowerText = bookings::lowerLetters(ctx.searchText);
    if (const auto file = bookings::currentBookingFile(ctx))
        (void)bookings::scanBookings(*file, [&](std::size_t, const std::optional<bookings::BookingRecord>& booking) {
            // Records that yield no booking are passed over.
            if (booking && session::inPeriod(ctx.settings, booking->day, booking->month, booking->year) &&
                bookings::matches(criterion, lowerText, *booking, bookings::StatementYear::Ignored)) {
                beginBookingListEntry(ctx, p, title, *booking);
                printBookingListEntry(p, *booking);
                ++p.recordCounter;
            }
            return keepGoing(p);
        });
    // Runs even when there is no booking file or nothing matched.
    endBookingList(ctx, p, title);
}

// Three rows of a label and a figure of the view on each side.
void printTotals(PrintState& p, const platform::Dialog& view)
{
    struct Row {
        OwnText leftLabel;
        platform::ControlId leftValue;
        OwnText rightLabel;
        platform::ControlId rightValue;
    };
    static constexpr Row kRows[] = {
        {OwnText::SearchViewDifference, a::kDifference, OwnText::SearchViewCount, a::kCount},
        {OwnText::SearchViewCredits, a::kCreditSum, OwnText::SearchViewMean, a::kCreditMean},
        {OwnText::SearchViewDebits, a::kDebitSum, OwnText::SearchViewMean, a::kDebitMean},
    };
    const int left = p.leftX;
    const int inch = p.dpiX;
    // Each row mixes both roles, so the taller one sets the spacing.
    const int line = std::max(roleLineHeight(p, Role::Normal), roleLineHeight(p, Role::SubHeading));
    const Column leftHalf{left, left + inch * 5 / 2};
    const Column rightHalf{left + 4 * inch, left + 7 * inch};
    // The third row starts two lines further down and is allowed one and a half lines: with a line
    // of 100 and y at 3000 the test is made at 3350.
    p.y += 2 * line;
    // The rows stay together: when they would cross the bottom they start a page of their own.
    if (crossesBottom(p, p.y + 2 * line + line * 3 / 2)) {
        newPage(p);
        p.y = 3 * line;
    }
    for (const Row& row : kRows) {
        const std::string leftValue = view.text(row.leftValue);
        const std::string rightValue = view.text(row.rightValue);
        printLabelledNumber(p, p.y, leftHalf, {ownText(row.leftLabel), Role::SubHeading, Rule::With},
                            {leftValue, Role::Normal});
        printLabelledNumber(p, p.y, rightHalf, {ownText(row.rightLabel), Role::SubHeading},
                            {rightValue, Role::Normal, Rule::With});
        p.y += line;
    }
}

}  // namespace

void printStatementTypeView(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    // The totals, and the grouped list as well, are read from this dialog.
    if (!caller)
        return;
    const std::string title = bookings::criterionText(ctx.search, ctx.searchText);
    if (ctx.search.code == bookings::kByStatementType)
        printGroupedList(ctx, p, *caller, title);
    else
        printSelectedBookings(ctx, p, title);
    // A cancelled job ends without totals.
    if (p.continueFlag)
        printTotals(p, *caller);
}

}  // namespace printing
