/*
 * Gives the booking tests a short notation for their data. Signed amounts are written and shown as
 * text such as "-0.50", and records are built from such texts with fixed defaults for the other
 * fields. writeChain appends records whose balances follow on from each other, and listed reads a
 * file back as one string per record, so a test can compare a whole file with a list of strings.
 * The PrintTo overloads let GoogleTest show error names instead of raw values.
 */
#pragma once

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "bookings/booking_file.h"
#include "bookings/booking_record.h"
#include "store/amount.h"
#include "store/record_file.h"
#include "store/result.h"
#include "support/temp_dir.h"

namespace store {
inline void PrintTo(Err err, std::ostream* out) { *out << errName(err); }
}  // namespace store

namespace bookings {
inline void PrintTo(BookingErr err, std::ostream* out)
{
    // Indexed by the enumerator's number, so the order here must follow BookingErr from 0 on.
    constexpr const char* names[] = {"Ok", "BalanceLimit", "TooManyBookings", "NotFound", "ReadFailed", "WriteFailed",
                                     "Corrupt"};
    *out << names[static_cast<int>(err)];
}
}  // namespace bookings

namespace booking_test {

using bookings::BookingRecord;
using store::SignedAmount;

// Balances and amounts as the tables write them: "+10.00", "-0.50".
inline std::string shown(const SignedAmount& a)
{
    // The longest result takes 23 bytes: the sign, ten digits, the point, ten digits and the
    // closing zero.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%c%u.%02u", a.sign, static_cast<unsigned>(a.whole),
                  static_cast<unsigned>(a.hundredths));
    return buffer;
}

inline SignedAmount amount(std::string_view text)
{
    // The text needs a sign in front and a point: "+12.34" gives '+', 12 and 34. Both decimals
    // must be written, since "+0.5" would give 5 hundredths.
    SignedAmount a;
    a.sign = text[0];
    const auto point = text.find('.');
    std::from_chars(text.data() + 1, text.data() + point, a.whole);
    std::from_chars(text.data() + point + 1, text.data() + text.size(), a.hundredths);
    return a;
}

inline BookingRecord booking(std::string_view signedAmount, std::string_view oldBalance = "+0.00",
                             std::string_view text = "Miete")
{
    BookingRecord r;
    r.statementNo = 7;
    r.statementType = *store::FixedText<6>::from("GIRO");
    r.text = *store::FixedText<101>::from(text);
    r.day = 15;
    r.month = 3;
    // Years count from 1900, so this is 2026.
    r.year = 126;
    r.amount = amount(signedAmount);
    r.oldBalance = amount(oldBalance);
    return r;
}

inline store::RecordFile bookingFileIn(const std::filesystem::path& dir)
{
    return bookings::bookingFile(dir, "12345678.___");
}

// Bookings that follow each other from `opening` on, the way the program writes them; each
// text names its position ("b0", "b1", ...), so moved records can be told apart.
inline void writeChain(store::RecordFile& file, std::string_view opening, std::initializer_list<const char*> amounts)
{
    SignedAmount balance = amount(opening);
    int k = 0;
    for (const char* a : amounts) {
        std::string text = "b";
        text += std::to_string(k++);
        BookingRecord r = booking(a, "+0.00", text);
        // With opening "+10.00" and amounts "+5.00", "-20.00" the stored old balances are +10.00
        // and +15.00.
        r.oldBalance = balance;
        // A failed ASSERT leaves this function but not the calling test.
        ASSERT_EQ(file.append(bookings::encode(r)), store::Err::Ok);
        balance = store::splitValue(bookings::newBalance(r));
    }
}

// The bookings as "amount @ old balance (text)", in file order.
inline std::vector<std::string> listed(const store::RecordFile& file)
{
    std::vector<std::string> out;
    for (std::size_t k = 0; k < bookings::bookingCount(file); ++k) {
        const auto r = bookings::readBooking(file, k);
        out.push_back(r.ok() ? shown(r->amount) + " @ " + shown(r->oldBalance) + " (" + r->text.text() + ")"
                             : "damaged");
    }
    return out;
}

inline std::vector<char> bytesOf(const store::RecordFile& file)
{
    return test_support::readFile(file.path());
}

}  // namespace booking_test
