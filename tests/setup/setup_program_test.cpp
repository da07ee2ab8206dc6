/*
 * Runs the setup program against temporary folders that play the diskettes and drive C, with a
 * scripted user in place of a person, and checks exit codes, messages, dialog states and installed
 * files. A test sets user, and where needed values, and then calls run, which builds the
 * configuration and hands control to runSetup; that calls back into user whenever events are
 * processed while the dialog exists. The host belongs to the fixture, so messages and beeps add up
 * over several runs in one test. The backdrop tests skip all this and examine the drawing
 * operations on a recording surface.
 */
#include "setup/setup_program.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/headless/recording_surface.h"
#include "setup/setup_dialog.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;

// Reports that nothing was started and nothing is running, so no test here launches a process.
struct NoPrograms : setup::ProgramRunner {
    std::optional<int> start(const std::vector<std::string>&) override { return std::nullopt; }
    bool running(int) override { return false; }
};

class SetupProgram : public ::testing::Test {
protected:
    // Creates the first diskette and drive C but not disk2; a test with two diskettes has to
    // create that folder itself.
    SetupProgram()
    {
        fs::create_directories(disk);
        fs::create_directories(home);
        test_support::writeFile(disk / "zarvello", {'p'});
    }

    // With the default arguments the source has the size of a diskette and passes the size check
    // without test mode.
    int run(std::uint64_t sourceSize = setup::FolderDrives::kDisketteSize, bool testMode = false)
    {
        return run(setup::FolderDrives('A', {disk, disk2}, {{'C', home}}, sourceSize), testMode);
    }

    int run(setup::FolderDrives drives, bool testMode)
    {
        // The table is read when run is called, so a test must change values before that.
        const auto config = setup::configFrom([this](char id) -> std::string {
            const auto found = values.find(id);
            return found == values.end() ? std::string() : found->second;
        });
        platform::ProgramManager programManager(temp.path() / "share", temp.path() / "config");
        NoPrograms runner;
        // An empty std::function throws when called, so user must be set before a run that gets as
        // far as the dialog. It sees the same dialog many times and has to tell from the controls
        // which step is showing.
        host.onProcessEvents([this](HeadlessHost& h) {
            if (HeadlessDialog* dialog = h.modelessDialog())
                user(*dialog);
        });
        return setup::runSetup(host, {config, drives, programManager, runner, "SETUP", testMode, std::chrono::milliseconds(0)});
    }

    std::vector<std::pair<std::string, std::string>> shown() const
    {
        std::vector<std::pair<std::string, std::string>> messages;
        for (const auto& m : host.messages())
            messages.emplace_back(m.request.text, m.request.caption);
        return messages;
    }

    std::map<char, std::string> values{{'1', "01"}, {'2', "f"}, {'3', "ZARVELLO-Setup"},
                                       {'4', "Die Installation ist\r\nbeendet."}, {'5', "Wohin?"}, {'6', "ZARVELLO"},
                                       {'7', "zarvello(ZARVELLO)"}, {'8', "ZARVELLO"}, {'9', "Diskette &n bitte"}};
    // Must stay ahead of the paths below, which are initialised from it in the order of
    // declaration.
    test_support::TempDir temp;
    fs::path disk = temp.path() / "DISK1";
    fs::path disk2 = temp.path() / "DISK2";
    fs::path home = temp.path() / "home";
    HeadlessHost host;
    std::function<void(HeadlessDialog&)> user;
};

