#pragma once

namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// Job 816: ctx.currentStandingOrder on one page.
void printStandingOrder(session::Context& ctx, PrintState& p);
// Job 813: every readable standing order in file order, three lines each.
void printStandingOrderList(session::Context& ctx, PrintState& p);

}  // namespace printing
