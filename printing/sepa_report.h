#pragma once

namespace platform {
class Dialog;
}
namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// Job 831: the payments of a SEPA file as the SEPA dialog left them in ctx.sepaPrintout: the
// ordering party, date, creditor identifier and file, then every payment with its amount, IBAN,
// mandate and purpose, each text broken into as many lines as the paper needs.
void printSepaList(session::Context& ctx, PrintState& p, platform::Dialog* caller);

}  // namespace printing
