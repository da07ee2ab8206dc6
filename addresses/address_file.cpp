/*
 * Reads and changes the address book through a record file, turning the address numbers callers
 * use, from 1, into record indexes from 0. Nothing but the program directory is kept between
 * calls: each method resolves the path again and opens its own record file, so a count is only as
 * fresh as the call that fetched it. The methods that write check for a read-only book before they
 * touch the file and report a refusal as an error value.
 */
#include "addresses/address_file.h"

#include <algorithm>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "store/data_files.h"
#include "store/files.h"
#include "store/record_file.h"

namespace addresses {

namespace {

static_assert(AddressRecord::kSize == store::kAddressRecordSize);

store::RecordFile recordFile(const std::filesystem::path& path)
{
    return store::RecordFile(path, AddressRecord::kSize, store::Scrambled::No);
}

// Gives the decoder its fixed-length view without checking the length, so the span passed in must
// hold at least AddressRecord::kSize bytes.
AddressRecord decoded(std::span<const char> plain)
{
    return decodeAddressRecord(std::span<const char, AddressRecord::kSize>(plain.data(), AddressRecord::kSize));
}

bool sameField(std::span<const char> a, std::span<const char> b, std::size_t offset, std::size_t width)
{
    return std::equal(a.begin() + offset, a.begin() + offset + width, b.begin() + offset);
}

}  // namespace

AddressFile::AddressFile(std::filesystem::path programDir) : m_programDir(std::move(programDir)) {}

std::filesystem::path AddressFile::path() const
{
    return store::resolveNoCase(m_programDir, store::kAddressFileName);
}

std::size_t AddressFile::count() const
{
    return std::min(recordFile(path()).count(), kMaxAddresses);
}

std::optional<AddressRecord> AddressFile::read(std::size_t number) const
{
    // Address 0 must be turned away here, because number - 1 would wrap round to a huge index.
    if (number < 1 || number > kMaxAddresses)
        return std::nullopt;
    const auto plain = recordFile(path()).read(number - 1);
    if (!plain)
        return std::nullopt;
    return decoded(*plain);
}

store::Err AddressFile::scan(const std::function<bool(std::size_t number, const AddressRecord&)>& fn) const
{
    return recordFile(path()).scan(kMaxAddresses, [&fn](std::size_t index, std::span<const char> plain) {
        return fn(index + 1, decoded(plain));
    });
}

store::Result<bool> AddressFile::holdsSameAddress(const AddressRecord& record) const
{
    namespace at = address_layout;
    // Encoding first puts both sides in the file's byte form, so upper and lower case count as
    // different.
    const AddressBytes wanted = encode(record);
    bool found = false;
    const store::Err err = recordFile(path()).scan(kMaxAddresses, [&](std::size_t, std::span<const char> plain) {
        found = sameField(wanted, plain, at::kName, 25) && sameField(wanted, plain, at::kStreet, 25) &&
                sameField(wanted, plain, at::kPostcode, 5) && sameField(wanted, plain, at::kTown, 25);
        // Stopping at the first hit also keeps a later record from setting found back to false.
        return !found;
    });
    if (err != store::Err::Ok)
        return err;
    return found;
}

bool AddressFile::isReadOnly() const
{
    const std::filesystem::path file = path();
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return false;   // a missing book is made by the first address
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    // The mode bits are tested as well because access() lets a privileged user write to a file
    // without any write bit.
    return (info.st_mode & kAnyWrite) == 0 || ::access(file.c_str(), W_OK) != 0;
}

store::Err AddressFile::append(const AddressRecord& record)
{
    if (isReadOnly())
        return store::Err::WriteFailed;
    auto file = recordFile(path());
    if (file.count() >= kMaxAddresses)
        return store::Err::Full;
    return file.append(encode(record));
}

store::Err AddressFile::overwrite(std::size_t number, const AddressRecord& record)
{
    if (number < 1 || number > count())
        return store::Err::NotFound;
    if (isReadOnly())
        return store::Err::WriteFailed;
    return recordFile(path()).replace(number - 1, encode(record));
}

store::Err AddressFile::remove(std::size_t number)
{
    if (number < 1 || number > count())
        return store::Err::NotFound;
    if (isReadOnly())
        return store::Err::WriteFailed;
    return recordFile(path()).remove(number - 1);
}

}  // namespace addresses
