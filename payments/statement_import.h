#pragma once

#include <cstdint>

namespace session {
struct Context;
}

namespace payments {

// The print job of the import list.
inline constexpr std::int16_t kStatementImportJob = 830;

// "Kontoauszug einlesen...": a camt or MT940 file of the current account is chosen, checked
// against the account and its entries booked as the user marks them (KTOIMP). Returns 0.
int runStatementImport(session::Context& ctx);

}  // namespace payments
