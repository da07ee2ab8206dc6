/*
 * Runs the form that edits standing orders one at a time. Each command works on two things: the
 * form's fields, and the count, number and current entry kept in ctx, where number 0 means that no
 * entry is shown. New, Change and Copy pass the form through validated() before anything is
 * stored, while paging, deleting and choosing reload the form from the file through showEntry.
 * File objects are made afresh in the handlers, so the dialog holds no file state of its own.
 * Handlers that alter the count or number ask for a repaint, because paint() draws both into the
 * header band.
 */
#include "standingorders/standing_order_dialog.h"

#include <string>
#include <variant>

#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/dauauf.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "standingorders/standing_order_file.h"
#include "standingorders/standing_order_list.h"
#include "standingorders/standing_order_rules.h"

namespace standingorders {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace d = resources::dauauf;

constexpr int kFrameColour = 1;
constexpr int kHelpContext = 200;
constexpr int kBandHeight = 50;
constexpr int kLabelSize = 13;
// The one value passed to dlg.end here, for the Back button and for closing alike.
constexpr int kClosed = 0;

constexpr int kCreated = 236;
constexpr int kChanged = 237;
constexpr int kDeleted = 238;
constexpr int kReallyDelete = 239;
constexpr int kClipboardEmpty = 914;
constexpr int kCopied = 915;
constexpr int kNoStandingOrders = 249;
constexpr std::int16_t kPrintStandingOrderJob = 816;

// These go to showWarningText as text; message numbers such as kCreated go to confirm, showWarning
// or askOkCancel instead.
constexpr std::string_view kFileUnreadable = ownText(OwnText::StandingOrderFileUnreadable);
constexpr std::string_view kFileUnwritable = ownText(OwnText::StandingOrderFileUnwritable);
constexpr std::string_view kFull = ownText(OwnText::StandingOrdersFull);

void showRecord(Dialog& dlg, const StandingOrderRecord& record)
{
    dlg.setText(d::kMark, record.mark.text());
    dlg.setText(d::kStatementType, record.statementType.text());
    dlg.setText(d::kText, record.text.text());
    dlg.setText(d::kWhole, record.amountWhole.text());
    dlg.setText(d::kHundredths, record.amountHundredths.text());
    // The day passes through its number, so a stored "05" appears as "5" and a day without a
    // number as "0".
    dlg.setText(d::kDay, std::to_string(dayNumber(record.dayOfMonth.bytes())));
    dlg.setChecked(d::kCredit, record.sign == '+');
    dlg.setChecked(d::kDebit, record.sign != '+');
}

StandingOrderInput readInput(const Dialog& dlg)
{
    StandingOrderInput input;
    input.mark = dlg.text(d::kMark);
    input.day = dlg.text(d::kDay);
    input.statementType = dlg.text(d::kStatementType);
    input.text = dlg.text(d::kText);
    input.whole = dlg.text(d::kWhole);
    input.hundredths = dlg.text(d::kHundredths);
    // The debit button is not read: whatever is not credit counts as debit, the same split that
    // showRecord makes.
    input.credit = dlg.isChecked(d::kCredit);
    return input;
}

// Yes is for a new entry, whose mark must still be free. No is for changing and copying, where the
// shown entry is already in the file and its own mark would be found as taken.
enum class CheckMark { Yes, No };

// The record the form describes, or nullopt after the first failure was reported.
std::optional<StandingOrderRecord> validated(session::Context& ctx, Dialog& dlg, CheckMark checkMark)
{
    // MarkTaken can only answer yes or no, so a failed file scan is noted here beside it. The
    // lambda answers "taken" in that case, which keeps an unknown mark from passing as free.
    bool unreadable = false;
    MarkTaken markTaken;
    if (checkMark == CheckMark::Yes)
        markTaken = [&](const store::FixedText<3>& mark) {
            const auto taken = StandingOrderFile(ctx.programDir).hasMark(mark);
            unreadable = !taken.ok();
            return unreadable || taken.value();
        };
    const auto result = validateStandingOrder(readInput(dlg), markTaken);
    if (unreadable) {
        session::showWarningText(ctx, kFileUnreadable);   // the mark is not known to be free
        return std::nullopt;
    }
    if (const auto* error = std::get_if<FieldError>(&result)) {
        session::showWarning(ctx, error->message);
        dlg.setFocus(error->control);
        return std::nullopt;
    }
    return std::get<StandingOrderRecord>(result);
}

// showRecord checks debit for the empty sign of a default record, so credit is set after it; in
// the other order the blank form would start as debit.
void showEmptyForm(Dialog& dlg)
{
    showRecord(dlg, StandingOrderRecord{});
    dlg.setChecked(d::kCredit, true);
    dlg.setChecked(d::kDebit, false);
}

// Shows entry `number` (from 1); a damaged entry shows an empty form.
void showEntry(session::Context& ctx, Dialog& dlg, std::int16_t number)
{
    ctx.standingOrderNumber = number;
    const auto record = StandingOrderFile(ctx.programDir).read(static_cast<std::size_t>(number - 1));
    // The number stays set even when the read fails, so a damaged entry can still be overwritten
    // or deleted. The current entry becomes a default record then, so no data of the entry shown
    // before is left behind in ctx.
    ctx.currentStandingOrder = record.value_or(StandingOrderRecord{});
    if (record)
        showRecord(dlg, *record);
    else
        showEmptyForm(dlg);
}

void setUp(session::Context& ctx, Dialog& dlg)
{
    const StandingOrderFile file(ctx.programDir);
    ctx.standingOrderCount = entryCount(file);
    // Number 0 goes with an empty file; onChange and onDelete test for it before they work out a
    // position.
    ctx.standingOrderNumber = ctx.standingOrderCount > 0 ? 1 : 0;
    showEmptyForm(dlg);
    if (ctx.standingOrderCount > 0)
        showEntry(ctx, dlg, 1);
    dlg.setFocus(d::kMark);
}

void paint(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    const auto label = [&](const std::string& text, int y) {
        session::drawLabel(surface, text, client.left + 5, client.top + y, kLabelSize, false, platform::Align::Left);
    };
    label(ownString(OwnText::StandingOrdersBandTitle), 5);
    label(ownString(OwnText::StandingOrderCount) + std::to_string(ctx.standingOrderCount), 20);
    label(ownString(OwnText::CurrentStandingOrder) + std::to_string(ctx.standingOrderNumber), 35);
}

// An entry past the largest count would get a number the dialogs cannot hold, and "&Ändern" or
// "L&öschen" would then reach another entry: it is refused before the form is checked.
void onNewEntry(session::Context& ctx, Dialog& dlg)
{
    StandingOrderFile file(ctx.programDir);
    // Asks the file and not ctx.standingOrderCount, so entries added since the dialog opened are
    // counted too.
    if (file.count() >= kMaxStandingOrders) {
        session::showWarningText(ctx, kFull);
        return;
    }
    const auto record = validated(ctx, dlg, CheckMark::Yes);
    if (!record)
        return;
    // Full can come back even though the count was checked above, because append counts the file
    // again before it writes.
    if (const store::Err err = file.append(*record); err != store::Err::Ok) {
        session::showWarningText(ctx, err == store::Err::Full ? kFull : kFileUnwritable);
        return;
    }
    ctx.currentStandingOrder = *record;
    session::confirm(ctx, kCreated);
    // The new entry stands last in the file, so the fresh count is also its number: with 4 entries
    // stored before, it becomes number 5. The form keeps what was typed.
    ctx.standingOrderCount = entryCount(file);
    ctx.standingOrderNumber = ctx.standingOrderCount;
    dlg.setFocus(d::kMark);
    dlg.repaint();
}

// Writes the form over the entry whose number is in ctx. Count and number stay the same, so the
// header band needs no repaint.
void onChange(session::Context& ctx, Dialog& dlg)
{
    if (ctx.standingOrderCount <= 0 || ctx.standingOrderNumber <= 0)
        return;
    const auto record = validated(ctx, dlg, CheckMark::No);
    if (!record)
        return;
    // Number 1 is position 0. The test at the top keeps the number at 1 or more; 0 - 1 would turn
    // into a huge unsigned position.
    const auto position = static_cast<std::size_t>(ctx.standingOrderNumber - 1);
    if (StandingOrderFile(ctx.programDir).replace(position, *record) != store::Err::Ok) {
        session::showWarningText(ctx, kFileUnwritable);
        return;
    }
    ctx.currentStandingOrder = *record;
    session::confirm(ctx, kChanged);
}

// The question is asked last in the condition, so it appears only when there is an entry to
// delete.
void onDelete(session::Context& ctx, Dialog& dlg)
{
    if (ctx.standingOrderCount <= 0 || ctx.standingOrderNumber <= 0 || !session::askOkCancel(ctx, kReallyDelete))
        return;
    StandingOrderFile file(ctx.programDir);
    if (file.remove(static_cast<std::size_t>(ctx.standingOrderNumber - 1)) != store::Err::Ok) {
        session::showWarningText(ctx, kFileUnwritable);
        return;
    }
    session::confirm(ctx, kDeleted);
    // This is still the count from before the removal, so anything under 2 means that the entry
    // just removed was the only one.
    if (ctx.standingOrderCount < 2) {
        ctx.standingOrderCount = 0;
        ctx.standingOrderNumber = 0;
        ctx.currentStandingOrder = {};
        showEmptyForm(dlg);
    } else {
        // From the file: one written by an older version may hold more than the count shows.
        ctx.standingOrderCount = entryCount(file);
        // Steps back to the entry before the removed one: after deleting number 4, number 3 is
        // shown. After deleting number 1 there is none before it, so the new number 1 is shown.
        showEntry(ctx, dlg, ctx.standingOrderNumber == 1 ? 1 : ctx.standingOrderNumber - 1);
    }
    dlg.repaint();
}

// Moving to an entry reloads the form from the file, so typed changes that were not stored are
// lost. Next on the last entry and Previous on the first match no branch and leave the form alone.
void page(session::Context& ctx, Dialog& dlg, ControlId button)
{
    const std::int16_t number = ctx.standingOrderNumber;
    const std::int16_t count = ctx.standingOrderCount;
    if (count <= 0)
        return;
    // number < count also keeps number + 1 within 16 bits, since entryCount stops at 32767.
    if (button == d::kNext && number < count)
        showEntry(ctx, dlg, number + 1);
    else if (button == d::kPrevious && number > 1)
        showEntry(ctx, dlg, number - 1);
    else if (button == d::kFirst)
        showEntry(ctx, dlg, 1);
    else if (button == d::kLast)
        showEntry(ctx, dlg, count);
    dlg.repaint();
}

// Prints the current standing order: the entry last shown, not what is typed since. A damaged
// entry has no data to print and is refused as booking entry refuses to take it.
void onPrint(session::Context& ctx, Dialog& dlg)
{
    const StandingOrderFile file(ctx.programDir);
    if (!file.exists()) {
        session::showWarning(ctx, kNoStandingOrders);
        return;
    }
    // The file is read again because ctx.currentStandingOrder cannot tell: for a damaged entry it
    // holds a default record, which would print as an empty one.
    if (ctx.standingOrderNumber > 0 && !file.read(static_cast<std::size_t>(ctx.standingOrderNumber - 1))) {
        session::showWarningText(ctx, kFileUnreadable);
        return;
    }
    // The job number stands in ctx only while the print job runs. Afterwards the editing function
    // has to be put back, because ctx is shared with the rest of the program.
    ctx.currentFunction = kPrintStandingOrderJob;
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    ctx.currentFunction = kEditStandingOrdersFunction;
}

// The list opens in the order of entry; the entry chosen there is shown.
void onChoose(session::Context& ctx, Dialog& dlg)
{
    if (ctx.standingOrderCount <= 0)
        return;
    // The list picks its mode from currentFunction when it opens, so this must be set before the
    // call. A result of 1 means that it has already put the chosen number into ctx.
    ctx.currentFunction = kEditStandingOrdersFunction;
    if (runStandingOrderList(ctx) == 1)
        showEntry(ctx, dlg, ctx.standingOrderNumber);
    dlg.repaint();
}

// Takes what is typed in the form, not the stored entry, and only once it validates. The buffer
// lies in ctx, so it outlives this dialog.
void onCopy(session::Context& ctx, Dialog& dlg)
{
    const auto record = validated(ctx, dlg, CheckMark::No);
    if (!record)
        return;
    ctx.standingOrderClipboard = *record;
    // This message goes through showWarning, so the setting for confirmations is tested here.
    if (ctx.settings.showConfirmations != 0)
        session::showWarning(ctx, kCopied);   // an exclamation box, as ever
}

// Fills the form and nothing else: number and current entry stay as they are. New then adds the
// copy as a further entry, while Change writes it over the entry shown before. A buffered record
// without a mark counts as an empty buffer.
void onFetch(session::Context& ctx, Dialog& dlg)
{
    if (!ctx.standingOrderClipboard || ctx.standingOrderClipboard->mark.empty()) {
        session::showWarning(ctx, kClipboardEmpty);
        return;
    }
    showRecord(dlg, *ctx.standingOrderClipboard);
}

// Reset clears only the form and leaves ctx alone, so the number in the header band still names
// the entry that Change, Delete and Print work on.
void onCommand(session::Context& ctx, Dialog& dlg, ControlId control)
{
    switch (control) {
    case d::kNewEntry: onNewEntry(ctx, dlg); return;
    case d::kChange: onChange(ctx, dlg); return;
    case d::kDelete: onDelete(ctx, dlg); return;
    case d::kNext:
    case d::kPrevious:
    case d::kFirst:
    case d::kLast: page(ctx, dlg, control); return;
    case d::kChoose: onChoose(ctx, dlg); return;
    case d::kPrint: onPrint(ctx, dlg); return;
    case d::kCopy: onCopy(ctx, dlg); return;
    case d::kFetch: onFetch(ctx, dlg); return;
    case d::kReset: showRecord(dlg, StandingOrderRecord{}); return;   // the empty sign shows "Soll  (-)"
    case d::kHelp: session::showHelp(ctx, kHelpContext); return;
    case d::kBack: dlg.end(kClosed); return;
    default: return;
    }
}

}  // namespace

// The handler captures ctx by reference and keeps nothing between events; whatever has to last
// from one event to the next is in ctx or in the controls.
int runStandingOrderDialog(session::Context& ctx)
{
    return ctx.host.runDialog(resources::dauaufDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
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

}  // namespace standingorders
