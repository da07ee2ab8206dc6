#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "store/result.h"

// The data backup: the program's data files copied one by one, unchanged, into a folder. There is
// no archive; the user brings the files back by copying them.
namespace backup {

struct BackupFile {
    std::filesystem::path source;   // as found in the program directory
    std::size_t pieceSize = 0;      // the stored record size: the file is copied piece by piece
};

// The files a backup copies, in their order: standing orders, text blocks, addresses, accounts,
// the booking file of each of the first 1000 accounts, then the SEPA settings "sepa.ini" and the
// imported statement references "ktoimp.ref". Files that do not exist are left out; so is a
// booking file whose name an account number cannot give.
std::vector<BackupFile> filesToBackUp(const std::filesystem::path& programDir);

// Copies one file into `targetFolder` under its own name (replacing a file there whose name
// differs only in case). The copy goes through "tmp.tmp" in the target folder and is synced
// before it takes the name, so a failed copy leaves an earlier backup of the file whole. A last
// piece shorter than the piece size is written at its real length.
store::Err copyFile(const BackupFile& file, const std::filesystem::path& targetFolder);

// The room on the target drive, as its file system reports it.
struct FreeSpace {
    std::uint64_t free = 0;        // bytes that may still be written
    std::uint64_t blockSize = 1;   // each file takes whole blocks
};

enum class Room {
    Enough,             // each new copy fits beside the old backup file it replaces
    WithoutOldCopies,   // the new copies fit only once the old backup files are removed
    TooSmall,           // not even then
};

struct RoomCheck {
    Room room = Room::Enough;
    std::uint64_t needed = 0;      // the new copies, in whole blocks
    std::uint64_t available = 0;   // free, and the blocks of the old backup files they replace
    std::uint64_t oldCopies = 0;   // of which the old backup files
};

// Whether the files fit on the drive. A copy is made beside the old backup file of its name and
// then takes its place, so for a moment both take room; what earlier files freed or took counts.
RoomCheck checkRoom(const std::vector<BackupFile>& files, const std::filesystem::path& targetFolder,
                    const FreeSpace& space);

// True when the target of any file is that file itself (the target folder is the program
// directory, or a link there leads back to it).
bool copiesOntoItself(const std::vector<BackupFile>& files, const std::filesystem::path& targetFolder);

struct BackupResult {
    bool failed = false;
    std::size_t copied = 0;   // files copied before the end or the failure
};

enum class OldCopies { Keep, RemoveFirst };

// Copies `files` in order; the first failure stops it. With RemoveFirst the backup files of the
// same names in the target folder are removed before the first copy (a removal that fails stops
// the backup before anything is copied). When copiesOntoItself, nothing is removed or copied and
// the backup fails.
BackupResult backUp(const std::vector<BackupFile>& files, const std::filesystem::path& targetFolder,
                    OldCopies oldCopies = OldCopies::Keep);

enum class Rounding { Up, Down };
// A size as the user reads it: whole KB below 1 MB ("820 KB"), otherwise MB with one decimal
// ("1,4 MB"), 1 KB being 1024 bytes. Room needed is rounded up and room free down, so a drive
// that is too small never shows as much free as is needed.
std::string sizeText(std::uint64_t bytes, Rounding rounding);

}  // namespace backup
