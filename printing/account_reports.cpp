/*
 * Prints account data as a sheet for the context's current account, as one sheet for each readable
 * stored account, or as a tabular list. The stored accounts pass one by one through
 * forEachAccount, which prints, counts and then asks whether to go on. All reports share one
 * PrintState: its y is the current row that the printing steps move down the page, and its
 * recordCounter tells a sheet whether another came before it. In the list, beginRecord has to run
 * before each entry and endList after the last, both with the same heading callback.
 */
#include "printing/account_reports.h"

#include <cstdio>
#include <optional>

#include "accounts/account_file.h"
#include "accounts/account_record.h"
#include "printing/print_state.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "store/date.h"

namespace printing {

using resources::OwnText;
using resources::ownText;

namespace {

using accounts::AccountRecord;
using platform::Align;

// The account list's page-break constants: three lines per account, eight for heading and margin.
constexpr int kListLinesPerAccount = 3;
constexpr int kListFixedLines = 8;
constexpr std::size_t kAccountNumberLength = 16;

std::string twoDigitText(int value)
{
    char text[16];
    // Pads but never cuts: 5 gives "05" and 123 gives "123". The buffer holds any 32-bit value
    // with its sign.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Day and month without leading zeros; the year as its two digits (two-digit years are shown
// so everywhere).
std::string sheetDate(const AccountRecord& account)
{
    // 5 March 2026 becomes "5.3.26" here and "05.03.26" in listDate.
    return std::to_string(account.day) + "." + std::to_string(account.month) + "." +
           twoDigitText(store::twoDigits(account.year));
}

std::string listDate(const AccountRecord& account)
{
    return twoDigitText(account.day) + "." + twoDigitText(account.month) + "." +
           twoDigitText(store::twoDigits(account.year));
}

void printSheet(PrintState& p, const AccountRecord& account)
{
    // The counter is raised only after a sheet is printed, so the first one sees 0 and starts at
    // the y it was given, without a page change; each later one opens its own page.
    if (p.recordCounter > 0) {
        newPage(p);
        p.y = 3 * p.lineHeight;
    }
    p.align = Align::Left;
    const int left = p.leftX;
    printTextLine(p, ownText(OwnText::BankConnection), left, 2, Role::SubHeading);
    printLabelLine(p, ownText(OwnText::BankName), account.bankName.text(), 41, 1);
    printLabelLine(p, ownText(OwnText::Town), account.bankTown.text(), 41, 1);
    printLabelLine(p, ownText(OwnText::Street), account.bankStreet.text(), 41, 1);
    printLabelLine(p, ownText(OwnText::Telephone), account.telephone.text(), 21, 1, Fit::Condense);
    printLabelLine(p, ownText(OwnText::Fax), account.fax.text(), 21, 2, Fit::Condense);
    printLabelLine(p, ownText(OwnText::Blz), account.blz.text(), 16, 2, Fit::Condense);
    printTextLine(p, ownText(OwnText::AccountHolder), left, 2, Role::SubHeading);
    printLabelLine(p, ownText(OwnText::Description), account.description.text(), 31, 1);
    printLabelLine(p, ownText(OwnText::Name), account.holderName.text(), 41, 1);
    printLabelLine(p, ownText(OwnText::Town), account.holderTown.text(), 41, 1);
    printLabelLine(p, ownText(OwnText::Street), account.holderStreet.text(), 41, 2);
    const std::string number = account.accountNumber.text();
    printLabelLine(p, ownText(OwnText::AccountNumber), signLetters(number, kAccountNumberLength), kAccountNumberLength,
                   2, Fit::Condense);
    printTextLine(p, ownText(OwnText::Balance), left, 2, Role::SubHeading);
    printLabelLine(p, ownText(OwnText::Date), sheetDate(account), 41, 1, Fit::Condense);
    printLabelLine(p, ownText(OwnText::Balance), reportAmount(account.balance), 41, 1, Fit::Condense);
}

// The list's columns: right ends at 1.5, 3, 4.5 and 7 inches. The designation takes the whole row.
struct ListColumns {
    Column blz, number, date, balance, row;
};

ListColumns listColumns(const PrintState& p)
{
    // Right ends in tenths of an inch. They must agree with the x positions that heading and
    // entries work out from dpiX: 15 matches inch * 3 / 2, which is 450 dots at 300 dots per inch.
    const TableColumns t = tableColumns(p.leftX, p.dpiX, p.dotsPerCmX, {15, 30, 45, 70});
    return {t.cells[0], t.cells[1], t.cells[2], t.cells[3], t.row};
}

void printListHeading(PrintState& p)
{
    const int left = p.leftX;
    const int inch = p.dpiX;
    const ListColumns columns = listColumns(p);
    // The position is set outright, not advanced, so the heading lands in the same place whatever
    // y was before.
    p.y = 3 * p.lineHeight;
    p.align = Align::Left;
    printText(p, left, p.y, ownText(OwnText::AccountListHeading), Role::Heading);
    // Six and a half lines; multiplying first keeps the half: a line height of 51 gives 331, where
    // 13 / 2 taken first would give 306.
    p.y = p.lineHeight * 13 / 2;
    printBar(p, Role::SubHeading);
    // From here on each x is the right end of its column.
    p.align = Align::Right;
    printText(p, left + inch * 3 / 2, p.y, ownText(OwnText::Blz), Role::SubHeading, Rule::With, columns.blz);
    printText(p, left + 3 * inch, p.y, ownText(OwnText::ListAccountNumber), Role::SubHeading, Rule::With,
              columns.number);
    printText(p, left + inch * 9 / 2, p.y, ownText(OwnText::Date), Role::SubHeading, Rule::With, columns.date);
    printText(p, left + 7 * inch, p.y, ownText(OwnText::BalanceOrDescription), Role::SubHeading, Rule::With,
              columns.balance);
    // Leaves y one line below the column titles. The rule is drawn half a line further down
    // without moving y, and the first entry then adds its own two lines.
    p.y += p.lineHeight;
    const int eighth = p.dotsPerCmX / 8;
    const int lineY = p.y + p.lineHeight / 2;
    printLine(p, left - eighth, lineY, left + 7 * inch + eighth, lineY);
}

void printListEntry(PrintState& p, const AccountRecord& account)
{
    const int left = p.leftX;
    const int inch = p.dpiX;
    const ListColumns columns = listColumns(p);
    // The advance comes before the drawing, so y ends on the description row, one line below the
    // figures. Two lines here and one there make the three of kListLinesPerAccount; change them
    // together.
    p.y += 2 * p.lineHeight;
    printBar(p, Role::Normal);
    p.align = Align::Right;
    printText(p, left + inch * 3 / 2, p.y, account.blz.text(), Role::Normal, Rule::With, columns.blz, Fit::Condense);
    printText(p, left + 3 * inch, p.y, account.accountNumber.text(), Role::Normal, Rule::With, columns.number,
              Fit::Condense);
    printText(p, left + inch * 9 / 2, p.y, listDate(account), Role::Normal, Rule::With, columns.date, Fit::Condense);
    printText(p, left + 7 * inch, p.y, reportAmount(account.balance), Role::Normal, Rule::With, columns.balance,
              Fit::Condense);
    p.y += p.lineHeight;
    printText(p, left + 7 * inch, p.y, account.description.text(), Role::Normal, Rule::With, columns.row);
}

// Where the next entry's rules end: its two rows lie two and three lines below y.
int listEntryBottom(PrintState& p)
{
    // Must be asked before printListEntry moves y. With a line height of 40 the second row runs
    // from 120 to 160 below y and the result is 180, half a line of space beneath it.
    return p.y + roleLineHeight(p, Role::Normal) * 9 / 2;
}

// Hands every readable account (up to the 1000th) to `print`, counting it, until the user aborts.
template <class Print> void forEachAccount(session::Context& ctx, PrintState& p, Print print)
{
    (void)accounts::AccountFile(ctx.programDir)
        .scan(accounts::kMaxListedAccounts, [&](std::size_t, const std::optional<AccountRecord>& account) {
            // An unreadable record is passed over without being counted, so a sheet following only
            // such records still counts as the first.
            if (!account)
                return true;
            print(*account);
            // Raised after printing, because printSheet takes 0 to mean that no sheet came before.
            ++p.recordCounter;
            return keepGoing(p);
        });
}

}  // namespace

// The sign becomes a mark behind the number, not a minus in front: whole 1234 with hundredths 5
// and '+' gives "1234.05" followed by the credit mark. Any other sign character adds no mark.
std::string reportAmount(const store::SignedAmount& amount)
{
    std::string text = std::to_string(amount.whole) + "." + twoDigitText(amount.hundredths);
    if (amount.sign == '+')
        text += ownText(OwnText::CreditMark);
    else if (amount.sign == '-')
        text += ownText(OwnText::DebitMark);
    return text;
}

void printAccountSheet(session::Context& ctx, PrintState& p)
{
    // Takes the record held in the context, not the one in the account file, and leaves
    // recordCounter as it is.
    printSheet(p, ctx.accountRecord);
}

void printAllAccountSheets(session::Context& ctx, PrintState& p)
{
    forEachAccount(ctx, p, [&](const AccountRecord& account) { printSheet(p, account); });
}

void printAccountList(session::Context& ctx, PrintState& p)
{
    const auto heading = [&] { printListHeading(p); };
    forEachAccount(ctx, p, [&](const AccountRecord& account) {
        // The bottom is worked out from y as the previous entry or heading left it, before
        // beginRecord runs.
        beginRecord(p, kListLinesPerAccount, kListFixedLines, listEntryBottom(p), heading);
        printListEntry(p, account);
    });
    // Reached also when the user aborted or no account was readable.
    endList(p, heading);
}

}  // namespace printing