TEST_F(SetupProgram, DirectoryDialogChecksUntilATargetPassesThenInstalls)
{
    // The first two entries each bring one of the error messages expected below, in this order.
    // The third has a drive but no backslash and still passes; it installs into PROG directly
    // under home.
    std::vector<std::string> typed{"PROG", "A:\\PROG", "C:PROG"};
    std::size_t next = 0;
    std::vector<std::string> closing;
    user = [&](HeadlessDialog& dialog) {
        namespace d = setup::dialog;
        // Nothing has been typed yet, so this is the dialog as it first appears, with the proposed
        // directory.
        if (next == 0) {
            EXPECT_EQ(dialog.title(), "ZARVELLO-Setup");
            EXPECT_EQ(dialog.text(d::kText), "Wohin?");
            EXPECT_EQ(dialog.text(d::kDirectory), "C:\\ZARVELLO");
            EXPECT_FALSE(dialog.isVisible(d::kProgress));
        }
        if (next < typed.size() && dialog.isVisible(d::kOk)) {
            dialog.setText(d::kDirectory, typed[next++]);
            // A refused entry leaves the dialog open, so the next call of the handler types the
            // following one.
            dialog.press(d::kOk);
        } else if (!dialog.isVisible(d::kCancel) && dialog.isVisible(d::kOk)) {
            // A hidden Cancel beside a visible OK marks the closing page. The text is collected
            // here and compared after the run, which also proves that the page came up exactly
            // once.
            closing.push_back(dialog.text(d::kText));
            EXPECT_TRUE(dialog.isVisible(d::kProgress));
            EXPECT_FALSE(dialog.isEnabled(d::kDirectory));
            dialog.press(d::kOk);
        }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{
                           {"Laufwerk-Angabe fehlt oder zu lang", "Fehler"}, {"Laufwerk-Angabe falsch", "Fehler"}}));
    // The "\r\n" of the configured text reaches the dialog as a plain "\n".
    EXPECT_EQ(closing, std::vector<std::string>{"Die Installation ist\nbeendet."});
    EXPECT_EQ(test_support::readFile(home / "PROG" / "zarvello"), std::vector<char>{'p'});
    EXPECT_TRUE(host.mainWindow()->setup().frameless);   // the backdrop has no title bar or frame
    EXPECT_TRUE(host.mainWindow()->closed());
    EXPECT_EQ(host.modelessDialog(), nullptr);
}

TEST_F(SetupProgram, SecondDisketteWaitsForOkAndCancelThereEndsIncomplete)
{
    values['1'] = "02";
    fs::create_directories(disk2);
    test_support::writeFile(disk2 / "zwei.txt", {'2'});
    // The cancelled round has to come first: it expects no config folder, and the completed round
    // leaves one behind in the same temporary folder.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "continued");
        fs::remove_all(home / "ZARVELLO");
        host.clearMessages();
        int prompts = 0;
        // The host counts beeps over both rounds, so the checks compare with the count at the
        // start of this one.
        int beepsBefore = host.beeps();
        user = [&](HeadlessDialog& dialog) {
            namespace d = setup::dialog;
            // The field still being enabled singles out the first page; the path alone would not
            // do, as it can remain in the field later.
            if (dialog.text(d::kDirectory) == "C:\\ZARVELLO" && dialog.isEnabled(d::kDirectory)) {
                dialog.press(d::kOk);
                EXPECT_EQ(host.beeps(), beepsBefore);
            } else if (dialog.text(d::kText) == "Diskette 2 bitte" && dialog.isVisible(d::kOk)) {
                EXPECT_EQ(host.beeps(), beepsBefore + 1);   // the prompt for the next diskette beeps
                ++prompts;
                dialog.press(cancel ? d::kCancel : d::kOk);
            } else if (!dialog.isVisible(d::kCancel) && dialog.isVisible(d::kOk)) {
                dialog.press(d::kOk);
            }
        };
        EXPECT_EQ(run(), cancel ? 1 : 0);
        EXPECT_EQ(prompts, 1);
        // Cancelling at the second diskette does not undo the first: its file stays, while the
        // second file and the menu entries are missing.
        EXPECT_TRUE(fs::exists(home / "ZARVELLO" / "zarvello"));
        EXPECT_EQ(fs::exists(home / "ZARVELLO" / "zwei.txt"), !cancel);
        EXPECT_EQ(fs::exists(temp.path() / "config"), !cancel);
        if (cancel) {
            EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{
                                   {"Installation nicht vollständig.", "ZARVELLO-Setup"}}));
        } else {
            EXPECT_TRUE(shown().empty());
        }
    }
}

TEST_F(SetupProgram, CancelInTheDirectoryDialogEndsIncomplete)
{
    user = [](HeadlessDialog& dialog) { dialog.press(setup::dialog::kCancel); };
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{{"Installation nicht vollständig.", "ZARVELLO-Setup"}}));
    EXPECT_FALSE(fs::exists(home / "ZARVELLO"));
}

