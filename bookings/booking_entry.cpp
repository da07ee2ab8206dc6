/*
 * Runs one dialog in which bookings of the current account are added, shown, changed, inserted or
 * deleted; the function number in ctx picks the mode once, before the dialog opens. Init fills the
 * form, and clicks go through one dispatcher to their handlers. A handler that writes hands its
 * work to the booking actions, and only after success sets the changed flag and confirms.
 * ctx.bookingRecord and ctx.bookingIndex hold the booking on display, and paging replaces them
 * together, so printing sees the booking on screen. The result comes from the changed flag, not
 * from the dialog's end code.
 */
#include "bookings/booking_entry.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "bookings/booking_actions.h"
#include "bookings/booking_file.h"
#include "bookings/booking_rules.h"
#include "bookings/diskette_import.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/ausein.h"
#include "resources/own_texts.h"
#include "resources/string_table.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "standingorders/standing_order_dialog.h"
#include "standingorders/standing_order_file.h"
#include "standingorders/standing_order_line.h"
#include "standingorders/standing_order_list.h"
#include "store/date.h"

namespace bookings {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace a = resources::ausein;

enum class Mode { New, Show, Change, Insert, Delete, DeleteFrom, DeleteUpTo };

constexpr int kFrameColour = 10;
constexpr int kHelpContext = 32;
constexpr int kBandHeight = 50;
constexpr int kLabelSize = 13;
constexpr int kCutDownShift = 70;        // pixels the dialog moves down outside mode 801
constexpr int kCutDownMargin = 12;       // below the "Neuer Stand" field when cut down
// Put into ctx.currentFunction while the print job runs, so it shares one number range with the
// dialog modes.
constexpr std::int16_t kPrintBookingJob = 806;
constexpr int kStandingOrderChosen = 1;

constexpr int kChanged = 0;
constexpr int kNothingChanged = 1;

// Message numbers: the first four go to session::confirm after a success, the three questions to
// session::askOkCancel before a deletion.
constexpr int kAppended = 230, kModified = 231, kDeleted = 232, kInserted = 274;
constexpr int kAskDeleteFrom = 234, kAskDeleteUpTo = 235, kAskDelete = 260;

// Everything the user can type into or choose; the read-only fields are not among them.
constexpr std::array kInputFields{a::kStatementNo, a::kStatementType, a::kText,  a::kDay,   a::kMonth,
                                  a::kYear,        a::kWhole,         a::kHundredths, a::kCredit, a::kDebit};
constexpr std::array kPaging{a::kNext, a::kPrevious, a::kFirst, a::kLast};
// Disabled until there is something to take over: standing orders in their file, payments read
// from a diskette.
constexpr std::array kImportButtons{a::kStandingOrderList, a::kStandingOrderTake, a::kDisketteRead,
                                    a::kDisketteRecordTake, a::kDisketteRecordList, a::kDisketteAll};
constexpr std::array kImportArea{a::kStandingOrders,    a::kDisketteRecords,    a::kStandingOrderList,
                                 a::kStandingOrderTake, a::kDisketteRead,       a::kDisketteRecordTake,
                                 a::kDisketteRecordList, a::kDisketteAll};

// A number without a case means a new booking, which is why 801 is not listed. The caller has to
// set ctx.currentFunction first, since a leftover number would open the appending form.
Mode modeOf(std::int16_t function)
{
    switch (function) {
    case 802: return Mode::Show;
    case 803: return Mode::Change;
    case 816: return Mode::Insert;
    case 815: return Mode::Delete;
    case 804: return Mode::DeleteFrom;
    case 805: return Mode::DeleteUpTo;
    default: return Mode::New;
    }
}

// Decides only whether the delete button is enabled; which of the three deletions runs is chosen
// in onDelete.
bool isDeleteMode(Mode mode)
{
    return mode == Mode::Delete || mode == Mode::DeleteFrom || mode == Mode::DeleteUpTo;
}

// What the dialog remembers between its events.
struct DialogState {
    Mode mode = Mode::New;
    bool changed = false;        // the booking file was changed
    std::size_t count = 0;       // bookings when the dialog opened (paging in mode 802)
    DisketteImport diskette;     // the payments read from a diskette (mode 801)
};

// Keeps the last two digits and pads with a zero: 5 gives "05", and 123 gives "23" because 123 /
// 10 % 10 is 2 and 123 % 10 is 3.
std::string twoDigitText(unsigned value)
{
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

void enable(Dialog& dlg, std::span<const ControlId> ids, bool on)
{
    for (const ControlId id : ids)
        dlg.setEnabled(id, on);
}

// Both buttons are set on each call, so a mark left from the booking shown before is cleared. A
// sign other than '+' counts as debit, which leaves exactly one of the two checked.
void showAmount(Dialog& dlg, ControlId whole, ControlId hundredths, ControlId credit, ControlId debit,
                const store::SignedAmount& amount)
{
    dlg.setText(whole, std::to_string(amount.whole));
    dlg.setText(hundredths, twoDigitText(amount.hundredths));
    dlg.setChecked(credit, amount.sign == '+');
    dlg.setChecked(debit, amount.sign != '+');
}

void showOldBalance(Dialog& dlg, const store::SignedAmount& balance)
{
    showAmount(dlg, a::kOldWhole, a::kOldHundredths, a::kOldCredit, a::kOldDebit, balance);
}

void showBooking(Dialog& dlg, const BookingRecord& record, std::size_t index)
{
    dlg.setText(a::kRunningNo, std::to_string(index + 1));
    dlg.setText(a::kStatementNo, std::to_string(record.statementNo));
    dlg.setText(a::kStatementType, record.statementType.text());
    dlg.setText(a::kText, record.text.text());
    dlg.setText(a::kDay, std::to_string(record.day));
    dlg.setText(a::kMonth, std::to_string(record.month));
    dlg.setText(a::kYear, twoDigitText(static_cast<unsigned>(store::twoDigits(record.year))));
    showAmount(dlg, a::kWhole, a::kHundredths, a::kCredit, a::kDebit, record.amount);
    showOldBalance(dlg, record.oldBalance);
    const double balance = newBalance(record);
    // The digits come from the magnitude and the side from the sign of the unsplit value: -12.50
    // shows 12 and 50 with debit checked, and a balance of exactly zero counts as credit.
    const store::SignedAmount split = store::splitValue(std::fabs(balance));
    dlg.setText(a::kNewWhole, std::to_string(split.whole));
    dlg.setText(a::kNewHundredths, twoDigitText(split.hundredths));
    dlg.setChecked(a::kNewCredit, balance >= 0);
    dlg.setChecked(a::kNewDebit, balance < 0);
}

// Ready for the next booking of the same statement: number, type and date stay as typed.
void resetForm(const session::Context& ctx, Dialog& dlg)
{
    // Number and balance are read from ctx, so after an append this must run once the account in
    // ctx is up to date. With 12 bookings stored the form shows 13.
    dlg.setText(a::kRunningNo, std::to_string(ctx.currentAccount.bookingCount + 1));
    showOldBalance(dlg, ctx.currentAccount.balance);
    dlg.setText(a::kText, "");
    dlg.setText(a::kWhole, "");
    dlg.setText(a::kHundredths, "");
    dlg.setText(a::kNewWhole, "");
    dlg.setText(a::kNewHundredths, "");
    dlg.setChecked(a::kNewCredit, false);
    dlg.setChecked(a::kNewDebit, false);
    dlg.setFocus(a::kStatementNo);
}

// Leaves out the import area below the balance fields, which only mode 801 uses.
void cutDown(Dialog& dlg)
{
    for (const ControlId id : kImportArea)
        dlg.setVisible(id, false);
    const platform::Rect window = dlg.windowRect();
    dlg.moveTo({window.left, window.top + kCutDownShift});
    const auto* newBalance = dlg.dialogTemplate().control(a::kNewWhole);
    const platform::Rect client = dlg.clientRect();
    // The template holds the field's rect in its own units, so toPixels has to convert it before
    // the margin in pixels is added. The width stays as it is.
    dlg.setClientSize(client.width(), platform::toPixels(newBalance->rect).bottom + kCutDownMargin);
}

// List 118 in file order, so a line's index is the entry's position; a damaged entry keeps its
// line, which says so.
void listStandingOrders(session::Context& ctx, Dialog& dlg)
{
    const standingorders::StandingOrderFile file(ctx.programDir);
    if (!file.exists())
        return;
    // The buttons are enabled as soon as the file exists, even if no line can be read from it;
    // onStandingOrderTake copes with a missing selection.
    enable(dlg, std::array{a::kStandingOrderList, a::kStandingOrderTake}, true);
    // Returning true keeps the scan going past a damaged entry. Leaving such an entry out would
    // shift the later lines, and onStandingOrderTake would then read the wrong record.
    const store::Err read =
        file.scan([&](std::size_t position, const std::optional<standingorders::StandingOrderRecord>& record) {
            dlg.listAdd(a::kStandingOrders,
                        standingorders::listLine(record, position + 1));
            return true;
        });
    // The warning does not end the function: lines added before the failure stay in the list, and
    // the first one is still selected.
    if (read != store::Err::Ok)
        session::showWarningText(ctx, ownText(OwnText::StandingOrderFileUnreadable));
    if (dlg.listCount(a::kStandingOrders) > 0)
        dlg.listSelect(a::kStandingOrders, 0);
}

// Type, text and amount come from the standing order; statement number and date stay as typed,
// and its day in the month is not used.
void takeOver(Dialog& dlg, const standingorders::StandingOrderRecord& order)
{
    // The texts go into the form unchecked; they are checked with the rest of the form when the
    // user stores the booking.
    dlg.setText(a::kStatementType, order.statementType.text());
    dlg.setText(a::kText, order.text.text());
    dlg.setText(a::kWhole, order.amountWhole.text());
    dlg.setText(a::kHundredths, order.amountHundredths.text());
    dlg.setChecked(a::kCredit, order.sign == '+');
    dlg.setChecked(a::kDebit, order.sign != '+');
}

void onStandingOrderTake(session::Context& ctx, Dialog& dlg)
{
    const auto line = dlg.listSelection(a::kStandingOrders);
    // Without a usable selection nothing happens. The test for a negative line must come before
    // the cast, which would turn -1 into a huge position.
    if (!line || *line < 0)
        return;
    const auto position = static_cast<std::size_t>(*line);
    // The standing-order list refuses such an entry too, so both lists choose the same ones.
    const auto number = standingorders::entryNumber(position);
    if (!number) {
        session::showWarningText(ctx, ownText(OwnText::StandingOrderOutOfReach));
        return;
    }
    // The entry is read again by its position instead of being taken from the list line, and a
    // failure leaves the form and ctx as they were.
    const auto order = standingorders::StandingOrderFile(ctx.programDir).read(position);
    if (!order) {
        session::showWarningText(ctx, ownText(OwnText::StandingOrderFileUnreadable));
        return;
    }
    ctx.currentStandingOrder = *order;
    ctx.standingOrderNumber = *number;
    takeOver(dlg, *order);
}

void onStandingOrderList(session::Context& ctx, Dialog& dlg)
{
    if (!standingorders::StandingOrderFile(ctx.programDir).exists())
        return;
    // ctx.currentFunction is borrowed for the list and put back at the end. This dialog's own mode
    // is not affected meanwhile, because state.mode was fixed before it opened.
    const std::int16_t saved = ctx.currentFunction;
    // The list in the order of entry, the one that chooses.
    ctx.currentFunction = standingorders::kEditStandingOrdersFunction;
    // The list hands its choice over through ctx.currentStandingOrder, which is used only with
    // this result; any other leaves the form alone.
    if (standingorders::runStandingOrderList(ctx) == kStandingOrderChosen)
        takeOver(dlg, ctx.currentStandingOrder);
    ctx.currentFunction = saved;
}

// Sets defaults first and the exceptions of the mode afterwards, so the order of the steps counts.
// Today's date stays for a new booking, while in the other modes showBooking writes the booking's
// own date over it.
void setUp(session::Context& ctx, Dialog& dlg, DialogState& state)
{
    const store::Date today = ctx.host.today();
    dlg.setText(a::kDay, twoDigitText(static_cast<unsigned>(today.day)));
    dlg.setText(a::kMonth, twoDigitText(static_cast<unsigned>(today.month)));
    dlg.setText(a::kYear, twoDigitText(static_cast<unsigned>(store::twoDigits(today.year))));
    enable(dlg, kImportButtons, false);
    // The balances are shown, never chosen.
    enable(dlg, std::array{a::kOldCredit, a::kOldDebit, a::kNewCredit, a::kNewDebit}, false);

    if (state.mode == Mode::New) {
        dlg.setChecked(a::kCredit, true);
        dlg.setChecked(a::kDebit, false);
        enable(dlg, std::array{a::kPrint, a::kDelete, a::kChange}, false);
        enable(dlg, kPaging, false);
        // Has to follow the disabling of kImportButtons, which includes kDisketteRead. The two
        // standing order buttons stay disabled until listStandingOrders finds the file.
        enable(dlg, std::array{a::kNewBooking, a::kStandingOrders, a::kDisketteRecords, a::kClearText,
                               a::kDisketteRead},
               true);
        listStandingOrders(ctx, dlg);
        resetForm(ctx, dlg);
        return;
    }

    cutDown(dlg);
    // Without a current account the count stays 0, and page then does nothing.
    if (const auto file = currentBookingFile(ctx))
        state.count = bookingCount(*file);
    const bool show = state.mode == Mode::Show;
    const bool edit = state.mode == Mode::Change || state.mode == Mode::Insert;
    dlg.setEnabled(a::kNewBooking, false);
    dlg.setEnabled(a::kChange, edit);
    dlg.setEnabled(a::kDelete, isDeleteMode(state.mode));
    enable(dlg, kPaging, show);
    dlg.setEnabled(a::kClearText, edit);
    if (state.mode == Mode::Change)
        dlg.setText(a::kChange, ownText(OwnText::ChangeBookingButton));
    else if (state.mode == Mode::Insert)
        dlg.setText(a::kChange, ownText(OwnText::InsertBookingButton));
    showBooking(dlg, ctx.bookingRecord, static_cast<std::size_t>(ctx.bookingIndex));
    // Must come before the exception for showing: kInputFields contains kText, so in the other
    // order the text would be disabled again.
    enable(dlg, kInputFields, edit);
    // Shown bookings keep the text open for reading and copying; a change to it is never stored.
    if (show)
        dlg.setEnabled(a::kText, true);
}

void paint(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    const auto& account = ctx.currentAccount;
    // Works on a copy, so trailing underscores are dropped on screen only: "1234__" becomes
    // "1234", while an underscore between digits stays.
    std::string number = account.accountNumber;
    while (!number.empty() && number.back() == '_')
        number.pop_back();
    const auto line = [&](const std::string& text, int y) {
        session::drawLabel(surface, text, client.left + 5, client.top + y, kLabelSize, false, platform::Align::Left);
    };
    line(account.bankName, 5);
    line(account.description + ", " + account.holderName, 20);
    line(ownString(OwnText::BlzBand) + account.blz + ownString(OwnText::AccountNumberBand) + number, 35);
}

// Passes the texts on as typed, without parsing, so that validateBooking judges them in one place.
// Only the credit button is read; debit is what it means when unchecked.
BookingInput readInput(const Dialog& dlg)
{
    BookingInput input;
    input.statementNo = dlg.text(a::kStatementNo);
    input.statementType = dlg.text(a::kStatementType);
    input.text = dlg.text(a::kText);
    input.day = dlg.text(a::kDay);
    input.month = dlg.text(a::kMonth);
    input.year = dlg.text(a::kYear);
    input.whole = dlg.text(a::kWhole);
    input.hundredths = dlg.text(a::kHundredths);
    input.credit = dlg.isChecked(a::kCredit);
    return input;
}

// The booking the form describes, or nullopt after the first failing field was reported. A new
// booking starts from the account's balance, a changed or inserted one from that of the booking
// it replaces or goes before.
std::optional<BookingRecord> validated(session::Context& ctx, Dialog& dlg, Mode mode)
{
    // This old balance serves the checks on the form. For a change or an insert the booking action
    // sets it again from booking k in the file.
    const store::SignedAmount oldBalance =
        mode == Mode::New ? ctx.currentAccount.balance : ctx.bookingRecord.oldBalance;
    const auto result = validateBooking(readInput(dlg), oldBalance);
    if (const auto* error = std::get_if<BookingFieldError>(&result)) {
        if (error->informationIcon)
            session::showWarningWithInformationIcon(ctx, error->message);
        else
            session::showWarning(ctx, error->message);
        dlg.setFocus(error->control);
        return std::nullopt;
    }
    return std::get<BookingRecord>(result);
}

// False when the form was refused or the booking could not be stored.
bool onNewBooking(session::Context& ctx, Dialog& dlg, DialogState& state)
{
    // An invalid form does not reach appendBooking, because || stops at the first refusal. Either
    // refusal has already been reported, so no message is added here.
    const auto record = validated(ctx, dlg, state.mode);
    if (!record || !appendBooking(ctx, *record))
        return false;
    state.changed = true;
    session::confirm(ctx, kAppended);
    // appendBooking has brought balance and booking count in ctx up to date, so the form now shows
    // the next running number, and the balance just reached as the old one. The dialog stays open
    // for further bookings.
    resetForm(ctx, dlg);
    dlg.repaint();
    return true;
}

// One button serves both changing and inserting, told apart by state.mode. After a refusal or a
// failed write the dialog stays open with the input; only a stored booking closes it.
void onChange(session::Context& ctx, Dialog& dlg, DialogState& state)
{
    const auto record = validated(ctx, dlg, state.mode);
    if (!record)
        return;
    const auto index = static_cast<std::size_t>(ctx.bookingIndex);
    const bool insert = state.mode == Mode::Insert;
    // For an insert, index names the booking that moves back by one place; for a change, the one
    // that is replaced.
    if (!(insert ? insertBooking(ctx, index, *record) : changeBooking(ctx, index, *record)))
        return;
    state.changed = true;
    session::confirm(ctx, insert ? kInserted : kModified);
    dlg.end(kChanged);
}

void onDelete(session::Context& ctx, Dialog& dlg, DialogState& state)
{
    const int question = state.mode == Mode::DeleteFrom   ? kAskDeleteFrom
                         : state.mode == Mode::DeleteUpTo ? kAskDeleteUpTo
                                                          : kAskDelete;
    // Cancelling closes the dialog, whereas a failed deletion further down leaves it open with the
    // booking still shown.
    if (!session::askOkCancel(ctx, question)) {
        dlg.end(kNothingChanged);
        return;
    }
    const auto index = static_cast<std::size_t>(ctx.bookingIndex);
    // Must stay in step with the choice of the question above, or the user would confirm one
    // deletion and get another. The last branch in both is the deletion of a single booking.
    const bool done = state.mode == Mode::DeleteFrom   ? deleteBookingsFrom(ctx, index)
                      : state.mode == Mode::DeleteUpTo ? deleteBookingsUpTo(ctx, index)
                                                       : deleteBooking(ctx, index);
    if (!done)
        return;
    state.changed = true;
    session::confirm(ctx, kDeleted);
    dlg.end(kChanged);
}

// Prints the booking shown (ctx.bookingRecord).
void onPrint(session::Context& ctx, Dialog& dlg)
{
    // The number is put back after printing, so code that reads ctx.currentFunction later finds
    // the one the dialog was opened with.
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = kPrintBookingJob;
    // The print job is an optional callback; while it is empty, the click has no effect.
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    ctx.currentFunction = saved;
}

// ctx and the form change only after the record has been read, so a failure leaves the former
// booking in place in both, without a message.
void showBookingAt(session::Context& ctx, Dialog& dlg, std::size_t index)
{
    const auto file = currentBookingFile(ctx);
    if (!file)
        return;
    const auto record = readBooking(*file, index);
    if (!record.ok())
        return;
    ctx.bookingIndex = static_cast<std::int32_t>(index);
    ctx.bookingRecord = record.value();
    showBooking(dlg, ctx.bookingRecord, index);
}

void page(session::Context& ctx, Dialog& dlg, const DialogState& state, ControlId button)
{
    // Guards the subtraction below: with an unsigned count of 0, last would wrap round to the
    // largest value.
    if (state.count == 0)
        return;
    const auto index = static_cast<std::size_t>(ctx.bookingIndex);
    const std::size_t last = state.count - 1;
    // With 3 bookings last is 2: the next button works from index 0 and 1, the previous one from 1
    // and 2, and beyond either end a click does nothing.
    if (button == a::kNext && index < last)
        showBookingAt(ctx, dlg, index + 1);
    else if (button == a::kPrevious && index > 0)
        showBookingAt(ctx, dlg, index - 1);
    else if (button == a::kFirst)
        showBookingAt(ctx, dlg, 0);
    else if (button == a::kLast)
        showBookingAt(ctx, dlg, last);
}

// Relies on setUp having disabled the buttons that do not fit the mode, since the mode is not
// checked here.
void onCommand(session::Context& ctx, Dialog& dlg, DialogState& state, ControlId control)
{
    switch (control) {
    case a::kNewBooking: onNewBooking(ctx, dlg, state); return;
    case a::kChange: onChange(ctx, dlg, state); return;
    case a::kDelete: onDelete(ctx, dlg, state); return;
    case a::kPrint: onPrint(ctx, dlg); return;
    case a::kNext:
    case a::kPrevious:
    case a::kFirst:
    case a::kLast: page(ctx, dlg, state, control); return;
    case a::kClearText: dlg.setText(a::kText, ""); return;
    case a::kStandingOrderTake: onStandingOrderTake(ctx, dlg); return;
    case a::kStandingOrderList: onStandingOrderList(ctx, dlg); return;
    case a::kDisketteRead: state.diskette.read(ctx, dlg); return;
    case a::kDisketteRecordTake: state.diskette.takeSelected(ctx, dlg); return;
    case a::kDisketteRecordList: state.diskette.chooseFromList(ctx, dlg); return;
    case a::kDisketteAll:
        // The import stores payments through the same path as the button, with the same checks and
        // messages; the bool it gets back says whether the booking was stored.
        state.diskette.offerAll(ctx, dlg, [&] { return onNewBooking(ctx, dlg, state); });
        return;
    case a::kHelp: session::showHelp(ctx, kHelpContext); return;
    case a::kBack: dlg.end(kNothingChanged); return;
    default: return;
    }
}

}  // namespace

int runBookingEntry(session::Context& ctx)
{
    // The event handler holds a reference to this state, so it has to live until runDialog
    // returns.
    DialogState state;
    state.mode = modeOf(ctx.currentFunction);
    ctx.host.runDialog(resources::auseinDialog(), [&ctx, &state](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            setUp(ctx, dlg, state);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(kNothingChanged);
            return;
        case EventKind::Command:
            // Other notifications, such as those an edit field sends during typing, are dropped.
            if (e.notify == platform::Notify::Clicked)
                onCommand(ctx, dlg, state, e.control);
            return;
        }
    });
    // Bookings appended in mode 801 count too, though its "&Zurück" ends the dialog with 1.
    return state.changed ? kChanged : kNothingChanged;
}

}  // namespace bookings
