#pragma once

#include <cstddef>
#include <string>

#include "bookings/booking_record.h"

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace bookings {

// The overview shows the bookings page by page.
inline constexpr int kOverviewPageSize = 500;

// The list line of one booking: statement number, date YY/MM/DD, amount, old balance, new
// balance, "* " and the statement type, the first 20 characters of the text, joined by "\t| ".
std::string overviewLine(const BookingRecord& booking);

// The page that shows the last booking: (count - 1) / 500, 0 for an empty file.
int lastOverviewPage(std::size_t count);

// "1001 - 1200": the first and last running number on `page`; "0 - 0" for an empty file.
std::string overviewRangeText(int page, std::size_t count);

// AUSUEB: the statement overview of the current account. It opens on the last page with the
// last booking selected; its buttons open the booking entry in their modes, print through
// ctx.runPrintJob and set the evaluation period. Returns the dialog's end code.
int runStatementOverview(session::Context& ctx);

}  // namespace bookings
