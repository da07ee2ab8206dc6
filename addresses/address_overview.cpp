/*
 * Runs a dialog that lists the address file in one of three orders and lets the user edit, search
 * and print from it. Each list line carries the number of its record, and that number, not the
 * line's position, is what the functions here pass on, through ctx.addressNumber where another
 * dialog or a print job is involved. fill() rebuilds the list from the file and loses the
 * selection, so onSort() and onEdit() select the address again by number afterwards. The sort key
 * and the count are shared between the event handlers in one OverviewState.
 */
#include <string>

#include "addresses/address_dialogs.h"
#include "addresses/address_file.h"
#include "addresses/address_lines.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/adrueb.h"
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
namespace o = resources::adrueb;

constexpr int kFrameColour = 7;
constexpr int kHelpContext = 601;
constexpr int kBandHeight = 25;
constexpr int kLabelSize = 13;
// The dialog ends with kNoneLeft when the list has nothing to show, at the start or after an edit,
// and with kClosed for the Back button and for closing the window.
constexpr int kNoneLeft = 0;
constexpr int kClosed = 1;

struct OverviewState {
    SortKey key = SortKey::Name;
    std::size_t count = 0;
};

// The base order is name, place, street. PostcodeTown swaps the first two, giving place, name,
// street; Street swaps the outer two, giving street, place, name.
void setTitles(Dialog& dlg, SortKey key)
{
    const std::string name = ownString(OwnText::AddressNameColumn);
    const std::string place = ownString(OwnText::AddressPlaceColumn);
    const std::string street = ownString(OwnText::AddressStreetColumn);
    const std::string* titles[3] = {&name, &place, &street};
    if (key == SortKey::PostcodeTown)
        titles[0] = &place, titles[1] = &name;
    else if (key == SortKey::Street)
        titles[0] = &street, titles[2] = &name;
    dlg.setText(o::kFirstTitle, *titles[0]);
    dlg.setText(o::kSecondTitle, *titles[1]);
    dlg.setText(o::kThirdTitle, *titles[2]);
}

void fill(session::Context& ctx, Dialog& dlg, OverviewState& state)
{
    // Without the clear, a refill after a sort or an edit would add the records to the lines
    // already there.
    dlg.listClear(o::kAddresses);
    setTitles(dlg, state.key);
    const store::Err read = AddressFile(ctx.programDir).scan([&](std::size_t number, const AddressRecord& r) {
        dlg.listAdd(o::kAddresses, overviewLine(r, number, state.key));
        return true;
    });
    // A failed scan is reported but does not end the function: lines added before the failure stay
    // in the list and are counted.
    if (read != store::Err::Ok)
        session::showWarningText(ctx, ownText(OwnText::AddressFileUnreadable));
    // Counted from the list itself, so the header and the checks for an empty list go by what is
    // really shown.
    state.count = static_cast<std::size_t>(dlg.listCount(o::kAddresses));
    dlg.repaint();
}

// Gives nullopt without a selection and for a line whose text yields no number. The number is read
// from the text because a line's position need not be the record's place in the file.
std::optional<std::size_t> selectedNumber(const Dialog& dlg)
{
    const auto line = dlg.listSelection(o::kAddresses);
    if (!line || *line < 0)
        return std::nullopt;
    return lineNumber(dlg.listText(o::kAddresses, *line));
}

// Selects the line of the address; the first line when it has none.
void selectNumber(Dialog& dlg, std::optional<std::size_t> number)
{
    int found = 0;
    for (int i = 0; i < dlg.listCount(o::kAddresses); ++i)
        if (number && lineNumber(dlg.listText(o::kAddresses, i)) == number)
            found = i;
    dlg.listSelect(o::kAddresses, dlg.listCount(o::kAddresses) > 0 ? found : -1);
}

void paint(const session::Context& ctx, const Dialog& dlg, const OverviewState& state, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    session::drawLabel(surface, ownString(OwnText::AddressCount) + std::to_string(state.count), client.left + 15,
                       client.top + 5, kLabelSize, false, platform::Align::Left);
}

void onSort(session::Context& ctx, Dialog& dlg, OverviewState& state, ControlId button)
{
    // Has to be read before fill(), which clears the list.
    const auto remembered = selectedNumber(dlg);
    // The button of the order in force is disabled and the other two are enabled, so a click on
    // one of them is a change of order.
    for (const ControlId id : {o::kByName, o::kByPlace, o::kByStreet})
        dlg.setEnabled(id, id != button);
    // Set before fill(), which takes both the column titles and the line texts from it. The last
    // case is the by-street button, as onCommand() sends no other control here.
    state.key = button == o::kByName ? SortKey::Name : button == o::kByPlace ? SortKey::PostcodeTown : SortKey::Street;
    fill(ctx, dlg, state);
    selectNumber(dlg, remembered);
    dlg.setFocus(o::kAddresses);
}

