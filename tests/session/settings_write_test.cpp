/*
 * Writes single groups of settings into the program file and checks that nothing else in it
 * changes. install puts a file in place and loads its block, which settles whether the file is
 * usable. writeSetting then takes the values from the context and patches the group's bytes, or it
 * returns false, shows message 905 and leaves the file alone. Loading has to come before a write,
 * because the write relies on the positions and the state of the file known from then. The closing
 * tests run the whole program on such a file and toggle options by menu command.
 */
#include "session/write_setting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "session/context.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "shell/startup.h"
#include "support/program_file.h"
#include "tools/settings_patch/settings_patch.h"

namespace {

namespace fs = std::filesystem;
namespace sb = session::settings_block;
using platform::headless::HeadlessHost;
using platform::headless::HeadlessMainWindow;
using session::SettingGroup;
using session::SettingsBlock;

constexpr std::size_t kBlockPosition = test_support::kBlockPosition;

using test_support::defaultSettingsBlock;
using test_support::programBytes;
using test_support::readFile;
using test_support::TempDir;
using test_support::writeFile;

// Where two files first differ (one's end, if it is the start of the other); -1 when equal. Reads
// better in a failure than two dumps of some kilobytes.
long firstDifference(const std::vector<char>& a, const std::vector<char>& b)
{
    // mismatch stops at the end of the shorter input, so both iterators have to be checked: for 1
    // 2 and 1 2 3 only the first is at its end, and the result is 2.
    const auto [ia, ib] = std::ranges::mismatch(a, b);
    return ia == a.end() && ib == b.end() ? -1 : static_cast<long>(ia - a.begin());
}

std::size_t count(const std::vector<int>& ids, int id)
{
    return static_cast<std::size_t>(std::ranges::count(ids, id));
}

// The constructor only names the program file; it does not exist until a test calls install.
class WriteSettingTest : public ::testing::Test {
protected:
    WriteSettingTest() : ctx(host, dir.path()) { ctx.programFile = dir.path() / "zarvello"; }

    // Puts the program file in place and loads its block as the running program would.
    void install(const std::vector<char>& bytes, const SettingsBlock& loaded)
    {
        // The loaded block need not be the one inside the bytes, which lets a test set up a file
        // that does not match the running program.
        writeFile(ctx.programFile, bytes);
        session::loadSettings(ctx, loaded);
    }
    void install(const SettingsBlock& block = defaultSettingsBlock())
    {
        writeFile(ctx.programFile, programBytes(block));
        // Reads the block back from the file instead of using the one passed in, because
        // programBytes has filled in the positions by then.
        const auto loaded = session::readSettingsBlock(ctx.programFile);
        ASSERT_TRUE(loaded.has_value());
        session::loadSettings(ctx, *loaded);
        ASSERT_TRUE(ctx.programFileUsable);
    }

