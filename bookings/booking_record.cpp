/*
 * Converts a booking between its fields in memory and the 131 plain bytes of the stored record.
 * encode and decodeBookingRecord share the offsets of booking_layout, so a field moved in one
 * moves in the other. The new balance has no bytes of its own: newBalance works it out on each
 * call.
 */
#include "bookings/booking_record.h"

#include "store/bytes.h"

namespace bookings {

namespace {

namespace at = booking_layout;
constexpr std::size_t kAmountSize = store::kSignedAmountSize;

}  // namespace

std::array<char, BookingRecord::kSize> encode(const BookingRecord& record)
{
    std::array<char, BookingRecord::kSize> bytes{};
    // The fixed extent lets the compiler refuse a field that would run past byte 131.
    const std::span<char, BookingRecord::kSize> out(bytes);
    store::putI32(out.subspan<at::kStatementNo, 4>(), record.statementNo);
    record.statementType.writeTo(out.subspan<at::kStatementType, 6>());
    record.text.writeTo(out.subspan<at::kText, 101>());
    store::putU16(out.subspan<at::kDay, 2>(), record.day);
    store::putU16(out.subspan<at::kMonth, 2>(), record.month);
    store::putU16(out.subspan<at::kYear, 2>(), record.year);
    store::encode(record.amount, out.subspan<at::kAmount, kAmountSize>());
    store::encode(record.oldBalance, out.subspan<at::kOldBalance, kAmountSize>());
    return bytes;
}

std::optional<BookingRecord> decodeBookingRecord(std::span<const char, BookingRecord::kSize> bytes)
{
    const auto statementType = store::FixedText<6>::fromField(bytes.subspan<at::kStatementType, 6>());
    const auto text = store::FixedText<101>::fromField(bytes.subspan<at::kText, 101>());
    const auto amount = store::decodeSignedAmount(bytes.subspan<at::kAmount, kAmountSize>());
    const auto oldBalance = store::decodeSignedAmount(bytes.subspan<at::kOldBalance, kAmountSize>());
    // One unusable field rejects the whole record, so no caller gets a half-filled booking.
    if (!statementType || !text || !amount || !oldBalance)
        return std::nullopt;
    // The values follow the declaration order of BookingRecord; day, month and year share one
    // type, so swapping them would still compile.
    return BookingRecord{store::getI32(bytes.subspan<at::kStatementNo, 4>()),
                         *statementType,
                         *text,
                         store::getU16(bytes.subspan<at::kDay, 2>()),
                         store::getU16(bytes.subspan<at::kMonth, 2>()),
                         store::getU16(bytes.subspan<at::kYear, 2>()),
                         *amount,
                         *oldBalance};
}

double newBalance(const BookingRecord& record)
{
    return store::applyAmount(record.oldBalance, record.amount);
}

}  // namespace bookings
