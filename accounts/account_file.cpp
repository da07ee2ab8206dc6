/*
 * Reads and writes accounts by position, converting between stored bytes and AccountRecord. An
 * object holds just the program directory: each call looks the path up again and builds a new
 * RecordFile, so nothing is cached here between calls. The record file reports its results, which
 * are passed on to the caller.
 */
#include "accounts/account_file.h"

#include <cassert>
#include <system_error>
#include <utility>

#include "store/data_files.h"
#include "store/files.h"
#include "store/posix_file.h"
#include "store/record_file.h"

namespace accounts {

namespace {

// Stops the build when the record layout and the store's idea of its size drift apart.
static_assert(AccountRecord::kSize == store::kAccountRecordSize);

std::optional<AccountRecord> decoded(std::span<const char> plain)
{
    // The fixed-size span below needs exactly this many characters. The assert is gone in NDEBUG
    // builds, so callers must pass whole records.
    assert(plain.size() == AccountRecord::kSize);
    return decodeAccountRecord(std::span<const char, AccountRecord::kSize>(plain.data(), AccountRecord::kSize));
}

}  // namespace

AccountFile::AccountFile(std::filesystem::path programDir) : m_programDir(std::move(programDir)) {}

std::filesystem::path AccountFile::path() const
{
    // Unlike findFileNoCase this gives a path in any case, which append needs when no file exists
    // yet.
    return store::resolveNoCase(m_programDir, store::kAccountFileName);
}

bool AccountFile::exists() const
{
    return store::findFileNoCase(m_programDir, store::kAccountFileName).has_value();
}

std::size_t AccountFile::count() const
{
    return store::RecordFile(path(), AccountRecord::kSize).count();
}

std::optional<AccountRecord> AccountFile::read(std::size_t position) const
{
    const auto plain = store::RecordFile(path(), AccountRecord::kSize).read(position);
    if (!plain)
        return std::nullopt;
    return decoded(*plain);
}

store::Err AccountFile::scan(
    std::size_t maxRecords,
    const std::function<bool(std::size_t position, const std::optional<AccountRecord>&)>& fn) const
{
    return store::RecordFile(path(), AccountRecord::kSize)
        .scan(maxRecords, [&fn](std::size_t index, std::span<const char> plain) { return fn(index, decoded(plain)); });
}

store::Err AccountFile::append(const AccountRecord& record)
{
    return store::RecordFile(path(), AccountRecord::kSize).append(encode(record));
}

store::Err AccountFile::replace(std::size_t position, const AccountRecord& record)
{
    return store::RecordFile(path(), AccountRecord::kSize).replace(position, encode(record));
}

store::Err AccountFile::remove(std::size_t position)
{
    return store::RecordFile(path(), AccountRecord::kSize).remove(position);
}

store::Err AccountFile::removeFile()
{
    const auto found = store::findFileNoCase(m_programDir, store::kAccountFileName);
    // A file that is already missing counts as removed.
    if (!found)
        return store::Err::Ok;
    std::error_code error;
    if (!std::filesystem::remove(*found, error) || error)
        return store::Err::WriteFailed;
    (void)store::syncDirectory(m_programDir);   // the file is gone either way
    return store::Err::Ok;
}

}  // namespace accounts
