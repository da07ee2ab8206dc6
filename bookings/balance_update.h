#pragma once

#include "bookings/booking_file.h"
#include "bookings/booking_record.h"
#include "store/result.h"

namespace session {
struct Context;
}

namespace bookings {

// The current account's record (at ctx.currentAccount.position) takes the new balance and the
// date of `last`; then the current balance, the shared account record and the total of all
// accounts follow, and the main window (when there is one) is repainted. NotFound without a
// current account or its record, Corrupt for a damaged record, WriteFailed when the account file
// cannot be rewritten: on any failure the account file and the context are as they were.
store::Err updateAccountBalance(session::Context& ctx, const LastBooking& last);
// The same with the new balance and the date of `booking`.
store::Err updateAccountBalance(session::Context& ctx, const BookingRecord& booking);

}  // namespace bookings
