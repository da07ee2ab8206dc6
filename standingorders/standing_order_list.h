#pragma once

#include <cstdint>

namespace session {
struct Context;
}

namespace standingorders {

// ctx.currentFunction for the standing-order list sorted by day (menu); the editing function
// opens it in the order of entry, to choose one.
inline constexpr std::int16_t kSortedStandingOrdersFunction = 812;

// DAUWAHL in the mode of ctx.currentFunction (812 sorted, to look at; otherwise in the order of
// entry). Returns 1 after "&Auswählen" made the chosen entry ctx.currentStandingOrder and
// ctx.standingOrderNumber; 0 when closed, and at once (after message 249) without entries.
int runStandingOrderList(session::Context& ctx);

}  // namespace standingorders
