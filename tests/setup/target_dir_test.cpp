/*
 * Checks the two halves of choosing a target directory. checkTarget completes the typed text and
 * returns it together with an error message, which is empty when the directory is accepted.
 * hostPath then translates such a drive-letter path into a host folder through FolderDrives, which
 * knows the diskette folders and the folders standing for other drives.
 */
#include "setup/target_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(SetupTarget, ChecksOfTheDirectoryDialog)
{
    struct Case {
        const char* name;
        std::string typed;
        std::string source;
        char sourceLetter;
        std::string target;
        std::string error;
    };
    // The colon must be the second character, and a missing backslash is added behind it even when
    // the drive is then refused: a:prog comes back as a:\prog. The source's drive is refused
    // regardless of case, except for C, where only the source directory itself is. Longer input is
    // cut without an error: 3 + 141 characters make 144.
    const Case cases[] = {
        {"C:PROG gets its backslash", "C:PROG", "A:", 'A', "C:\\PROG", ""},
        {"as typed", "C:\\PROG", "A:", 'A', "C:\\PROG", ""},
        {"missing colon", "PROG", "A:", 'A', "PROG", "Laufwerk-Angabe fehlt oder zu lang"},
        {"colon too late", "CD:\\PROG", "A:", 'A', "CD:\\PROG", "Laufwerk-Angabe fehlt oder zu lang"},
        {"empty", "", "A:", 'A', "", "Laufwerk-Angabe fehlt oder zu lang"},
        {"drive alone", "D:", "A:", 'A', "D:\\", ""},
        {"same drive as the diskette", "A:\\PROG", "A:", 'A', "A:\\PROG", "Laufwerk-Angabe falsch"},
        {"same drive in lower case", "a:prog", "A:", 'A', "a:\\prog", "Laufwerk-Angabe falsch"},
        {"drive C may be the source's", "C:\\PROG", "C:\\SETUP", 'C', "C:\\PROG", ""},
        {"the source itself", "C:\\SETUP", "C:\\SETUP", 'C', "C:\\SETUP",
         "Installations-Directory muß ungleich Quell-Directory sein."},
        {"cut at 144 characters", "C:\\" + std::string(150, 'X'), "A:", 'A', "C:\\" + std::string(141, 'X'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = setup::checkTarget(c.typed, c.source, c.sourceLetter);
        EXPECT_EQ(check.target, c.target);
        EXPECT_EQ(check.error, c.error);
    }
}

TEST(SetupTarget, DriveLettersStandForFolders)
{
    // The drive letter ignores case, but the folder names keep theirs; repeated and forward
    // slashes count as one separator. A letter without a folder, such as D, gives nullopt.
    const setup::FolderDrives drives('A', {"/media/DISK1"}, {{'C', "/home/anna"}});
    EXPECT_EQ(setup::hostPath("C:\\ZARVELLO", drives), std::filesystem::path("/home/anna/ZARVELLO"));
    EXPECT_EQ(setup::hostPath("c:\\A\\\\B/C", drives), std::filesystem::path("/home/anna/A/B/C"));
    EXPECT_EQ(setup::hostPath("C:\\", drives), std::filesystem::path("/home/anna"));
    EXPECT_EQ(setup::hostPath("A:\\X", drives), std::filesystem::path("/media/DISK1/X"));
    EXPECT_EQ(setup::hostPath("D:\\X", drives), std::nullopt);
    EXPECT_EQ(setup::joinPath("A:", "X"), "A:\\X");
    EXPECT_EQ(setup::joinPath("C:\\", "X"), "C:\\X");

    EXPECT_EQ(setup::disketteFolders("/m/DISK1", 3),
              (std::vector<std::filesystem::path>{"/m/DISK1", "/m/DISK2", "/m/DISK3"}));
    EXPECT_EQ(setup::disketteFolders("/m/SETUPDIS.K1", 2),
              (std::vector<std::filesystem::path>{"/m/SETUPDIS.K1", "/m/SETUPDIS.K2"}));
    // Without a final digit to count up, the same folder serves for each diskette.
    EXPECT_EQ(setup::disketteFolders("/m/diskette", 2), (std::vector<std::filesystem::path>{"/m/diskette", "/m/diskette"}));
}

}  // namespace
