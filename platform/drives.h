#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Drive letters, in the manner of the system the program was designed for: each letter stands for
// a folder. A: and B: are the diskette drives. By default they are the folders "Diskette-A" and
// "Diskette-B" in the program directory, made when a drive is first used, so a fresh installation
// works without a diskette drive. WIN.INI (see platform/win_ini.h) can point any letter a to z at
// another folder in its [drives] section, for instance at a USB stick's mount point:
//
//   [drives]
//   a=/media/anna/STICK
//   b=Ablage/Bank
//
// A relative folder is taken from the program directory. Letters are named without regard to case;
// an entry with an empty value, or a letter outside a-z, is ignored. A folder named in WIN.INI is
// never created by the program: a stick that is not mounted is a drive without a diskette.
namespace platform {

struct Drive {
    char letter = 'a';              // lower case
    std::filesystem::path folder;   // absolute
    bool configured = false;        // named in WIN.INI (else a default folder)
};

// The drives in letter order: A: and B: always, then every further letter WIN.INI names.
std::vector<Drive> drives(const std::filesystem::path& programDir);

// The drive of a letter (either case); nullopt for a letter that is no drive.
std::optional<Drive> findDrive(const std::filesystem::path& programDir, char letter);

// The folder of a drive, ready for use: a default folder is made (owner only) when missing.
// nullopt when the folder is not there (a stick not mounted) or cannot be made.
std::optional<std::filesystem::path> driveFolder(const Drive& drive);

// The lines of a drive list, as the classic directory list shows drives: "[-a-]", "[-b-]", ...
std::vector<std::string> driveListEntries(const std::filesystem::path& programDir);

// The drive letter of a drive list line ("[-a-]" gives 'a'): its third character.
std::optional<char> driveLetterOfEntry(std::string_view entry);

struct DriveSpace {
    std::uint64_t size = 0;        // bytes
    std::uint64_t free = 0;        // bytes the user may still write
    std::uint64_t blockSize = 1;   // a file takes whole blocks of this many bytes (at least 1)
};

// Size, free space and block size of the file system under a drive; nullopt when the folder is
// not there or the file system cannot be asked.
std::optional<DriveSpace> driveSpace(const Drive& drive);

// While set, every drive reports this many free bytes (its size and block size stay those of its
// file system), as a nearly full stick would; for tests of what fills a drive.
void pretendFreeSpace(std::optional<std::uint64_t> bytes);

}  // namespace platform
