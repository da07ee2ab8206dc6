#pragma once

#include <cstddef>
#include <optional>

#include "bookings/booking_record.h"
#include "store/record_file.h"

namespace session {
struct Context;
}

// The booking changes as the dialogs carry them out on the current account. Each one shows its
// own refusal or failure (904, the booking cap, a read or write failure) and then returns false
// with the booking file and the account record as they were. On true the account record, the
// current balance and booking count, the total and the main window follow the booking file; the
// caller shows its confirmation. Without a current account nothing happens and the result is
// false.

namespace bookings {

// The current account's booking file; nullopt without a current account.
std::optional<store::RecordFile> currentBookingFile(const session::Context& ctx);

// The record's old balance is set to the current balance of the account.
bool appendBooking(session::Context& ctx, BookingRecord record);
// k counts from 0 (the running number minus one). The record's old balance is set to that of
// booking k, which it goes before or replaces.
bool insertBooking(session::Context& ctx, std::size_t k, const BookingRecord& record);
bool changeBooking(session::Context& ctx, std::size_t k, const BookingRecord& record);
bool deleteBooking(session::Context& ctx, std::size_t k);
bool deleteBookingsFrom(session::Context& ctx, std::size_t k);
bool deleteBookingsUpTo(session::Context& ctx, std::size_t k);

}  // namespace bookings
