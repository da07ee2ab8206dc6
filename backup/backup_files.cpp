#include "backup/backup_files.h"

#include <string_view>
#include <system_error>

#include "accounts/account_file.h"
#include "store/data_files.h"
#include "store/files.h"
#include "store/posix_file.h"

namespace backup {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStandingOrderPiece = 2 * store::kStandingOrderRecordSize;
constexpr std::size_t kAccountPiece = 2 * store::kAccountRecordSize;
constexpr std::size_t kBookingPiece = 2 * store::kBookingRecordSize;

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
    std::error_code ec;
    return fs::equivalent(file.source, targetOf(file, targetFolder), ec) && !ec;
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
    if (!accounts.exists())
        return files;
    // A damaged account record is passed over; the booking files of the others still count.
    (void)accounts.scan(accounts::kMaxListedAccounts, [&](std::size_t, const auto& account) {
        if (account)
            if (const auto name = store::bookingFileName(account->accountNumber.bytes()))
                addIfPresent(files, programDir, *name, kBookingPiece);
        return true;
    });
    return files;
}

store::Err copyFile(const BackupFile& file, const fs::path& targetFolder)
{
    auto source = store::openForReading(file.source);
    if (!source.ok())
        return store::Err::ReadFailed;
    const int fd = source.value().fd();
    return store::writeViaTemp(targetOf(file, targetFolder), [&](store::BufferedWriter& out) {
        std::vector<char> piece(file.pieceSize > 0 ? file.pieceSize : 1);
        for (std::size_t offset = 0;; offset += piece.size()) {
            const auto got = store::readAt(fd, offset, piece);
            if (!got.ok())
                return store::Err::ReadFailed;
            if (*got == 0)
                return store::Err::Ok;
            if (!out.put(std::span<const char>(piece.data(), *got)))
                return store::Err::WriteFailed;
            if (*got < piece.size())
                return store::Err::Ok;
        }
    });
}

BackupResult backUp(const std::vector<BackupFile>& files, const fs::path& targetFolder)
{
    BackupResult result;
    for (const auto& file : files)
        if (isItsOwnTarget(file, targetFolder)) {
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

}  // namespace backup
