/*
 * Lists the data files, measures whether their copies fit on a drive, and copies them one by one.
 * The list from filesToBackUp feeds the other steps, and each finds a file's counterpart in the
 * target folder by its name without regard to case. checkRoom only reads sizes, and its answer
 * lets the caller choose whether backUp removes the old copies first. backUp checks for files that
 * are their own target before it touches anything, then stops at the first failure.
 */
#include "backup/backup_files.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "accounts/account_file.h"
#include "resources/own_texts.h"
#include "store/data_files.h"
#include "store/files.h"
#include "store/posix_file.h"

namespace backup {

namespace {

namespace fs = std::filesystem;

// The piece sizes set how much is read at a time; the copied bytes are the same for any size.
constexpr std::size_t kStandingOrderPiece = 2 * store::kStandingOrderRecordSize;
constexpr std::size_t kAccountPiece = 2 * store::kAccountRecordSize;
constexpr std::size_t kBookingPiece = 2 * store::kBookingRecordSize;
// The program's newer files are text without records; payments writes them under these names.
constexpr std::string_view kSepaSettingsFile = "sepa.ini";
constexpr std::string_view kImportedReferencesFile = "ktoimp.ref";
constexpr std::size_t kTextPiece = 4096;
constexpr std::uint64_t kKilobyte = 1024;
constexpr std::uint64_t kMegabyte = 1024 * kKilobyte;

// A name that is not found adds nothing, so a program directory without data files gives an empty
// list.
void addIfPresent(std::vector<BackupFile>& files, const fs::path& dir, std::string_view name, std::size_t piece)
{
    if (const auto found = store::findFileNoCase(dir, name))
        files.push_back({*found, piece});
}

fs::path targetOf(const BackupFile& file, const fs::path& targetFolder)
{
    return store::resolveNoCase(targetFolder, file.source.filename().string());
}

bool isItsOwnTarget(const BackupFile& file, const fs::path& targetFolder)
{
    // Compares the files themselves and not their paths, so a link that leads back to the source
    // is noticed too. A target that does not exist yet counts as a different file.
    std::error_code ec;
    return fs::equivalent(file.source, targetOf(file, targetFolder), ec) && !ec;
}

// Rounds up to whole blocks: 4097 bytes in blocks of 4096 take 8192, and 0 bytes take 0. The block
// size must not be 0.
std::uint64_t inBlocks(std::uint64_t bytes, std::uint64_t blockSize)
{
    return (bytes + blockSize - 1) / blockSize * blockSize;
}

// What a file there takes; a link or folder of that name frees nothing when it is replaced.
std::uint64_t regularFileSize(const fs::path& path, bool followLinks)
{
    std::error_code ec;
    const auto status = followLinks ? fs::status(path, ec) : fs::symlink_status(path, ec);
    if (ec || !fs::is_regular_file(status))
        return 0;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Every old backup file of the same names, so that the copies then only take free room.
bool removeOldCopies(const std::vector<BackupFile>& files, const fs::path& targetFolder)
{
    // Stops at the first file that cannot be removed; those unlinked before it stay removed. A
    // file already gone counts as removed.
    for (const auto& file : files) {
        const auto old = store::findFileNoCase(targetFolder, file.source.filename().string());
        // unlink, not remove: a folder under the name is no backup file; it stays and the backup fails.
        if (old && ::unlink(old->c_str()) != 0 && errno != ENOENT)
            return false;
    }
    return true;
}

}  // namespace

std::vector<BackupFile> filesToBackUp(const fs::path& programDir)
{
    std::vector<BackupFile> files;
    addIfPresent(files, programDir, store::kStandingOrderFileName, kStandingOrderPiece);
    addIfPresent(files, programDir, store::kTextBlockFileName, store::kTextBlockRecordSize);
    addIfPresent(files, programDir, store::kAddressFileName, store::kAddressRecordSize);
    addIfPresent(files, programDir, store::kAccountFileName, kAccountPiece);
    const accounts::AccountFile accounts(programDir);
    // The scan's own result is dropped, so the list is returned with whatever booking files were
    // found.
    if (accounts.exists())
        // A damaged account record is passed over; the booking files of the others still count.
        (void)accounts.scan(accounts::kMaxListedAccounts, [&](std::size_t, const auto& account) {
            if (account)
                if (const auto name = store::bookingFileName(account->accountNumber.bytes()))
                    addIfPresent(files, programDir, *name, kBookingPiece);
            return true;
        });
    addIfPresent(files, programDir, kSepaSettingsFile, kTextPiece);
    addIfPresent(files, programDir, kImportedReferencesFile, kTextPiece);
    return files;
}

store::Err copyFile(const BackupFile& file, const fs::path& targetFolder)
{
    auto source = store::openForReading(file.source);
    if (!source.ok())
        return store::Err::ReadFailed;
    // The descriptor still belongs to `source`, which has to live until writeViaTemp has returned.
    const int fd = source.value().fd();
    return store::writeViaTemp(targetOf(file, targetFolder), [&](store::BufferedWriter& out) {
        // The offset advances by the buffer's size, so a piece size of 0 becomes one byte;
        // otherwise the loop would stand still.
        std::vector<char> piece(file.pieceSize > 0 ? file.pieceSize : 1);
        for (std::size_t offset = 0;; offset += piece.size()) {
            const auto got = store::readAt(fd, offset, piece);
            if (!got.ok())
                return store::Err::ReadFailed;
            // A file whose length is an exact multiple of the piece ends here, after one more
            // read; any other ends with the short piece below.
            if (*got == 0)
                return store::Err::Ok;
            if (!out.put(std::span<const char>(piece.data(), *got)))
                return store::Err::WriteFailed;
            if (*got < piece.size())
                return store::Err::Ok;
        }
    });
}

RoomCheck checkRoom(const std::vector<BackupFile>& files, const fs::path& targetFolder, const FreeSpace& space)
{
    // Keeps inBlocks from dividing by 0 when the file system reports no block size.
    const std::uint64_t block = std::max<std::uint64_t>(space.blockSize, 1);
    RoomCheck check;
    // Room taken beyond today's, while each copy is made beside its old file and then replaces it.
    std::int64_t grown = 0;
    std::int64_t peak = 0;
    for (const auto& file : files) {
        const std::uint64_t copy = inBlocks(regularFileSize(file.source, true), block);
        const auto target = store::findFileNoCase(targetFolder, file.source.filename().string());
        const std::uint64_t old = target ? inBlocks(regularFileSize(*target, false), block) : 0;
        // The peak is taken before the old file's blocks are given back. Two copies of 8192 bytes
        // over old files of 8192 give a peak of 8192, though 16384 are needed in all. With 8192
        // free that is Enough; with 4096 free, 20480 are available and the old copies must go
        // first.
        peak = std::max(peak, grown + static_cast<std::int64_t>(copy));
        grown += static_cast<std::int64_t>(copy) - static_cast<std::int64_t>(old);
        check.needed += copy;
        check.oldCopies += old;
    }
    check.available = space.free + check.oldCopies;
    // The peak starts at 0 and only rises, so the cast is exact even when `grown` falls below 0.
    if (static_cast<std::uint64_t>(peak) <= space.free)
        check.room = Room::Enough;
    else if (check.needed <= check.available)
        check.room = Room::WithoutOldCopies;
    else
        check.room = Room::TooSmall;
    return check;
}

bool copiesOntoItself(const std::vector<BackupFile>& files, const fs::path& targetFolder)
{
    return std::ranges::any_of(files, [&](const BackupFile& file) { return isItsOwnTarget(file, targetFolder); });
}

BackupResult backUp(const std::vector<BackupFile>& files, const fs::path& targetFolder, OldCopies oldCopies)
{
    BackupResult result;
    // The order of the two tests matters: if a target were the source itself, removing old copies
    // first would delete the data to be backed up.
    if (copiesOntoItself(files, targetFolder) ||
        (oldCopies == OldCopies::RemoveFirst && !removeOldCopies(files, targetFolder))) {
        result.failed = true;
        return result;
    }
    for (const auto& file : files) {
        if (copyFile(file, targetFolder) != store::Err::Ok) {
            result.failed = true;
            return result;
        }
        ++result.copied;
    }
    return result;
}

std::string sizeText(std::uint64_t bytes, Rounding rounding)
{
    using resources::OwnText;
    const bool up = rounding == Rounding::Up;
    // A started kilobyte counts when rounding up: 1 byte is 1 KB up and 0 KB down.
    const std::uint64_t kilobytes = bytes / kKilobyte + (up && bytes % kKilobyte != 0 ? 1 : 0);
    if (kilobytes < 1024)
        return std::to_string(kilobytes) + resources::ownString(OwnText::BackupKilobytes);
    // The remainder is multiplied by 10 before the division to give the tenths. 1500000 bytes are
    // 1 MB and a remainder worth 4 tenths and a bit, so 1,5 up and 1,4 down. 1048575 bytes rounded
    // up make 1024 KB, which leaves the branch above and appears as 1,0.
    const std::uint64_t rest = bytes % kMegabyte * 10;
    const std::uint64_t tenths = bytes / kMegabyte * 10 + rest / kMegabyte + (up && rest % kMegabyte != 0 ? 1 : 0);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) +
           resources::ownString(OwnText::BackupMegabytes);
}

}  // namespace backup