void onEdit(session::Context& ctx, Dialog& dlg, OverviewState& state)
{
    const auto number = selectedNumber(dlg);
    if (!number)
        return;
    // The form is given nothing but ctx, so the record number and the calling function are handed
    // over there; the function is put back once the form returns.
    ctx.addressNumber = static_cast<std::int32_t>(*number);
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = kAddressOverviewFunction;
    runAddressForm(ctx);
    ctx.currentFunction = saved;
    fill(ctx, dlg, state);
    // With no address left there is nothing to select, so the dialog ends instead of staying open
    // on an empty list.
    if (state.count == 0) {
        dlg.end(kNoneLeft);
        return;
    }
    // Taken from ctx again, not from the number read above, so that a number the form has left
    // there decides the selection.
    selectNumber(dlg, static_cast<std::size_t>(ctx.addressNumber));
    dlg.setFocus(o::kAddresses);
}

// The address of the selected line becomes the current one; false without a readable one.
bool takeSelected(session::Context& ctx, const Dialog& dlg)
{
    const auto number = selectedNumber(dlg);
    if (!number)
        return false;
    // Both ctx fields are set after the read has succeeded, so a failure leaves the previous
    // number and address together.
    const auto record = AddressFile(ctx.programDir).read(*number);
    if (!record) {
        session::showWarningText(ctx, ownText(OwnText::AddressFileUnreadable));
        return false;
    }
    ctx.addressNumber = static_cast<std::int32_t>(*number);
    ctx.currentAddress = *record;
    return true;
}

void onSearch(session::Context& ctx, Dialog& dlg)
{
    // The search does not touch this list, so the remembered position still fits after a search
    // without a match.
    const auto before = dlg.listSelection(o::kAddresses);
    switch (searchAddress(ctx)) {
    case SearchOutcome::Chosen: selectNumber(dlg, static_cast<std::size_t>(ctx.addressNumber)); break;
    case SearchOutcome::NoMatch: dlg.listSelect(o::kAddresses, before.value_or(0)); break;
    case SearchOutcome::Cancelled: break;
    }
    dlg.setFocus(o::kAddresses);
}

void onCommand(session::Context& ctx, Dialog& dlg, OverviewState& state, ControlId control)
{
    switch (control) {
    case o::kByName:
    case o::kByPlace:
    case o::kByStreet: onSort(ctx, dlg, state, control); return;
    case o::kEdit: onEdit(ctx, dlg, state); return;
    // The whole list needs no selected line; the three jobs for a single address run only if
    // takeSelected() has put that address into ctx.
    case o::kPrintList: printAddressJob(ctx, dlg, kListJob); return;
    case o::kPrintOne:
        if (takeSelected(ctx, dlg))
            printAddressJob(ctx, dlg, kSheetJob);
        return;
    case o::kLabel:
        if (takeSelected(ctx, dlg))
            printAddressJob(ctx, dlg, kLabelJob);
        return;
    case o::kEnvelope:
        if (takeSelected(ctx, dlg))
            printAddressJob(ctx, dlg, kEnvelopeJob);
        return;
    case o::kSearch: onSearch(ctx, dlg); return;
    case o::kHelp: session::showHelp(ctx, kHelpContext); return;
    case o::kBack: dlg.end(kClosed); return;
    default: return;
    }
}

}  // namespace

int runAddressOverview(session::Context& ctx)
{
    // The event handler holds this by reference, so it has to stay in scope until runDialog()
    // returns.
    OverviewState state;
    return ctx.host.runDialog(resources::adruebDialog(), [&ctx, &state](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            fill(ctx, dlg, state);
            if (state.count == 0) {
                dlg.end(kNoneLeft);
                return;
            }
            // Matches the initial key, SortKey::Name; a different default would need its own
            // button disabled here.
            dlg.setEnabled(o::kByName, false);
            dlg.listSelect(o::kAddresses, 0);
            dlg.setFocus(o::kAddresses);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, state, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(kClosed);
            return;
        case EventKind::Command:
            // A double click on a line edits it just as the button does. Apart from that, only
            // plain clicks reach onCommand(), so changes of selection or focus do nothing.
            if (e.control == o::kAddresses && e.notify == platform::Notify::DoubleClicked)
                onEdit(ctx, dlg, state);
            else if (e.notify == platform::Notify::Clicked)
                onCommand(ctx, dlg, state, e.control);
            return;
        }
    });
}

}  // namespace addresses
