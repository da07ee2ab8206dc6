#pragma once

namespace session {
struct Context;
}

namespace evaluations {

// The total statistics STATTYP for the figure in ctx.currentFunction (221 turnover, 222 credits,
// 223 debits); the caller has made sure the account file exists. Leaves the last computed table
// in ctx.statisticsTable and its title in ctx.chartTitle.
void runStatistics(session::Context& ctx);

// "80" ... "99", "00" ... "49": the years the statistics offer, in time order.
inline constexpr int kFirstStatisticsYear = 1980;
inline constexpr int kStatisticsYears = 70;

}  // namespace evaluations
