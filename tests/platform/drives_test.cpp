/*
 * Checks how drive letters are mapped to folders below a program directory. A case gets its own
 * temporary directory, may write win.ini there, and passes that path to every lookup, so no drive
 * table is carried between calls. findDrive yields an optional drive, and driveFolder and
 * driveSpace then work on that drive. The one state shared by the process is the pretended free
 * space.
 */
#include "platform/drives.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void writeIni(const fs::path& dir, const std::string& text)
{
    std::ofstream(dir / "win.ini") << text;
}

TEST(Drives, FreshInstallationHasTwoDisketteDrivesInTheProgramDirectory)
{
    test_support::TempDir dir;
    EXPECT_EQ(platform::driveListEntries(dir.path()), (std::vector<std::string>{"[-a-]", "[-b-]"}));
    const auto a = platform::findDrive(dir.path(), 'A');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->folder, dir.path() / "Diskette-A");
    EXPECT_FALSE(fs::exists(a->folder));
    // Using the drive makes its folder, as an inserted diskette.
    EXPECT_EQ(platform::driveFolder(*a), a->folder);
    EXPECT_TRUE(fs::is_directory(a->folder));
    EXPECT_EQ(fs::status(a->folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(platform::findDrive(dir.path(), 'c'));
}

TEST(Drives, WinIniPointsLettersAtFolders)
{
    test_support::TempDir dir;
    fs::create_directories(dir.path() / "stick");
    // Covers upper and lower case, blanks around the equals sign, an absolute and a relative
    // folder, an empty value and a key that is no letter. The "7" line adds no drive, so a, b and
    // d remain.
    writeIni(dir.path(), "[Drives]\nA=" + (dir.path() / "stick").string() + "\nd = Ablage/Bank\nb=\n7=x\n");
    EXPECT_EQ(platform::driveListEntries(dir.path()), (std::vector<std::string>{"[-a-]", "[-b-]", "[-d-]"}));
    const auto a = platform::findDrive(dir.path(), 'a');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->folder, dir.path() / "stick");
    EXPECT_TRUE(platform::driveFolder(*a));
    // A relative folder lies in the program directory; a configured folder is never made.
    const auto d = platform::findDrive(dir.path(), 'd');
    ASSERT_TRUE(d);
    EXPECT_EQ(d->folder, dir.path() / "Ablage/Bank");
    EXPECT_FALSE(platform::driveFolder(*d));
    EXPECT_FALSE(fs::exists(dir.path() / "Ablage"));
    EXPECT_FALSE(platform::driveSpace(*d));
    // An empty entry keeps the default.
    EXPECT_EQ(platform::findDrive(dir.path(), 'b')->folder, dir.path() / "Diskette-B");
}

TEST(Drives, EntriesNameTheirLetterInTheThirdCharacter)
{
    EXPECT_EQ(platform::driveLetterOfEntry("[-a-]"), 'a');
    EXPECT_EQ(platform::driveLetterOfEntry("[-B-]"), 'b');
    // Too short to have a third character, so there is no letter to read.
    EXPECT_EQ(platform::driveLetterOfEntry("[-"), std::nullopt);
    EXPECT_EQ(platform::driveLetterOfEntry("[-1-]"), std::nullopt);
}

TEST(Drives, SpaceOfADrive)
{
    test_support::TempDir dir;
    const auto space = platform::driveSpace(*platform::findDrive(dir.path(), 'a'));
    ASSERT_TRUE(space);
    EXPECT_GT(space->size, 0u);
    EXPECT_LE(space->free, space->size);
    EXPECT_GE(space->blockSize, 1u);

    // A test can make any drive nearly full; the rest of what it reports stays real.
    platform::pretendFreeSpace(1000);
    const auto small = platform::driveSpace(*platform::findDrive(dir.path(), 'a'));
    // Reset before the assertions, because a failing ASSERT leaves the function and the pretended
    // 1000 bytes would carry over into later tests.
    platform::pretendFreeSpace(std::nullopt);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->free, 1000u);
    EXPECT_EQ(small->size, space->size);
    EXPECT_EQ(small->blockSize, space->blockSize);
}

}  // namespace
