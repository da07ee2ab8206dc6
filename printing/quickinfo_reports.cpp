/*
 * Puts onto paper what a calling dialog already shows: one report prints the lines of its list,
 * the other the figures of one account. The list report passes each entry to beginRecord with a
 * heading callback and then prints it as two rows. The detail report walks a fixed table of labels
 * and control ids, reading the figures as text, so nothing is calculated here. Both draw at p.y in
 * the shared PrintState and move it downwards, so the order of the calls is the order on the page.
 */
#include "printing/quickinfo_reports.h"

#include <array>
#include <optional>
#include <string>

#include "platform/dialog.h"
#include "printing/print_state.h"
#include "resources/dialogs/quiein.h"
#include "resources/dialogs/quiueb.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/period.h"

namespace printing {

namespace {

using platform::Align;
using resources::OwnText;
using resources::ownString;
using resources::ownText;

// Three print lines per account; the heading's lines count nowhere.
constexpr int kLinesPerAccount = 3;
constexpr std::size_t kLabelValueLength = 41;
constexpr std::size_t kAccountNumberLength = 16;

// Its dates are numbers: a period line too wide for the page is condensed, never cut.
std::string periodText(const session::Context& ctx)
{
    const session::Period period = session::period(ctx.settings);
    return ownString(OwnText::Period) + session::periodDateText(period.start) + " - " +
           session::periodDateText(period.end);
}

// Right ends of the four columns at 1.6, 3.4, 5.2 and 7 inches; the designation takes the
// whole row.
TableColumns listColumns(const PrintState& p)
{
    return tableColumns(p.leftX, p.dpiX, p.dotsPerCmX, {16, 34, 52, 70});
}

// On the first page the title and period push the column row four line heights down, and the first
// account starts six below the initial p.y; on later pages the column row stands at p.y itself and
// the account two below. p.align is left at Right.
void printListHeading(const session::Context& ctx, PrintState& p, const std::string& title, bool firstPage)
{
    const int left = p.leftX;
    p.align = Align::Left;
    if (firstPage) {
        printText(p, left, p.y, ownString(OwnText::QuickInfoHeading) + title, Role::Heading);
        p.y += p.lineHeight;
        printText(p, left, p.y, periodText(ctx), Role::Heading, Rule::Without, {}, Fit::Condense);
        p.y += 3 * p.lineHeight;
    }
    const TableColumns c = listColumns(p);
    printBar(p, Role::SubHeading);
    p.align = Align::Right;
    const std::array<OwnText, 4> headings{OwnText::QuickInfoBlz, OwnText::ListAccountNumber, OwnText::Date,
                                          OwnText::ResultOrDescription};
    for (std::size_t i = 0; i < 4; ++i)
        printText(p, c.cells[i].right, p.y, ownText(headings[i]), Role::SubHeading, Rule::With, c.cells[i]);
    p.y += p.lineHeight;
    const int eighth = p.dotsPerCmX / 8;
    // The rule runs through the middle of the line below the headings and reaches an eighth of a
    // centimetre past the table on both sides.
    const int lineY = p.y + p.lineHeight / 2;
    printLine(p, left - eighth, lineY, c.cells[3].right + eighth, lineY);
    p.y += p.lineHeight;
}

// Used for the date and the designation, the two fields that are replaced by a blank when empty;
// the other three are printed as they come.
std::string orBlank(std::string text)
{
    return text.empty() ? std::string(" ") : text;
}

// Fields 0 to 3 of the line fill the four columns and field 4 the row beneath. p.y moves on by one
// and then two line heights, which must stay equal to kLinesPerAccount.
void printListLine(PrintState& p, const std::string& line)
{
    const TableColumns c = listColumns(p);
    printBar(p, Role::Normal);
    p.align = Align::Right;
    const std::array<std::string, 4> fields{listField(line, 0), listField(line, 1), orBlank(listField(line, 2)),
                                            listField(line, 3)};
    // Bank code, account number, date and result are all numbers.
    for (std::size_t i = 0; i < 4; ++i)
        printText(p, c.cells[i].right, p.y, fields[i], Role::Normal, Rule::With, c.cells[i], Fit::Condense);
    p.y += p.lineHeight;
    printBar(p, Role::Normal);
    // The designation is right-aligned at the last column's end but may use the width of the whole
    // row, and it is not condensed as the numbers are.
    printText(p, c.cells[3].right, p.y, orBlank(listField(line, 4)), Role::Normal, Rule::With, c.row);
    p.y += 2 * p.lineHeight;
}

// Where the entry's second row ends when it starts at y.
int listEntryBottom(PrintState& p)
{
    // The blank third line is left out: with both line heights at 50 dots, an entry at 1000 ends
    // at 1100, not 1150.
    return p.y + p.lineHeight + roleLineHeight(p, Role::Normal);
}

}  // namespace

void printQuickInfoList(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    if (!caller)
        return;
    namespace ids = resources::quiueb;
    const std::string title = caller->title();
    bool firstPage = true;
    // firstPage is captured by reference and cleared after the first call, so the title and period
    // appear once however often the heading is printed.
    const auto heading = [&] {
        printListHeading(ctx, p, title, firstPage);
        firstPage = false;
    };
    const int count = caller->listCount(ids::kList);
    for (int i = 0; i < count; ++i) {
        // Must come before printListLine, as it may print the heading the entry stands under. The
        // bottom it gets is worked out from p.y before the call.
        beginRecord(p, kLinesPerAccount, 0, listEntryBottom(p), heading);
        printListLine(p, caller->listText(ids::kList, i));
        ++p.recordCounter;
        // A stop returns without endList; the account just printed is already counted.
        if (!keepGoing(p))
            return;
    }
    // For an empty list this is the only call that receives the heading callback, with firstPage
    // still true.
    endList(p, heading);
}

// The bank details come from ctx.accountRecord but the figures from the dialog's controls, so both
// must belong to the same account.
void printQuickInfoDetail(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    if (!caller)
        return;
    namespace q = resources::quiein;
    const accounts::AccountRecord& account = ctx.accountRecord;
    const int left = p.leftX;
    p.align = Align::Left;
    p.y = 3 * p.lineHeight;
    printText(p, left, p.y, ownText(OwnText::QuickInfoDetailHeading), Role::Heading);
    p.y += p.lineHeight;
    printText(p, left, p.y, periodText(ctx), Role::Heading, Rule::Without, {}, Fit::Condense);
    p.y += 2 * p.lineHeight;

    printTextLine(p, ownText(OwnText::BankConnection), left, 2, Role::SubHeading);
    printLabelLine(p, ownText(OwnText::BankName), account.bankName.text(), 41, 1);
    printLabelLine(p, ownText(OwnText::Blz), account.blz.text(), 16, 1, Fit::Condense);
    printLabelLine(p, ownText(OwnText::ListAccountNumber),
                   signLetters(account.accountNumber.text(), kAccountNumberLength), kAccountNumberLength, 2,
                   Fit::Condense);
    printLabelLine(p, ownText(OwnText::Description), account.description.text(), 31, 2);

    struct Line {
        std::optional<OwnText> group;   // a group title before the line
        OwnText label;
        platform::ControlId value;
        platform::ControlId date;   // -1: none
        int lines;
    };
    // The order of the rows is the order on paper. A line count of 2 leaves a gap after a block.
    // Maximum, Minimum and Last serve both credits and debits, so only the group title before them
    // tells which is meant.
    static constexpr Line kLines[] = {
        {OwnText::Balance, OwnText::CurrentBalance, q::kCurrentBalance, -1, 2},
        {std::nullopt, OwnText::LastBalance, q::kLastBalance, q::kLastBalanceDate, 1},
        {std::nullopt, OwnText::HighestCreditBalance, q::kHighestCreditBalance, q::kHighestCreditBalanceDate, 1},
        {std::nullopt, OwnText::HighestDebitBalance, q::kHighestDebitBalance, q::kHighestDebitBalanceDate, 2},
        {OwnText::BookingsGroup, OwnText::CountAll, q::kCountAll, -1, 1},
        {std::nullopt, OwnText::CountCredit, q::kCountCredit, -1, 1},
        {std::nullopt, OwnText::CountDebit, q::kCountDebit, -1, 2},
        {std::nullopt, OwnText::SumAll, q::kSumAll, -1, 1},
        {std::nullopt, OwnText::SumCredit, q::kSumCredit, -1, 1},
        {std::nullopt, OwnText::SumDebit, q::kSumDebit, -1, 2},
        {std::nullopt, OwnText::MeanAll, q::kMeanAll, -1, 1},
        {std::nullopt, OwnText::MeanCredit, q::kMeanCredit, -1, 1},
        {std::nullopt, OwnText::MeanDebit, q::kMeanDebit, -1, 2},
        {OwnText::CreditBookingsGroup, OwnText::Maximum, q::kLargestCredit, q::kLargestCreditDate, 1},
        {std::nullopt, OwnText::Minimum, q::kSmallestCredit, q::kSmallestCreditDate, 1},
        {std::nullopt, OwnText::Last, q::kLastCredit, q::kLastCreditDate, 2},
        {OwnText::DebitBookingsGroup, OwnText::Maximum, q::kLargestDebit, q::kLargestDebitDate, 1},
        {std::nullopt, OwnText::Minimum, q::kSmallestDebit, q::kSmallestDebitDate, 1},
        {std::nullopt, OwnText::Last, q::kLastDebit, q::kLastDebitDate, 2},
    };
    for (const Line& line : kLines) {
        if (line.group)
            printTextLine(p, ownText(*line.group), left, 2, Role::SubHeading);
        std::string value = caller->text(line.value);
        // Value and date share one column: the date's text is appended as it stands, and both
        // together go against kLabelValueLength.
        if (line.date != -1)
            value += caller->text(line.date);
        printLabelLine(p, ownText(line.label), value, kLabelValueLength, line.lines, Fit::Condense);
    }
}

}  // namespace printing
