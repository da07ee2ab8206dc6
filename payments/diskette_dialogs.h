#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "payments/dtaus.h"

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace payments {

// LAUFWERK for the diskette task in ctx.currentFunction (470-476): asks for the drive and runs
// the task there. 1 when the task ran to its end (for 475: ctx.diskette names a DTAUS file whose
// payments booking entry may read), 0 when the user left it.
int runDisketteDrive(session::Context& ctx);

// LAUFWERK as it opens in every task: the title, "<Ziel-Laufwerk>" and the drives, the first one
// selected and focused.
void openDriveDialog(session::Context& ctx, platform::Dialog& dlg, std::string_view title);

// DATVOR: the header of a new diskette (ctx.diskette empty) or of the one in ctx.diskette.aRecord
// (edit tasks). 1 when it was confirmed: ctx.diskette then holds the new A record and details, and
// "H0000000.000" is written.
int runHeaderDialog(session::Context& ctx, bool editing);

// DATTRG: the payments of the diskette in ctx.diskette. The trailer is written on every way out.
// 1 when the diskette was finalised with "&Kundendiskette..", else 0.
int runEntriesDialog(session::Context& ctx);

// DATWAH: every payment of ctx.diskette.file in five lines. 1 when "&Auswählen" chose one: it is
// then ctx.diskette.current.
int runRecordList(session::Context& ctx);

// The five list lines of payment `number` (from 1): number, amount and text key; purpose; bank
// code and account; name; a line of dashes. The amount is that of the diskette's currency,
// followed by " EUR" on a Euro diskette; texts show DIN 66003 umlauts as umlauts.
std::vector<std::string> paymentLines(std::size_t number, std::span<const char> cRecord,
                                      Currency currency = Currency::DeutscheMark);

// DATINF: kind, ordering party and trailer sums of ctx.diskette.file. Returns 0.
int runDisketteInfo(session::Context& ctx);

}  // namespace payments
