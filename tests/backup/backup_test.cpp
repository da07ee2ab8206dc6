#include "backup/backup_dialog.h"
#include "backup/backup_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_file.h"
#include "payments/sepa_files.h"
#include "payments/statement_booking.h"
#include "platform/drives.h"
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

// Every drive reports this much free room while it lives, as a nearly full stick would.
class PretendedFreeSpace {
public:
    explicit PretendedFreeSpace(std::uint64_t bytes) { platform::pretendFreeSpace(bytes); }
    ~PretendedFreeSpace() { platform::pretendFreeSpace(std::nullopt); }
    PretendedFreeSpace(const PretendedFreeSpace&) = delete;
    PretendedFreeSpace& operator=(const PretendedFreeSpace&) = delete;
};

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

    // A backup of standing orders, addresses, accounts and one booking file: 46 blocks of 4 KB,
    // the addresses the largest file with 24. `fill` tells one backup from the next.
    void writeDataFiles(char fill)
    {
        writeFile(dir.path() / "d0000000.000", bytes(4 * 248, fill), fs::perms(0600));
        writeFile(dir.path() / "A0000000.000", bytes(200 * 475, fill), fs::perms(0600));
        fs::remove(dir.path() / "k0000000.000");
        addAccount("12345678");
        writeFile(dir.path() / "12345678.___", bytes(300 * 262, fill), fs::perms(0600));
    }

    // Every file on the drive is a whole copy of its source; no temporary copy is left.
    void expectWholeCopiesOnly() const
    {
        for (const auto& entry : fs::directory_iterator(drive())) {
            const auto name = entry.path().filename();
            ASSERT_TRUE(fs::exists(dir.path() / name)) << name;
            EXPECT_EQ(readFile(entry.path()), readFile(dir.path() / name)) << name;
        }
    }

    std::vector<std::string> namesOnDrive() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(drive()))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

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

// The program's own newer files come after the specified ones, under the names the payments
// write them with, each only when it is there; the count includes them.
TEST_F(BackupTest, TheSepaSettingsAndImportedReferencesComeLast)
{
    writeFile(dir.path() / "d0000000.000", bytes(248, 'd'));
    addAccount("12345678");
    writeFile(dir.path() / "12345678.___", bytes(262, '1'));
    ASSERT_EQ(payments::ImportedReferences(dir.path()).add("DE02120300000000202051", {"REF-1"}), store::Err::Ok);
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& file : backup::filesToBackUp(dir.path()))
            out.push_back(file.source.filename().string());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"d0000000.000", "k0000000.000", "12345678.___", "ktoimp.ref"}));

    ASSERT_EQ(payments::writeCreditorId(dir.path(), "DE98ZZZ09999999999"), store::Err::Ok);
    EXPECT_EQ(names(), (std::vector<std::string>{"d0000000.000", "k0000000.000", "12345678.___", "sepa.ini",
                                                 "ktoimp.ref"}));
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), "5 Datei(en) wurde(n) gesichert");
    expectWholeCopiesOnly();
    EXPECT_EQ(namesOnDrive().size(), 5u);
}

