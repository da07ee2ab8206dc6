/*
 * Runs one account form in four modes: entering, browsing, changing and deleting. The function
 * code in the session context picks the mode; the Init event then enables the matching controls
 * and fills the form, and each later click goes to one handler. New and changed accounts travel as
 * text from the controls through validation into a record, then to the account file, and only
 * after a successful write into the context. The handlers share the context's account record,
 * dialog position, count and clipboard, while DialogState keeps the account as it was opened.
 */
#include "accounts/account_dialog.h"

#include <array>
#include <string>
#include <system_error>
#include <variant>

#include "accounts/account_file.h"
#include "accounts/account_rules.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/konein.h"
#include "resources/menu.h"
#include "resources/own_texts.h"
#include "resources/string_table.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "session/write_setting.h"
#include "store/data_files.h"
#include "store/date.h"
#include "store/files.h"
#include "store/posix_file.h"

namespace accounts {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace k = resources::konein;

enum class Mode { New, Show, Change, Delete };

constexpr int kFrameColour = 10;
constexpr int kHelpContext = 42;
constexpr int kBandHeight = 35;
constexpr int kLabelSize = 13;
constexpr std::int16_t kPrintAccountJob = 213;

// Results passed to dlg.end. Creating an account does not end the dialog, so a run in new mode
// ends with 1 even after accounts were added.
constexpr int kChangedOrDeleted = 0;
constexpr int kNothingChanged = 1;

// Numbers that the session's message functions take; the texts further down go to showWarningText
// as they are.
constexpr int kNumberTaken = 201;
constexpr int kAccountCreated = 702;
constexpr int kAccountChanged = 703;
constexpr int kAccountDeleted = 704;
constexpr int kReallyDelete = 706;
constexpr int kClipboardEmpty = 914;
constexpr int kCopied = 915;

constexpr std::string_view kAccountFileUnreadable = ownText(OwnText::AccountFileUnreadable);
constexpr std::string_view kAccountFileUnwritable = ownText(OwnText::AccountFileUnwritable);
constexpr std::string_view kBookingFileNotRemoved = ownText(OwnText::StatementsNotDeleted);

// setUp switches these together and onNewAccount empties them after each created account, so a
// field added here takes part in both.
constexpr std::array kTextFields{k::kBankName,   k::kBankTown,   k::kBankStreet,   k::kTelephone,
                                 k::kFax,        k::kBlz,        k::kDescription,  k::kHolderName,
                                 k::kHolderTown, k::kHolderStreet, k::kAccountNumber};
// Kept apart from the texts because date, amount and sign can be typed only for a new account.
constexpr std::array kBalanceFields{k::kDay, k::kMonth, k::kYear, k::kWhole, k::kHundredths, k::kCredit, k::kDebit};
// setUp sets the state of the buttons listed here and no others, so a button missing from this
// list would not follow the mode.
constexpr std::array kButtons{k::kNewAccount, k::kChange, k::kDelete,   k::kPrint, k::kCopy,
                              k::kFetch,      k::kReset,  k::kNext,     k::kPrevious, k::kFirst,
                              k::kLast,       k::kHelp,   k::kBack};
// Entries that need a current account; clearCurrentAccount grays them.
constexpr std::array kAccountMenuItems{resources::cmd::kStatementOverview, resources::cmd::kNewBooking,
                                       resources::cmd::kPrintBookingOverview, resources::cmd::kPrintAllStatements};

// Both flags default to false, so a mode that leaves them out, as Show and Delete do, is
// read-only.
struct ModeSetup {
    std::string_view title;
    std::vector<ControlId> buttons;   // enabled; all others disabled
    bool textsEditable = false;
    bool balanceEditable = false;
};

ModeSetup setupOf(Mode mode)
{
    switch (mode) {
    case Mode::New:
        return {ownText(OwnText::NewAccountTitle),
                {k::kNewAccount, k::kCopy, k::kFetch, k::kReset, k::kBack, k::kHelp}, true, true};
    case Mode::Change:
        return {ownText(OwnText::ChangeAccountTitle),
                {k::kChange, k::kPrint, k::kCopy, k::kFetch, k::kReset, k::kBack, k::kHelp}, true, false};
    case Mode::Delete:
        return {ownText(OwnText::DeleteAccountTitle), {k::kDelete, k::kPrint, k::kCopy, k::kBack, k::kHelp}};
    // Show leaves the switch and shares the return below it, so the function also returns a setup
    // for a value outside the enumerators.
    case Mode::Show:
        break;
    }
    return {ownText(OwnText::ShowAccountTitle),
            {k::kNext, k::kPrevious, k::kLast, k::kFirst, k::kPrint, k::kCopy, k::kBack, k::kHelp}};
}

Mode modeOf(std::int16_t function)
{
    switch (function) {
    case kNewAccountFunction: return Mode::New;
    case kChangeAccountFunction: return Mode::Change;
    case kDeleteAccountFunction: return Mode::Delete;
    // kShowAccountFunction lands here together with unknown codes, so an unexpected code opens a
    // form that cannot write to the account file.
    default: return Mode::Show;
    }
}

// What the dialog remembers between its events.
struct DialogState {
    // Must be set before the dialog runs, because the Init event already reads it.
    Mode mode = Mode::Show;
    // Reset and Fetch overwrite ctx.accountRecord, so onChange compares the account number with
    // this copy and onFetch takes date and balance from it.
    AccountRecord original;   // the account as the dialog opened (modes 202-204)
};

// The record "&Rücksetzen" shows: every byte zero, so neither sign is '+'.
AccountRecord zeroRecord()
{
    AccountRecord record;
    // showRecord tests for '+' alone, so a zero sign checks the debit button.
    record.balance.sign = '\0';
    return record;
}

// Keeps the last two decimal digits: 7 gives "07" and 123 gives "23". The value must not be
// negative, or the characters would fall below '0'.
std::string twoDigitText(int value)
{
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// Separate from showRecord because a new account starts with empty texts but with its own date,
// amount and sign.
void showTexts(Dialog& dlg, const AccountRecord& record)
{
    // Drops the '_' padding at the end only: "12_34___" is shown as "12_34". A number made up of
    // nothing but '_' becomes empty, which is why the loop tests for that before looking at the
    // last character.
    std::string number = record.accountNumber.text();
    while (!number.empty() && number.back() == '_')
        number.pop_back();
    dlg.setText(k::kBankName, record.bankName.text());
    dlg.setText(k::kBankTown, record.bankTown.text());
    dlg.setText(k::kBankStreet, record.bankStreet.text());
    dlg.setText(k::kTelephone, record.telephone.text());
    dlg.setText(k::kFax, record.fax.text());
    dlg.setText(k::kBlz, record.blz.text());
    dlg.setText(k::kDescription, record.description.text());
    dlg.setText(k::kHolderName, record.holderName.text());
    dlg.setText(k::kHolderTown, record.holderTown.text());
    dlg.setText(k::kHolderStreet, record.holderStreet.text());
    dlg.setText(k::kAccountNumber, number);
}

void showRecord(Dialog& dlg, const AccountRecord& record)
{
    showTexts(dlg, record);
    dlg.setText(k::kDay, std::to_string(record.day));
    dlg.setText(k::kMonth, std::to_string(record.month));
    dlg.setText(k::kYear, twoDigitText(store::twoDigits(record.year)));
    dlg.setText(k::kWhole, std::to_string(record.balance.whole));
    dlg.setText(k::kHundredths, twoDigitText(record.balance.hundredths));
    // Both buttons follow from the same test, so exactly one of them is checked whatever the sign
    // holds.
    dlg.setChecked(k::kCredit, record.balance.sign == '+');
    dlg.setChecked(k::kDebit, record.balance.sign != '+');
}

// Collects the raw texts without parsing them; that is left to validateAccount. Locked fields are
// read as well, so in change mode date and balance are whatever showRecord last wrote there. Of
// the two sign buttons only credit is read.
AccountInput readInput(const Dialog& dlg)
{
    AccountInput input;
    input.bankName = dlg.text(k::kBankName);
    input.bankTown = dlg.text(k::kBankTown);
    input.bankStreet = dlg.text(k::kBankStreet);
    input.telephone = dlg.text(k::kTelephone);
    input.fax = dlg.text(k::kFax);
    input.blz = dlg.text(k::kBlz);
    input.description = dlg.text(k::kDescription);
    input.holderName = dlg.text(k::kHolderName);
    input.holderTown = dlg.text(k::kHolderTown);
    input.holderStreet = dlg.text(k::kHolderStreet);
    input.accountNumber = dlg.text(k::kAccountNumber);
    input.day = dlg.text(k::kDay);
    input.month = dlg.text(k::kMonth);
    input.year = dlg.text(k::kYear);
    input.whole = dlg.text(k::kWhole);
    input.hundredths = dlg.text(k::kHundredths);
    input.credit = dlg.isChecked(k::kCredit);
    return input;
}

// The record the form describes, or nullopt after the first failing field was reported.
std::optional<AccountRecord> validated(session::Context& ctx, Dialog& dlg)
{
    // The result holds either a FieldError or the finished record. The std::get at the end relies
    // on the error case having returned before it.
    const auto result = validateAccount(readInput(dlg));
    if (const auto* error = std::get_if<FieldError>(&result)) {
        if (error->informationIcon)
            session::showWarningWithInformationIcon(ctx, error->message);
        else
            session::showWarning(ctx, error->message);
        // The focus moves after the message, so the user lands in the field that was refused.
        dlg.setFocus(error->control);
        return std::nullopt;
    }
    return std::get<AccountRecord>(result);
}

// False after the refusal was shown: the number's booking file would not be the account's own.
bool bookingFileFree(session::Context& ctx, Dialog& dlg, const AccountRecord& record,
                     std::optional<std::size_t> self)
{
    // `self` is the position of an account that may keep its own file name; a new account has none
    // and passes nullopt. A failed lookup refuses the number too, since nothing then shows that
    // the name is free.
    const auto taken = findBookingFileCollision(ctx.programDir, record.accountNumber.bytes(), self);
    if (!taken.ok()) {
        session::showWarningText(ctx, kAccountFileUnreadable);
        return false;
    }
    if (*taken) {
        session::showWarning(ctx, kNumberTaken);
        dlg.setFocus(k::kAccountNumber);
        return false;
    }
    return true;
}

// Callers store the new ctx.total first, so the redraw already finds the new sum.
void repaintMainWindow(session::Context& ctx)
{
    if (ctx.mainWindow)
        ctx.mainWindow->invalidate();
}

void setUp(session::Context& ctx, Dialog& dlg, DialogState& state)
{
    const ModeSetup setup = setupOf(state.mode);
    dlg.setTitle(setup.title);
    // Each listed button is set either way, so the result does not depend on the state it had
    // before.
    for (const ControlId button : kButtons)
        dlg.setEnabled(button, std::ranges::find(setup.buttons, button) != setup.buttons.end());
    for (const ControlId field : kTextFields)
        dlg.setEnabled(field, setup.textsEditable);
    for (const ControlId field : kBalanceFields)
        dlg.setEnabled(field, setup.balanceEditable);

    if (state.mode != Mode::New) {
        // Copied before any handler can run, as Fetch and Reset replace the shared record.
        state.original = ctx.accountRecord;
        showRecord(dlg, ctx.accountRecord);
        return;
    }
    // Counted from the file because the header band shows this number and onNewAccount only adds
    // one to it later.
    ctx.accountCount = static_cast<std::int32_t>(AccountFile(ctx.programDir).count());
    const store::Date today = ctx.host.today();
    // An empty record supplies the texts alone; showRecord would also write that record's date and
    // balance. A new account starts with today's date, a blank amount and credit instead.
    showTexts(dlg, AccountRecord{});
    dlg.setText(k::kDay, std::to_string(today.day));
    dlg.setText(k::kMonth, std::to_string(today.month));
    dlg.setText(k::kYear, twoDigitText(store::twoDigits(today.year)));
    dlg.setText(k::kWhole, "");
    dlg.setText(k::kHundredths, "");
    dlg.setChecked(k::kCredit, true);
    dlg.setChecked(k::kDebit, false);
    dlg.setFocus(k::kBankName);
}

// Count and position are read from the context at each paint, so a handler that changes either
// must call dlg.repaint() to bring the band up to date.
void paint(const session::Context& ctx, const Dialog& dlg, const DialogState& state, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    // Positions start at 0 but are shown from 1: position 4 appears as 5. A new account has no
    // position yet and gets a fixed text.
    const std::string second = state.mode == Mode::New
                                   ? ownString(OwnText::NewAccountBand)
                                   : ownString(OwnText::CurrentAccountBand) +
                                         std::to_string(ctx.accountDialogPosition + 1);
    session::drawLabel(surface, ownString(OwnText::AccountCount) + std::to_string(ctx.accountCount), client.left + 5,
                       client.top + 5, kLabelSize, false, platform::Align::Left);
    session::drawLabel(surface, second, client.left + 5, client.top + 20, kLabelSize, false, platform::Align::Left);
}

// Leaves the dialog open after success, so several accounts can be entered one after the other.
void onNewAccount(session::Context& ctx, Dialog& dlg)
{
    const auto record = validated(ctx, dlg);
    // The order matters: the collision check needs the validated number, and the short circuit
    // keeps an empty result from being dereferenced.
    if (!record || !bookingFileFree(ctx, dlg, *record, std::nullopt))
        return;
    AccountFile file(ctx.programDir);
    if (file.append(*record) != store::Err::Ok) {
        session::showWarningText(ctx, kAccountFileUnwritable);
        return;
    }
    ctx.accountRecord = *record;
    session::confirm(ctx, kAccountCreated);
    // Date and sign stay as they were for the next entry; only texts and amount are emptied.
    for (const ControlId field : kTextFields)
        dlg.setText(field, "");
    dlg.setText(k::kWhole, "");
    dlg.setText(k::kHundredths, "");
    dlg.setFocus(k::kBankName);
    // Has to precede dlg.repaint(), as the band prints this count.
    ++ctx.accountCount;
    // Summed after the append, so the new account is included.
    ctx.total = totalBalance(file);
    repaintMainWindow(ctx);
    dlg.repaint();
}

void onChange(session::Context& ctx, Dialog& dlg, const DialogState& state)
{
    const auto record = validated(ctx, dlg);
    if (!record)
        return;
    const auto position = static_cast<std::size_t>(ctx.accountDialogPosition);
    // An unchanged number skips the check. The comparison uses the account as opened, not
    // ctx.accountRecord, which Fetch may have filled with another number. Passing the position
    // leaves this account's own record out of the search.
    if (record->accountNumber != state.original.accountNumber && !bookingFileFree(ctx, dlg, *record, position))
        return;
    if (AccountFile(ctx.programDir).replace(position, *record) != store::Err::Ok) {
        session::showWarningText(ctx, kAccountFileUnwritable);
        return;
    }
    ctx.accountRecord = *record;
    session::confirm(ctx, kAccountChanged);
    // The booking file is not renamed here; result 0 tells the caller that a changed number may
    // call for it.
    dlg.end(kChangedOrDeleted);
}

// The booking file goes with its account, unless another account or the program still uses a
// file of that name (accounts from before such names were refused).
store::Err removeBookingFile(const session::Context& ctx, const AccountRecord& account, std::size_t position)
{
    // A number that yields no file name has no booking file to remove, which counts as success.
    const auto name = store::bookingFileName(account.accountNumber.bytes());
    if (!name)
        return store::Err::Ok;
    // Must run while the record is still in the account file, since `position` has to name this
    // account for it to be left out of the search.
    const auto shared = findBookingFileCollision(ctx.programDir, account.accountNumber.bytes(), position);
    // Passed on unchanged: onDelete distinguishes it from WriteFailed to choose its message.
    if (!shared.ok())
        return shared.error();
    const auto file = store::findFileNoCase(ctx.programDir, *name);
    // Success here means that the deletion may go on, not that a file was removed: a shared file
    // stays, and a missing one needs nothing.
    if (*shared || !file)
        return store::Err::Ok;
    std::error_code error;
    // std::filesystem::remove returns false without an error when the file has vanished since the
    // lookup; that also counts as a failure.
    if (!std::filesystem::remove(*file, error) || error)
        return store::Err::WriteFailed;
    (void)store::syncDirectory(ctx.programDir);   // the file is gone either way
    return store::Err::Ok;
}

// The current account after the account at `removed` left the file: cleared when it was that
// account, one place forward (also in the settings block) when it lay behind it.
void followRemovedAccount(session::Context& ctx, std::size_t removed)
{
    auto& current = ctx.currentAccount;
    // A negative position would turn into a huge one in the cast below and compare as lying behind
    // the removed account.
    if (!current.exists || current.position < 0)
        return;
    const auto position = static_cast<std::size_t>(current.position);
    // With the current account at 5, removing 5 clears it, removing 2 moves it to 4, and removing
    // 7 leaves it alone.
    if (position == removed) {
        clearCurrentAccount(ctx);
    } else if (position > removed) {
        --current.position;
        ctx.settings.currentAccountPosition = static_cast<std::int16_t>(current.position);
        session::writeSetting(ctx, session::SettingGroup::CurrentAccountPosition);
    }
}

// The booking file goes first. If that fails, the record stays and the dialog remains open, so no
// account disappears while its bookings are left behind.
void onDelete(session::Context& ctx, Dialog& dlg)
{
    if (!session::askOkCancel(ctx, kReallyDelete)) {
        dlg.end(kNothingChanged);
        return;
    }
    const auto position = static_cast<std::size_t>(ctx.accountDialogPosition);
    // ctx.accountRecord is still the account the caller loaded, because delete mode enables
    // neither Fetch, Reset nor the browsing buttons.
    if (const store::Err removed = removeBookingFile(ctx, ctx.accountRecord, position); removed != store::Err::Ok) {
        session::showWarningText(ctx,
                                 removed == store::Err::WriteFailed ? kBookingFileNotRemoved : kAccountFileUnreadable);
        return;
    }
    AccountFile file(ctx.programDir);
    if (file.remove(position) != store::Err::Ok) {
        session::showWarningText(ctx, kAccountFileUnwritable);
        return;
    }
    // Done only after the record has gone, as the positions shift with it and not before.
    followRemovedAccount(ctx, position);
    session::confirm(ctx, kAccountDeleted);
    ctx.total = totalBalance(file);
    repaintMainWindow(ctx);
    dlg.repaint();
    dlg.end(kChangedOrDeleted);
}

// Prints the account shown (ctx.accountRecord), not the current one.
void onPrint(session::Context& ctx, Dialog& dlg)
{
    // The job is named through the same field that chose this dialog's mode, so the old value is
    // put back once the job returns.
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = kPrintAccountJob;
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    ctx.currentFunction = saved;
}

// Copies what the form shows, unsaved edits included. If a field fails validation, the clipboard
// keeps its former content.
void onCopy(session::Context& ctx, Dialog& dlg)
{
    const auto record = validated(ctx, dlg);
    if (!record)
        return;
    ctx.accountClipboard = *record;
    // The setting suppresses only the message; the copy has been made by then.
    if (ctx.settings.showConfirmations != 0)
        session::showWarning(ctx, kCopied);   // an exclamation box, as ever
}

// In change mode only the editable texts are fetched; date and balance stay the account's as it
// was opened. They are shown again, since "&Rücksetzen" may have zeroed the fields, which
// cannot be typed into in this mode.
void onFetch(session::Context& ctx, Dialog& dlg, const DialogState& state)
{
    // An account without a bank name counts as an empty clipboard.
    const bool full = ctx.accountClipboard && !ctx.accountClipboard->bankName.empty();
    if (!full) {
        session::showWarning(ctx, kClipboardEmpty);
        return;
    }
    // A copy, so the clipboard keeps its own date and balance for a later fetch. With 50.00 on the
    // clipboard and 120.00 in the opened account, change mode shows 120.00 and new mode 50.00.
    AccountRecord fetched = *ctx.accountClipboard;
    if (state.mode == Mode::Change) {
        const AccountRecord& account = state.original;
        fetched.day = account.day;
        fetched.month = account.month;
        fetched.year = account.year;
        fetched.balance = account.balance;
    }
    // Form and shared record change here, but the file does not until the new or change button is
    // pressed.
    ctx.accountRecord = fetched;
    showRecord(dlg, fetched);
}

// Clears the shared record along with the form and leaves the file untouched.
// DialogState::original survives, so change mode still knows the number it started from.
void onReset(session::Context& ctx, Dialog& dlg)
{
    ctx.accountRecord = zeroRecord();
    showRecord(dlg, ctx.accountRecord);
}

// Shows the account at `position` (an empty form for a damaged record) and repaints the band.
void showAccountAt(session::Context& ctx, Dialog& dlg, std::int32_t position)
{
    // Stored before the read, so the position moves on even when the record is damaged and the
    // user can browse past it.
    ctx.accountDialogPosition = position;
    const auto account = AccountFile(ctx.programDir).read(static_cast<std::size_t>(position));
    ctx.accountRecord = account.value_or(zeroRecord());
    showRecord(dlg, ctx.accountRecord);
    dlg.repaint();
}

// Next and Previous stop at the ends instead of wrapping. With three accounts `last` is 2, so Next
// does nothing at position 2; with none it is -1 and the function returns at once.
void navigate(session::Context& ctx, Dialog& dlg, ControlId button)
{
    const std::int32_t position = ctx.accountDialogPosition;
    const std::int32_t last = ctx.accountCount - 1;
    if (last < 0)
        return;
    if (button == k::kNext && position < last)
        showAccountAt(ctx, dlg, position + 1);
    else if (button == k::kPrevious && position > 0)
        showAccountAt(ctx, dlg, position - 1);
    else if (button == k::kFirst)
        showAccountAt(ctx, dlg, 0);
    else if (button == k::kLast)
        showAccountAt(ctx, dlg, last);
}

void onCommand(session::Context& ctx, Dialog& dlg, const DialogState& state, ControlId control)
{
    switch (control) {
    case k::kNewAccount: onNewAccount(ctx, dlg); return;
    case k::kChange: onChange(ctx, dlg, state); return;
    case k::kDelete: onDelete(ctx, dlg); return;
    case k::kPrint: onPrint(ctx, dlg); return;
    case k::kCopy: onCopy(ctx, dlg); return;
    case k::kFetch: onFetch(ctx, dlg, state); return;
    case k::kReset: onReset(ctx, dlg); return;
    case k::kNext:
    case k::kPrevious:
    case k::kFirst:
    case k::kLast: navigate(ctx, dlg, control); return;
    case k::kHelp: session::showHelp(ctx, kHelpContext); return;
    case k::kBack: dlg.end(kNothingChanged); return;
    // Clicks on controls without an action of their own, such as the sign buttons, end here.
    default: return;
    }
}

}  // namespace

int runAccountDialog(session::Context& ctx)
{
    DialogState state;
    // Read once per run, so onPrint can change ctx.currentFunction for a while without changing
    // the mode.
    state.mode = modeOf(ctx.currentFunction);
    // The callback refers to `state` in this stack frame and must not be called after runDialog
    // has returned.
    return ctx.host.runDialog(resources::koneinDialog(), [&ctx, &state](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            setUp(ctx, dlg, state);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, state, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(kNothingChanged);
            return;
        case EventKind::Command:
            // Other notifications from the controls are dropped, so a handler runs on a click
            // only.
            if (e.notify == platform::Notify::Clicked)
                onCommand(ctx, dlg, state, e.control);
            return;
        }
    });
}

void clearCurrentAccount(session::Context& ctx)
{
    auto& current = ctx.currentAccount;
    // The position keeps its old value, so code that uses it has to test `exists` first, as
    // followRemovedAccount does.
    current.exists = false;
    current.bookingFileName.clear();
    current.bookingCount = 0;
    current.bankName.clear();
    current.holderName.clear();
    current.blz.clear();
    current.accountNumber.clear();
    current.description.clear();
    current.balance = {};
    // Without a main window the data is cleared all the same; only menu and redraw are skipped.
    if (!ctx.mainWindow)
        return;
    for (const int item : kAccountMenuItems)
        ctx.mainWindow->setMenuEnabled(item, false);
    ctx.mainWindow->invalidate();
}

bool bookingFileTaken(const session::Context& ctx, std::string_view accountNumber, std::optional<std::size_t> self)
{
    const auto taken = findBookingFileCollision(ctx.programDir, accountNumber, self);
    // The value is read only after a successful lookup, as a failed one carries none.
    return !taken.ok() || *taken;
}

}  // namespace accounts
