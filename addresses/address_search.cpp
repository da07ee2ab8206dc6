/*
 * Finds an address by text: one dialog asks for the text, a second lists the matching addresses,
 * and searchAddress() runs them in that order. The dialogs exchange their data through ctx, with
 * searchText going in and addressNumber coming out, while their integer results tell how they
 * ended. ctx.currentFunction decides whether the second dialog filters at all. printAddressJob(),
 * used by the other address dialogs, passes its job through the same field.
 */
#include <string>

#include "addresses/address_dialogs.h"
#include "addresses/address_file.h"
#include "addresses/address_lines.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/auswahl.h"
#include "resources/dialogs/strsuch.h"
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

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace s = resources::strsuch;
namespace w = resources::auswahl;

constexpr int kSearchFrameColour = 2;
constexpr int kSearchHelp = 604;
constexpr int kChooserHelp = 605;
constexpr int kBandHeight = 25;
constexpr int kLabelSize = 13;

// Depends on the function in force when the chooser is opened: under these two forms it shows the
// whole file and ignores searchText. searchAddress() sets a function of its own before it opens
// the chooser.
bool listsEveryAddress(const session::Context& ctx)
{
    return ctx.currentFunction == kTransferFormFunction || ctx.currentFunction == kCashOnDeliveryFormFunction;
}

void fillChooser(session::Context& ctx, Dialog& dlg)
{
    const bool every = listsEveryAddress(ctx);
    // The record number goes into the line because filtering breaks the link to the position: if
    // records 4 and 9 match, the second line has index 1 but stands for number 9.
    const store::Err read = AddressFile(ctx.programDir).scan([&](std::size_t number, const AddressRecord& r) {
        if (every || matchesSearch(r, ctx.searchText))
            dlg.listAdd(w::kAddresses, selectionLine(r, number));
        return true;
    });
    if (read != store::Err::Ok)
        session::showWarningText(ctx, ownText(OwnText::AddressFileUnreadable));
}

void paintChooser(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kSearchFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    // Uses the same test as fillChooser(), so the heading agrees with what is listed.
    const std::string band = listsEveryAddress(ctx) ? ownString(OwnText::AllAddresses)
                                                    : ownString(OwnText::SearchTextOpen) + ctx.searchText +
                                                          ownString(OwnText::SearchTextClose);
    session::drawLabel(surface, band, client.left + 15, client.top + 5, kLabelSize, false, platform::Align::Left);
}

// Without a selected line, or with one that yields no number, the dialog stays open and ctx is
// unchanged. Otherwise the number is stored before the dialog ends, since the result of 1 does not
// carry it.
void onChoose(session::Context& ctx, Dialog& dlg)
{
    const auto line = dlg.listSelection(w::kAddresses);
    if (!line || *line < 0)
        return;
    const auto number = lineNumber(dlg.listText(w::kAddresses, *line));
    if (!number)
        return;
    ctx.addressNumber = static_cast<std::int32_t>(*number);
    dlg.end(1);
}

}  // namespace

int runSearchText(session::Context& ctx)
{
    return ctx.host.runDialog(resources::strsuchDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            // Starts with the text of the previous search, so it can be repeated or altered.
            dlg.setText(s::kText, ctx.searchText);
            dlg.setFocus(s::kText);
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kSearchFrameColour);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            if (e.notify != platform::Notify::Clicked)
                return;
            if (e.control == s::kSearch) {
                ctx.searchText = searchTextFrom(dlg.text(s::kText));
                // Text that searchTextFrom() reduces to nothing counts as a cancelled search, so
                // the chooser is not opened with an empty filter. The emptied text still replaces
                // the previous one in ctx.
                dlg.end(ctx.searchText.empty() ? 0 : 1);
            } else if (e.control == s::kHelp) {
                session::showHelp(ctx, kSearchHelp);
            } else if (e.control == s::kBack) {
                dlg.end(0);
            }
            return;
        }
    });
}

int runAddressChooser(session::Context& ctx)
{
    return ctx.host.runDialog(resources::auswahlDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            fillChooser(ctx, dlg);
            // An empty list ends the dialog at once with 0, which searchAddress() reports as no
            // match.
            if (dlg.listCount(w::kAddresses) == 0) {
                dlg.end(0);
                return;
            }
            dlg.listSelect(w::kAddresses, 0);
            dlg.setFocus(w::kAddresses);
            return;
        case EventKind::Paint:
            paintChooser(ctx, dlg, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(1);
            return;
        case EventKind::Command:
            if (e.control == w::kAddresses && e.notify == platform::Notify::DoubleClicked)
                onChoose(ctx, dlg);
            // A double click has been dealt with above and stops here; the buttons below react to
            // plain clicks only.
            if (e.notify != platform::Notify::Clicked)
                return;
            if (e.control == w::kChoose)
                onChoose(ctx, dlg);
            else if (e.control == w::kHelp)
                session::showHelp(ctx, kChooserHelp);
            else if (e.control == w::kBack)
                dlg.end(1);
            return;
        }
    });
}

SearchOutcome searchAddress(session::Context& ctx)
{
    if (runSearchText(ctx) != 1)
        return SearchOutcome::Cancelled;
    // Set for the chooser alone and put back before the warning, so the caller finds its own
    // function again whether or not there was a match.
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = kSearchAddressesFunction;
    const int chosen = runAddressChooser(ctx);
    ctx.currentFunction = saved;
    if (chosen != 1) {
        session::showWarning(ctx, kNoAddresses);
        return SearchOutcome::NoMatch;
    }
    return SearchOutcome::Chosen;
}

// The job code is passed in ctx.currentFunction, as the hook's only argument is the dialog. With
// no hook set nothing is printed, and the function is restored in either case.
void printAddressJob(session::Context& ctx, Dialog& dlg, std::int16_t job)
{
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = job;
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    ctx.currentFunction = saved;
}

}  // namespace addresses