TEST_F(SetupProgram, LargeSourceDriveEndsAtOnceUnlessInTestMode)
{
    user = [](HeadlessDialog& dialog) { dialog.press(setup::dialog::kCancel); };
    // One above the limit is the smallest size that is refused. Both runs return 1, the second
    // because the user cancels, so the list of dialogs run is what tells them apart.
    EXPECT_EQ(run(setup::Installer::kLargestSourceDrive + 1), 1);
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{
                           {"SETUP muß von einem Disketten-Laufwerk gestartet werden.", "Fehler"}}));
    EXPECT_TRUE(host.dialogsRun().empty());

    host.clearMessages();
    EXPECT_EQ(run(setup::Installer::kLargestSourceDrive + 1, true), 1);
    EXPECT_EQ(host.dialogsRun(), std::vector<std::string>{"SETUP"});
}

// A diskette folder on a hard disk is no diskette: its file system is far larger than one.
TEST_F(SetupProgram, FolderOnALargeFileSystemIsNoDiskette)
{
    const auto size = setup::fileSystemSize(disk);
    ASSERT_TRUE(size.has_value());
    const setup::FolderDrives drives = setup::drivesForRun(disk, 1);
    EXPECT_EQ(drives.sourceSize(), *size);
    // A temporary folder on a very small file system would count as a diskette, and the refusal
    // expected below would not come.
    if (*size <= setup::Installer::kLargestSourceDrive)
        GTEST_SKIP() << "the temporary folder lies on a file system of diskette size";
    // Should the dialog appear after all, cancelling ends the run and the message check fails,
    // instead of the test waiting for input.
    user = [](HeadlessDialog& dialog) { dialog.press(setup::dialog::kCancel); };
    EXPECT_EQ(run(drives, false), 1);
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{
                           {"SETUP muß von einem Disketten-Laufwerk gestartet werden.", "Fehler"}}));
}

TEST(SetupBackdrop, TitleTakesTheLargestHeightThatFits)
{
    struct Case {
        const char* name;
        std::string title;
        int screenWidth;
        int height;
        // A negative value means that the position is not checked. For 30 characters at height 41,
        // half the height rounds down to 20, so the title is 600 pixels wide and runs from 30 to
        // 630, the right edge of the filled rectangle. At height 42 it would need 630 pixels, more
        // than the 620 of the rectangle. The short title takes 200 pixels and starts at 50.
        int x;
    };
    // The recording surface makes each character half the font height wide.
    const Case cases[] = {
        {"short title at 50", "ZARVELLO", 640, 50, 50},
        {"30 characters on 640 pixels", std::string(30, 'T'), 640, 41, 30},
        {"just fits at 50", std::string(24, 'T'), 625, 50, 15},
        {"never below 1", std::string(5000, 'T'), 640, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::headless::RecordingSurface surface({0, 0, c.screenWidth, 480});
        setup::paintBackdrop(surface, c.title, c.screenWidth);
        const auto texts = surface.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->font.face, "Terminal");
        EXPECT_EQ(texts[0]->font.height, c.height);
        if (c.x >= 0) {
            EXPECT_EQ(texts[0]->points[0], (platform::Point{c.x, 50}));
        }
        EXPECT_EQ(texts[0]->textColor, (platform::Color{255, 255, 255}));
        // The background is the first operation, so the title is drawn on top of it; it stays 10
        // pixels inside every edge of the 480 pixel high surface.
        EXPECT_EQ(surface.ops()[0].rect, (platform::Rect{10, 10, c.screenWidth - 10, 470}));
        EXPECT_EQ(surface.ops()[0].brush, (platform::Color{0, 128, 128}));
    }
}

TEST(SetupBackdrop, ProgressBarIsClamped)
{
    // The bar grows from 20 to 220, 2 pixels for each percent: 50 gives 20 + 100 = 120. The value
    // 250 is cut to 100 for the bar and the label alike.
    for (const auto& [percent, barRight, label] : {std::tuple{0, 20, "0%"}, std::tuple{50, 120, "50%"},
                                                   std::tuple{100, 220, "100%"}, std::tuple{250, 220, "100%"}}) {
        SCOPED_TRACE(percent);
        platform::headless::RecordingSurface surface;
        setup::paintProgress(surface, {20, 100, 220, 130}, percent);
        // The order matters: the bar is the second operation and the label the third, so the label
        // stays readable on top. At 0 percent the bar is still recorded, with no width.
        ASSERT_EQ(surface.ops().size(), 3u);
        EXPECT_EQ(surface.ops()[1].rect, (platform::Rect{20, 100, barRight, 130}));
        EXPECT_EQ(surface.ops()[2].text, label);
        EXPECT_EQ(surface.ops()[2].textColor, (platform::Color{255, 0, 0}));
    }
}

}  // namespace
