/*
 * Adds up bookings across the accounts into one table indexed by day of the year, month or day of
 * the month, and formats that table's lines and title. computeStatistics walks the account file
 * and, inside it, each account's booking file; a booking passes through datedAmount, the year and
 * month filters, and statisticsEntry, which picks its slot, before bookingCents decides what it
 * adds. The kind chosen for the computation must also be the one passed to entryCount and
 * statisticsLine, since the table itself does not record it.
 */
#include "evaluations/statistics.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "accounts/account_file.h"
#include "bookings/booking_file.h"
#include "resources/own_texts.h"
#include "store/amount.h"
#include "store/bytes.h"
#include "store/data_files.h"
#include "store/date.h"

namespace evaluations {

namespace {

using resources::OwnText;
using resources::ownString;

constexpr std::array<OwnText, 12> kMonthNames{
    OwnText::StatMonthJan, OwnText::StatMonthFeb, OwnText::StatMonthMar, OwnText::StatMonthApr,
    OwnText::StatMonthMay, OwnText::StatMonthJun, OwnText::StatMonthJul, OwnText::StatMonthAug,
    OwnText::StatMonthSep, OwnText::StatMonthOct, OwnText::StatMonthNov, OwnText::StatMonthDec};

// In whole cents, so that +0.10 +0.20 -0.30 is exactly nothing, as on the statement.
std::int64_t bookingCents(StatisticsFigure figure, const store::SignedAmount& amount)
{
    const auto value = static_cast<std::int64_t>(store::magnitudeCents(amount));
    const bool credit = amount.sign != '-';
    // A debit of 5.00 adds -500 as Turnover, 0 as Credit and 500 as Debit; a credit of 5.00 adds
    // 500, 500 and 0.
    switch (figure) {
    case StatisticsFigure::Turnover: return credit ? value : -value;
    case StatisticsFigure::Credit: return credit ? value : 0;
    case StatisticsFigure::Debit: return credit ? 0 : value;
    }
    return 0;
}

// Date and amount of a stored booking, without copying its texts: every booking is read again on
// each selection. Refuses what the full decoder refuses (a text without its zero byte, an
// impossible amount or old balance).
struct DatedAmount {
    int day = 0;
    int month = 0;
    int year = 0;
    store::SignedAmount amount;
};

std::optional<DatedAmount> datedAmount(std::span<const char> plain)
{
    namespace at = bookings::booking_layout;
    // Must come first: the fixed-offset reads below are valid only for a record of exactly this
    // size.
    if (plain.size() != bookings::BookingRecord::kSize)
        return std::nullopt;
    // Searches within the given field alone, so a zero byte in a later field does not make up for
    // a missing one.
    const auto hasZero = [&](std::size_t from, std::size_t size) {
        return std::memchr(plain.data() + from, '\0', size) != nullptr;
    };
    const auto amount = store::decodeSignedAmount(plain.subspan<at::kAmount, store::kSignedAmountSize>());
    // The old balance is decoded just to check it and its value is dropped.
    if (!amount || !hasZero(at::kStatementType, 6) || !hasZero(at::kText, 101) ||
        !store::decodeSignedAmount(plain.subspan<at::kOldBalance, store::kSignedAmountSize>()))
        return std::nullopt;
    return DatedAmount{store::getU16(plain.subspan(at::kDay, 2)), store::getU16(plain.subspan(at::kMonth, 2)),
                       store::getU16(plain.subspan(at::kYear, 2)), *amount};
}

}  // namespace

int statisticsEntry(StatisticsKind kind, int day, int month)
{
    // Also protects the lookup in kMonthStart, where month - 1 must lie in 0..11.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    switch (kind) {
    // 1 May is 121 + 1 = 122 in leap years and ordinary years alike, so the same date of different
    // years lands on the same line.
    case StatisticsKind::Days: return kMonthStart[static_cast<std::size_t>(month - 1)] + day;
    case StatisticsKind::Months: return month;
    case StatisticsKind::MonthDays: return day;
    }
    return 0;
}

