/*
 * Runs setup::Installer against real folders in a temporary directory: two of them stand for the
 * diskettes of drive A and one for drive C, while the user's answers, started programs and free
 * space are faked. A test fills the diskettes and the configuration slots, then install() builds a
 * new installer, has it accept the target, copies, and aborts when the copy fails. Afterwards the
 * test compares the files on disk with what the fakes recorded. Several tests also take the
 * target's flock themselves, to act as a running ZARVELLO. The last test stands apart and runs the
 * settings tool as a process of its own.
 */
#include "setup/installer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "session/settings_layout.h"
#include "support/temp_dir.h"
#include "tools/settings_patch/settings_patch.h"

namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

// Leaves out the terminating NUL of a literal, so that a comparison with readFile() is exact to
// the byte.
std::vector<char> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Records what the installer shows and answers from values set beforehand. The tests clear it with
// `ui = FakeUi{}`, which empties the records, the answers and the hook but keeps the object at its
// address, so an installer already made goes on talking to the same one.
struct FakeUi : setup::InstallerUi {
    void showText(std::string_view text) override { texts.emplace_back(text); }
    void showPercent(int percent) override { percents.push_back(percent); }
    bool pump() override
    {
        // Counted before the comparison, so the first call is number 1 and the default
        // cancelAtPump of -1 matches no call.
        ++pumps;
        if (onPump)
            onPump();
        // Says "cancel" for one call only: with cancelAtPump = 2 the calls answer true, false,
        // true and so on. The installer has to act on that single answer.
        return pumps != cancelAtPump;
    }
    bool waitForOk() override
    {
        // Counts the wait that ends in a cancel too: two answers in the queue and a third question
        // give waits == 3.
        ++waits;
        if (okAnswers.empty())
            return false;   // the user cancels
        const bool ok = okAnswers.front();
        okAnswers.pop_front();
        return ok;
    }
    void warning(std::string_view text, std::string_view caption) override { warnings.emplace_back(text, caption); }
    void information(std::string_view text, std::string_view caption) override { infos.emplace_back(text, caption); }
    void beep() override { ++beeps; }

    std::vector<std::string> texts;
    std::vector<int> percents;
    std::vector<std::pair<std::string, std::string>> warnings;
    std::vector<std::pair<std::string, std::string>> infos;
    // Used up from the front, one for each wait. A test that sets none has the user cancel at the
    // first question.
    std::deque<bool> okAnswers;
    int waits = 0;
    int pumps = 0;
    int cancelAtPump = -1;
    int beeps = 0;
    // Runs inside pump(), in the middle of the installer's work, so a test can look at the
    // directory while the copy is going on.
    std::function<void()> onPump;
};

