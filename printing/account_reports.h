#pragma once

#include <string>

#include "store/amount.h"

namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// Data sheet of the account in ctx.accountRecord, the one the calling dialog shows (jobs 205, 213).
void printAccountSheet(session::Context& ctx, PrintState& p);
// Data sheets of every account in file order (up to the 1000th), each on a page of its own
// (job 206). Stops after the account in progress when the user aborts.
void printAllAccountSheets(session::Context& ctx, PrintState& p);
// The account list, three lines per account (job 207). Stops like job 206.
void printAccountList(session::Context& ctx, PrintState& p);

// An amount as the reports print it: whole part, '.', two-digit hundredths, then " H" for
// credit or " S" for debit (nothing for any other sign).
std::string reportAmount(const store::SignedAmount& amount);

}  // namespace printing
