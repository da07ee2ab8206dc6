#pragma once

#include <cstddef>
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
// then the booking file of each of the first 1000 accounts. Files that do not exist are left
// out; so is a booking file whose name an account number cannot give.
std::vector<BackupFile> filesToBackUp(const std::filesystem::path& programDir);

// Copies one file into `targetFolder` under its own name (replacing a file there whose name
// differs only in case). The copy goes through "tmp.tmp" in the target folder and is synced
// before it takes the name, so a failed copy leaves an earlier backup of the file whole. A last
// piece shorter than the piece size is written at its real length.
store::Err copyFile(const BackupFile& file, const std::filesystem::path& targetFolder);

struct BackupResult {
    bool failed = false;
    std::size_t copied = 0;   // files copied before the end or the failure
};

// Copies `files` in order; the first failure stops it. When the target of any file is that file
// itself (the target folder is the program directory, or a link leads back to it) nothing is
// copied and the backup fails.
BackupResult backUp(const std::vector<BackupFile>& files, const std::filesystem::path& targetFolder);

}  // namespace backup
