#pragma once

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// Job 501: from the print selection a data sheet of each marked address, one page each;
// from the other dialogs the sheet of ctx.addressNumber.
void printAddressSheets(session::Context& ctx, PrintState& p, platform::Dialog* caller);
// Job 502: the lines of the address overview's list, in list order.
void printAddressList(session::Context& ctx, PrintState& p, platform::Dialog* caller);
// Jobs 506 and 507: a label, or an envelope page, for each marked address of the print selection.
void printMarkedLabels(session::Context& ctx, PrintState& p, platform::Dialog* caller);
void printMarkedEnvelopes(session::Context& ctx, PrintState& p, platform::Dialog* caller);
// Jobs 508 and 509: ctx.currentAddress as a label or an envelope.
void printAddressLabel(session::Context& ctx, PrintState& p);
void printAddressEnvelope(session::Context& ctx, PrintState& p);
// Job 510: a table of the marked addresses of the print selection.
void printAddressTable(session::Context& ctx, PrintState& p, platform::Dialog* caller);

}  // namespace printing
