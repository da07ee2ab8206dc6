#pragma once

#include <optional>
#include <string_view>

#include "evaluations/chart_data.h"

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace evaluations {

// The chart GRAFIK of kind ctx.subMode (see chart_data.h); the caller sets the kind and what
// the kind reads (ctx.chartPeriod, ctx.chartTopList, ctx.statisticsTable, ctx.chartTitle).
void runChart(session::Context& ctx);

// The chart layout GRLAYOUT: chart type and grid lines, written into the settings block on
// "Neu &einstellen" (905 when that fails; the choice holds for this run all the same).
// 1 when taken over, 0 otherwise.
int runChartLayout(session::Context& ctx);

// The Quick-Info chart of the visible accounts (kind 606) for the list dialog `list`, titled
// with the list's figure title.
void runQuickInfoChart(session::Context& ctx, platform::Dialog& list, const TopList& top);

// A chart of the statement overview: 600..603 for the current account, 604 (year) and 605
// (month) for the date of the selected list line. Nothing for a balance chart without a line.
void runAccountChart(session::Context& ctx, int kind, std::optional<std::string_view> selectedLine);

// The year and month in an overview list line: the two digits after its first "| " and the two
// after the '/' that follows them.
std::optional<ChartPeriod> chartPeriodOfLine(std::string_view line);

}  // namespace evaluations
