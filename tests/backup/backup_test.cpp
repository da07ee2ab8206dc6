#include "backup/backup_dialog.h"
#include "backup/backup_files.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_file.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/laufwerk.h"
#include "session/context.h"
#include "support/fixed_text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace l = resources::laufwerk;
using platform::Button;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using test_support::readFile;
using test_support::writeFile;

std::vector<char> bytes(std::size_t size, char fill)
{
    return std::vector<char>(size, fill);
}

class BackupTest : public ::testing::Test {
protected:
    BackupTest() : ctx(host, dir.path()) {}

    fs::path drive() const { return dir.path() / "Diskette-A"; }

    void addAccount(std::string_view number)
    {
        accounts::AccountRecord record;
        record.accountNumber = test_support::text<16>(number);
        ASSERT_EQ(accounts::AccountFile(dir.path()).append(record), store::Err::Ok);
    }

    // LAUFWERK on drive A:, answering 953 with `answer`. The dialog's end code.
    int runBackup(Button answer = Button::Ok)
    {
        host.answer(953, answer);
        host.onDialog("LAUFWERK", [](HeadlessDialog& dlg) {
            dlg.press(l::kContinue);
            if (!dlg.ended())
                dlg.close();
        });
        return backup::runBackupDrive(ctx);
    }

    std::string lastMessage() const { return host.messages().back().request.text; }

    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
};

// Standing orders, text blocks, addresses, accounts, then the booking files in account order; an
// account without bookings has no file, an 8-character number gives the extension "___".
TEST_F(BackupTest, CopiesTheDataFilesInTheirOrderAndCountsThem)
{
    writeFile(dir.path() / "d0000000.000", bytes(2 * 248, 'd'), fs::perms(0600));
    writeFile(dir.path() / "Z0000000.000", bytes(101, 'z'), fs::perms(0600));
    writeFile(dir.path() / "A0000000.000", bytes(475, 'a'), fs::perms(0600));
    addAccount("1234567890");
    addAccount("99999999");   // no booking yet
    addAccount("12345678");
    writeFile(dir.path() / "12345678.90_", bytes(262, '1'), fs::perms(0600));
    writeFile(dir.path() / "12345678.___", bytes(3 * 262, '2'), fs::perms(0600));
    // Not data of the backup.
    writeFile(dir.path() / "H0000000.000", bytes(84, 'h'));
    writeFile(dir.path() / "A0000000.STE", bytes(10, 's'));

    std::vector<std::string> order;
    for (const auto& file : backup::filesToBackUp(dir.path()))
        order.push_back(file.source.filename().string() + ":" + std::to_string(file.pieceSize));
    EXPECT_EQ(order, (std::vector<std::string>{"d0000000.000:248", "Z0000000.000:101", "A0000000.000:475",
                                               "k0000000.000:786", "12345678.90_:262", "12345678.___:262"}));

    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(host.messageIds().front(), 953);
    EXPECT_EQ(host.messages().front().request.text, "Bitte SicherungsDiskette einlegen in Laufwerk: a:");
    EXPECT_TRUE(host.messages().front().request.systemModal);
    EXPECT_EQ(lastMessage(), "6 Datei(en) wurde(n) gesichert");
    std::vector<std::string> copied;
    for (const auto& entry : fs::directory_iterator(drive())) {
        copied.push_back(entry.path().filename().string());
        EXPECT_EQ(readFile(entry.path()), readFile(dir.path() / entry.path().filename())) << copied.back();
        EXPECT_EQ(fs::status(entry.path()).permissions(), fs::perms(0600)) << copied.back();
    }
    std::ranges::sort(copied);
    EXPECT_EQ(copied, (std::vector<std::string>{"12345678.90_", "12345678.___", "A0000000.000", "Z0000000.000",
                                                "d0000000.000", "k0000000.000"}));
}

// The count is of the files copied: standing orders, text blocks, addresses, the account file and
// two booking files are six.
TEST_F(BackupTest, TheCountIsOfTheFilesCopiedAndNoneWithoutData)
{
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), "0 Datei(en) wurde(n) gesichert");

    host.clearMessages();
    writeFile(dir.path() / "d0000000.000", bytes(248, 'd'));
    writeFile(dir.path() / "Z0000000.000", bytes(101, 'z'));
    writeFile(dir.path() / "A0000000.000", bytes(475, 'a'));
    addAccount("11111111");
    addAccount("22222222");
    writeFile(dir.path() / "11111111.___", bytes(262, '1'));
    writeFile(dir.path() / "22222222.___", bytes(262, '2'));
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), "6 Datei(en) wurde(n) gesichert");
}

// A file that does not end on a record boundary is copied as it is, not padded to a whole piece.
TEST_F(BackupTest, TheLastPieceKeepsItsRealLength)
{
    std::vector<char> orders = bytes(2 * 248 + 17, 'x');
    orders.back() = 'y';
    writeFile(dir.path() / "d0000000.000", orders);
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(readFile(drive() / "d0000000.000"), orders);
}

