/*
 * Builds the accounts, bookings and periods used by the quick info tests from short literals. A
 * Row is turned into a booking record by bookingOf, and writeBookings encodes such records into
 * the booking file that belongs to an account. The helpers check little of their input: texts have
 * to fit their fixed fields and amounts need a sign, a point and two decimals.
 */
#pragma once

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "accounts/account_file.h"
#include "accounts/account_record.h"
#include "bookings/booking_file.h"
#include "bookings/booking_record.h"
#include "quickinfo/figures.h"
#include "session/period.h"
#include "store/amount.h"
#include "store/data_files.h"

namespace quickinfo_test {

// "+10.50", "-0.01" as an amount.
inline store::SignedAmount amount(std::string_view text)
{
    // The sign is kept apart from the digits, so -0.01 stays negative although its whole part is
    // 0. Parsing starts behind it because from_chars accepts no plus sign. The decimals are read
    // as a plain number: "+0.05" gives 5 hundredths, and "+0.5" would give 5 as well.
    store::SignedAmount a;
    a.sign = text[0];
    const auto point = text.find('.');
    std::from_chars(text.data() + 1, text.data() + point, a.whole);
    std::from_chars(text.data() + point + 1, text.data() + text.size(), a.hundredths);
    return a;
}

// One booking as the tables write it: amount, "day.month.storedYear", old balance.
struct Row {
    const char* amount;
    // Lies inside kHalfYear, so a row without a date counts. Stored years are offset by 1900: 126
    // is 2026.
    const char* date = "15.3.126";
    const char* oldBalance = "+0.00";
};

inline bookings::BookingRecord bookingOf(const Row& row)
{
    bookings::BookingRecord r;
    r.statementNo = 1;
    r.statementType = *store::FixedText<6>::from("GIRO");
    r.text = *store::FixedText<101>::from("Miete");
    int d = 0, m = 0, y = 0;
    // The %d conversions need int targets, so the parts are read into ints first and narrowed to
    // the 16-bit fields afterwards.
    std::sscanf(row.date, "%d.%d.%d", &d, &m, &y);
    r.day = static_cast<std::uint16_t>(d);
    r.month = static_cast<std::uint16_t>(m);
    r.year = static_cast<std::uint16_t>(y);
    r.amount = amount(row.amount);
    r.oldBalance = amount(row.oldBalance);
    return r;
}

// The balance is independent of any bookings written later, so a test can tell the two sources
// apart.
inline accounts::AccountRecord accountOf(std::string_view number, std::string_view blz = "37050198",
                                         std::string_view description = "Girokonto",
                                         std::string_view balance = "+0.00")
{
    accounts::AccountRecord a;
    a.bankName = *store::FixedText<41>::from("Stadtsparkasse");
    a.holderName = *store::FixedText<41>::from("Erika Mustermann");
    a.blz = *store::FixedText<16>::from(blz);
    a.accountNumber = *store::FixedText<16>::from(number);
    a.description = *store::FixedText<31>::from(description);
    a.day = 1;
    a.month = 1;
    a.year = 126;
    a.balance = amount(balance);
    return a;
}

inline void writeBookings(const std::filesystem::path& dir, const accounts::AccountRecord& account,
                          std::initializer_list<Row> rows)
{
    // The file name comes from the account number alone; accounts in one test need different
    // numbers to keep their bookings apart.
    auto file = bookings::bookingFile(dir, *store::bookingFileName(account.accountNumber.bytes()));
    for (const Row& row : rows)
        ASSERT_EQ(file.append(bookings::encode(bookingOf(row))), store::Err::Ok);
}

// 1.1.2026 up to (not including) 1.7.2026.
inline const session::Period kHalfYear{{1, 1, 2026}, {1, 7, 2026}};

inline quickinfo::PeriodTest periodTest(const session::Period& period = kHalfYear)
{
    // Captures the period by value, since the returned function may be used after the referenced
    // argument is gone.
    return [period](int day, int month, int year) { return session::inPeriod(period, day, month, year); };
}

}  // namespace quickinfo_test
