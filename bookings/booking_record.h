#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "store/amount.h"
#include "store/fixed_text.h"

namespace bookings {

// One booking of a bank statement as the booking file holds it: 131 bytes, texts cp1252 and
// zero-terminated in their fields, integers little-endian. The balance after the booking is
// never stored: it is newBalance() of the old balance and the amount.
struct BookingRecord {
    static constexpr std::size_t kSize = 131;

    std::int32_t statementNo = 0;              // entered as 0..65535
    store::FixedText<6> statementType;         // up to 5 characters
    store::FixedText<101> text;                // up to 100 characters, may hold line breaks
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;                    // year - 1900, as all records keep it
    store::SignedAmount amount;                // '+' credit ("Haben"), '-' debit ("Soll")
    store::SignedAmount oldBalance;            // the account balance before this booking

    bool operator==(const BookingRecord&) const = default;
};

// Offsets of the fields in the stored record; no padding anywhere.
namespace booking_layout {
inline constexpr std::size_t kStatementNo = 0, kStatementType = 4, kText = 10, kDay = 111, kMonth = 113,
                             kYear = 115, kAmount = 117, kOldBalance = 124;
static_assert(kStatementType == kStatementNo + 4);
static_assert(kText == kStatementType + 6);
static_assert(kDay == kText + 101);
static_assert(kAmount == kYear + 2);
static_assert(kOldBalance == kAmount + store::kSignedAmountSize);
static_assert(kOldBalance + store::kSignedAmountSize == BookingRecord::kSize);
}  // namespace booking_layout

std::array<char, BookingRecord::kSize> encode(const BookingRecord& record);
// nullopt for bytes no writer produces: a text without its zero byte, an impossible amount or
// old balance. Dates are taken as they are (readers skip impossible ones).
std::optional<BookingRecord> decodeBookingRecord(std::span<const char, BookingRecord::kSize> bytes);

// The balance after the booking: the old balance plus the signed amount.
double newBalance(const BookingRecord& record);

}  // namespace bookings