TEST(BackupSizeText, KilobytesBelowAMegabyteElseMegabytesWithOneDecimal)
{
    using backup::Rounding;
    struct Case { std::uint64_t bytes; Rounding rounding; const char* expected; };
    const Case cases[] = {
        {0, Rounding::Up, "0 KB"},
        {1, Rounding::Up, "1 KB"},
        {1, Rounding::Down, "0 KB"},
        {1024, Rounding::Up, "1 KB"},
        {1025, Rounding::Up, "2 KB"},
        {1025, Rounding::Down, "1 KB"},
        {1023 * 1024, Rounding::Up, "1023 KB"},
        {1023 * 1024 + 1, Rounding::Up, "1,0 MB"},
        {1023 * 1024 + 1, Rounding::Down, "1023 KB"},
        {1024 * 1024, Rounding::Down, "1,0 MB"},
        {1024 * 1024 + 1, Rounding::Up, "1,1 MB"},
        {1024 * 1024 + 1, Rounding::Down, "1,0 MB"},
        {1468006, Rounding::Up, "1,4 MB"},    // 1,39999... MB
        {1468007, Rounding::Up, "1,5 MB"},
        {1468007, Rounding::Down, "1,4 MB"},
        {std::uint64_t(20) << 30, Rounding::Down, "20480,0 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes));
        EXPECT_EQ(backup::sizeText(c.bytes, c.rounding), c.expected);
    }
}

// Each copy is made beside the old file of its name, so the room a backup needs is that of the
// largest step, counting what the files before freed or took; all in whole blocks.
TEST_F(BackupTest, TheRoomNeededCountsWholeBlocksAndTheOldCopies)
{
    fs::create_directories(drive());
    writeFile(dir.path() / "d0000000.000", bytes(1000, 'd'));   // 1 block of 1024
    writeFile(dir.path() / "A0000000.000", bytes(3000, 'a'));   // 3 blocks
    const auto files = backup::filesToBackUp(dir.path());
    using backup::Room;
    struct Case { const char* name; std::size_t oldOrders, oldAddresses; std::uint64_t free; Room room;
                  std::uint64_t needed, available; };
    const Case cases[] = {
        {"empty drive, just room", 0, 0, 4096, Room::Enough, 4096, 4096},
        {"empty drive, a block short", 0, 0, 3072, Room::TooSmall, 4096, 3072},
        // Same sizes again: the largest file once more is enough.
        {"one backup there, room for the largest", 1000, 3000, 3072, Room::Enough, 4096, 7168},
        {"one backup there, less than the largest", 1000, 3000, 2048, Room::WithoutOldCopies, 4096, 6144},
        // The copy of the addresses takes 3 blocks beside its old one, but the standing orders
        // gave one back before: 2 free blocks are enough, 1 is not.
        {"smaller old copies, enough", 2000, 1000, 2048, Room::Enough, 4096, 5120},
        {"smaller old copies, a block short", 2000, 1000, 1024, Room::WithoutOldCopies, 4096, 4096},
        {"not even without the old copies", 0, 1000, 2048, Room::TooSmall, 4096, 3072},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(drive());
        fs::create_directories(drive());
        if (c.oldOrders > 0)
            writeFile(drive() / "D0000000.000", bytes(c.oldOrders, 'o'));   // other capitals, same file
        if (c.oldAddresses > 0)
            writeFile(drive() / "A0000000.000", bytes(c.oldAddresses, 'o'));
        const auto check = backup::checkRoom(files, drive(), {c.free, 1024});
        EXPECT_EQ(check.room, c.room);
        EXPECT_EQ(check.needed, c.needed);
        EXPECT_EQ(check.available, c.available);
    }
}

// A drive with room for the new copies only once the old ones are gone: the user is asked. No
// keeps the old backup as it was and copies nothing; yes removes the old files, then copies.
TEST_F(BackupTest, ANearlyFullDriveAsksBeforeTheOldBackupIsRemoved)
{
    writeDataFiles('1');
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), "4 Datei(en) wurde(n) gesichert");
    writeDataFiles('2');
    const auto before = namesOnDrive();
    const auto oldAddresses = readFile(drive() / "A0000000.000");

    // Less free room than the address file takes, more than the backup without the old copies.
    const PretendedFreeSpace nearlyFull(4096);
    host.clearMessages();
    host.answer(953, Button::Ok);
    host.onDialog("LAUFWERK", [](HeadlessDialog& dlg) {
        dlg.press(l::kContinue);
        EXPECT_FALSE(dlg.ended());   // as after cancelling the question for the diskette
        dlg.close();
    });
    EXPECT_EQ(backup::runBackupDrive(ctx), 0);
    ASSERT_EQ(host.messages().size(), 2u);
    const auto& question = host.messages()[1].request;
    EXPECT_EQ(question.text, "Auf dem Laufwerk ist nur Platz für die neue Datensicherung, wenn die alten "
                             "Sicherungsdateien vorher gelöscht werden.\nSollen die alten Sicherungsdateien jetzt "
                             "gelöscht werden? Bis die neue Sicherung fertig ist, gibt es dann auf dem Laufwerk keine "
                             "vollständige Sicherung.");
    EXPECT_EQ(question.icon, platform::Icon::Question);
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(question.caption, "Abfrage an den Benutzer von ZARVELLO...");
    EXPECT_TRUE(question.systemModal);
    EXPECT_EQ(namesOnDrive(), before);
    EXPECT_EQ(readFile(drive() / "A0000000.000"), oldAddresses);

    host.clearMessages();
    host.answer(0, Button::Yes);
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(host.messageIds(), (std::vector<int>{953, 0, 0}));
    EXPECT_EQ(lastMessage(), "4 Datei(en) wurde(n) gesichert");
    EXPECT_EQ(namesOnDrive(), before);
    expectWholeCopiesOnly();
}

