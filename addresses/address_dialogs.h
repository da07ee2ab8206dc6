#pragma once

#include <cstdint>

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace addresses {

// ctx.currentFunction while the address dialogs run.
inline constexpr std::int16_t kManageAddressesFunction = 501;
inline constexpr std::int16_t kAddressOverviewFunction = 502;
inline constexpr std::int16_t kPrintAddressesFunction = 503;
inline constexpr std::int16_t kMailMergeFunction = 504;
inline constexpr std::int16_t kSearchAddressesFunction = 505;
// The chooser lists every address for the payment forms.
inline constexpr std::int16_t kTransferFormFunction = 453;
inline constexpr std::int16_t kCashOnDeliveryFormFunction = 454;

// The address print jobs.
inline constexpr std::int16_t kSheetJob = 501;       // data sheet: the current address, or each marked one
inline constexpr std::int16_t kListJob = 502;        // the overview's list
inline constexpr std::int16_t kLabelsJob = 506;      // a label for each marked address
inline constexpr std::int16_t kEnvelopesJob = 507;   // an envelope for each marked address
inline constexpr std::int16_t kLabelJob = 508;       // a label for the current address
inline constexpr std::int16_t kEnvelopeJob = 509;    // an envelope for the current address
inline constexpr std::int16_t kTableJob = 510;       // a table of the marked addresses

inline constexpr int kNoAddresses = 911;

// ADRESS: one address at a time. From the menu it opens on a new entry; from the overview
// (ctx.currentFunction 502) on ctx.addressNumber. Keeps ctx.addressNumber on the address shown.
// Returns 0.
int runAddressForm(session::Context& ctx);

// ADRUEB: the overview in three orders. 0 when there are no addresses, else 1.
int runAddressOverview(session::Context& ctx);

// STRSUCH: asks for the search text. 1 with a search text in ctx.searchText, else 0.
int runSearchText(session::Context& ctx);

// AUSWAHL: the addresses the search text finds (every address for the payment forms). 1 with
// the chosen number in ctx.addressNumber (unchanged on "&Zurück"); 0 when it lists none.
int runAddressChooser(session::Context& ctx);

// DRUADAR: marks addresses and prints labels, envelopes, a table or data sheets of them.
// Returns 0.
int runAddressPrintSelection(session::Context& ctx);

// Writes the mail-merge control file and reports it.
void writeMailMerge(session::Context& ctx);

// --- Shared by the dialogs.

// Runs print job `job` for `dlg`; ctx.currentFunction is as before afterwards.
void printAddressJob(session::Context& ctx, platform::Dialog& dlg, std::int16_t job);

enum class SearchOutcome { Cancelled, Chosen, NoMatch };
// The search text, then the chooser over its hits; 911 when nothing was found.
SearchOutcome searchAddress(session::Context& ctx);

}  // namespace addresses
