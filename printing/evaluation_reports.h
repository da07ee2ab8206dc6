#pragma once

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// The total overview as the calling GESUEB shows it (jobs 210, 211, 212 by ctx.currentFunction):
// the nine totals and, for 211 and 212, the table of its list. Nothing without a calling dialog.
void printTotalOverview(session::Context& ctx, PrintState& p, platform::Dialog* caller);
// Every line of the calling STATTYP's list under the statistics title (job 224).
void printStatisticsList(session::Context& ctx, PrintState& p, platform::Dialog* caller);

// The chart of the calling GRAFIK on a page (job 809): kind ctx.subMode, data collected anew,
// with the ranked list while the dialog shows it.
void printChart(session::Context& ctx, PrintState& p, platform::Dialog* caller);

}  // namespace printing
