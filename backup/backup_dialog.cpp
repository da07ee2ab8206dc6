/*
 * Takes the backup from the choice of a drive to the shown result. The event handler sends the
 * continue button and a double click in the drive list to onBackup, which hides the buttons, asks
 * for the diskette, has makeRoom compare files and free room, and then copies. The hidden continue
 * button is also the state: once it is gone, the handler ignores further commands and closing the
 * window is what remains. What the dialog returns is the value given to dlg.end.
 */
#include "backup/backup_dialog.h"

#include <filesystem>
#include <string>
#include <vector>

#include "backup/backup_files.h"
#include "payments/diskette_dialogs.h"
#include "payments/diskette_messages.h"
#include "platform/dialog.h"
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

namespace backup {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownText;
namespace l = resources::laufwerk;

constexpr int kFrameColour = 2;
constexpr int kHelpContext = 309;
constexpr int kBandHeight = 30;
constexpr int kBandLabelSize = 13;
constexpr int kNoticeSize = 25;
// Used both to fetch the question's text and as the number handed to askWith with it; the question
// about old copies passes 0 there.
constexpr int kInsertBackupDiskette = 953;
// kRan also stands for a failed backup and for a drive that is too small. Declining a question
// ends nothing, so closing the window afterwards gives kLeft.
constexpr int kLeft = 0;
constexpr int kRan = 1;

void paint(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    session::drawLabel(surface, ownText(OwnText::BackupBand), client.left + 5, client.top + 8, kBandLabelSize, false,
                       platform::Align::Left);
}

// A failure hides the count: three files copied before the fourth fails still give just the
// failure text.
std::string resultText(const BackupResult& result)
{
    if (result.failed)
        return std::string(ownText(OwnText::BackupFailed));
    return std::to_string(result.copied) + std::string(ownText(OwnText::BackupCount));
}

std::string noRoomText(const RoomCheck& room)
{
    // The available room already includes the old backup files, so the extra text is added when
    // they really make up a part of it.
    std::string text = resources::ownString(OwnText::BackupNoRoom) + sizeText(room.needed, Rounding::Up) +
                       resources::ownString(OwnText::BackupNoRoomFree) + sizeText(room.available, Rounding::Down);
    if (room.oldCopies > 0)
        text += ownText(OwnText::BackupNoRoomOldCopies);
    return text + std::string(ownText(OwnText::BackupNoRoomEnd));
}

// Declined and TooSmall both copy nothing, but Declined leaves the dialog open while TooSmall ends
// it with kRan.
enum class Step { Copy, RemoveOldThenCopy, Declined, TooSmall };

// Whether the copies fit on the drive as they are, or only without the old backup files (the
// user is asked), or not at all (the user is told how much room is needed).
Step makeRoom(session::Context& ctx, const std::vector<BackupFile>& files, const std::filesystem::path& folder,
              const platform::Drive& drive)
{
    const auto space = platform::driveSpace(drive);
    // A file system that tells nothing is simply written to; should it be full, a copy fails whole.
    if (!space)
        return Step::Copy;
    const RoomCheck room = checkRoom(files, folder, {space->free, space->blockSize});
    switch (room.room) {
    case Room::Enough:
        return Step::Copy;
    case Room::WithoutOldCopies:
        // Any answer but Yes keeps the old backup files, and then nothing is copied either.
        if (payments::askWith(ctx, 0, ownText(OwnText::BackupRemoveOldCopies), platform::Icon::Question,
                              platform::Buttons::YesNo, session::kQuestionCaption) == platform::Button::Yes)
            return Step::RemoveOldThenCopy;
        return Step::Declined;
    case Room::TooSmall:
        session::showWarningText(ctx, noRoomText(room));
        return Step::TooSmall;
    }
    // Reached only if the value is none of the enumerators; nothing is written then.
    return Step::TooSmall;
}

void onBackup(session::Context& ctx, Dialog& dlg)
{
    // Without a selected line that yields a drive letter nothing has been hidden yet, so the user
    // can choose again.
    const auto line = dlg.listSelection(l::kDrives);
    const auto letter = line ? platform::driveLetterOfEntry(dlg.listText(l::kDrives, *line)) : std::nullopt;
    if (!letter)
        return;
    for (const auto id : {l::kContinue, l::kHelp, l::kBack})
        dlg.setVisible(id, false);
    dlg.setFont(l::kWaitNotice, session::screenFont(kNoticeSize));
    dlg.setVisible(l::kWaitNotice, true);
    // The list stays visible, so it takes the focus from the buttons just hidden. The repaint
    // comes before the question and the copying, which hold up this handler until they are done.
    dlg.setFocus(l::kDrives);
    dlg.repaint();
    const std::string question = std::string(resources::stringText(kInsertBackupDiskette)) + *letter + ":";
    if (payments::askWith(ctx, kInsertBackupDiskette, question, platform::Icon::Information,
                          platform::Buttons::OkCancel, session::kInfoCaption) != platform::Button::Ok)
        return;
    // The drive is looked up after the OK, when the diskette has had its chance to be inserted.
    const auto drive = platform::findDrive(ctx.programDir, *letter);
    const auto folder = drive ? platform::driveFolder(*drive) : std::nullopt;
    const auto files = filesToBackUp(ctx.programDir);
    // A drive without its folder cannot take a single file, and no file is copied onto itself:
    // the first copy fails.
    if (!folder || copiesOntoItself(files, *folder)) {
        session::showInfoText(ctx, resultText({true, 0}));
        dlg.end(kRan);
        return;
    }
    switch (makeRoom(ctx, files, *folder, *drive)) {
    case Step::Copy:
        session::showInfoText(ctx, resultText(backUp(files, *folder, OldCopies::Keep)));
        break;
    case Step::RemoveOldThenCopy:
        session::showInfoText(ctx, resultText(backUp(files, *folder, OldCopies::RemoveFirst)));
        break;
    case Step::Declined:
        return;   // as after cancelling the question for the diskette: only closing is left
    case Step::TooSmall:
        break;    // the backup was tried; the room it needs has been shown
    }
    // Reached after a copy, successful or not, and after the message about too little room.
    dlg.end(kRan);
}

}  // namespace

int runBackupDrive(session::Context& ctx)
{
    return ctx.host.runDialog(resources::laufwerkDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            // The shared set-up comes first, then the button gets the text for this task.
            payments::openDriveDialog(ctx, dlg, ownText(OwnText::BackupTitle));
            dlg.setText(l::kContinue, ownText(OwnText::BackupButton));
            return;
        case EventKind::Paint:
            paint(ctx, dlg, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(kLeft);
            return;
        case EventKind::Command:
            // Once the backup was asked for, only closing the window is left.
            if (!dlg.isVisible(l::kContinue))
                return;
            if (e.control == l::kDrives && e.notify == platform::Notify::DoubleClicked)
                onBackup(ctx, dlg);
            // A double click that has just run onBackup leaves here, so one event cannot start the
            // backup twice.
            if (e.notify != platform::Notify::Clicked)
                return;
            if (e.control == l::kContinue)
                onBackup(ctx, dlg);
            else if (e.control == l::kHelp)
                session::showHelp(ctx, kHelpContext);
            else if (e.control == l::kBack)
                dlg.end(kLeft);
            return;
        }
    });
}

}  // namespace backup
