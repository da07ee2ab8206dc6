#pragma once

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// The statement-type view (job 815) for the criterion ctx.search: the bookings of the evaluation
// period it selects as booking-list entries under the criterion's text, or for the grouping by
// statement type the view's list with its subtotals; then the count, sums and means as the
// calling view shows them. Nothing without a calling dialog.
void printStatementTypeView(session::Context& ctx, PrintState& p, platform::Dialog* caller);

}  // namespace printing