// A drive that takes no file: the first copy fails, nothing is on it, and an earlier backup of
// the file there is still whole.
TEST_F(BackupTest, AnUnwritableDriveCopiesNothing)
{
    writeFile(dir.path() / "d0000000.000", bytes(248, 'n'));
    writeFile(dir.path() / "A0000000.000", bytes(475, 'a'));
    fs::create_directories(drive() / "tmp.tmp");
    writeFile(drive() / "d0000000.000", bytes(248, 'o'));
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), " FEHLER: bitte wiederholen Sie ggf. die Datensicherung!");
    EXPECT_EQ(host.messages().back().request.icon, platform::Icon::Information);
    EXPECT_EQ(readFile(drive() / "d0000000.000"), bytes(248, 'o'));
    EXPECT_FALSE(fs::exists(drive() / "A0000000.000"));
}

// A drive whose folder is the program directory, or a backup file that leads back to its source,
// would copy a file onto itself: nothing is copied at all.
TEST_F(BackupTest, ABackupOntoItsOwnFilesIsRefused)
{
    writeFile(dir.path() / "d0000000.000", bytes(248, 'd'));
    writeFile(dir.path() / "A0000000.000", bytes(475, 'a'));
    const auto files = backup::filesToBackUp(dir.path());
    const auto own = backup::backUp(files, dir.path());
    EXPECT_TRUE(own.failed);
    EXPECT_EQ(own.copied, 0u);
    EXPECT_EQ(readFile(dir.path() / "d0000000.000"), bytes(248, 'd'));
    EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));

    fs::create_directories(drive());
    fs::create_symlink(dir.path() / "A0000000.000", drive() / "a0000000.000");
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), " FEHLER: bitte wiederholen Sie ggf. die Datensicherung!");
    EXPECT_FALSE(fs::exists(drive() / "d0000000.000"));
    EXPECT_EQ(readFile(dir.path() / "A0000000.000"), bytes(475, 'a'));
}

// A target spelt in other capitals is the same file to the program: it is replaced, not doubled.
TEST_F(BackupTest, AnEarlierBackupInOtherCapitalsIsReplaced)
{
    writeFile(dir.path() / "k0000000.000", bytes(786, 'k'));
    fs::create_directories(drive());
    writeFile(drive() / "K0000000.000", bytes(10, 'o'));
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), "1 Datei(en) wurde(n) gesichert");
    EXPECT_EQ(readFile(drive() / "K0000000.000"), bytes(786, 'k'));
    EXPECT_FALSE(fs::exists(drive() / "k0000000.000"));
}

// "Sicherung" hides the buttons and shows the notice in the large font; cancelling the question
// copies nothing and leaves only closing the window.
TEST_F(BackupTest, CancelledQuestionCopiesNothing)
{
    writeFile(dir.path() / "A0000000.000", bytes(475, 'a'));
    host.answer(953, Button::Cancel);
    host.onDialog("LAUFWERK", [&](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.title(), "Datensicherung durchführen");
        EXPECT_EQ(dlg.text(l::kTargetLabel), "<Ziel-Laufwerk>");
        EXPECT_EQ(dlg.text(l::kContinue), "&Sicherung");
        EXPECT_FALSE(dlg.isVisible(l::kWaitNotice));
        std::vector<std::string> texts;
        const auto surface = dlg.paint();
        for (const auto* text : surface.texts())
            texts.push_back(text->text);
        EXPECT_EQ(texts.back(), "Datensicherung auf Laufwerk...");
        dlg.key(platform::DialogKey::Enter);
        EXPECT_FALSE(dlg.ended());
        for (const auto id : {l::kContinue, l::kHelp, l::kBack})
            EXPECT_FALSE(dlg.isVisible(id)) << id;
        EXPECT_TRUE(dlg.isVisible(l::kWaitNotice));
        EXPECT_EQ(dlg.text(l::kWaitNotice), "Bitte Warten ...");
        ASSERT_TRUE(dlg.font(l::kWaitNotice));
        EXPECT_EQ(dlg.font(l::kWaitNotice)->height, 20);
        dlg.key(platform::DialogKey::Enter);   // nothing is left to press
        dlg.close();
    });
    EXPECT_EQ(backup::runBackupDrive(ctx), 0);
    EXPECT_EQ(host.messageIds(), (std::vector<int>{953}));
    EXPECT_FALSE(fs::exists(drive() / "A0000000.000"));
}

TEST_F(BackupTest, HelpAndBack)
{
    host.onDialog("LAUFWERK", [&](HeadlessDialog& dlg) {
        dlg.press(l::kHelp);
        dlg.press(l::kBack);
    });
    EXPECT_EQ(backup::runBackupDrive(ctx), 0);
    EXPECT_EQ(ctx.helpContext, 309);
}

}  // namespace
