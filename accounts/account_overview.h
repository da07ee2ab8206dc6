#pragma once

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace accounts {

// KONUEB: every account (up to the 1000th) with its balance and date, the counts, sums and
// means of credit and debit accounts and their total, and the account dialog to show, change or
// delete the selected one. The current account is only touched when the account dialog changes
// or deletes it. 1 for "&OK", 0 otherwise (also when the last account was deleted).
int runAccountOverview(session::Context& ctx);

// The print jobs of "Konto &drucken" (ctx.currentFunction 205, the shared record holds the
// account) and "&Liste drucken" (207), run for the calling dialog through ctx.runPrintJob.
void printAccount(session::Context& ctx, platform::Dialog& caller);
void printAccountList(session::Context& ctx, platform::Dialog& caller);

}  // namespace accounts