// The lock a running program holds on its directory (flock on "zarvello.lock").
class RunningProgram {
public:
    // O_CREAT makes the lock file if the folder has none yet; the folder itself must exist. A
    // flock belongs to the open file and not to the process, so the installer meets a conflict
    // here although it runs in the same process.
    explicit RunningProgram(const fs::path& folder)
        : m_fd(::open((folder / "zarvello.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0);
    }
    // Closing the only descriptor of this open file gives the lock back, so the scope of the
    // object is the time the program "runs".
    ~RunningProgram() { ::close(m_fd); }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Whether a program could start in `folder` now.
    static bool couldStart(const fs::path& folder)
    {
        // Opens the file anew instead of using a descriptor already held: only a separate open can
        // collide with a lock taken in this same process.
        const int fd = ::open((folder / "zarvello.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // LOCK_NB makes a held lock an immediate "no" where a plain flock would wait for ever for
        // a holder in this process. A lock won here goes again with the close below.
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }

private:
    int m_fd;
};

// Just enough of a PNG file for its size: signature and image header.
std::vector<char> pngHeader(char size)
{
    // The 8 signature bytes, the chunk length 13 and "IHDR" come first, then width and height as
    // big-endian 32-bit numbers. `size` is the lowest byte of both, so pngHeader(32) describes an
    // image of 32 x 32. No checksum and no image data follow.
    return {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
            0,       0,   0,   size, 0,    0,    0,      size, 8, 6, 0, 0,  0};
}

// Starts nothing: it notes the command lines and hands out handles. Whatever a started program
// would have left on disk, the test has to put there itself.
struct FakeRunner : setup::ProgramRunner {
    std::optional<int> start(const std::vector<std::string>& argv) override
    {
        // Noted before `starts` is looked at, so a refused start is in the list as well.
        started.push_back(argv);
        if (!starts)
            return std::nullopt;
        // The handle is the number of the start, beginning with 1.
        return static_cast<int>(started.size());
    }
    // True for the next runningTicks calls, then false: with 1 the first question gets true and
    // the second false. The handle is ignored, so all programs share the one counter.
    bool running(int) override { return runningTicks-- > 0; }
    std::vector<std::vector<std::string>> started;
    bool starts = true;
    int runningTicks = 1;
};

// Real folder drives, except that the free space can be dictated and that each question for it is
// noted.
class TestDrives : public setup::FolderDrives {
public:
    using FolderDrives::FolderDrives;
    std::optional<std::uint64_t> freeSpace(const fs::path& folder) const override
    {
        asked.push_back(folder);
        if (free)
            return free;
        // Without a dictated value the real file system answers.
        return FolderDrives::freeSpace(folder);
    }
    std::optional<std::uint64_t> free;
    // Mutable because freeSpace() is const and still has to note the question.
    mutable std::vector<fs::path> asked;
};

// A program file as the build leaves it: code, the marked settings block with its positions
// filled, more code. `password` stands for the user's settings in field 1.
std::vector<char> programFile(std::string_view password, char code = 'x')
{
    // Offset of the first byte of the settings block: 900 bytes of code, then the marker. The
    // marker and the block are laid over a file that is filled with `code` throughout, so the
    // bytes before and after them tell the old program from the new one.
    constexpr std::size_t kBlock = 900 + session::kSettingsMarkerSize;
    std::vector<char> program(kBlock + session::settings_block::kSize + 40000, code);
    std::ranges::copy(session::settingsMarkerBytes(), program.begin() + 900);
    // The zeros have to come before the password. They end it as a C string, which is what
    // fields() relies on.
    std::fill_n(program.begin() + kBlock, session::settings_block::kSize, '\0');
    std::ranges::copy(password, program.begin() + kBlock);
    program[kBlock + session::settings_block::kStandardPassword] = 'T';
    // Comes last, since it works on a program that already holds the marker and the block; found()
    // confirms that it recognised them.
    EXPECT_TRUE(settings_patch::fillSettingOffsets(program).found());
    return program;
}

std::string fields(const std::vector<char>& program)
{
    const auto f = settings_patch::settingsFields(program);
    // c_str() cuts the fields at their first NUL, so programFile("geheim") gives "geheim" and not
    // the whole block. The temporary string lives until the returned one has been built from it.
    return f ? std::string(f->begin(), f->end()).c_str() : "<none>";
}

// The members are public because the case table in FailuresEndInTheAbort reaches them through a
// SetupInstall&, which a derived test class may not do with protected members.
class SetupInstall : public ::testing::Test {
public:
    SetupInstall()
    {
        // The target is left out on purpose: acceptTarget() has to create it below `home`.
        for (const auto& folder : {disk1, disk2, home, dataHome, configHome})
            fs::create_directories(folder);
        // The configuration by slot letter, for one diskette in flat mode. A test changes single
        // slots before it makes the installer. In the message texts &n becomes the diskette
        // number, &q the source and &z the destination.
        slots = {{'1', "01"}, {'2', "f"}, {'3', "ZARVELLO-Setup"}, {'4', "Fertig."}, {'6', "ZARVELLO"},
                 {'7', "ZARVELLO(ZARVELLO)"}, {'8', "ZARVELLO"}, {'9', "Diskette &n bitte"}, {'A', "von &q nach &z"}};
    }

    setup::Config config() const
    {
        // A slot that is not in the map reads as an empty string, so erasing 'C' is enough to have
        // no follow-up program.
        return setup::configFrom([&](char id) {
            const auto found = slots.find(id);
            return found == slots.end() ? std::string() : found->second;
        });
    }

    // Reads slots, disk1, disk2, free and ownProgram at this moment; a change to them afterwards
    // has no effect until the next call.
    void makeInstaller()
    {
        drives = std::make_unique<TestDrives>('A', std::vector<fs::path>{disk1, disk2}, std::map<char, fs::path>{{'C', home}});
        drives->free = free;
        installer = std::make_unique<setup::Installer>(config(), *drives, ui, programManager, runner, "SETUP");
        if (!ownProgram.empty())
            installer->setOwnProgramFile(ownProgram);
    }

    // Runs the directory check and the copy as the dialog does; false after the abort.
    bool install(const std::string& typed = "C:\\ZIEL")
    {
        makeInstaller();
        // A refused target counts as a test failure here and not as an abort. Tests that expect a
        // refusal call acceptTarget() themselves.
        if (const auto error = installer->acceptTarget(typed); !error.empty()) {
            ADD_FAILURE() << error;
            return false;
        }
        if (installer->install())
            return true;
        // The failing tests expect "Installation nicht vollständig." as the last warning, after
        // the one that names the cause, if there is one. This call belongs to what they check.
        installer->abort();
        return false;
    }

    std::vector<std::string> warningTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& [text, caption] : ui.warnings)
            texts.push_back(text);
        return texts;
    }

    // Declared first: the paths below are built from it, and it is destroyed last, after
    // everything that works in the directory.
    test_support::TempDir temp;
    fs::path disk1 = temp.path() / "DISK1";
    fs::path disk2 = temp.path() / "DISK2";
    fs::path home = temp.path() / "home";
    fs::path target = home / "ZIEL";
    fs::path dataHome = temp.path() / "share";
    fs::path configHome = temp.path() / "config";
    std::map<char, std::string> slots;
    // Unset means the real free space; a number replaces it for every folder asked about.
    std::optional<std::uint64_t> free;
    fs::path ownProgram;   // the installer's own file, copied as the remover when set
    FakeUi ui;
    FakeRunner runner;
    platform::ProgramManager programManager{dataHome, configHome};
    std::unique_ptr<TestDrives> drives;
    // Declared after the drives, the user interface, the runner and the program manager it works
    // with, so it is destroyed before them.
    std::unique_ptr<setup::Installer> installer;
};

TEST_F(SetupInstall, FlatModePutsEveryFileIntoTheTargetAndLaterOnesWin)
{
    fs::create_directories(disk1 / "SUB");
    writeFile(disk1 / "SUB" / "X.TXT", bytes("aus SUB"));
    writeFile(disk1 / "SUB" / "Y.TXT", bytes("y"));
    writeFile(disk1 / "X.TXT", bytes("oben"));
    writeFile(disk1 / "SETUP", bytes("das Installationsprogramm"));
    writeFile(disk1 / "zarvello", bytes("programm"));

    ASSERT_TRUE(install());
    EXPECT_EQ(readFile(target / "X.TXT"), bytes("oben"));   // SUB comes first in name order
    EXPECT_EQ(readFile(target / "Y.TXT"), bytes("y"));
    EXPECT_FALSE(fs::exists(target / "SUB"));
    // The installer was told that its own name is SETUP and passes over a diskette file of that
    // name. No ownProgram is set here, so no remover is put in its place either.
    EXPECT_FALSE(fs::exists(target / "SETUP"));
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(ui.percents.back(), 100);
    EXPECT_EQ(ui.texts.front(), "von A:\\SUB\\X.TXT nach C:\\ZIEL\\X.TXT");
    EXPECT_EQ(ui.texts.back(), "Aufruf einrichten");
    // A name with a leading dot would be a temporary file of the copy that was not renamed or
    // removed.
    for (const auto& entry : fs::directory_iterator(target))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "left over: " << entry.path();
}

TEST_F(SetupInstall, TreeModeRebuildsTheFoldersBelowTheTarget)
{
    slots['2'] = "t";
    fs::create_directories(disk1 / "SUB" / "TIEF");
    writeFile(disk1 / "SUB" / "TIEF" / "X.TXT", bytes("tief"));
    writeFile(disk1 / "SUB" / "X.TXT", bytes("sub"));
    writeFile(disk1 / "X.TXT", bytes("oben"));

    ASSERT_TRUE(install());
    EXPECT_EQ(readFile(target / "SUB" / "TIEF" / "X.TXT"), bytes("tief"));
    EXPECT_EQ(readFile(target / "SUB" / "X.TXT"), bytes("sub"));
    EXPECT_EQ(readFile(target / "X.TXT"), bytes("oben"));
    // The order is by name at each level: SUB comes before X.TXT, and inside it TIEF comes before
    // X.TXT, so the deepest file is the first to be copied.
    EXPECT_EQ(ui.texts.front(), "von A:\\SUB\\TIEF\\X.TXT nach C:\\ZIEL\\SUB\\TIEF\\X.TXT");
}

TEST_F(SetupInstall, SecondDisketteWithoutLabelSlotIsTakenAsItIs)
{
    slots['1'] = "02";
    writeFile(disk1 / "A.TXT", bytes("a"));
    writeFile(disk2 / "B.TXT", bytes("b"));
    // Exactly one answer, for the change to diskette 2. A further question would find the queue
    // empty and count as a cancel.
    ui.okAnswers = {true};
    free = 10'000'000;

    ASSERT_TRUE(install());
    EXPECT_EQ(ui.waits, 1);
    EXPECT_EQ(readFile(target / "A.TXT"), bytes("a"));
    EXPECT_EQ(readFile(target / "B.TXT"), bytes("b"));
    EXPECT_NE(std::ranges::find(ui.texts, "Diskette 2 bitte"), ui.texts.end());
    EXPECT_EQ(ui.percents.front(), 0);
    EXPECT_GE(ui.beeps, 1);
}

TEST_F(SetupInstall, LabelSlotAsksAgainUntilTheRightDisketteOrCancel)
{
    slots['1'] = "02";
    slots['B'] = "DISK&n";   // the folder DISK2 is the right one
    writeFile(disk1 / "A.TXT", bytes("a"));
    writeFile(disk2 / "B.TXT", bytes("b"));
    free = 10'000'000;
    ui.okAnswers = {true};
    ASSERT_TRUE(install());
    EXPECT_EQ(ui.waits, 1);

    // With SETUPDISK&n the second diskette must be labelled SETUPDIS.K2.
    slots['B'] = "SETUPDISK&n";
    // Replaces the records of the first run, so the counts below belong to the second run alone.
    ui = FakeUi{};
    ui.okAnswers = {true, true};   // then the user cancels
    EXPECT_FALSE(install());
    // Two confirmed waits with the wrong diskette still in the drive, then a third that finds no
    // answer left and cancels.
    EXPECT_EQ(ui.waits, 3);
    // The first request is the plain "Diskette 2 bitte"; the longer text appears after each of the
    // two wrong diskettes.
    EXPECT_EQ(std::ranges::count(ui.texts, "Sie haben eine falsche Diskette eingelegt. Diskette 2 bitte"), 2);
    EXPECT_EQ(warningTexts(), std::vector<std::string>{"Installation nicht vollständig."});
    EXPECT_EQ(ui.warnings.back().second, "ZARVELLO-Setup");

    // Takes effect because install() builds the drives anew from disk2.
    disk2 = temp.path() / "SETUPDIS.K2";
    fs::create_directories(disk2);
    ui = FakeUi{};
    ui.okAnswers = {true};
    EXPECT_TRUE(install());
}

TEST_F(SetupInstall, CancelAtTheSecondDisketteKeepsTheFirstAndLeavesTheMenuAlone)
{
    slots['1'] = "02";
    writeFile(disk1 / "zarvello", bytes("programm"));
    writeFile(disk2 / "B.TXT", bytes("b"));
    free = 10'000'000;

    // okAnswers is empty, so the request for diskette 2 is cancelled at once.
    EXPECT_FALSE(install());
    EXPECT_EQ(warningTexts(), std::vector<std::string>{"Installation nicht vollständig."});
    EXPECT_EQ(readFile(target / "zarvello"), bytes("programm"));
    EXPECT_FALSE(fs::exists(target / "B.TXT"));
    // The group and its items are made only after all diskettes are copied. A cancelled
    // installation therefore leaves no menu entry that points to half a program.
    EXPECT_TRUE(installer->commands().empty());
    EXPECT_FALSE(fs::exists(configHome / "menus"));
    EXPECT_FALSE(fs::exists(dataHome / "applications"));
}

TEST_F(SetupInstall, CancelInTheMiddleOfAFileKeepsTheOldFileWhole)
{
    writeFile(target.parent_path() / "unused", {});
    fs::create_directories(target);
    writeFile(target / "GROSS.DAT", bytes("alt"));
    // Three blocks long, so that the cancel at the second pump arrives while this file is still
    // being copied. The old file can survive that only if the new contents do not go straight into
    // it.
    writeFile(disk1 / "GROSS.DAT", std::vector<char>(3 * setup::Installer::kBlockSize, 'n'));
    ui.cancelAtPump = 2;

    EXPECT_FALSE(install());
    EXPECT_EQ(readFile(target / "GROSS.DAT"), bytes("alt"));
    // The lock file may stay; any other name would be the remains of the unfinished copy.
    for (const auto& entry : fs::directory_iterator(target))
        EXPECT_TRUE(entry.path().filename() == "GROSS.DAT" || entry.path().filename() == "zarvello.lock") << entry.path();
    // The installer object still exists at this point, so the lock has to be given back by the
    // failed run and its abort, not by the destructor.
    EXPECT_TRUE(RunningProgram::couldStart(target));
}

TEST_F(SetupInstall, ReadOnlyFileIsCopiedReadOnlyAndReplacedNextTime)
{
    writeFile(disk1 / "LIESMICH.TXT", bytes("eins"), fs::perms(0444));
    ASSERT_TRUE(install());
    struct stat info {};
    ASSERT_EQ(::stat((target / "LIESMICH.TXT").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode carries besides the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    struct stat source {};
    ASSERT_EQ(::stat((disk1 / "LIESMICH.TXT").c_str(), &source), 0);
    // The copy takes over the source's modification time, compared here in whole seconds.
    EXPECT_EQ(info.st_mtim.tv_sec, source.st_mtim.tv_sec);

    // Only the diskette file is made writable again, so that the test can rewrite it. The
    // installed copy stays at 0444, and the second installation has to get past that.
    fs::permissions(disk1 / "LIESMICH.TXT", fs::perms(0644));
    writeFile(disk1 / "LIESMICH.TXT", bytes("zwei"), fs::perms(0444));
    ASSERT_TRUE(install());
    EXPECT_EQ(readFile(target / "LIESMICH.TXT"), bytes("zwei"));
    ASSERT_EQ(::stat((target / "LIESMICH.TXT").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}

TEST_F(SetupInstall, GroupGetsItsItemOnceAndTheItemStartsTheCopiedProgram)
{
    writeFile(disk1 / "zarvello", bytes("programm"));
    ASSERT_TRUE(install());
    const std::string program = (target / "zarvello").string();
    EXPECT_EQ(installer->commands(), (std::vector<std::string>{"[CreateGroup(ZARVELLO)]", "[ShowGroup(ZARVELLO,1)]",
                                                               "[AddItem(" + program + ",ZARVELLO)]"}));
    const auto entry = readFile(programManager.itemFile("ZARVELLO", program));
    const std::string text(entry.begin(), entry.end());
    EXPECT_NE(text.find("Exec=\"" + program + "\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Name=ZARVELLO\n"), std::string::npos) << text;
    EXPECT_TRUE(fs::exists(dataHome / "desktop-directories" / "setup-zarvello.directory"));

    // Installed again: the item is in the group already, the group is still made and shown.
    ASSERT_TRUE(install());
    // No [AddItem(...)] this time: an item that is already in the group is not added twice.
    EXPECT_EQ(installer->commands(), (std::vector<std::string>{"[CreateGroup(ZARVELLO)]", "[ShowGroup(ZARVELLO,1)]"}));
    const auto menu = readFile(configHome / "menus" / "applications-merged" / "setup-zarvello.menu");
    const std::string menuText(menu.begin(), menu.end());
    // Twelve lines are a menu with a single item; a doubled item would add to them.
    EXPECT_EQ(std::ranges::count(menuText, '\n'), 12) << menuText;
    EXPECT_NE(menuText.find("<Filename>" + programManager.itemFile("ZARVELLO", program).filename().string() + "</Filename>"),
              std::string::npos);
}

TEST_F(SetupInstall, ItemMissingFromTheDiskettesIsReportedAndTheOthersAdded)
{
    // Items are separated by semicolons, each as program(title). "zarvello" is found under its own
    // name and "ab" as AB.EXE, while "fehlt" matches no file and is reported as FEHLT.EXE.
    slots['7'] = "zarvello(ZARVELLO);fehlt(Fehlt);ab(AB)";
    writeFile(disk1 / "zarvello", bytes("programm"));
    writeFile(disk1 / "AB.EXE", bytes("ab"));
    // A missing item is only a warning, and the installation still succeeds; a missing follow-up
    // program, in contrast, ends it.
    ASSERT_TRUE(install());
    EXPECT_EQ(warningTexts(), std::vector<std::string>{"Das Programm FEHLT.EXE kann nicht eingerichtet werden, weil es "
                                                       "nicht auf den Installations-Disketten ist."});
    EXPECT_EQ(ui.warnings.front().second, "Fehler");
    // CreateGroup, ShowGroup and one AddItem for each of the two programs that exist.
    ASSERT_EQ(installer->commands().size(), 4u);
    // The two-letter title goes out with a blank after it, like the group name of 17 characters in
    // the next test.
    EXPECT_EQ(installer->commands()[3], "[AddItem(" + (target / "AB.EXE").string() + ",AB )]");
}

TEST_F(SetupInstall, SeventeenCharacterGroupNameGoesOutWithABlank)
{
    slots['6'] = "Meine Konten 2026";
    writeFile(disk1 / "zarvello", bytes("programm"));
    ASSERT_TRUE(install());
    EXPECT_EQ(installer->commands()[0], "[CreateGroup(Meine Konten 2026 )]");
    // The file name takes the first eight characters of the group name in lower case and without
    // its blanks: "Meine Konten 2026" gives "meinekon".
    EXPECT_TRUE(fs::exists(configHome / "menus" / "applications-merged" / "setup-meinekon.menu"));
}

// Each case spoils one thing and expects exactly two warnings in this order: the cause, then the
// notice of the incomplete installation.
TEST_F(SetupInstall, FailuresEndInTheAbort)
{
    struct Case {
        const char* name;
        std::function<void(SetupInstall&)> prepare;
        std::string warning;
    };
    const Case cases[] = {
        {"empty diskette", [](SetupInstall&) {}, "Die Installations-Diskette ist leer."},
        {"too little space",
         [](SetupInstall& t) {
             writeFile(t.disk1 / "A.TXT", std::vector<char>(500, 'a'));
             // One byte less than the 500 the diskette holds, so the test sits right at the limit.
             t.free = 499;
         },
         "Platz im Laufwerk C reicht nicht für die Installation."},
        {"follow-up program not on the diskettes",
         [](SetupInstall& t) {
             writeFile(t.disk1 / "A.TXT", bytes("a"));
             t.slots['C'] = "weiter -x";
         },
         "Das Programm WEITER kann nicht gestartet werden, weil es nicht auf den Installations-Disketten ist."},
        {"unreadable file",
         [](SetupInstall& t) {
             writeFile(t.disk1 / "A.TXT", bytes("a"), fs::perms::none);
         },
         "Die Datei A:\\A.TXT kann nicht gelesen werden. Mögliche Ursachen: Datei versteckt, schreibgeschützt, ..."},
        {"target folder not writable",
         [](SetupInstall& t) {
             writeFile(t.disk1 / "A.TXT", bytes("a"));
             fs::create_directories(t.target);
             fs::permissions(t.target, fs::perms(0555));
         },
         "Die Datei C:\\ZIEL\\A.TXT kann nicht erstellt werden."},
        {"a pipe in place of a file",
         [](SetupInstall& t) { ASSERT_EQ(::mkfifo((t.disk1 / "PIPE").c_str(), 0644), 0); },
         "Die Datei A:\\PIPE kann nicht gelesen werden."},
        {"a folder where the file belongs",
         [](SetupInstall& t) {
             writeFile(t.disk1 / "A.TXT", bytes("a"));
             fs::create_directories(t.target / "A.TXT");
         },
         "Die Datei C:\\ZIEL\\A.TXT kann nicht erstellt werden."},
    };
    // Permission bits do not stop root, so the two cases built on them cannot fail for root and
    // are skipped.
    const bool root = ::geteuid() == 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetupInstall& t = *this;
        fs::remove_all(disk1);
        fs::create_directories(disk1);
        // Entries cannot be removed from a folder with mode 0555, so the target is made writable
        // before it is cleared.
        if (fs::exists(target))
            fs::permissions(target, fs::perms(0755));
        fs::remove_all(target);
        // The fixture is shared by all cases, so the slot, the free space and the records of the
        // case before are taken back here.
        slots.erase('C');
        free.reset();
        ui = FakeUi{};
        c.prepare(t);
        if (root && (c.name == std::string_view("unreadable file") || c.name == std::string_view("target folder not writable")))
            continue;   // root reads and writes anyway
        EXPECT_FALSE(install());
        EXPECT_EQ(warningTexts(), (std::vector<std::string>{c.warning, "Installation nicht vollständig."}));
        // The target exists even after a failure, because acceptTarget() made it before the copy
        // began. Made writable, it can be cleared by the next case and by the temporary directory
        // at the end.
        fs::permissions(target, fs::perms(0755));
    }
}

TEST_F(SetupInstall, FollowUpProgramStartsWithItsArgumentsAndTheTarget)
{
    // Split at blanks, and the two blanks in a row give no empty argument: the program gets "-x"
    // and "/y", then the target directory as its last argument.
    slots['C'] = "weiter -x  /y";
    writeFile(disk1 / "WEITER", bytes("#!"));
    runner.runningTicks = 2;
    ASSERT_TRUE(install());
    ASSERT_EQ(runner.started.size(), 1u);
    EXPECT_EQ(runner.started[0],
              (std::vector<std::string>{(target / "WEITER").string(), "-x", "/y", target.string()}));

    // A follow-up program that is on the diskettes but does not start costs a warning only; the
    // installation itself counts as done.
    runner.starts = false;
    ASSERT_TRUE(install());
    EXPECT_EQ(warningTexts(), std::vector<std::string>{"Das Programm " + (target / "WEITER").string() +
                                                       " kann nicht gestartet werden."});
}

TEST_F(SetupInstall, PreRunProgramUnpacksInPlaceOfTheDiskettesAndItsFolderGoesAfterwards)
{
    // Three diskettes are announced, but what has been unpacked counts as one, so no change of
    // diskettes is asked for below.
    slots['1'] = "03";
    slots['D'] = "ENTPACK";
    const fs::path unpacked = home / "###SETUP.###";
    const fs::path outside = temp.path() / "fremd.txt";
    writeFile(outside, bytes("bleibt"));
    // Builds the installer without installing, because runPreRunProgram() has to come before
    // acceptTarget().
    const auto make = [&] {
        drives = std::make_unique<TestDrives>('A', std::vector<fs::path>{disk1, disk2}, std::map<char, fs::path>{{'C', home}});
        installer = std::make_unique<setup::Installer>(config(), *drives, ui, programManager, runner, "SETUP");
    };

    make();
    EXPECT_FALSE(installer->runPreRunProgram());
    EXPECT_EQ(warningTexts(), std::vector<std::string>{"Das Programm A:\\ENTPACK kann nicht gestartet werden, weil es "
                                                       "nicht auf den Installations-Disketten ist."});

    writeFile(disk1 / "ENTPACK", bytes("#!"));
    // The fake runner unpacks nothing, so the folder the program would have made is laid out here
    // in advance.
    fs::create_directories(unpacked / "SUB");
    writeFile(unpacked / "X.TXT", bytes("entpackt"));
    // cleanUp() has to remove the link itself and must not touch the file it points to.
    fs::create_symlink(outside, unpacked / "VERWEIS");
    ui = FakeUi{};
    make();
    ASSERT_TRUE(installer->runPreRunProgram());
    // The program gets the folder in which to unpack, then the diskette folder.
    EXPECT_EQ(runner.started.back(), (std::vector<std::string>{(disk1 / "ENTPACK").string(), home.string(), disk1.string()}));
    EXPECT_EQ(installer->sourceDirectory(), "C:\\###SETUP.###");
    EXPECT_EQ(installer->acceptTarget("C:\\ZIEL"), "");
    ASSERT_TRUE(installer->install());
    EXPECT_EQ(ui.waits, 0);   // one "diskette" now
    EXPECT_EQ(readFile(target / "X.TXT"), bytes("entpackt"));
    installer->cleanUp();
    EXPECT_TRUE(fs::exists(unpacked / "SUB"));   // files go, folders stay, so the folder does too
    fs::remove(unpacked / "SUB");
    // A second call is allowed and goes on where the first had to stop: with SUB gone, the folder
    // is empty and can be removed.
    installer->cleanUp();
    EXPECT_FALSE(fs::exists(unpacked));
    EXPECT_EQ(readFile(outside), bytes("bleibt"));

    // A link in place of the folder is not followed.
    const fs::path elsewhere = temp.path() / "anderswo";
    fs::create_directories(elsewhere);
    writeFile(elsewhere / "Y.TXT", bytes("y"));
    fs::create_directory_symlink(elsewhere, unpacked);
    installer->cleanUp();
    EXPECT_EQ(readFile(elsewhere / "Y.TXT"), bytes("y"));
}

TEST_F(SetupInstall, SourceDriveSizeRuleAndTargetChecks)
{
    // The last argument sets the size the source drive reports, in place of that of the real file
    // system.
    const auto make = [&](std::uint64_t size) {
        drives = std::make_unique<TestDrives>('A', std::vector<fs::path>{disk1}, std::map<char, fs::path>{{'C', home}}, size);
        installer = std::make_unique<setup::Installer>(config(), *drives, ui, programManager, runner, "SETUP");
    };
    make(setup::Installer::kLargestSourceDrive);
    EXPECT_TRUE(installer->sourceDriveAccepted(false));
    // kLargestSourceDrive itself is still accepted; one more is accepted only when the argument is
    // true, and otherwise brings the warning.
    make(setup::Installer::kLargestSourceDrive + 1);
    EXPECT_TRUE(installer->sourceDriveAccepted(true));
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_FALSE(installer->sourceDriveAccepted(false));
    EXPECT_EQ(warningTexts(), std::vector<std::string>{"SETUP muß von einem Disketten-Laufwerk gestartet werden."});

    EXPECT_EQ(installer->proposedTarget(), "C:\\ZARVELLO");
    // Drive A is the source and cannot be the target as well.
    EXPECT_EQ(installer->acceptTarget("A:\\PROG"), "Laufwerk-Angabe falsch");
    EXPECT_EQ(installer->acceptTarget("PROG"), "Laufwerk-Angabe fehlt oder zu lang");
    // Only drive C has a folder here, so nothing can be created on D.
    EXPECT_EQ(installer->acceptTarget("D:\\PROG"), "Fehler beim Anlegen D:\\PROG");
    EXPECT_EQ(installer->acceptTarget("C:\\A\\B"), "Fehler beim Anlegen C:\\A\\B");   // one level only
    // A path without the backslash after the colon is taken from the root of the drive, and
    // target() gives the completed form.
    EXPECT_EQ(installer->acceptTarget("C:PROG"), "");
    EXPECT_EQ(installer->target(), "C:\\PROG");
    EXPECT_TRUE(fs::is_directory(home / "PROG"));

    // The diskette folder itself, reached through drive C.
    fs::create_directories(home / "disk");
    drives = std::make_unique<TestDrives>('A', std::vector<fs::path>{home / "disk"}, std::map<char, fs::path>{{'C', home}});
    installer = std::make_unique<setup::Installer>(config(), *drives, ui, programManager, runner, "SETUP");
    EXPECT_EQ(installer->acceptTarget("C:\\disk"), "Installations-Directory muß ungleich Quell-Directory sein.");
    // The parent exists, so this folder could be created. It is refused because it lies inside the
    // source, where the copy would write among the files it reads.
    EXPECT_EQ(installer->acceptTarget("C:\\disk\\innen"), "Installations-Directory muß ungleich Quell-Directory sein.");
}

TEST_F(SetupInstall, UpdateCarriesTheSettingsOverAndLeavesDataAlone)
{
    fs::create_directories(target);
    // The old program is filled with 'o' and the new one with 'n', so a single byte shows whose
    // code was installed, whatever the settings say.
    writeFile(target / "zarvello", programFile("geheim", 'o'));
    writeFile(target / "k0000000.000", bytes("Konten"));
    const auto dataTime = fs::last_write_time(target / "k0000000.000");
    writeFile(disk1 / "zarvello", programFile("", 'n'));

    ASSERT_TRUE(install());
    const auto installed = readFile(target / "zarvello");
    EXPECT_EQ(fields(installed), "geheim");
    EXPECT_EQ(installed[0], 'n');   // the new program around the old settings
    auto expected = programFile("", 'n');
    ASSERT_EQ(settings_patch::carrySettings(programFile("geheim", 'o'), expected), settings_patch::Carry::Carried);
    // Comparing the whole file also shows that nothing outside the carried settings was changed.
    EXPECT_EQ(installed, expected);
    EXPECT_EQ(readFile(target / "k0000000.000"), bytes("Konten"));
    EXPECT_EQ(fs::last_write_time(target / "k0000000.000"), dataTime);
    // The notice is kept for the case in which settings could not be carried over.
    EXPECT_TRUE(ui.infos.empty());
}

TEST_F(SetupInstall, UnknownSettingsLayoutKeepsTheOldProgramBesideTheNewOne)
{
    struct Case {
        const char* name;
        std::vector<char> old;
    };
    auto unprocessed = programFile("geheim", 'o');
    unprocessed[900 + 16 + session::settings_block::kSettingOffsets] ^= 1;   // a position table of another layout
    const Case cases[] = {
        {"no settings block", std::vector<char>(5000, 'o')},
        {"another position table", unprocessed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui = FakeUi{};
        fs::remove_all(target);
        fs::create_directories(target);
        // An unusual mode, so that the check below can tell that the kept file has its permissions
        // from the old program.
        writeFile(target / "zarvello", c.old, fs::perms(0700));
        writeFile(disk1 / "zarvello", programFile("", 'n'));
        // An unreadable settings layout does not stop the update: the new program goes in with its
        // own settings, and the user gets an information, not a warning.
        ASSERT_TRUE(install());
        EXPECT_EQ(readFile(target / "zarvello"), programFile("", 'n'));
        EXPECT_EQ(readFile(target / "zarvello.alt"), c.old);
        EXPECT_EQ(fs::status(target / "zarvello.alt").permissions(), fs::perms(0700));
        ASSERT_EQ(ui.infos.size(), 1u);
        EXPECT_EQ(ui.infos[0].first, "Die Einstellungen der bisherigen Programmdatei C:\\ZIEL\\zarvello haben ein "
                                     "unbekanntes Format und werden nicht übernommen. Die bisherige Programmdatei bleibt "
                                     "mit ihren Einstellungen und ihrem Passwort als C:\\ZIEL\\zarvello.alt erhalten. "
                                     "Das neue Programm beginnt mit seinen Grundeinstellungen (auch ohne Passwort); die "
                                     "Daten bleiben unverändert.");
    }
}

// A kept program file is never replaced: the next one takes the next free name, and one that
// holds the same bytes already (an update run again) is taken as it is.
TEST_F(SetupInstall, KeptProgramFilesAreNeverReplaced)
{
    fs::create_directories(target);
    writeFile(disk1 / "zarvello", programFile("", 'n'));
    // Puts `old` in place as the present program, installs over it and returns the file name under
    // which the message says it was kept.
    const auto update = [&](const std::vector<char>& old) {
        ui = FakeUi{};
        writeFile(target / "zarvello", old);
        EXPECT_TRUE(install());
        EXPECT_EQ(ui.infos.size(), 1u);
        const std::string said = ui.infos.empty() ? "" : ui.infos[0].first;
        const std::size_t at = said.find("C:\\ZIEL\\zarvello.alt");
        // "C:\ZIEL\" has 8 characters, so the name starts at at + 8 and runs to the next blank:
        // "C:\ZIEL\zarvello.alt.2 erhalten" gives "zarvello.alt.2".
        return at == std::string::npos ? std::string() : said.substr(at + 8, said.find(' ', at) - at - 8);
    };
    fs::create_directories(target / "zarvello.alt");   // not a file: passed over
    EXPECT_EQ(update(bytes("erste")), "zarvello.alt.2");
    EXPECT_EQ(update(bytes("zweite")), "zarvello.alt.3");
    // Found again by its contents, although .alt.3 has been added since; no .alt.4 appears.
    EXPECT_EQ(update(bytes("erste")), "zarvello.alt.2");
    EXPECT_EQ(readFile(target / "zarvello.alt.2"), bytes("erste"));
    EXPECT_EQ(readFile(target / "zarvello.alt.3"), bytes("zweite"));
    EXPECT_FALSE(fs::exists(target / "zarvello.alt.4"));
    EXPECT_TRUE(fs::is_directory(target / "zarvello.alt"));

    // A file that does not exist leaves nothing to keep and gives no name.
    EXPECT_EQ(setup::keepBeside(target / "fehlt"), std::nullopt);
}

TEST_F(SetupInstall, ProgramRunningFromTheTargetIsNeverReplaced)
{
    fs::create_directories(target);
    writeFile(target / "zarvello", programFile("geheim", 'o'));
    writeFile(disk1 / "zarvello", programFile("", 'n'));
    writeFile(disk1 / "ZARVELLO.HLP", bytes("Hilfe"));
    const auto before = readFile(target / "zarvello");
    {
        const RunningProgram running(target);
        makeInstaller();
        EXPECT_EQ(installer->acceptTarget("C:\\ZIEL"),
                  "ZARVELLO läuft noch aus dem Installations-Directory C:\\ZIEL. Bitte beenden Sie ZARVELLO zuerst und "
                  "wählen Sie dann erneut \"Ok\". Es wurde nichts kopiert.");
        // A refused directory is not remembered, so a later install() cannot fall back on it.
        EXPECT_EQ(installer->target(), "");
        // Another directory is fine meanwhile.
        EXPECT_EQ(installer->acceptTarget("C:\\ANDERS"), "");
    }
    EXPECT_EQ(readFile(target / "zarvello"), before);
    EXPECT_FALSE(fs::exists(target / "ZARVELLO.HLP"));

    // Once the program has ended, the update goes in; meanwhile the program cannot start.
    std::vector<bool> couldStart;
    // Tries the program's lock at every pump, from inside the installation. The installer has to
    // hold it throughout, or the program could start from a directory that is half updated.
    ui.onPump = [&] { couldStart.push_back(RunningProgram::couldStart(target)); };
    ASSERT_TRUE(install());
    EXPECT_EQ(fields(readFile(target / "zarvello")), "geheim");
    // Without this an installation that never pumped would pass the next check with an empty list.
    ASSERT_FALSE(couldStart.empty());
    EXPECT_EQ(std::ranges::count(couldStart, true), 0);
    // The lock is given back at the end of a successful installation too, while the installer
    // object still exists.
    EXPECT_TRUE(RunningProgram::couldStart(target));
}

TEST_F(SetupInstall, TreeModeRefusesFolderNamesThatLeaveTheTarget)
{
    struct Case {
        const char* folder;
        bool flat;
    };
    // A backslash is an ordinary character in a Linux file name, so each of these is one real
    // folder on the diskette. Read as a path in the installer's own notation, it would have
    // several parts or name a drive.
    const Case cases[] = {
        {"a\\..\\..\\escape", false}, {"..\\escape", false}, {"C:", false}, {"unter\\ordner", false},
        {"a\\..\\..\\escape", true},   // flat: every file goes into the target itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + (c.flat ? " flat" : " tree"));
        slots['2'] = c.flat ? "f" : "t";
        ui = FakeUi{};
        fs::remove_all(disk1);
        fs::remove_all(home);
        fs::create_directories(disk1 / c.folder);
        writeFile(disk1 / "A.TXT", bytes("a"));
        writeFile(disk1 / c.folder / "X.TXT", bytes("x"));
        fs::create_directories(home);
        if (c.flat) {
            // Flat mode never uses the folder name to build a destination, so the same name does
            // no harm there.
            EXPECT_TRUE(install());
            EXPECT_EQ(readFile(target / "X.TXT"), bytes("x"));
            continue;
        }
        EXPECT_FALSE(install());
        EXPECT_EQ(warningTexts(), (std::vector<std::string>{"Der Ordner A:\\" + std::string(c.folder) +
                                                                " auf der Installations-Diskette hat einen unzulässigen "
                                                                "Namen (er würde außerhalb des Installations-Directorys landen).",
                                                            "Installation nicht vollständig."}));
        // A.TXT has a proper name and is not copied either: the folder names are checked before
        // the first file is written.
        EXPECT_FALSE(fs::exists(target / "A.TXT"));
        // Searches everything below the temporary directory, since a file that escaped would lie
        // outside the target.
        for (const auto& entry : fs::recursive_directory_iterator(temp.path())) {
            if (entry.path().filename() == "X.TXT") {
                EXPECT_EQ(entry.path(), disk1 / c.folder / "X.TXT");
            }
        }
    }
}

TEST_F(SetupInstall, FreeSpaceIsThatOfTheTargetsFileSystem)
{
    writeFile(disk1 / "A.TXT", bytes("a"));
    ASSERT_TRUE(install());
    // Asked exactly once, and for the target folder itself, not for the root of its drive, which
    // may be on another file system.
    EXPECT_EQ(drives->asked, std::vector<fs::path>{target});
    // A folder not made yet counts by its nearest existing parent.
    EXPECT_TRUE(drives->FolderDrives::freeSpace(home / "neu" / "tiefer").has_value());
}

TEST_F(SetupInstall, RemoverIsCopiedWithTheListOfInstalledFilesAndGetsItsItem)
{
    ownProgram = temp.path() / "setup-programm";
    writeFile(ownProgram, bytes("das Installationsprogramm"), fs::perms(0700));
    writeFile(disk1 / "zarvello", bytes("programm"));
    writeFile(disk1 / "ZARVELLO.HLP", bytes("Hilfe"));
    writeFile(disk1 / "zarvello.png", pngHeader(32));
    // Different bytes from ownProgram, so the check below shows that the installed SETUP is the
    // running installer and not the diskette's copy.
    writeFile(disk1 / "SETUP", bytes("die Kopie auf der Diskette"));

    ASSERT_TRUE(install());
    EXPECT_EQ(readFile(target / "SETUP"), bytes("das Installationsprogramm"));
    // The source has 0700; the remover is installed as 0755 whatever the mode of its source.
    EXPECT_EQ(fs::status(target / "SETUP").permissions(), fs::perms(0755));
    // The diskette files come in byte order, with capitals before small letters, and the remover
    // follows as the last. The list does not name itself.
    EXPECT_EQ(readFile(target / "SETUP.LST"), bytes("ZARVELLO.HLP\nzarvello\nzarvello.png\nSETUP\n"));
    const std::string program = (target / "zarvello").string();
    const std::string remover = (target / "SETUP").string();
    EXPECT_EQ(installer->commands(),
              (std::vector<std::string>{"[CreateGroup(ZARVELLO)]", "[ShowGroup(ZARVELLO,1)]", "[AddItem(" + program + ",ZARVELLO)]",
                                        "[AddItem(" + remover + " entfernen,ZARVELLO entfernen)]"}));
    const auto entry = readFile(programManager.itemFile("ZARVELLO", remover));
    EXPECT_NE(std::string(entry.begin(), entry.end()).find("Exec=\"" + remover + "\" \"entfernen\"\n"), std::string::npos);
    const std::string icon = programManager.itemFile("ZARVELLO", program).stem().string();
    // The icon goes into the folder for the size given in the PNG header and is named after the
    // item file, without its extension.
    EXPECT_EQ(readFile(dataHome / "icons/hicolor/32x32/apps" / (icon + ".png")), pngHeader(32));

    // A later installation into the same directory adds its files to the list.
    fs::remove(disk1 / "zarvello.png");
    fs::create_directories(disk1 / "NEU");
    writeFile(disk1 / "NEU" / "X.TXT", bytes("x"));
    slots['2'] = "t";
    ASSERT_TRUE(install());
    // The old lines keep their order, files copied again are not listed twice, and the new one is
    // added at the end with its path relative to the target.
    EXPECT_EQ(readFile(target / "SETUP.LST"), bytes("ZARVELLO.HLP\nzarvello\nzarvello.png\nSETUP\nNEU/X.TXT\n"));
}

TEST_F(SetupInstall, TwoInstallationsInTwoFoldersTheMenuStartsTheSecond)
{
    writeFile(disk1 / "zarvello", bytes("programm"));
    ASSERT_TRUE(install("C:\\ERST"));
    ASSERT_TRUE(install("C:\\ZWEIT"));
    const std::string second = (home / "ZWEIT" / "zarvello").string();
    const auto menu = readFile(programManager.groupFile("ZARVELLO"));
    const std::string menuText(menu.begin(), menu.end());
    EXPECT_EQ(std::ranges::count(menuText, '\n'), 12) << menuText;   // one item
    EXPECT_NE(menuText.find(programManager.itemFile("ZARVELLO", second).filename().string()), std::string::npos);
    const auto entry = readFile(programManager.itemFile("ZARVELLO", second));
    EXPECT_NE(std::string(entry.begin(), entry.end()).find("Exec=\"" + second + "\"\n"), std::string::npos);
    // The item of the first installation gives way to the second, since both have the same title
    // in the same group.
    EXPECT_FALSE(fs::exists(programManager.itemFile("ZARVELLO", (home / "ERST" / "zarvello").string())));
    EXPECT_EQ(readFile(home / "ERST" / "zarvello"), bytes("programm"));   // the first installation stays on disk
}

}  // namespace

namespace {

// scripts/run installs a new build over the old one and then carries the settings with this tool.
TEST(SettingsCarryTool, CarriesSameLayoutAndSaysWhenItCannot)
{
    const test_support::TempDir temp;
    const fs::path old = temp.path() / "bisher";
    const fs::path fresh = temp.path() / "zarvello";
    const auto carry = [&] {
        // The single quotes keep the shell from splitting the paths.
        const std::string command = std::string(SETTINGS_PATCH) + " --carry '" + old.string() + "' '" + fresh.string() + "'";
        const int status = std::system(command.c_str());
        // -1 stands for a tool that did not exit normally, so it cannot be mistaken for one of its
        // exit codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    writeFile(old, programFile("geheim", 'o'));
    writeFile(fresh, programFile("", 'n'));
    EXPECT_EQ(carry(), 0);
    auto expected = programFile("", 'n');
    ASSERT_EQ(settings_patch::carrySettings(programFile("geheim", 'o'), expected), settings_patch::Carry::Carried);
    EXPECT_EQ(readFile(fresh), expected);

    writeFile(old, std::vector<char>(3000, 'o'));
    writeFile(fresh, programFile("", 'n'));
    // Exit code 3 means that the old file's settings cannot be read. The new program is left
    // exactly as it was, and the caller can decide to keep the old file.
    EXPECT_EQ(carry(), 3);
    EXPECT_EQ(readFile(fresh), programFile("", 'n'));

    writeFile(old, programFile("geheim", 'o'));
    writeFile(fresh, std::vector<char>(3000, 'n'));
    // Exit code 1 when it is the new program that has no settings block; it is not written to
    // either.
    EXPECT_EQ(carry(), 1);
    EXPECT_EQ(readFile(fresh), std::vector<char>(3000, 'n'));
}

}  // namespace
