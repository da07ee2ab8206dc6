/*
 * Runs one print job, from its number to a completed or discarded document. The number selects a
 * table entry with the report function, the default printer is opened, and the document is
 * started, drawn by the report and then ended or aborted. One PrintState links these steps: the
 * progress dialog's callback clears its continue flag, a failed page eject clears it too, and the
 * flag decides at the end whether the document is kept. ctx.lastPrintCompleted carries the result
 * back to the caller.
 */
#include "printing/print_job.h"

#include <array>
#include <memory>

#include "platform/dialog.h"
#include "platform/host.h"
#include "printing/account_reports.h"
#include "printing/payment_form_report.h"
#include "printing/address_reports.h"
#include "printing/booking_reports.h"
#include "printing/evaluation_reports.h"
#include "printing/diskette_reports.h"
#include "printing/print_state.h"
#include "printing/quickinfo_reports.h"
#include "printing/sepa_report.h"
#include "printing/standing_order_reports.h"
#include "printing/statement_import_report.h"
#include "printing/statement_type_report.h"
#include "resources/dialogs/drucken.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/messages.h"

namespace printing {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

// The reports' sizes are made for a 640-pixel screen; measured against today's wide screens
// the scale would drop to 1 and print text under a millimetre high.
constexpr int kLayoutScreenWidth = 640;

namespace ids = resources::drucken;

constexpr int kNoPrinter = 900;
// Shared by three failures: a document that does not start, a page eject that fails and a document
// that does not end.
constexpr int kCannotPrint = 901;
constexpr std::size_t kDocumentNameLength = 15;

using Report = void (*)(session::Context&, PrintState&);
// A report that prints what the calling dialog shows.
using DialogReport = void (*)(session::Context&, PrintState&, platform::Dialog* caller);

// A range of job numbers, both ends included. Each table entry sets one of the two function
// pointers; if both were set, `report` would be the one called.
struct Job {
    std::int16_t first;
    std::int16_t last;
    std::string_view kind;
    Report report;   // nullptr: the printout does not exist yet (unless it reads its dialog)
    // Needs a calling dialog: without one, runPrintJob returns before a printer is opened.
    DialogReport dialogReport = nullptr;
};

// Every job not listed is a Quick-Info list (300-320 and anything else).
constexpr std::array kJobs{
    Job{205, 205, ownText(OwnText::KindAccounts), printAccountSheet},
    Job{206, 206, ownText(OwnText::KindAccounts), printAllAccountSheets},
    Job{207, 207, ownText(OwnText::KindAccounts), printAccountList},
    Job{210, 212, ownText(OwnText::KindTotalOverview), nullptr, printTotalOverview},
    Job{213, 213, ownText(OwnText::KindAccounts), printAccountSheet},
    Job{224, 224, ownText(OwnText::KindTotalStatistics), nullptr, printStatisticsList},
    Job{453, 453, ownText(OwnText::KindTransferForm), nullptr, printPaymentForm},
    Job{454, 454, ownText(OwnText::KindCodForm), nullptr, printPaymentForm},
    Job{470, 474, "", printDiskette},   // kind by sub-mode
    Job{501, 501, ownText(OwnText::KindAddresses), nullptr, printAddressSheets},
    Job{502, 502, ownText(OwnText::KindAddresses), nullptr, printAddressList},
    Job{506, 506, ownText(OwnText::KindLabels), nullptr, printMarkedLabels},
    Job{507, 507, ownText(OwnText::KindEnvelope), nullptr, printMarkedEnvelopes},
    Job{508, 508, ownText(OwnText::KindLabels), printAddressLabel},
    Job{509, 509, ownText(OwnText::KindEnvelope), printAddressEnvelope},
    Job{510, 510, ownText(OwnText::KindAddresses), nullptr, printAddressTable},
    Job{806, 806, ownText(OwnText::KindStatements), printBooking},
    Job{807, 807, ownText(OwnText::KindStatements), printStatement},
    Job{808, 808, ownText(OwnText::KindStatements), printAllStatements},
    Job{809, 809, ownText(OwnText::KindChart), nullptr, printChart},
    Job{810, 810, ownText(OwnText::KindStatements), printBookingList},
    Job{813, 813, ownText(OwnText::KindStandingOrders), printStandingOrderList},
    Job{814, 814, ownText(OwnText::KindQuickInfo), nullptr, printQuickInfoDetail},
    Job{815, 815, ownText(OwnText::KindStatements), nullptr, printStatementTypeView},
    Job{816, 816, ownText(OwnText::KindStandingOrders), printStandingOrder},
    Job{830, 830, ownText(OwnText::KindStatementImport), nullptr, printStatementImport},
    Job{831, 831, ownText(OwnText::KindSepaList), nullptr, printSepaList},
};
// The first entry of a job wins, so a job listed twice would hide the later entry.
constexpr bool eachJobOnce()
{
    // Two inclusive ranges overlap when each begins no later than the other ends: 210-212 and
    // 213-213 pass because 213 <= 212 is false, while 470-474 and 472-472 would be caught.
    for (std::size_t i = 0; i < kJobs.size(); ++i)
        for (std::size_t j = i + 1; j < kJobs.size(); ++j)
            if (kJobs[i].first <= kJobs[j].last && kJobs[j].first <= kJobs[i].last)
                return false;
    return true;
}
// Evaluated at compile time, so an overlapping entry stops the build.
static_assert(eachJobOnce(), "a print job is listed twice");

// Kept out of the table because jobFor returns it without testing its range; job 999 gets it as
// well as job 300.
constexpr Job kQuickInfoList{300, 320, ownText(OwnText::KindQuickInfo), nullptr, printQuickInfoList};

// The reference points to a constant of static lifetime, so it may be held for the whole job.
const Job& jobFor(std::int16_t job)
{
    for (const Job& entry : kJobs)
        if (job >= entry.first && job <= entry.last)
            return entry;
    return kQuickInfoList;
}

// The diskette prints name their kind by the sub-mode.
std::string_view disketteKind(std::int16_t subMode)
{
    // An unknown sub-mode gives an empty kind, which progressText takes as the sign to name the
    // printer instead.
    switch (subMode) {
    case 700: return ownText(OwnText::KindDisketteNote);
    case 701: return ownText(OwnText::KindDisketteSticker);
    case 702: return ownText(OwnText::KindDisketteRecordsShort);
    case 703: return ownText(OwnText::KindDisketteRecordsLong);
    default: return {};
    }
}

std::string deviceText(const platform::PrinterEntry& printer)
{
    return printer.device + ownString(OwnText::DeviceOnPort) + printer.port;
}

// The document is ended or aborted as the job left it; failures are reported. True when the
// document was completed.
bool finishDocument(session::Context& ctx, PrintState& p, std::int16_t job)
{
    platform::PrintDevice& device = *p.device;
    // The eject comes before the flag is tested, because newPage can clear it, either by failing
    // or through a cancel that arrives while it processes events.
    if (p.continueFlag && ejectsAtEnd(job))
        newPage(p);
    if (!p.continueFlag) {
        device.abortDocument();
        // A job the user stopped ends without a message; only a failed eject is reported.
        if (p.ejectFailed)
            session::showWarning(ctx, kCannotPrint);
        return false;
    }
    if (!device.endDocument()) {
        session::showWarning(ctx, kCannotPrint);
        return false;
    }
    return true;
}

void printDocument(session::Context& ctx, platform::PrintDevice& device, const platform::PrinterEntry& printer,
                   platform::Dialog* caller, const Job& entry, std::int16_t job)
{
    // Declared before the progress dialog, whose callback refers to it: locals are destroyed in
    // reverse order, so the state outlives `progress`.
    PrintState p = makePrintState(device, ctx.host, ctx.settings, kLayoutScreenWidth);
    p.continueFlag = true;
    // Serves both as the dialog's text and, shortened, as the document name.
    const std::string kind = progressText(job, ctx.subMode, printer);
    // "&Abbrechen", or anything else done in the progress dialog, stops the job.
    const auto progress = ctx.host.openModeless(resources::druckenDialog(),
                                                [&p](platform::Dialog&, const platform::DialogEvent& e) {
                                                    if (e.kind == platform::EventKind::Command ||
                                                        e.kind == platform::EventKind::Close)
                                                        p.continueFlag = false;
                                                });
    progress->setText(ids::kDevice, deviceText(printer));
    progress->setText(ids::kKind, kind);
    // Events are still processed during the job, so the caller is disabled to keep the user from
    // changing it while a report reads its texts.
    if (caller)
        caller->setWindowEnabled(false);
    ctx.host.processEvents();

    // When the start fails, lastPrintCompleted keeps the false that runPrintJob set.
    if (!device.startDocument(documentName(kind))) {
        session::showWarning(ctx, kCannotPrint);
    } else {
        beginPrinting(p);
        if (entry.report)
            entry.report(ctx, p);
        else
            entry.dialogReport(ctx, p, caller);
        ctx.lastPrintCompleted = finishDocument(ctx, p, job);
    }
    // A failed start passes through here too, so the caller is enabled again in both cases.
    if (caller)
        caller->setWindowEnabled(true);
}

}  // namespace

