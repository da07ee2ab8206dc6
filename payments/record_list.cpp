/*
 * Shows the payments of the current diskette in a list, from which one can be chosen or a list
 * printed. Opening the dialog scans the file and adds five lines per payment, so a line index and
 * a payment number convert into each other by that factor. A choice leaves through
 * ctx.diskette.current, counted from 1, and the dialog result; a print job learns its document
 * from ctx.subMode.
 */
#include <string>

#include "payments/diskette_dialogs.h"
#include "payments/dtaus_file.h"
#include "payments/print_kinds.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/datwah.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "store/cp1252.h"

namespace payments {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownString;
namespace w = resources::datwah;

constexpr int kFrameColour = 2;
constexpr int kHelpContext = 408;
constexpr int kBandHeight = 35;
constexpr int kLabelSize = 13;
constexpr int kChosen = 1;
constexpr int kLeft = 0;
// Must equal the number of strings paymentLines returns, or selections would point at the wrong
// payment.
constexpr int kLinesPerPayment = 5;

bool printsFor(std::int16_t task)
{
    // A range test: every task number between the two counts as a diskette task.
    return kDiskettePrintsBuilt && task >= kNewCreditDiskette && task <= kShowDiskette;
}

}  // namespace

std::vector<std::string> paymentLines(std::size_t number, std::span<const char> c, Currency currency)
{
    const auto text = [&](std::size_t position, std::size_t width) {
        return store::cp1252ToUtf8(field(c, position, width));
    };
    const auto words = [&](std::size_t position, std::size_t width) {
        return disketteText(field(c, position, width));
    };
    // The first line carries number and amount. The others start with a tab, which leaves the
    // number column blank: purpose, bank code with account, name, and a rule of dashes.
    return {std::to_string(number) + "\t| " + paymentAmountText(c, currency) + "\t| " + text(45, 5),
            "\t| " + words(156, 27), "\t| " + text(14, 8) + ", " + text(22, 10), "\t| " + words(94, 27),
            std::string(150, '-')};
}


int runRecordList(session::Context& ctx)
{
    // Set at Init and read at each Paint. The handler captures it by reference, so it has to
    // outlive the dialog.
    int payments = 0;
    return ctx.host.runDialog(resources::datwahDialog(), [&ctx, &payments](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init: {
            dlg.setEnabled(w::kChoose, ctx.currentFunction != kShowDiskette);
            dlg.setEnabled(w::kPrintShort, printsFor(ctx.currentFunction));
            dlg.setEnabled(w::kPrintLong, printsFor(ctx.currentFunction));
            dlg.listClear(w::kRecords);
            const auto a = readARecord(ctx.diskette.file);
            // The fallback merely lets the scan run; a failed A record closes the dialog below.
            const Currency currency = a.ok() ? currencyOf(*a) : Currency::DeutscheMark;
            const auto scanned = scanFile(ctx.diskette.file, [&](std::size_t n, std::size_t, std::span<const char> c) {
                for (const auto& line : paymentLines(n, c, currency))
                    dlg.listAdd(w::kRecords, line);
                return true;
            });
            // Either failure closes the dialog without a choice, so no partly filled list stays
            // open.
            if (!a.ok() || !scanned.ok()) {
                dlg.end(kLeft);
                return;
            }
            payments = dlg.listCount(w::kRecords) / kLinesPerPayment;
            if (payments > 0) {
                // Clamps the remembered payment into 1 to payments: 0 selects the first, a number
                // past the end the last. Payment 3 starts at line (3 - 1) * 5 = 10. With no
                // payments the upper bound would be 0 and the subtraction would wrap, hence the
                // test above.
                const std::size_t current = std::min<std::size_t>(std::max<std::size_t>(ctx.diskette.current, 1),
                                                                  std::size_t(payments));
                dlg.listSelect(w::kRecords, int(current - 1) * kLinesPerPayment);
            }
            dlg.setFocus(w::kRecords);
            return;
        }
        case EventKind::Paint: {
            const platform::Rect client = dlg.clientRect();
            session::paintDialogFrame(ctx, client, *e.surface, kFrameColour);
            session::drawHeaderBand(*e.surface, client, kBandHeight);
            session::drawLabel(*e.surface, ownString(OwnText::DisketteFileName) + ctx.diskette.path, client.left + 5,
                               client.top + 5, kLabelSize, false, platform::Align::Left);
            session::drawLabel(*e.surface, ownString(OwnText::DisketteRecordCount) + std::to_string(payments),
                               client.left + 5, client.top + 20, kLabelSize, false, platform::Align::Left);
            return;
        }
        case EventKind::Close:
            dlg.end(kLeft);
            return;
        case EventKind::Command: {
            // A double click counts only while the button is enabled, so it chooses nothing when
            // the diskette is merely shown.
            const bool choose = (e.control == w::kChoose && e.notify == platform::Notify::Clicked) ||
                                (e.control == w::kRecords && e.notify == platform::Notify::DoubleClicked &&
                                 dlg.isEnabled(w::kChoose));
            if (choose) {
                if (const auto line = dlg.listSelection(w::kRecords)) {
                    // Any of the five lines will do: 10 to 14 all give 10 / 5 + 1 = 3.
                    ctx.diskette.current = std::size_t(*line / kLinesPerPayment) + 1;
                    dlg.end(kChosen);
                }
                return;
            }
            if (e.notify != platform::Notify::Clicked)
                return;
            if ((e.control == w::kPrintShort || e.control == w::kPrintLong) && printsFor(ctx.currentFunction)) {
                // The sub-mode must be set before the job starts and is cleared after it, so that
                // it does not outlast this print.
                ctx.subMode = e.control == w::kPrintShort ? kPrintShortList : kPrintLongList;
                if (ctx.runPrintJob)
                    ctx.runPrintJob(&dlg);
                ctx.subMode = 0;
            } else if (e.control == w::kHelp) {
                session::showHelp(ctx, kHelpContext);
            } else if (e.control == w::kBack) {
                dlg.end(kLeft);
            }
            return;
        }
        }
    });
}

}  // namespace payments
