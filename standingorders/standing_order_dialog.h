#pragma once

#include <cstdint>

namespace session {
struct Context;
}

namespace standingorders {

// ctx.currentFunction while the standing orders are edited.
inline constexpr std::int16_t kEditStandingOrdersFunction = 811;

// DAUAUF: shows the standing orders one at a time, from the first; makes, changes and deletes
// them. Keeps ctx.standingOrderCount, ctx.standingOrderNumber and ctx.currentStandingOrder up to
// date and the copy buffer for the whole run. Returns 0.
int runStandingOrderDialog(session::Context& ctx);

}  // namespace standingorders
