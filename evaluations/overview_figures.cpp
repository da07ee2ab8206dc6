/*
 * Turns account records and their booking files into the finished texts of the total overview. For
 * one account, accountFigures reads the booking file once; the result then goes both to
 * addAccount, which adds it to the running totals, and to overviewLines, which formats the list
 * lines. After the last account, panelTexts turns the totals into the panel's texts. Sums stay in
 * integer cents throughout and become decimal values just before formatting, so adding many
 * bookings brings no rounding drift.
 */
#include "evaluations/overview_figures.h"

#include <cstdio>

#include "bookings/booking_file.h"
#include "resources/own_texts.h"
#include "store/data_files.h"
#include "store/date.h"

namespace evaluations {

namespace {

using resources::OwnText;
using resources::ownString;

constexpr std::size_t kSeparatorLength = 150;

double centsValue(std::int64_t cents)
{
    return static_cast<double>(cents) / 100.0;
}

std::string countText(std::int64_t count)
{
    return store::amountText(static_cast<double>(count), store::Pad::None);
}

// The mark follows the computed sign and the digits are the magnitude: -1250 becomes 12.50 with
// the debit mark. Zero counts as credit here, unlike in withStoredMark, which looks at the stored
// sign.
std::string withMark(std::int64_t cents)
{
    return centsText(cents < 0 ? -cents : cents) + ownString(cents < 0 ? OwnText::DebitMark : OwnText::CreditMark);
}

// A balance with the mark of its stored sign: a 0.00 kept as debit stays " S".
std::string withStoredMark(const store::SignedAmount& balance)
{
    return centsText(store::magnitudeCents(balance)) +
           ownString(balance.sign == '-' ? OwnText::DebitMark : OwnText::CreditMark);
}

std::string numberWithoutUnderscores(const accounts::AccountRecord& account)
{
    // Strips from the end only, so an underscore inside the number stays; a number made of
    // underscores alone becomes empty.
    std::string number = account.accountNumber.text();
    while (!number.empty() && number.back() == '_')
        number.pop_back();
    return number;
}

}  // namespace

std::string centsText(std::int64_t cents)
{
    return store::amountText(centsValue(cents), store::Pad::None);
}

std::string shortDate(int day, int month, int storedYear)
{
    // All zeros is the state of AccountFigures without bookings. Without this case the year would
    // be padded to two digits like a real one.
    if (day == 0 && month == 0 && storedYear == 0)
        return "0.0.0";
    char year[8];
    std::snprintf(year, sizeof year, "%02d", store::twoDigits(storedYear));
    return std::to_string(day) + "." + std::to_string(month) + "." + year;
}

AccountFigures accountFigures(const std::filesystem::path& programDir, const accounts::AccountRecord& account)
{
    AccountFigures f;
    const auto name = store::bookingFileName(account.accountNumber.bytes());
    // An account number that gives no file name leaves the figures at their zero defaults, the
    // same result as an account without bookings.
    if (!name)
        return f;
    (void)bookings::scanBookings(bookings::bookingFile(programDir, *name),
                                 [&](std::size_t, const std::optional<bookings::BookingRecord>& booking) {
                                     if (!booking)
                                         return true;
                                     const bookings::BookingRecord& b = *booking;
                                     // The count is still 0 at the first readable record, so this
                                     // must run before the increment below. If the first record in
                                     // the file is damaged, the next readable one supplies the
                                     // first date and the opening balance.
                                     if (f.bookings == 0) {
                                         f.firstDay = b.day;
                                         f.firstMonth = b.month;
                                         f.firstYear = b.year;
                                         f.openingBalance = b.oldBalance;
                                     }
                                     // Overwritten by each readable record, so the last one in
                                     // file order remains; dates are not compared.
                                     f.lastDay = b.day;
                                     f.lastMonth = b.month;
                                     f.lastYear = b.year;
                                     ++f.bookings;
                                     // Any sign other than '-' counts as a credit, so credits plus
                                     // debits equals bookings. Both sums hold magnitudes, and the
                                     // difference is formed later where it is shown.
                                     if (b.amount.sign == '-') {
                                         ++f.debits;
                                         f.debitCents += store::magnitudeCents(b.amount);
                                     } else {
                                         ++f.credits;
                                         f.creditCents += store::magnitudeCents(b.amount);
                                     }
                                     return true;
                                 });
    return f;
}

void addAccount(OverviewTotals& totals, const accounts::AccountRecord& account, const AccountFigures& figures)
{
    ++totals.accounts;
    totals.bookings += figures.bookings;
    // The current balance comes from the account record, not from the bookings, so it counts even
    // when the booking file is missing.
    if (account.balance.sign == '-')
        totals.debitBalanceCents += store::magnitudeCents(account.balance);
    else
        totals.creditBalanceCents += store::magnitudeCents(account.balance);
    totals.creditTurnoverCents += figures.creditCents;
    totals.debitTurnoverCents += figures.debitCents;
}

std::array<std::string, 5> overviewLines(OverviewMode mode, const accounts::AccountRecord& account,
                                         const AccountFigures& f)
{
    const std::string tab = "\t| ";
    std::array<std::string, 5> lines;
    lines[0] = account.bankName.text() + ", " + account.bankTown.text();
    lines[1] = account.holderName.text() + ", " + account.description.text();
    lines[2] = account.blz.text() + tab + shortDate(f.firstDay, f.firstMonth, f.firstYear) + tab +
               shortDate(f.lastDay, f.lastMonth, f.lastYear) + tab + countText(f.bookings) + " / " +
               countText(f.credits) + " / " + countText(f.debits);
    lines[3] = numberWithoutUnderscores(account);
    if (mode == OverviewMode::Turnover) {
        lines[3] += tab + centsText(f.creditCents) + tab + centsText(f.debitCents) + tab +
                    withMark(f.creditCents - f.debitCents);
    } else if (mode == OverviewMode::Balance) {
        // Signed values are needed for the change across zero: from 50.00 debit to 20.00 credit is
        // 2000 - (-5000) = 7000 cents, shown as " + 70.00". An unchanged balance shows " + " as
        // well.
        const std::int64_t opening = store::signedCents(f.openingBalance);
        const std::int64_t current = store::signedCents(account.balance);
        const std::int64_t change = current - opening;
        lines[3] += tab + withStoredMark(f.openingBalance) + tab + withStoredMark(account.balance) + tab +
                    (change < 0 ? " - " : " + ") +
                    centsText(change < 0 ? -change : change);
    }
    lines[4] = std::string(kSeparatorLength, '-');
    return lines;
}

std::array<std::string, 9> panelTexts(const OverviewTotals& t)
{
    // Guards the division when no account was read; otherwise 7 bookings in 2 accounts give 3.50.
    const double perAccount =
        t.accounts == 0 ? 0.0 : static_cast<double>(t.bookings) / static_cast<double>(t.accounts);
    // The caller assigns these texts to controls by position, so a change of order here must be
    // made there too.
    return {countText(t.accounts),
            countText(t.bookings),
            store::amountText(perAccount, store::Pad::None),
            centsText(t.creditTurnoverCents) + ownString(OwnText::CreditMark),
            centsText(t.debitTurnoverCents) + ownString(OwnText::DebitMark),
            withMark(t.creditTurnoverCents - t.debitTurnoverCents),
            centsText(t.creditBalanceCents) + ownString(OwnText::CreditMark),
            centsText(t.debitBalanceCents) + ownString(OwnText::DebitMark),
            withMark(t.creditBalanceCents - t.debitBalanceCents)};
}

}  // namespace evaluations
