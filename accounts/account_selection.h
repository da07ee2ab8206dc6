#pragma once

namespace session {
struct Context;
}

namespace accounts {

// KONWAHL: lists every account (up to the 1000th) in three lines and makes the chosen one the
// current account, remembering its position in the settings block. "An&zeigen", enabled only
// when ctx.currentFunction is 208, then opens the statement overview. 1 when an account was
// chosen (the shared record then holds it), 0 otherwise.
int runAccountSelection(session::Context& ctx);

// The statement overview of the current account, which "An&zeigen" opens after the selection
// has closed.
void openStatementOverview(session::Context& ctx);

}  // namespace accounts
