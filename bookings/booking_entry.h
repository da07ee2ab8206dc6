#pragma once

namespace session {
struct Context;
}

namespace bookings {

// The booking entry dialog (AUSEIN) in the mode held by ctx.currentFunction:
// 801 new, 802 show, 803 change, 816 insert, 815 delete, 804 delete from,
// 805 delete up to. Outside 801 the caller puts the booking into
// ctx.bookingRecord and its index into ctx.bookingIndex.
// Returns 0 when the booking file was changed, 1 otherwise.
int runBookingEntry(session::Context& ctx);

}  // namespace bookings