std::string progressText(std::int16_t job, std::int16_t subMode, const platform::PrinterEntry& printer)
{
    std::string_view kind = jobFor(job).kind;
    // The table holds no kind text for these numbers, so this range has to match the table's
    // diskette entry.
    if (job >= 470 && job <= 474) {
        kind = disketteKind(subMode);
        if (kind.empty())
            return deviceText(printer) + ownString(OwnText::Printing);
    }
    return std::string(kind) + ownString(OwnText::Printing);
}

std::string documentName(std::string_view progressText)
{
    if (progressText.empty())
        return ownString(OwnText::DefaultDocumentName);
    // Counts characters, not bytes, so an umlaut at the limit is not split.
    return firstCharacters(progressText, kDocumentNameLength);
}

// Lists only the exceptions: a job newly added to the table ejects its last page unless it is
// named here.
bool ejectsAtEnd(std::int16_t job)
{
    // These reports end their pages themselves or leave the last one to the end of the document.
    return job != 206 && job != 213 && job != 501 && job != 506 && job != 507;
}

void runPrintJob(session::Context& ctx, platform::Dialog* caller)
{
    // Copied because code run during the job may change ctx.currentFunction; the copy is written
    // back at the end.
    const std::int16_t job = ctx.currentFunction;
    const Job& entry = jobFor(job);
    // Cleared before the first early return, so the result of an earlier job is not taken for this
    // one's.
    ctx.lastPrintCompleted = false;
    if (!entry.report && (!entry.dialogReport || !caller))
        return;
    const auto printer = ctx.host.defaultPrinter(ctx.programDir);
    std::unique_ptr<platform::PrintDevice> device;
    if (printer)
        device = ctx.host.openPrinter(*printer, ctx.programDir);
    // Covers both a missing default printer and one that cannot be opened; beyond this point
    // `printer` holds a value.
    if (!device) {
        session::showWarning(ctx, kNoPrinter);
        return;
    }
    printDocument(ctx, *device, *printer, caller, entry, job);
    ctx.currentFunction = job;
}

}  // namespace printing
