#pragma once

#include <array>
#include <functional>
#include <string>

#include "evaluations/chart_data.h"

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace quickinfo {

// The chart of the visible accounts: 20 ranks, the first left empty, the accounts from the
// second on.
using TopList = evaluations::TopList;
// Shows the chart for the list dialog; while none is given the list's "&Grafik" stays disabled.
using ChartRunner = std::function<void(session::Context&, platform::Dialog& list, const TopList&)>;

// A Quick-Info menu command: the figure is in ctx.currentFunction. Opens the list QUIUEB again
// while it ends with 1 (another figure, another period), from the first account on; without an
// account file message 202. The current account and the shared account record are as before.
void runQuickInfo(session::Context& ctx, const ChartRunner& chart = {});

// The list QUIUEB once; `position` is the list entry shown at the top, and the chart leaves
// the entry at the top there. 1 when the list must be built again, 0 when it was left.
int runQuickInfoList(session::Context& ctx, int& position, const ChartRunner& chart = {});

// QUIEIN for the account in ctx.accountRecord; 1 for "&Wieder &Text", 0 otherwise.
int runQuickInfoDetail(session::Context& ctx);

}  // namespace quickinfo
