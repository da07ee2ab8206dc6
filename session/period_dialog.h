#pragma once

namespace session {

struct Context;

// ZEITRAUM: lets the user set the evaluation period. Stores it in ctx.settings and writes it
// back into the program file (905 when that fails; the period holds for the run anyway).
// currentFunction reads 405 while the dialog is open and is restored afterwards.
// Returns 1 when the period was set, 0 otherwise.
int runPeriodDialog(Context& ctx);

}  // namespace session
