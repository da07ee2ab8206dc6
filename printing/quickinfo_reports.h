#pragma once

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// The Quick-Info list as the calling list dialog shows it (jobs 300-320): its title and the
// lines of its list, two print lines per account. Nothing without a calling dialog.
void printQuickInfoList(session::Context& ctx, PrintState& p, platform::Dialog* caller);
// Every figure of the account in ctx.accountRecord as the calling detail dialog shows it (job 814).
void printQuickInfoDetail(session::Context& ctx, PrintState& p, platform::Dialog* caller);

}  // namespace printing