    TempDir dir;
    HeadlessHost host;
    session::Context ctx;
};

TEST_F(WriteSettingTest, EachGroupWritesExactlyItsBytes)
{
    struct Range {
        std::size_t offset;   // in the block
        std::size_t size;
    };
    struct Case {
        const char* name;
        SettingGroup group;
        std::vector<Range> written;
    };
    // The sizes follow from the fields: print layout is six two-byte numbers (12) and five fonts
    // of 34 bytes (170), chart layout two numbers, the period six. Of a four-byte shift text only
    // the three characters are written.
    const Case cases[] = {
        {"password", SettingGroup::Password, {{sb::kPassword, 26}}},
        {"current account", SettingGroup::CurrentAccountPosition, {{sb::kCurrentAccountPosition, 2}}},
        {"background", SettingGroup::BackgroundPicture, {{sb::kBackgroundPicture, 2}}},
        {"print layout", SettingGroup::PrintLayout, {{sb::kPrintLines, 12}, {sb::kPrintFonts, 170}}},
        {"transfer form: 3 bytes each", SettingGroup::TransferFormShift,
         {{sb::kTransferFormShiftX, 3}, {sb::kTransferFormShiftY, 3}}},
        {"cod form: 3 bytes each", SettingGroup::CodFormShift, {{sb::kCodFormShiftX, 3}, {sb::kCodFormShiftY, 3}}},
        {"total balance", SettingGroup::ShowTotalBalance, {{sb::kShowTotalBalance, 2}}},
        {"confirmations", SettingGroup::ShowConfirmations, {{sb::kShowConfirmations, 2}}},
        {"dialog background", SettingGroup::DialogBackground, {{sb::kDialogBackground, 2}}},
        {"chart layout", SettingGroup::ChartLayout, {{sb::kChartGrid, 4}}},
        {"period", SettingGroup::Period, {{sb::kPeriodStartDay, 12}}},
    };

    // Every field differs from the file at its first and last byte. The alignment texts in the
    // file have no zero byte, so writing their fourth byte would show.
    auto stored = defaultSettingsBlock();
    for (const std::size_t text :
         {sb::kTransferFormShiftX, sb::kTransferFormShiftY, sb::kCodFormShiftX, sb::kCodFormShiftY})
        stored[text + 3] = 'X';
    // Both bytes of the numbers are non-zero, 0x0304 for example is stored as 04 03, so a write
    // that drops the high byte shows against small defaults such as 60.
    session::Settings changed;
    std::ranges::fill(changed.password, 'p');
    changed.currentAccountPosition = 0x0304;
    changed.backgroundPicture = 0x0506;
    changed.printLines = changed.labelCount = changed.labelLength = 0x0707;
    changed.leftMargin = 0x0102;
    changed.topMargin = 0x0A0B;
    changed.letterFormat = 0x0C0D;
    changed.transferFormShiftX = changed.transferFormShiftY = "1-1";
    changed.codFormShiftX = changed.codFormShiftY = "-1-";
    changed.showTotalBalance = changed.showConfirmations = changed.dialogBackground = 0x7F7F;
    changed.chartGrid = changed.chartType = 0x2222;
    changed.periodStartDay = changed.periodStartMonth = changed.periodStartYear = 0x3333;
    changed.periodEndDay = changed.periodEndMonth = changed.periodEndYear = 0x4444;
    for (auto& font : changed.printFonts)
        font = {"Xerxes", 0x5555, 0x5555, 0x5555, 0x5555, 0x5555};
    // Encoding all changed settings over the stored block gives the reference bytes, from which
    // each case takes only its own ranges.
    auto changedBlock = stored;
    session::encodeSettings(changed, changedBlock);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the stored file back for each group, so that groups written earlier do not blur the
        // comparison.
        install(stored);
        const auto before = readFile(ctx.programFile);
        // All settings change in memory while one group is written, so a write that takes another
        // group along is caught.
        ctx.settings = changed;
        EXPECT_TRUE(session::writeSetting(ctx, c.group));

        auto expected = before;
        for (const auto& range : c.written) {
            const std::size_t last = range.offset + range.size - 1;
            // Guards the test itself: if old and new byte were equal at an edge of the range, a
            // write that stops short would go unnoticed.
            ASSERT_NE(stored[range.offset], changedBlock[range.offset]) << "the first byte changes";
            ASSERT_NE(stored[last], changedBlock[last]) << "the last byte changes";
            std::copy_n(changedBlock.begin() + range.offset, range.size,
                        expected.begin() + kBlockPosition + range.offset);
        }
        EXPECT_EQ(firstDifference(readFile(ctx.programFile), expected), -1);
        EXPECT_TRUE(host.messages().empty());
    }
}

TEST_F(WriteSettingTest, KeepsTheModeAndLeavesNoTemporaryFile)
{
    install();
    // A write goes by way of tmp.tmp beside the program file, so the mode has to be carried over.
    // 0750 differs from the 0755 expected in the run test below, so falling back to that mode
    // would show.
    fs::permissions(ctx.programFile, fs::perms(0750));
    ctx.settings.showConfirmations = 0;
    ASSERT_TRUE(session::writeSetting(ctx, SettingGroup::ShowConfirmations));
    EXPECT_EQ(fs::status(ctx.programFile).permissions(), fs::perms(0750));
    EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));

    const auto block = session::readSettingsBlock(ctx.programFile);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(session::decodeSettings(*block).showConfirmations, 0);
}