void computeStatistics(const std::filesystem::path& programDir, StatisticsFigure figure, StatisticsKind kind,
                       int fullYear, int month, StatisticsTable& table)
{
    // Sums go into a local array that starts at zero and replaces the whole table at the end, so
    // nothing from an earlier computation remains. Its 367 slots let day number 366 be used as an
    // index directly.
    std::array<std::int64_t, std::tuple_size_v<StatisticsTable>> cents{};
    (void)accounts::AccountFile(programDir).scan(
        accounts::kMaxListedAccounts, [&](std::size_t, const std::optional<accounts::AccountRecord>& account) {
            if (!account)
                return true;
            const auto name = store::bookingFileName(account->accountNumber.bytes());
            if (!name)
                return true;
            (void)bookings::bookingFile(programDir, *name)
                .scan(bookings::kMaxBookings, [&](std::size_t, std::span<const char> plain) {
                    const auto booking = datedAmount(plain);
                    // Stored years are expanded before comparing, because the requested year is a
                    // full one.
                    if (!booking || store::fullYearFromStored(booking->year) != fullYear)
                        return true;
                    // The month restricts MonthDays only; Days and Months take the whole year
                    // whatever month is passed.
                    if (kind == StatisticsKind::MonthDays && booking->month != month)
                        return true;
                    // Entry 0 means the date has no slot, so the booking is left out instead of
                    // being summed into the unused slot.
                    if (const int entry = statisticsEntry(kind, booking->day, booking->month); entry != 0)
                        cents[static_cast<std::size_t>(entry)] += bookingCents(figure, booking->amount);
                    return true;
                });
            return true;
        });
    std::ranges::transform(cents, table.begin(), [](std::int64_t sum) { return static_cast<double>(sum) / 100.0; });
}

int entryCount(StatisticsKind kind)
{
    switch (kind) {
    case StatisticsKind::Days: return 366;
    case StatisticsKind::Months: return 12;
    case StatisticsKind::MonthDays: return 31;
    }
    return 0;
}

std::string statisticsLine(StatisticsFigure figure, StatisticsKind kind, int entry, double value)
{
    std::string line = std::to_string(entry);
    // The range check keeps entry - 1 inside the twelve names; any other entry gets the day
    // wording.
    if (kind == StatisticsKind::Months && entry >= 1 && entry <= 12)
        line += ownString(kMonthNames[static_cast<std::size_t>(entry - 1)]);
    else
        line += ownString(OwnText::StatDay);
    line += "\t| ";
    store::appendAmountText(line, value, store::Pad::Underscore);
    // Comparing with exactly 0 works because the table holds whole-cent sums divided by 100, so an
    // evened-out entry is 0.0 and gets the ± mark. The other two figures need no mark since their
    // sums cannot be negative.
    if (figure == StatisticsFigure::Turnover)
        line += value > 0 ? " +" : value < 0 ? " -" : " ±";
    return line;
}

std::string statisticsTitle(StatisticsFigure figure, StatisticsKind kind, const std::string& yearText,
                            const std::string& monthText)
{
    const OwnText head = figure == StatisticsFigure::Turnover ? OwnText::StatTitleTurnover
                         : figure == StatisticsFigure::Credit ? OwnText::StatTitleCredit
                                                              : OwnText::StatTitleDebit;
    std::string title = ownString(head);
    // The month text appears for MonthDays alone, matching the filter in computeStatistics.
    switch (kind) {
    case StatisticsKind::Days: return title + yearText + ownString(OwnText::StatAllDays);
    case StatisticsKind::Months: return title + yearText + ownString(OwnText::StatAllMonths);
    case StatisticsKind::MonthDays: return title + monthText + " / " + yearText + ownString(OwnText::StatAllMonthDays);
    }
    return title;
}

}  // namespace evaluations
