/*
 * Runs the dialog in which addresses are marked and printed as labels, envelopes, a table or
 * sheets, and also writes the mail merge file and reports the outcome. The dialog keeps no state
 * of its own: the marks live in its list, and the dialog itself is handed to the print job. The
 * kind of job travels in ctx.currentFunction, which print() therefore checks before it starts one.
 * writeMailMerge() stands apart from the dialog and turns the result of writeMailMergeFile() into
 * a message.
 */
#include <string>

#include "addresses/address_dialogs.h"
#include "addresses/address_file.h"
#include "addresses/address_lines.h"
#include "addresses/mail_merge.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/druadar.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"

namespace addresses {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace d = resources::druadar;

constexpr int kFrameColour = 7;
constexpr int kHelpContext = 602;
constexpr int kBandHeight = 25;
constexpr int kLabelSize = 13;
constexpr int kClosed = 0;

// Fills the list once, at Init; nothing here refills it, so marks last until the user changes them
// or the dialog ends. After a failed scan the dialog stays open with the lines added so far.
void setUp(session::Context& ctx, Dialog& dlg)
{
    dlg.setTitle(ownText(OwnText::AddressPrintTitle));
    const store::Err read = AddressFile(ctx.programDir).scan([&](std::size_t number, const AddressRecord& r) {
        dlg.listAdd(d::kAddresses, selectionLine(r, number));
        return true;
    });
    if (read != store::Err::Ok)
        session::showWarningText(ctx, ownText(OwnText::AddressFileUnreadable));
    dlg.setFocus(d::kAddresses);
}

void paint(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    session::drawLabel(surface, ownString(OwnText::AddressPrintBand), client.left + 15, client.top + 5, kLabelSize,
                       false, platform::Align::Left);
}

void markAll(Dialog& dlg, bool marked)
{
    for (int i = 0; i < dlg.listCount(d::kAddresses); ++i)
        dlg.listSetMarked(d::kAddresses, i, marked);
}

void print(session::Context& ctx, Dialog& dlg, std::int16_t job)
{
    // printAddressJob() replaces currentFunction with the job's code while the job runs and
    // restores it afterwards. A print click that arrives while another function is set is dropped
    // here.
    if (ctx.currentFunction != kPrintAddressesFunction)
        return;
    printAddressJob(ctx, dlg, job);
    // Only a document that was printed is reported as done; failures have had their message.
    if (ctx.lastPrintCompleted && ctx.settings.showConfirmations != 0)
        session::showWarningText(ctx, ownText(OwnText::AddressPrintDone));
}

void onCommand(session::Context& ctx, Dialog& dlg, ControlId control)
{
    switch (control) {
    case d::kMarkAll: markAll(dlg, true); return;
    case d::kUnmarkAll: markAll(dlg, false); return;
    case d::kLabels: print(ctx, dlg, kLabelsJob); return;
    case d::kEnvelopes: print(ctx, dlg, kEnvelopesJob); return;
    case d::kTable: print(ctx, dlg, kTableJob); return;
    case d::kSheets: print(ctx, dlg, kSheetJob); return;
    case d::kHelp: session::showHelp(ctx, kHelpContext); return;
    case d::kBack: dlg.end(kClosed); return;
    default: return;
    }
}

}  // namespace

int runAddressPrintSelection(session::Context& ctx)
{
    return ctx.host.runDialog(resources::druadarDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            setUp(ctx, dlg);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(kClosed);
            return;
        case EventKind::Command:
            if (e.notify == platform::Notify::Clicked)
                onCommand(ctx, dlg, e.control);
            return;
        }
    });
}

void writeMailMerge(session::Context& ctx)
{
    const auto written = writeMailMergeFile(ctx.programDir);
    // WriteFailed is the one error that gets the message about the unwritable file; every other
    // error is reported as an unreadable address file.
    if (!written.ok()) {
        session::showWarningText(ctx, ownText(written.error() == store::Err::WriteFailed
                                                  ? OwnText::MailMergeUnwritable
                                                  : OwnText::AddressFileUnreadable));
        return;
    }
    // Zero is a success with no records: the file has been written by then and holds just its
    // header line, but the user is told that there are no addresses.
    if (*written == 0) {
        session::showWarning(ctx, kNoAddresses);
        return;
    }
    session::showWarningText(ctx, ownString(OwnText::MailMergeControlFile) + ownString(OwnText::MailMergeWritten));
}

}  // namespace addresses
