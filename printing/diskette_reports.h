#pragma once

namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// The prints of a payment diskette (ctx.diskette), chosen by ctx.subMode: the accompanying slip
// (700), the disk label (701), the short (702) and the long list (703) of its payments.
void printDiskette(session::Context& ctx, PrintState& p);

}  // namespace printing
