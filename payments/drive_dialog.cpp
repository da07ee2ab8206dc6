/*
 * Lets the user choose a drive and runs the task in ctx.currentFunction on it. Continue or a
 * double click leads to onContinue, which turns the selected line into a drive letter and folder
 * and calls the function for the task. The new, edit, show and booking tasks work through
 * ctx.diskette: setDiskette resets it for the chosen file, and the dialogs that follow read and
 * change it. A true result closes the drive dialog, while false leaves it open for another try.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "payments/diskette_dialogs.h"
#include "payments/diskette_messages.h"
#include "payments/dtaus_file.h"
#include "payments/payment_rules.h"
#include "payments/sepa_export.h"
#include "platform/drives.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/laufwerk.h"
#include "resources/own_texts.h"
#include "resources/string_table.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "store/files.h"

namespace payments {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownText;
namespace l = resources::laufwerk;

constexpr int kFrameColour = 2;
constexpr int kHelpContext = 409;
constexpr int kBandHeight = 30;
constexpr int kLabelSize = 13;
constexpr int kLeft = 0;
constexpr int kDone = 1;

constexpr int kNotPresent = 265;
constexpr int kOtherKind = 266;
constexpr int kOverwrite = 267;
constexpr int kNoBankDiskette = 272;
constexpr int kRecordsAvailable = 273;
constexpr int kOtherAccount = 951;
constexpr int kInsertDiskette = 954;

bool isNewTask(std::int16_t task)
{
    return task == kNewCreditDiskette || task == kNewDebitDiskette;
}

bool isCreditTask(std::int16_t task)
{
    return task == kNewCreditDiskette || task == kEditCreditDiskette;
}

// Meant for the new and edit tasks: every code that is not a credit task gives CustomerDebit.
Kind taskKind(std::int16_t task)
{
    return isCreditTask(task) ? Kind::CustomerCredit : Kind::CustomerDebit;
}

std::string_view bandText(std::int16_t task)
{
    switch (task) {
    case kNewCreditDiskette:
    case kEditCreditDiskette: return ownText(OwnText::CreditDisketteBand);
    case kNewDebitDiskette:
    case kEditDebitDiskette: return ownText(OwnText::DebitDisketteBand);
    case kShowDiskette: return ownText(OwnText::ShowDisketteBand);
    case kSepaFromDiskette: return ownText(OwnText::SepaDisketteBand);
    default: return {};
    }
}

void paint(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    session::drawLabel(surface, bandText(ctx.currentFunction), client.left + 5, client.top + 8, kLabelSize, false,
                       platform::Align::Left);
}

void setDiskette(session::Context& ctx, char letter, const std::filesystem::path& file)
{
    // Assigning a fresh state clears the header, details, count and flags of the previous
    // diskette. Anything a task wants to keep there, such as the A record, must be stored after
    // this call.
    ctx.diskette = DisketteState{};
    ctx.diskette.path = std::string(1, letter) + ":" + file.filename().string();
    ctx.diskette.file = file;
}

// New diskette: the header first; the file is made only once it is confirmed.
bool newDiskette(session::Context& ctx, char letter, const std::filesystem::path& folder)
{
    const auto existing = store::findFileNoCase(folder, kDtausFileName);
    // The question comes before the header dialog, so a user who wants to keep the old file does
    // not fill in a header for nothing.
    if (existing && !session::askOkCancel(ctx, kOverwrite))
        return false;
    // An existing file keeps its own spelling, so the new contents go to that file and not to a
    // second one that differs in case.
    setDiskette(ctx, letter, existing.value_or(folder / kDtausFileName));
    if (runHeaderDialog(ctx, false) != 1)
        return false;
    if (const auto err = createDtausFile(ctx.diskette.file, ctx.diskette.aRecord); err != store::Err::Ok) {
        showWriteFailure(ctx, err);
        return false;
    }
    ctx.diskette.count = 0;
    ctx.diskette.current = 1;
    // Creating the file is already a write, so the trailer is due even when no payment is entered.
    ctx.diskette.changed = true;
    if (hasLetter(field(ctx.diskette.aRecord, 61, 10))) {
        session::showWarningText(ctx, ownText(OwnText::AccountWithLetter));
        ctx.diskette.letterWarned = true;
    }
    // The result is not needed: the task is over whether the diskette was finalised or the dialog
    // was just left.
    runEntriesDialog(ctx);
    return true;
}

// A Euro diskette is shown as the contents task shows it: info and record list, nothing written.
void showReadOnly(session::Context& ctx)
{
    // The dialogs called from here see the contents task as the running one, so the edit task's
    // code is kept and put back afterwards.
    const std::int16_t task = ctx.currentFunction;
    ctx.currentFunction = kShowDiskette;
    runDisketteInfo(ctx);
    ctx.currentFunction = task;
}

bool editDiskette(session::Context& ctx, char letter, const std::filesystem::path& folder)
{
    const auto file = store::findFileNoCase(folder, kDtausFileName);
    // A missing file becomes NotFound, so that one test covers it and a failed read alike.
    const auto bytes = file ? readDtausFile(*file) : store::Result<std::vector<char>>(store::Err::NotFound);
    if (!bytes.ok()) {
        session::showWarning(ctx, kNotPresent);
        return false;
    }
    const auto problem = editProblem(*bytes);
    if (problem == EditProblem::BadHeader) {
        session::showWarningText(ctx, ownText(OwnText::DisketteDamaged));
        return false;
    }
    // The copy needs at least kARecordSize bytes, which is why a bad header has to be turned away
    // before it.
    ARecord a;
    std::copy_n(bytes->begin(), kARecordSize, a.begin());
    // A header of unknown kind gives an empty optional, which equals no kind and is refused here
    // too. Bank diskettes are refused as well, since taskKind yields customer kinds. The test
    // precedes the remaining problems, so a diskette of the wrong kind gets this message even if
    // it is also damaged.
    if (kindOf(a) != taskKind(ctx.currentFunction)) {
        session::showWarning(ctx, kOtherKind);
        return false;
    }
    if (problem == EditProblem::Euro) {
        session::showWarningText(ctx, ownText(OwnText::DisketteEuroReadOnly));
        setDiskette(ctx, letter, *file);
        showReadOnly(ctx);
        return true;
    }
    // Payments longer than their slot would be cut apart by editing.
    if (problem == EditProblem::LongRecords) {
        session::showWarning(ctx, kNotPresent);
        return false;
    }
    if (problem == EditProblem::Damaged) {
        session::showWarningText(ctx, ownText(OwnText::DisketteDamaged));
        return false;
    }
    // The refusals above return before this point and leave ctx.diskette as it was.
    setDiskette(ctx, letter, *file);
    // The header dialog edits the copy in ctx.diskette, while the local one keeps the header as
    // read for the comparison below.
    ctx.diskette.aRecord = a;
    if (runHeaderDialog(ctx, true) != 1)
        return false;
    // A header confirmed as it was leaves the diskette as it was.
    if (ctx.diskette.aRecord != a) {
        if (const auto err = writeARecord(ctx.diskette.file, ctx.diskette.aRecord); err != store::Err::Ok) {
            showWriteFailure(ctx, err);
            return false;
        }
        ctx.diskette.changed = true;
    }
    const auto count = slotCount(ctx.diskette.file);
    if (!count.ok()) {
        session::showWarningText(ctx, ownText(OwnText::DisketteUnreadable));
        return false;
    }
    ctx.diskette.count = *count;
    // Editing opens on the new entry behind the last payment: with 12 payments, current is 13.
    ctx.diskette.current = *count + 1;
    runEntriesDialog(ctx);
    return true;
}

bool showDiskette(session::Context& ctx, char letter, const std::filesystem::path& folder)
{
    const auto file = findDtausFile(folder);
    if (!file) {
        session::showWarning(ctx, kNotPresent);
        return false;
    }
    setDiskette(ctx, letter, *file);
    // The info dialog gives its own warning for an unusable header and returns 0 either way, so
    // the task counts as done in both cases.
    runDisketteInfo(ctx);
    return true;
}

bool sameAccount(const ARecord& a, const std::string& accountNumber)
{
    return leadingNumber(field(a, 61, 10)) == leadingNumber(accountNumber);
}

// Checks the header and account and leaves the file in ctx.diskette; no payments are read here.
// Booking entry can fetch them from that file once the drive dialog has ended with 1.
bool readForBooking(session::Context& ctx, char letter, const std::filesystem::path& folder)
{
    const auto file = findDtausFile(folder);
    if (!file) {
        session::showWarning(ctx, kNotPresent);
        return false;
    }
    const auto a = readARecord(*file);
    if (!a.ok()) {
        session::showWarning(ctx, kNoBankDiskette);
        return false;
    }
    // Another account is no refusal: the user is asked only when the numbers differ, and OK
    // carries on.
    if (!sameAccount(*a, ctx.currentAccount.accountNumber) && !session::askOkCancel(ctx, kOtherAccount))
        return false;
    setDiskette(ctx, letter, *file);
    ctx.diskette.aRecord = *a;
    // The setting suppresses just the message; the diskette is accepted with or without it.
    if (ctx.settings.showConfirmations != 0)
        session::showWarning(ctx, kRecordsAvailable);
    return true;
}

void onContinue(session::Context& ctx, Dialog& dlg)
{
    const auto line = dlg.listSelection(l::kDrives);
    if (!line)
        return;
    const auto letter = platform::driveLetterOfEntry(dlg.listText(l::kDrives, *line));
    if (!letter)
        return;
    const std::string question = std::string(resources::stringText(kInsertDiskette)) + *letter + ":";
    if (askWith(ctx, kInsertDiskette, question, platform::Icon::Information, platform::Buttons::OkCancel,
                session::kInfoCaption) != platform::Button::Ok)
        return;
    // The drive is looked up only after the user has confirmed the question, so a diskette
    // inserted while the box was open is found.
    const auto drive = platform::findDrive(ctx.programDir, *letter);
    const auto folder = drive ? platform::driveFolder(*drive) : std::nullopt;
    const std::int16_t task = ctx.currentFunction;
    // A new diskette needs no file yet, so its message is about the drive. The other tasks report
    // the same as for a missing file.
    if (!folder) {
        if (isNewTask(task))
            session::showWarningText(ctx, ownText(OwnText::DriveNotReady));
        else
            session::showWarning(ctx, kNotPresent);
        return;
    }
    bool done = false;
    switch (task) {
    case kNewCreditDiskette:
    case kNewDebitDiskette: done = newDiskette(ctx, *letter, *folder); break;
    case kEditCreditDiskette:
    case kEditDebitDiskette: done = editDiskette(ctx, *letter, *folder); break;
    case kShowDiskette: done = showDiskette(ctx, *letter, *folder); break;
    case kReadDisketteForBooking: done = readForBooking(ctx, *letter, *folder); break;
    case kSepaFromDiskette: done = runSepaExport(ctx, *letter, *folder); break;
    default: break;
    }
    // The dialogs of the task may have changed the function code for their prints.
    ctx.currentFunction = task;
    // After a refusal or a cancelled step the focus returns to the list, ready for another drive.
    if (done)
        dlg.end(kDone);
    else
        dlg.setFocus(l::kDrives);
}

}  // namespace

void openDriveDialog(session::Context& ctx, Dialog& dlg, std::string_view title)
{
    dlg.setTitle(title);
    dlg.setText(l::kTargetLabel, ownText(OwnText::TargetDrive));
    dlg.listClear(l::kDrives);
    for (const auto& entry : platform::driveListEntries(ctx.programDir))
        dlg.listAdd(l::kDrives, entry);
    if (dlg.listCount(l::kDrives) > 0)
        dlg.listSelect(l::kDrives, 0);
    dlg.setFocus(l::kDrives);
}

int runDisketteDrive(session::Context& ctx)
{
    return ctx.host.runDialog(resources::laufwerkDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            openDriveDialog(ctx, dlg, ownText(OwnText::DisketteTaskTitle));
            return;
        case EventKind::Paint:
            paint(ctx, dlg, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(kLeft);
            return;
        case EventKind::Command:
            // A double click on a drive works like Continue. Its notification is not Clicked, so
            // the next test returns and onContinue does not run twice.
            if (e.control == l::kDrives && e.notify == platform::Notify::DoubleClicked)
                onContinue(ctx, dlg);
            if (e.notify != platform::Notify::Clicked)
                return;
            if (e.control == l::kContinue)
                onContinue(ctx, dlg);
            else if (e.control == l::kHelp)
                session::showHelp(ctx, kHelpContext);
            else if (e.control == l::kBack)
                dlg.end(kLeft);
            return;
        }
    });
}

}  // namespace payments