TEST_F(WriteSettingTest, AFailedWriteLeavesTheFileAndShows905)
{
    struct Case {
        const char* name;
        void (*spoil)(const fs::path& programFile);
    };
    // The spoilers act either on the program file or on the name tmp.tmp next to it. A link under
    // that name makes the write fail even though it points to /dev/null, which would accept the
    // data.
    const Case cases[] = {
        {"program file gone", [](const fs::path& file) { fs::remove(file); }},
        {"program file replaced by a directory",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         }},
        {"temporary name taken by a directory",
         [](const fs::path& file) { fs::create_directory(file.parent_path() / "tmp.tmp"); }},
        {"temporary name taken by a link",
         [](const fs::path& file) { fs::create_symlink("/dev/null", file.parent_path() / "tmp.tmp"); }},
        {"program file shorter than its positions", [](const fs::path& file) { fs::resize_file(file, 800); }},
        {"program file write-protected", [](const fs::path& file) { fs::permissions(file, fs::perms(0555)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory per case, because the spoilers leave directories and links behind.
        TempDir own;
        ctx.programFile = own.path() / "zarvello";
        install();
        // Spoils the file only after install has found it usable, so the refusal has to come from
        // the write and not from loading.
        c.spoil(ctx.programFile);
        const auto before = fs::is_regular_file(ctx.programFile) ? readFile(ctx.programFile) : std::vector<char>{};
        host.clearMessages();

        ctx.settings.showTotalBalance = 0;
        EXPECT_FALSE(session::writeSetting(ctx, SettingGroup::ShowTotalBalance));
        EXPECT_EQ(host.messageIds(), std::vector<int>{905});
        EXPECT_EQ(host.messages()[0].request.text,
                  "ZARVELLO.EXE konnte nicht gefunden werden - Änderung wird nicht in nächsten Programmlauf übernommen!");
        EXPECT_EQ(ctx.settings.showTotalBalance, 0) << "the value holds for the run";
        if (fs::is_regular_file(ctx.programFile)) {
            EXPECT_EQ(firstDifference(readFile(ctx.programFile), before), -1);
        }
        // Asks for a regular file rather than for existence, since two cases put a directory or a
        // link there themselves; the link leads to a device, which does not count as a regular
        // file.
        EXPECT_FALSE(fs::is_regular_file(own.path() / "tmp.tmp"));
    }
}

TEST_F(WriteSettingTest, AProgramFileThatDoesNotHoldTheLoadedBlockRefusesEveryWrite)
{
    // What a processed program loads: its block with the positions filled.
    const auto processed = programBytes(defaultSettingsBlock());
    SettingsBlock loaded;
    std::copy_n(processed.begin() + kBlockPosition, loaded.size(), loaded.begin());
    auto shifted = processed;
    // Moves the block by eight bytes after its positions were filled, so each of them is eight too
    // low for this file.
    shifted.insert(shifted.begin(), 8, '\0');
    auto otherValues = defaultSettingsBlock();
    otherValues[sb::kShowConfirmations] = 0;
    struct Case {
        const char* name;
        std::vector<char> file;
        SettingsBlock loaded;
    };
    // In the first two cases the positions do not lead to the block; in the third they do, but the
    // values differ from the loaded ones. Loading already marks the file as unusable, and each
    // later write is refused with a 905 of its own.
    const Case cases[] = {
        {"positions never filled", programBytes(defaultSettingsBlock(), false), defaultSettingsBlock()},
        {"block moved after the build step", shifted, loaded},
        {"file holds other values than were loaded", programBytes(otherValues), loaded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        install(c.file, c.loaded);
        EXPECT_FALSE(ctx.programFileUsable);
        host.clearMessages();
        ctx.settings.dialogBackground = 0;
        EXPECT_FALSE(session::writeSetting(ctx, SettingGroup::DialogBackground));
        ctx.settings.chartType = 3;
        EXPECT_FALSE(session::writeSetting(ctx, SettingGroup::ChartLayout));
        EXPECT_EQ(host.messageIds(), (std::vector<int>{905, 905}));
        EXPECT_EQ(firstDifference(readFile(ctx.programFile), c.file), -1);
    }
}

// An update puts a new program file in place while the program runs. Its block may lie
// elsewhere, so the remembered positions may hold its password hash: nothing is written into
// it. The program's own writes, one after the other, go on working.
TEST_F(WriteSettingTest, AProgramFileSwappedUnderTheProgramIsNeverPatched)
{
    auto newBuild = programBytes(defaultSettingsBlock());
    newBuild.insert(newBuild.begin(), 6, '\x90');   // its block sits six bytes further on
    // Filled after the insertion, so the new build is consistent in itself; only the positions the
    // running program remembers are six bytes off.
    ASSERT_TRUE(settings_patch::fillSettingOffsets(newBuild).found());
    std::fill_n(newBuild.begin() + 6 + kBlockPosition + sb::kPassword, 26, 'h');
    struct Case {
        const char* name;
        std::function<void(const fs::path&, const std::vector<char>&)> swap;
    };
    // The cases differ in what sets the file apart. Renaming puts another file under the name,
    // writing into it keeps the file but changes its contents, and copying the same build leaves
    // identical bytes in another file, so comparing contents alone would not refuse that one.
    const Case cases[] = {
        {"renamed over it", [](const fs::path& file, const std::vector<char>& bytes) {
             writeFile(file.parent_path() / "new", bytes);
             fs::rename(file.parent_path() / "new", file);
         }},
        {"written into it", [](const fs::path& file, const std::vector<char>& bytes) {
             // Opening for reading and writing keeps the file instead of truncating it. The new
             // build is six bytes longer than the installed one, so it covers the old contents
             // completely.
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
         }},
        {"the same build copied over it",
         [](const fs::path& file, const std::vector<char>&) {
             const auto same = readFile(file);
             writeFile(file.parent_path() / "new", same);
             fs::rename(file.parent_path() / "new", file);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        install();
        ctx.settings.currentAccountPosition = 3;
        // The program's own write alters the file as well and has to become its new known state,
        // or the second write would be refused like a swap.
        ASSERT_TRUE(session::writeSetting(ctx, SettingGroup::CurrentAccountPosition));
        ctx.settings.transferFormShiftX = "1.5";
        ASSERT_TRUE(session::writeSetting(ctx, SettingGroup::TransferFormShift)) << "a second write of the program's own";

        c.swap(ctx.programFile, newBuild);
        const auto swapped = readFile(ctx.programFile);
        host.clearMessages();
        ctx.settings.transferFormShiftX = "2.0";
        EXPECT_FALSE(session::writeSetting(ctx, SettingGroup::TransferFormShift));
        EXPECT_EQ(host.messageIds(), std::vector<int>{905});
        EXPECT_EQ(firstDifference(readFile(ctx.programFile), swapped), -1);
        EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));
    }
}

// The whole program on a prepared program file, as a user would toggle its options.
class ProgramFileRunTest : public ::testing::Test {
protected:
    fs::path programFile() const { return dir.path() / "zarvello"; }
    int run(std::function<void(HeadlessMainWindow&)> script)
    {
        // Each run gets a new host, so messages of an earlier run cannot leak into it. It stays in
        // the member afterwards for the tests to read.
        host = std::make_unique<HeadlessHost>();
        host->setMainScript(std::move(script));
        return shell::runProgram(*host, programFile(), shell::SettingsSource::ProgramFile);
    }
    session::Settings storedSettings() const
    {
        const auto block = session::readSettingsBlock(programFile());
        // ASSERT cannot be used in a function that returns a value. An unreadable block is
        // therefore reported here, and the defaults are returned instead of dereferencing an empty
        // optional.
        EXPECT_TRUE(block.has_value());
        return block ? session::decodeSettings(*block) : session::Settings{};
    }

    TempDir dir;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(ProgramFileRunTest, TogglesPersistIntoTheProgramFile)
{
    writeFile(programFile(), programBytes(defaultSettingsBlock()));
    run([this](HeadlessMainWindow& w) {
        // Drops whatever the start of the program showed, so that only messages from the commands
        // count.
        host->clearMessages();
        // 4450 switches the confirmations, 4455 the total balance and 4550 the dialog background,
        // which goes off and on again and so ends at 1.
        w.command(4450);
        w.command(4455);
        w.command(4550);
        w.command(4550);
    });
    EXPECT_EQ(count(host->messageIds(), 905), 0u);
    const auto stored = storedSettings();
    EXPECT_EQ(stored.showConfirmations, 0);
    EXPECT_EQ(stored.showTotalBalance, 0);
    EXPECT_EQ(stored.dialogBackground, 1);
    EXPECT_EQ(fs::status(programFile()).permissions(), fs::perms(0755));

    run([](HeadlessMainWindow& w) {
        EXPECT_FALSE(w.isMenuChecked(4450)) << "the next run starts with the written values";
        EXPECT_FALSE(w.isMenuChecked(4455));
        EXPECT_TRUE(w.isMenuChecked(4550));
        EXPECT_EQ(w.paint().texts().back()->text, "Gesamtkontostand:  ********************");
        // Takes the confirmations from the stored 0 back to 1, which shows that a toggle starts
        // from the loaded value.
        w.command(4450);
    });
    EXPECT_EQ(storedSettings().showConfirmations, 1);
}

TEST_F(ProgramFileRunTest, TogglesOnAnUnusableProgramFileShow905AndStillHold)
{
    // With its positions not filled the file cannot be written to, yet the menu and the painted
    // balance follow the toggles, because the settings in memory change regardless.
    const auto unprocessed = programBytes(defaultSettingsBlock(), false);
    writeFile(programFile(), unprocessed);
    run([this](HeadlessMainWindow& w) {
        host->clearMessages();
        w.command(4455);
        EXPECT_FALSE(w.isMenuChecked(4455));
        EXPECT_EQ(w.paint().texts().back()->text, "Gesamtkontostand:  ********************");
        w.command(4450);
        EXPECT_FALSE(w.isMenuChecked(4450));
    });
    EXPECT_EQ(host->messageIds(), (std::vector<int>{905, 905}));
    EXPECT_EQ(firstDifference(readFile(programFile()), unprocessed), -1);
}

}  // namespace
