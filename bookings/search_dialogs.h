#pragma once

#include <cstddef>
#include <optional>

namespace session {
struct Context;
}

namespace bookings {

// SUCHEN: the kind of search and the text or amount to look for. "S&uchen..." sets
// ctx.search.code (506-509), ctx.searchText (its first 19 characters) and, for an amount,
// ctx.search.value, and returns 1; an amount that is no number or 0 is refused with 244 and the
// dialog stays open. Returns 0 when closed.
int runSearchDialog(session::Context& ctx);

// AUSART: the bookings of the current account in the evaluation period that meet the criterion
// ctx.search, with their count, sums and means. Returns the file index of the booking chosen
// with "&Gehezu" (the dialog ends with 1); nullopt when it was closed (0).
std::optional<std::size_t> runSearchView(session::Context& ctx);

}  // namespace bookings
