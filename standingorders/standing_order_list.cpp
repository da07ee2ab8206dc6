/*
 * Shows the standing orders as a list in one of two modes, in the order of entry or by day, fixed
 * by ctx.currentFunction at opening. setUp fills the list control for that mode from one scan of
 * the file, and paint takes the line count from the shared ListState. Choosing, possible only in
 * the order of entry, stores entry and number in ctx and ends with 1; closing and Back end with 0
 * and leave both as they were.
 */
#include "standingorders/standing_order_list.h"

#include <string>

#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/dauwahl.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "standingorders/standing_order_file.h"
#include "standingorders/standing_order_line.h"

namespace standingorders {

using resources::OwnText;
using resources::ownString;

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace w = resources::dauwahl;

constexpr int kFrameColour = 0;
constexpr int kHelpInOrder = 201;
constexpr int kHelpSorted = 204;
constexpr int kBandHeight = 35;
constexpr int kLabelSize = 13;
constexpr int kClosed = 0;
constexpr int kChosen = 1;
constexpr int kNoStandingOrders = 249;
constexpr std::int16_t kPrintListJob = 813;

// Lives for one run of the dialog. function is kept because printing replaces ctx.currentFunction
// for a while.
struct ListState {
    bool sorted = false;
    std::int16_t function = 0;   // the mode it was opened in
    int lines = 0;
    ControlId list() const { return sorted ? w::kSorted : w::kEntries; }
};

void setUp(session::Context& ctx, Dialog& dlg, ListState& state)
{
    // The dialog has a control for each mode; the one not in use is disabled as well as hidden, so
    // it cannot take the focus.
    const ControlId unused = state.sorted ? w::kEntries : w::kSorted;
    dlg.setEnabled(unused, false);
    dlg.setVisible(unused, false);
    if (state.sorted)
        dlg.setEnabled(w::kChoose, false);

    const StandingOrderFile file(ctx.programDir);
    // Without entries the dialog ends before a line is added, and the return keeps the rest of the
    // set-up from running on it.
    if (!file.exists()) {
        session::showWarning(ctx, kNoStandingOrders);
        dlg.end(kClosed);
        return;
    }
    // A damaged entry keeps its number and says that it is damaged.
    const store::Err read = file.scan([&](std::size_t position, const std::optional<StandingOrderRecord>& record) {
        // Lines are added in file order in both modes; nothing here sorts them. The two-digit day
        // at the start lets text order follow the day, "05" before "12".
        dlg.listAdd(state.list(), listLine(record, position + 1));
        return true;
    });
    // Counted before the error is looked at, so lines read ahead of a failure stay in the list and
    // can be used.
    state.lines = dlg.listCount(state.list());
    if (read != store::Err::Ok)
        session::showWarningText(ctx, resources::ownText(OwnText::StandingOrderFileUnreadable));
    if (state.lines > 0)
        dlg.listSelect(state.list(), 0);
    dlg.setFocus(state.list());
}

void paint(const session::Context& ctx, const Dialog& dlg, const ListState& state, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    const auto label = [&](const std::string& text, int y) {
        session::drawLabel(surface, text, client.left + 5, client.top + y, kLabelSize, false, platform::Align::Left);
    };
    label(ownString(state.sorted ? OwnText::StandingOrdersByDay : OwnText::StandingOrdersInOrder), 5);
    label(std::to_string(state.lines) + ownString(OwnText::StandingOrderLines), 20);
}

// Only the list in the order of entry chooses, so its line index is the entry's position.
void onChoose(session::Context& ctx, Dialog& dlg, const ListState& state)
{
    const auto line = dlg.listSelection(state.list());
    // A negative index would become a huge position in the cast below.
    if (state.sorted || !line || *line < 0)
        return;
    const auto position = static_cast<std::size_t>(*line);
    const auto number = entryNumber(position);
    if (!number) {
        session::showWarningText(ctx, resources::ownText(OwnText::StandingOrderOutOfReach));
        return;
    }
    const auto record = StandingOrderFile(ctx.programDir).read(position);
    if (!record)
        return;   // a damaged entry cannot be taken
    // ctx is written only after the checks above have passed, so a refused choice leaves the
    // previous entry current and the list open.
    ctx.currentStandingOrder = *record;
    ctx.standingOrderNumber = *number;
    dlg.end(kChosen);
}

// Prints every entry in file order, whichever list is shown.
void onPrint(session::Context& ctx, Dialog& dlg, const ListState& state)
{
    if (!StandingOrderFile(ctx.programDir).exists()) {
        session::showWarning(ctx, kNoStandingOrders);
        return;
    }
    ctx.currentFunction = kPrintListJob;
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    // Restored from state and not from a constant, since the list can be opened under more than
    // one function.
    ctx.currentFunction = state.function;
}

}  // namespace

int runStandingOrderList(session::Context& ctx)
{
    ListState state;
    state.function = ctx.currentFunction;
    // Any function other than the sorted one gives the order of entry.
    state.sorted = ctx.currentFunction == kSortedStandingOrdersFunction;
    return ctx.host.runDialog(resources::dauwahlDialog(), [&ctx, &state](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            setUp(ctx, dlg, state);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, state, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(kClosed);
            return;
        case EventKind::Command:
            // Only clicks act, so selecting a line does nothing until the choose button is
            // pressed.
            if (e.notify != platform::Notify::Clicked)
                return;
            if (e.control == w::kChoose)
                onChoose(ctx, dlg, state);
            else if (e.control == w::kPrint)
                onPrint(ctx, dlg, state);
            else if (e.control == w::kHelp)
                session::showHelp(ctx, state.sorted ? kHelpSorted : kHelpInOrder);
            else if (e.control == w::kBack)
                dlg.end(kClosed);
            return;
        }
    });
}

}  // namespace standingorders
