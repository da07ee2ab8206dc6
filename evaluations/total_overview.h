#pragma once

namespace session {
struct Context;
}

namespace evaluations {

// The total overview GESUEB in the form ctx.currentFunction names (210 short, 211 turnover,
// 212 balances); the caller has made sure the account file exists.
void runTotalOverview(session::Context& ctx);

}  // namespace evaluations
