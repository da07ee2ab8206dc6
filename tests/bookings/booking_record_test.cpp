/*
 * Checks the byte layout of a stored booking and the rules for reading it back. One sample record
 * is encoded and compared byte by byte with a hand-written string, then decoded again; after that
 * single bytes of the encoded form are changed to see which values the decoder refuses. A last
 * test covers the balance after a booking.
 */
#include "bookings/booking_record.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

using bookings::BookingRecord;
namespace at = bookings::booking_layout;

// The numbers need more than one byte where the field allows it, so a swapped byte order would
// show: 258 is 0x0102 and is stored as 02 01.
BookingRecord sample()
{
    BookingRecord r;
    r.statementNo = 258;
    r.statementType = *store::FixedText<6>::from("KtoA");
    r.text = *store::FixedText<101>::from("Miete März\r\nWohnung");
    r.day = 31;
    r.month = 12;
    r.year = 99;
    r.amount = {1234567, 89, '-'};
    r.oldBalance = {5, 7, '+'};
    return r;
}

// Fills up with zero bytes to the field's width, as the encoder does behind a shorter text.
std::string field(std::string text, std::size_t width)
{
    text.resize(width, '\0');
    return text;
}

TEST(BookingRecordCodec, PutsEveryFieldAtItsOffset)
{
    // The explicit lengths are needed because the literals contain zero bytes, which would
    // otherwise end them. The parts add up to 4 + 6 + 101 + 6 + 7 + 7 = 131 bytes.
    const std::string expected = std::string("\x02\x01\x00\x00", 4)                        // statement number
                                 + field("KtoA", 6)                                         // statement type
                                 + field("Miete M\xE4rz\r\nWohnung", 101)                   // text, cp1252
                                 + std::string("\x1F\x00\x0C\x00\x63\x00", 6)               // 31.12.(19)99
                                 + std::string("\x87\xD6\x12\x00\x59\x00-", 7)              // amount
                                 + std::string("\x05\x00\x00\x00\x07\x00+", 7);             // old balance
    ASSERT_EQ(expected.size(), BookingRecord::kSize);

    const auto bytes = bookings::encode(sample());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    EXPECT_EQ(bookings::decodeBookingRecord(bytes), sample());
}

TEST(BookingRecordCodec, RefusesBytesNoWriterProducesButKeepsOddDates)
{
    struct Case {
        const char* name;
        std::size_t offset;
        char byte;
        bool decodes;
    };
    // Each case changes one byte of a valid record. Offset 3 of a four-byte number is its highest
    // byte, so '\x80' there sets the top bit of the whole part.
    const Case cases[] = {
        {"amount hundredths 100", at::kAmount + 4, 100, false},
        {"amount sign unknown", at::kAmount + 6, 'x', false},
        {"old balance sign blank", at::kOldBalance + 6, ' ', false},
        {"old balance whole beyond the signed field", at::kOldBalance + 3, '\x80', false},
        {"month 13 is kept for the readers to skip", at::kMonth, 13, true},
        {"negative statement number", at::kStatementNo + 3, '\xFF', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = bookings::encode(sample());
        bytes[c.offset] = c.byte;
        EXPECT_EQ(bookings::decodeBookingRecord(bytes).has_value(), c.decodes);
    }

    // A text that fills its field without a closing zero is refused, so 101 bytes hold at most 100
    // characters of text.
    auto noZero = bookings::encode(sample());
    std::fill_n(noZero.begin() + at::kText, 101, 'x');
    EXPECT_FALSE(bookings::decodeBookingRecord(noZero));
    noZero = bookings::encode(sample());
    std::fill_n(noZero.begin() + at::kStatementType, 6, 'x');
    EXPECT_FALSE(bookings::decodeBookingRecord(noZero));
}

TEST(BookingRecordCodec, NewBalanceAddsTheSignedAmount)
{
    // -10.00 and +25.50 make 15.50, so the sign of both values has to count.
    BookingRecord r;
    r.oldBalance = {10, 0, '-'};
    r.amount = {25, 50, '+'};
    EXPECT_DOUBLE_EQ(bookings::newBalance(r), 15.5);
}

}  // namespace
