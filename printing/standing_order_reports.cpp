#include "printing/standing_order_reports.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "printing/print_state.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "standingorders/standing_order_file.h"

namespace printing {

using resources::OwnText;
using resources::ownText;

namespace {

constexpr std::size_t kFirstTextLine = 50, kSecondTextLine = 48;
constexpr int kListLinesPerRecord = 3, kListFixedLines = 8, kListFirstLine = 12;
constexpr std::size_t kWholePlaces = 9;

// Line breaks typed into the text print as blanks.
std::string printableText(const standingorders::StandingOrderRecord& order)
{
    std::string text = order.text.text();
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// The list's five columns end at 1/2, 1, 2 1/2, 4 1/2 and 7 inches; the text takes the whole row.
struct ListColumns {
    std::array<Column, 5> cells;
    Column row;
};

ListColumns listColumns(const PrintState& p)
{
    constexpr std::array kRightEndsInHalfInches{1, 2, 5, 9, 14};
    ListColumns columns;
    int start = p.leftX;
    for (std::size_t i = 0; i < columns.cells.size(); ++i) {
        const int right = p.leftX + p.dpiX * kRightEndsInHalfInches[i] / 2;
        columns.cells[i] = {start, right};
        start = right + p.dotsPerCmX / 4;
    }
    columns.row = {p.leftX, columns.cells.back().right};
    return columns;
}

// The entries' key, day, statement type and amount are codes and numbers; the heading's are texts.
void printRow(PrintState& p, const std::array<std::string, 5>& texts, Role role, Fit fit)
{
    const ListColumns columns = listColumns(p);
    constexpr std::array kRightEndsInHalfInches{1, 2, 5, 9, 14};
    printBar(p, role);
    p.align = platform::Align::Right;
    for (std::size_t i = 0; i < texts.size(); ++i)
        printText(p, p.leftX + p.dpiX * kRightEndsInHalfInches[i] / 2, p.y, texts[i], role, Rule::With,
                  columns.cells[i], fit);
}

void printListHeading(PrintState& p)
{
    p.y = 3 * p.lineHeight;
    p.align = platform::Align::Left;
    printText(p, p.leftX, p.y, ownText(OwnText::StandingOrderListHeading), Role::Heading);
    p.y = p.lineHeight * 13 / 2;
    printRow(p,
             {std::string(ownText(OwnText::StandingOrderMarkColumn)), std::string(ownText(OwnText::StandingOrderDayColumn)),
              std::string(ownText(OwnText::StandingOrderTypeColumn)), std::string(ownText(OwnText::StandingOrderAmount)),
              std::string(ownText(OwnText::StandingOrderTextColumn))},
             Role::SubHeading, Fit::Ellipsis);
    p.y += p.lineHeight;
    const int eighth = p.dotsPerCmX / 8;
    const int lineY = p.y + p.lineHeight / 2;
    printLine(p, p.leftX - eighth, lineY, p.leftX + 7 * p.dpiX + eighth, lineY);
    p.y += p.lineHeight;
    p.listTop = p.y;
}

// The text right-aligned in the entry's text row and, where it is too long for that row, on in
// the free line below it. The second row takes all the rest, condensed where it must be.
std::vector<std::string> entryTextLines(PrintState& p, const standingorders::StandingOrderRecord& order)
{
    p.align = platform::Align::Right;
    return wrapForRows(p, printableText(order), Role::Normal, p.leftX + 7 * p.dpiX, Rule::With, listColumns(p).row, 2);
}

// Entries sit at fixed rows from the twelfth normal line on, or under a heading reaching lower.
int listEntryTop(PrintState& p)
{
    const int normalLine = roleLineHeight(p, Role::Normal);
    return std::max(kListFirstLine * normalLine, p.listTop) + p.recordCounter * kListLinesPerRecord * normalLine;
}

std::string listAmount(const standingorders::StandingOrderRecord& order)
{
    std::string whole = order.amountWhole.text();
    if (whole.size() < kWholePlaces)
        whole.insert(0, kWholePlaces - whole.size(), ' ');
    return whole + "." + order.amountHundredths.text() + (order.sign == '+' ? " H" : " S");
}

void printListEntry(PrintState& p, const standingorders::StandingOrderRecord& order)
{
    p.y = listEntryTop(p);
    printRow(p, {order.mark.text(), order.dayOfMonth.text(), order.statementType.text(), listAmount(order), " "},
             Role::Normal, Fit::Condense);
    std::vector<std::string> lines = entryTextLines(p, order);
    if (lines.empty())
        lines.emplace_back();
    for (const std::string& line : lines) {
        p.y += p.lineHeight;
        printBar(p, Role::Normal);
        p.align = platform::Align::Right;
        printText(p, p.leftX + 7 * p.dpiX, p.y, line, Role::Normal, Rule::With, listColumns(p).row, Fit::Condense);
    }
    p.y += p.lineHeight;
}

}  // namespace

void printStandingOrderList(session::Context& ctx, PrintState& p)
{
    const auto heading = [&] { printListHeading(p); };
    (void)standingorders::StandingOrderFile(ctx.programDir)
        .scan([&](std::size_t, const std::optional<standingorders::StandingOrderRecord>& order) {
            if (!order)
                return true;
            // The text rows' rules reach half a line below the entry's last row.
            const int textRows = std::max(1, static_cast<int>(entryTextLines(p, *order).size()));
            beginRecord(p, kListLinesPerRecord, kListFixedLines,
                        listEntryTop(p) + roleLineHeight(p, Role::Normal) * (3 + 2 * textRows) / 2, heading);
            printListEntry(p, *order);
            ++p.recordCounter;
            return keepGoing(p);
        });
    endList(p, heading);
}

void printStandingOrder(session::Context& ctx, PrintState& p)
{
    const standingorders::StandingOrderRecord& order = ctx.currentStandingOrder;
    p.align = platform::Align::Left;
    const int left = p.leftX;
    const std::string amount =
        order.amountWhole.text() + "." + order.amountHundredths.text() + (order.sign == '+' ? " H" : " S");
    printTextLine(p, ownText(OwnText::StandingOrderMarkHeading), left, 2, Role::SubHeading);
    printLabelLine(p, ownText(OwnText::StandingOrderMark), order.mark.text(), 3, 1, Fit::Condense);
    printLabelLine(p, ownText(OwnText::StandingOrderDay), order.dayOfMonth.text(), 3, 1, Fit::Condense);
    printLabelLine(p, ownText(OwnText::StandingOrderStatementType), order.statementType.text(), 6, 2, Fit::Condense);
    printLabelLine(p, ownText(OwnText::StandingOrderAmount), amount, amount.size(), 2, Fit::Condense);
    printTextLine(p, ownText(OwnText::StandingOrderText), left, 2, Role::SubHeading);
    // The text's own two rows: each prints whole, narrower where the paper is too narrow for it.
    const std::string text = printableText(order);
    const std::string first = firstCharacters(text, kFirstTextLine);
    printTextLine(p, first, left, 1, Role::Normal, Fit::Condense);
    printTextLine(p, firstCharacters(std::string_view(text).substr(first.size()), kSecondTextLine), left, 1,
                  Role::Normal, Fit::Condense);
}

}  // namespace printing
