#pragma once

namespace platform {
class Dialog;
}
namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// Job 830: the bank statement import as its dialog shows it: the file, the balances with their
// check and every entry, booked or not.
void printStatementImport(session::Context& ctx, PrintState& p, platform::Dialog* caller);

}  // namespace printing