// Not even room without the old copies: the message says how much is needed and how much is
// free (counting the old copies), and nothing is copied or removed.
TEST_F(BackupTest, ADriveTooSmallSaysTheRoomNeeded)
{
    writeDataFiles('1');
    const auto space = platform::driveSpace(*platform::findDrive(dir.path(), 'a'));
    ASSERT_TRUE(space);
    std::uint64_t needed = 0;
    for (const auto& file : backup::filesToBackUp(dir.path()))
        needed += (fs::file_size(file.source) + space->blockSize - 1) / space->blockSize * space->blockSize;

    std::optional<PretendedFreeSpace> small;
    small.emplace(100 * 1024);
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), "Auf dem Laufwerk ist nicht genug Platz für die Datensicherung: Sie braucht " +
                                 backup::sizeText(needed, backup::Rounding::Up) +
                                 ", frei sind nur 100 KB.\nEs wurde nichts gesichert.");
    EXPECT_EQ(host.messages().back().request.icon, platform::Icon::Exclamation);
    EXPECT_TRUE(namesOnDrive().empty());

    // An old backup file counts to the room there is, and the message says so.
    writeFile(drive() / "d0000000.000", bytes(4096, 'o'));
    small.emplace(20 * 1024);
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), "Auf dem Laufwerk ist nicht genug Platz für die Datensicherung: Sie braucht " +
                                 backup::sizeText(needed, backup::Rounding::Up) + ", frei sind nur " +
                                 backup::sizeText(20 * 1024 + (4096 + space->blockSize - 1) / space->blockSize *
                                                                      space->blockSize,
                                                  backup::Rounding::Down) +
                                 " (mit dem Platz der alten Sicherungsdateien).\nEs wurde nichts gesichert.");
    EXPECT_EQ(namesOnDrive(), (std::vector<std::string>{"d0000000.000"}));
    EXPECT_EQ(readFile(drive() / "d0000000.000"), bytes(4096, 'o'));
}

// A small file system of its own as the drive; unmounted again at the end.
class SmallDrive {
public:
    SmallDrive(const fs::path& folder, std::string_view size) : m_folder(folder)
    {
        fs::create_directories(folder);
        const std::string options = "size=" + std::string(size) + ",mode=0700";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            m_mounted = true;
        else
            m_error = std::strerror(errno);
    }
    ~SmallDrive()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallDrive(const SmallDrive&) = delete;
    SmallDrive& operator=(const SmallDrive&) = delete;
    bool mounted() const { return m_mounted; }
    const std::string& error() const { return m_error; }

private:
    fs::path m_folder;
    bool m_mounted = false;
    std::string m_error;
};

// On a real file system that holds one backup: the second asks and then succeeds; a copy that
// meets a full drive all the same leaves the old file whole; one too small says the room needed.
TEST_F(BackupTest, ASmallFileSystemHoldingOneBackup)
{
    SmallDrive stick(drive(), "256k");
    if (!stick.mounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here: " << stick.error();
    writeDataFiles('1');
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), "4 Datei(en) wurde(n) gesichert");
    const auto space = platform::driveSpace(*platform::findDrive(dir.path(), 'a'));
    ASSERT_TRUE(space);
    ASSERT_LT(space->free, fs::file_size(dir.path() / "A0000000.000"));   // no room for a second address file

    // The file system is asked as it is: a test value that claims more room than there is
    // lets the copy of the addresses meet the full drive; it fails whole.
    writeDataFiles('2');
    host.clearMessages();
    {
        const PretendedFreeSpace plenty(std::uint64_t(1) << 30);
        EXPECT_EQ(runBackup(), 1);
    }
    EXPECT_EQ(lastMessage(), " FEHLER: bitte wiederholen Sie ggf. die Datensicherung!");
    EXPECT_EQ(readFile(drive() / "d0000000.000"), readFile(dir.path() / "d0000000.000"));   // copied before
    EXPECT_EQ(readFile(drive() / "A0000000.000"), bytes(200 * 475, '1'));                  // the old one, whole
    EXPECT_FALSE(fs::exists(drive() / "tmp.tmp"));

    host.clearMessages();
    host.answer(0, Button::Yes);
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(host.messages()[1].request.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(lastMessage(), "4 Datei(en) wurde(n) gesichert");
    expectWholeCopiesOnly();
    EXPECT_EQ(namesOnDrive(), (std::vector<std::string>{"12345678.___", "A0000000.000", "d0000000.000",
                                                        "k0000000.000"}));
}

TEST_F(BackupTest, ASmallFileSystemTooSmallForOneBackup)
{
    SmallDrive stick(drive(), "128k");
    if (!stick.mounted())
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here: " << stick.error();
    writeDataFiles('1');
    EXPECT_EQ(runBackup(), 1);
    EXPECT_EQ(lastMessage(), "Auf dem Laufwerk ist nicht genug Platz für die Datensicherung: Sie braucht 184 KB, "
                             "frei sind nur 128 KB.\nEs wurde nichts gesichert.");
    EXPECT_TRUE(namesOnDrive().empty());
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
