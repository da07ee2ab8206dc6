#pragma once

#include <string>

#include "bookings/booking_record.h"
#include "store/amount.h"

namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// The bookings come from the current account's booking file; without one, or without a booking
// to print, a report prints its heading (the list's page heading, the statement's account lines).

// The booking in ctx.bookingRecord with its account, amount and balances (job 806).
void printBooking(session::Context& ctx, PrintState& p);
// Every booking of the file whose statement number and year are those of ctx.bookingRecord (the
// booking the statement overview selected), as one statement with its totals (job 807). The
// evaluation period does not apply.
void printStatement(session::Context& ctx, PrintState& p);
// Every booking of the file as statements, a new one wherever the statement number changes from
// one booking to the next (job 808). Stops after the booking in progress when the user aborts.
void printAllStatements(session::Context& ctx, PrintState& p);
// The bookings of the evaluation period, three lines each, under the title ctx.listTitle
// (job 810). Stops like job 808.
void printBookingList(session::Context& ctx, PrintState& p);

// The booking list's page heading and one entry, for the lists that select their bookings
// otherwise. `title` is the heading's third line. An entry is placed by the record counter; a
// booking text too long for its row goes on in the free line below, condensed if even two rows
// do not hold it.
// Before each entry beginBookingListEntry breaks the page as needed (the caller counts the entry
// afterwards); after the last, endBookingList prints the heading of a list without entries.
void printBookingListHeading(session::Context& ctx, PrintState& p, const std::string& title);
// Only the heading's three lines (account, period, title), from three lines down; y stays at
// the title's line.
void printBookingListTitle(session::Context& ctx, PrintState& p, const std::string& title);
void beginBookingListEntry(session::Context& ctx, PrintState& p, const std::string& title,
                           const bookings::BookingRecord& booking);
void printBookingListEntry(PrintState& p, const bookings::BookingRecord& booking);
void endBookingList(session::Context& ctx, PrintState& p, const std::string& title);
inline constexpr int kBookingListLinesPerRecord = 3;
inline constexpr int kBookingListFixedLines = 8;

// An amount in a list column: the whole part padded with blanks to 9 characters, '.', two-digit
// hundredths, " H" for credit or " S" for debit.
std::string columnAmount(const store::SignedAmount& amount);

}  // namespace printing
