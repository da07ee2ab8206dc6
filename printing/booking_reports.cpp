#include "printing/booking_reports.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "bookings/booking_actions.h"
#include "bookings/booking_file.h"
#include "printing/account_reports.h"
#include "printing/print_state.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/period.h"
#include "store/date.h"

namespace printing {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using bookings::BookingRecord;
using platform::Align;

// One booking: fifteen lines, four for the margin.
constexpr int kBookingLinesPerRecord = 15;
constexpr int kBookingFixedLines = 4;
// Statement line counts: the header, each booking, the totals with the balances.
constexpr int kStatementStartLines = 10;
constexpr int kStatementBookingLines = 3;
constexpr int kStatementEndLines = 9;
constexpr std::size_t kTextLineLength = 50;
constexpr int kListFirstLine = 12;

std::string twoDigitText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string withoutTrailingUnderscores(std::string text)
{
    while (!text.empty() && text.back() == '_')
        text.pop_back();
    return text;
}

// A booking text may hold line breaks; on paper they would run into the next line.
std::string printableText(const BookingRecord& booking)
{
    std::string text = booking.text.text();
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// The balance after a value, in sign and magnitude: " H" when it is not negative.
store::SignedAmount balanceOf(double value)
{
    store::SignedAmount balance = store::splitValue(value);
    balance.sign = value < 0 ? '-' : '+';
    return balance;
}

void textAt(PrintState& p, int x, std::string_view text, Role role, Align align, Rule rule = Rule::Without,
            Column column = {}, Fit fit = Fit::Ellipsis)
{
    p.align = align;
    printText(p, x, p.y, text, role, rule, column, fit);
}

// Numbers of a block: a bank code, an account number, a date, an amount.
void numberAt(PrintState& p, int x, std::string_view text, Role role, Align align, Column column = {})
{
    textAt(p, x, text, role, align, Rule::Without, column, Fit::Condense);
}

// The blocks of a booking print: a left half up to 4.5 inches, a right half from there to
// 7 inches for labels and amounts, and whole rows.
struct BlockColumns {
    Column leftHalf, rightHalf, row;
};

BlockColumns blockColumns(const PrintState& p)
{
    const int left = p.leftX;
    const int middle = left + p.dpiX * 9 / 2;
    return {{left, middle - p.dotsPerCmX / 4}, {middle, left + 7 * p.dpiX}, {left, left + 7 * p.dpiX}};
}

// A label at 4.5 inches and its amount right-aligned at 7 share the right half of the block.
void labelledAmount(PrintState& p, std::string_view label, const std::string& amount)
{
    printLabelledNumber(p, p.y, blockColumns(p).rightHalf, {label, Role::SubHeading}, {amount, Role::SubHeading});
}

// A statement without bookings still shows whose it is; it has no number then.
void printHeaderBlock(session::Context& ctx, PrintState& p, std::optional<std::int32_t> statementNo)
{
    const auto& account = ctx.currentAccount;
    const int left = p.leftX;
    const int inch = p.dpiX;
    const BlockColumns columns = blockColumns(p);
    p.y += 4 * p.lineHeight;
    textAt(p, left, account.bankName, Role::SubHeading, Align::Left);
    p.y += 2 * p.lineHeight;
    textAt(p, left, account.holderName, Role::SubHeading, Align::Left);
    p.y += 2 * p.lineHeight;
    numberAt(p, left, ownString(OwnText::BlzBand) + account.blz, Role::SubHeading, Align::Left, columns.leftHalf);
    numberAt(p, left + inch * 9 / 2,
             ownString(OwnText::StatementAccountNumber) + withoutTrailingUnderscores(account.accountNumber),
             Role::SubHeading, Align::Left, columns.rightHalf);
    p.y += p.lineHeight;
    printLine(p, left, p.y + p.lineHeight / 2, left + 7 * inch, p.y + p.lineHeight / 2);
    p.y += p.lineHeight;
    if (statementNo)
        numberAt(p, left, ownString(OwnText::StatementNumber) + std::to_string(*statementNo), Role::SubHeading,
                 Align::Left, columns.row);
}

// How many lines a booking's text takes in the booking block.
int textLines(const BookingRecord& booking)
{
    const std::string text = printableText(booking);
    return firstCharacters(text, kTextLineLength).size() < text.size() ? 2 : 1;
}

void printBookingBlock(PrintState& p, const BookingRecord& booking)
{
    const int left = p.leftX;
    const int inch = p.dpiX;
    const BlockColumns columns = blockColumns(p);
    p.y += 2 * p.lineHeight;
    const std::string date = std::to_string(booking.day) + "." + std::to_string(booking.month) + "." +
                             twoDigitText(store::twoDigits(booking.year));
    // The date leads the line; the short statement type is kept whole with it.
    numberAt(p, left,
             ownString(OwnText::BookingDate) + date + ownString(OwnText::StatementType) + booking.statementType.text(),
             Role::Normal, Align::Left, columns.leftHalf);
    labelledAmount(p, ownText(OwnText::Amount), reportAmount(booking.amount));
    p.y += p.lineHeight;
    const std::string text = printableText(booking);
    // The text's own rows: each prints whole, narrower where the row is too narrow for it.
    const std::string first = firstCharacters(text, kTextLineLength);
    textAt(p, left, first, Role::Normal, Align::Left, Rule::Without, columns.row, Fit::Condense);
    if (first.size() < text.size()) {
        p.y += p.lineHeight;
        textAt(p, left, std::string_view(text).substr(first.size()), Role::Normal, Align::Left, Rule::Without,
               columns.row, Fit::Condense);
    }
    const int lineY = p.y + p.lineHeight * 3 / 2;
    printLine(p, left, lineY, left + 7 * inch, lineY);
}

// `newBalance` is the old balance with the amount applied.
void printBalanceBlock(PrintState& p, const store::SignedAmount& oldBalance, double newBalance)
{
    const int left = p.leftX;
    const int inch = p.dpiX;
    p.y += 2 * p.lineHeight;
    labelledAmount(p, ownText(OwnText::OldBalance), reportAmount(oldBalance));
    p.y += p.lineHeight;
    labelledAmount(p, ownText(OwnText::NewBalance), reportAmount(balanceOf(newBalance)));
    const int firstY = p.y + p.lineHeight;
    const int secondY = p.y + p.lineHeight * 13 / 10;
    printLine(p, left, firstY, left + 7 * inch, firstY);
    printLine(p, left, secondY, left + 7 * inch, secondY);
}

// Prints statements step by step: start, each booking, end. A statement's pages break by its own
// line count, not by the record counter, which counts the statements, and wherever a step would
// cross the printable bottom of the page.
class StatementPrinter {
public:
    StatementPrinter(session::Context& ctx, PrintState& p) : m_ctx(ctx), m_p(p) {}

    bool isOpen() const { return m_open; }
    std::int32_t statementNo() const { return m_statementNo; }

    // The header stays on one page with the statement's first booking.
    void start(const BookingRecord& first)
    {
        beforeStep(kHeaderToBookingHalfLines + bookingHalfLines(first));
        m_lines += kStatementStartLines;
        m_creditCents = 0;
        m_debitCents = 0;
        m_opening.reset();
        m_open = true;
        m_statementNo = first.statementNo;
        printHeaderBlock(m_ctx, m_p, m_statementNo);
        ++m_p.recordCounter;
    }

    void add(const BookingRecord& booking)
    {
        beforeStep(bookingHalfLines(booking));
        printBookingBlock(m_p, booking);
        if (!m_opening)
            m_opening = booking.oldBalance;
        (booking.amount.sign == '-' ? m_debitCents : m_creditCents) += store::magnitudeCents(booking.amount);
        m_lines += kStatementBookingLines - 1 + textLines(booking);
    }

    void finish()
    {
        beforeStep(kEndHalfLines);
        PrintState& p = m_p;
        p.y += 2 * p.lineHeight;
        labelledAmount(p, ownText(OwnText::Credits), totalText(m_creditCents) + ownString(OwnText::CreditMark));
        p.y += p.lineHeight;
        labelledAmount(p, ownText(OwnText::Debits), totalText(m_debitCents) + ownString(OwnText::DebitMark));
        const store::SignedAmount opening = m_opening.value_or(store::SignedAmount{});
        // Sums in cents stay exact; the difference is the signed amount the statement moved.
        const double moved = static_cast<double>(m_creditCents - m_debitCents) / 100.0;
        printBalanceBlock(p, opening, store::toDouble(opening) + moved);
        m_lines += kStatementEndLines;
        m_open = false;
    }

private:
    // How far below y each step reaches, in half lines, its closing rules included: a booking
    // two lines above its text lines and one and a half below the last; the header ten lines
    // above the first booking; the totals seven and a half.
    static constexpr int kHeaderToBookingHalfLines = 20;
    static constexpr int kEndHalfLines = 15;
    static int bookingHalfLines(const BookingRecord& booking) { return 7 + 2 * textLines(booking); }

    static std::string totalText(std::int64_t cents)
    {
        return store::amountText(static_cast<double>(cents) / 100.0, store::Pad::None);
    }

    // A page that holds part of a statement ends when its line count passes the lines per page
    // or when the next step would cross the printable bottom; a step is measured in the tallest
    // line height it may use.
    void beforeStep(int halfLines)
    {
        PrintState& p = m_p;
        if (p.recordCounter == 0)
            m_lines = 0;
        if (m_lines == 0)
            return;
        const int line = std::max({p.lineHeight, roleLineHeight(p, Role::Normal), roleLineHeight(p, Role::SubHeading)});
        if (m_lines > p.linesPerPage || crossesBottom(p, p.y + line * halfLines / 2)) {
            newPage(p);
            p.y = 2 * p.lineHeight;
            m_lines = 0;
        }
    }

    session::Context& m_ctx;
    PrintState& m_p;
    int m_lines = 0;
    std::int64_t m_creditCents = 0;
    std::int64_t m_debitCents = 0;
    std::optional<store::SignedAmount> m_opening;
    bool m_open = false;
    std::int32_t m_statementNo = 0;
};

// Hands every readable booking of the current account's file to `fn` until it returns false.
template <class Fn> void forEachBooking(session::Context& ctx, Fn fn)
{
    const auto file = bookings::currentBookingFile(ctx);
    if (!file)
        return;
    (void)bookings::scanBookings(*file, [&](std::size_t, const std::optional<BookingRecord>& booking) {
        return booking ? fn(*booking) : true;
    });
}

}  // namespace

std::string columnAmount(const store::SignedAmount& amount)
{
    char whole[16];
    std::snprintf(whole, sizeof whole, "%9u", static_cast<unsigned>(amount.whole));
    std::string text = std::string(whole) + "." + twoDigitText(amount.hundredths);
    if (amount.sign == '+')
        text += ownText(OwnText::CreditMark);
    else if (amount.sign == '-')
        text += ownText(OwnText::DebitMark);
    return text;
}

void printBooking(session::Context& ctx, PrintState& p)
{
    const BookingRecord& booking = ctx.bookingRecord;
    if (beginsNewPage(p.recordCounter, kBookingLinesPerRecord, kBookingFixedLines, p.linesPerPage)) {
        if (p.recordCounter != 0) {
            newPage(p);
            p.recordCounter = 0;
        }
        p.y += 4 * p.lineHeight;
    }
    printHeaderBlock(ctx, p, booking.statementNo);
    printBookingBlock(p, booking);
    printBalanceBlock(p, booking.oldBalance, store::applyAmount(booking.oldBalance, booking.amount));
    ++p.recordCounter;
}

void printStatement(session::Context& ctx, PrintState& p)
{
    const BookingRecord& selected = ctx.bookingRecord;
    StatementPrinter statement(ctx, p);
    forEachBooking(ctx, [&](const BookingRecord& booking) {
        if (booking.statementNo != selected.statementNo || booking.year != selected.year)
            return true;
        if (!statement.isOpen())
            statement.start(booking);
        statement.add(booking);
        // The progress dialog stays painted and its button pressable; an abort discards the
        // document at the end.
        (void)keepGoing(p);
        return true;
    });
    if (statement.isOpen())
        statement.finish();
    else
        printHeaderBlock(ctx, p, std::nullopt);
}

void printAllStatements(session::Context& ctx, PrintState& p)
{
    StatementPrinter statement(ctx, p);
    forEachBooking(ctx, [&](const BookingRecord& booking) {
        if (statement.isOpen() && booking.statementNo != statement.statementNo())
            statement.finish();
        if (!statement.isOpen())
            statement.start(booking);
        statement.add(booking);
        return keepGoing(p);
    });
    if (statement.isOpen() && p.continueFlag)
        statement.finish();
    else if (p.recordCounter == 0 && p.continueFlag)
        printHeaderBlock(ctx, p, std::nullopt);
}

namespace {

// The booking list's columns: right ends at 1, 3, 5 and 7 inches. The text takes the whole row.
struct ListColumns {
    Column date, amount, oldBalance, newBalance, row;
};

ListColumns listColumns(const PrintState& p)
{
    const TableColumns t = tableColumns(p.leftX, p.dpiX, p.dotsPerCmX, {10, 30, 50, 70});
    return {t.cells[0], t.cells[1], t.cells[2], t.cells[3], t.row};
}

// The booking text right-aligned in the entry's text row and, where it is too long for that row,
// on in the free line below it. The second row takes all the rest, condensed where it must be,
// so that no character of a booking is lost.
std::vector<std::string> entryTextLines(PrintState& p, const BookingRecord& booking)
{
    p.align = Align::Right;
    return wrapForRows(p, printableText(booking), Role::Normal, p.leftX + 7 * p.dpiX, Rule::With,
                       listColumns(p).row, 2);
}

// Entries sit at fixed rows from the twelfth normal line on; the heading's larger fonts can
// reach below that row, and then the rows start under the heading instead.
int listEntryTop(PrintState& p)
{
    const int normalLine = roleLineHeight(p, Role::Normal);
    const int firstRow = std::max(kListFirstLine * normalLine, p.listTop);
    return firstRow + p.recordCounter * kBookingListLinesPerRecord * normalLine;
}

}  // namespace

void printBookingListTitle(session::Context& ctx, PrintState& p, const std::string& title)
{
    const auto& account = ctx.currentAccount;
    const session::Period period = session::period(ctx.settings);
    const int left = p.leftX;
    // Bank code, account number, the period's dates and the searched value are all numbers.
    p.y = 3 * p.lineHeight;
    numberAt(p, left,
             ownString(OwnText::BookingsFor) + account.blz + ownString(OwnText::ShortAccountNumber) +
                 withoutTrailingUnderscores(account.accountNumber),
             Role::Heading, Align::Left);
    p.y += p.lineHeight;
    numberAt(p, left,
             ownString(OwnText::Period) + session::periodDateText(period.start) + " - " +
                 session::periodDateText(period.end),
             Role::Heading, Align::Left);
    p.y += p.lineHeight;
    numberAt(p, left, title, Role::Heading, Align::Left);
}

void printBookingListHeading(session::Context& ctx, PrintState& p, const std::string& title)
{
    const int left = p.leftX;
    const int inch = p.dpiX;
    printBookingListTitle(ctx, p, title);
    p.y = p.lineHeight * 13 / 2;
    const ListColumns columns = listColumns(p);
    printBar(p, Role::SubHeading);
    textAt(p, left + inch, ownText(OwnText::DateColumn), Role::SubHeading, Align::Right, Rule::With, columns.date);
    textAt(p, left + 3 * inch, ownText(OwnText::AmountColumn), Role::SubHeading, Align::Right, Rule::With,
           columns.amount);
    textAt(p, left + 5 * inch, ownText(OwnText::OldBalanceColumn), Role::SubHeading, Align::Right, Rule::With,
           columns.oldBalance);
    textAt(p, left + 7 * inch, ownText(OwnText::NewBalanceColumn), Role::SubHeading, Align::Right, Rule::With,
           columns.newBalance);
    p.y += p.lineHeight;
    const int eighth = p.dotsPerCmX / 8;
    const int lineY = p.y + p.lineHeight / 2;
    printLine(p, left - eighth, lineY, left + 7 * inch + eighth, lineY);
    p.y += p.lineHeight;
    p.listTop = p.y;
}

void beginBookingListEntry(session::Context& ctx, PrintState& p, const std::string& title,
                           const BookingRecord& booking)
{
    // The text rows' rules reach half a line below the entry's last row.
    const int textRows = std::max(1, static_cast<int>(entryTextLines(p, booking).size()));
    const int bottom = listEntryTop(p) + roleLineHeight(p, Role::Normal) * (3 + 2 * textRows) / 2;
    beginRecord(p, kBookingListLinesPerRecord, kBookingListFixedLines, bottom,
                [&] { printBookingListHeading(ctx, p, title); });
}

void endBookingList(session::Context& ctx, PrintState& p, const std::string& title)
{
    endList(p, [&] { printBookingListHeading(ctx, p, title); });
}

void printBookingListEntry(PrintState& p, const BookingRecord& booking)
{
    const int left = p.leftX;
    const int inch = p.dpiX;
    const ListColumns columns = listColumns(p);
    p.y = listEntryTop(p);
    printBar(p, Role::Normal);
    const std::string date = twoDigitText(store::twoDigits(booking.year)) + "/" + twoDigitText(booking.month) +
                             "/" + twoDigitText(booking.day);
    textAt(p, left + inch, date, Role::Normal, Align::Right, Rule::With, columns.date, Fit::Condense);
    textAt(p, left + 3 * inch, columnAmount(booking.amount), Role::Normal, Align::Right, Rule::With, columns.amount,
           Fit::Condense);
    textAt(p, left + 5 * inch, columnAmount(booking.oldBalance), Role::Normal, Align::Right, Rule::With,
           columns.oldBalance, Fit::Condense);
    const store::SignedAmount newBalance = balanceOf(store::applyAmount(booking.oldBalance, booking.amount));
    textAt(p, left + 7 * inch, columnAmount(newBalance), Role::Normal, Align::Right, Rule::With, columns.newBalance,
           Fit::Condense);
    std::vector<std::string> lines = entryTextLines(p, booking);
    if (lines.empty())
        lines.emplace_back();
    for (const std::string& line : lines) {
        p.y += p.lineHeight;
        printBar(p, Role::Normal);
        textAt(p, left + 7 * inch, line, Role::Normal, Align::Right, Rule::With, columns.row, Fit::Condense);
    }
    p.y += p.lineHeight;
}

void printBookingList(session::Context& ctx, PrintState& p)
{
    forEachBooking(ctx, [&](const BookingRecord& booking) {
        if (session::inPeriod(ctx.settings, booking.day, booking.month, booking.year)) {
            beginBookingListEntry(ctx, p, ctx.listTitle, booking);
            printBookingListEntry(p, booking);
            ++p.recordCounter;
        }
        return keepGoing(p);
    });
    endBookingList(ctx, p, ctx.listTitle);
}

}  // namespace printing
