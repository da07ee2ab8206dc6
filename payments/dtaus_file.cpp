#include "payments/dtaus_file.h"

#include <algorithm>
#include <vector>

#include "store/files.h"
#include "store/posix_file.h"

namespace payments {

namespace {

using store::Err;

store::Result<std::vector<char>> contents(const std::filesystem::path& file)
{
    auto bytes = store::readFileContents(file);
    if (!bytes.ok())
        return bytes.error();
    if (bytes->size() < kARecordSize)
        return Err::Corrupt;
    return bytes;
}

Err replaceWith(const std::filesystem::path& file, std::span<const char> bytes)
{
    return store::replaceFileContents(file, bytes);
}

std::size_t slotsIn(std::size_t length)
{
    return length < kARecordSize ? 0 : (length - kARecordSize) / kSlotSize;
}

std::size_t slotOffset(std::size_t k)
{
    return kARecordSize + (k - 1) * kSlotSize;
}

}  // namespace

std::optional<std::filesystem::path> findDtausFile(const std::filesystem::path& folder)
{
    for (const std::string_view name : {"DTAUS1.TXT", "DTAUS0.TXT", "DTAUS0", "DTAUS1"})
        if (auto found = store::findFileNoCase(folder, name))
            return found;
    return std::nullopt;
}

Err createDtausFile(const std::filesystem::path& file, const ARecord& a)
{
    return replaceWith(file, a);
}

store::Result<ARecord> readARecord(const std::filesystem::path& file)
{
    auto handle = store::openForReading(file);
    if (!handle.ok())
        return handle.error();
    ARecord a{};
    const auto got = store::readAt(handle->fd(), 0, a);
    if (!got.ok())
        return got.error();
    if (*got < kARecordSize)
        return Err::Corrupt;
    return a;
}

store::Result<std::size_t> slotCount(const std::filesystem::path& file)
{
    auto handle = store::openForReading(file);
    if (!handle.ok())
        return handle.error();
    const auto size = store::fileSize(handle->fd());
    if (!size.ok())
        return size.error();
    return slotsIn(*size);
}

store::Result<CSlot> readSlot(const std::filesystem::path& file, std::size_t k)
{
    auto handle = store::openForReading(file);
    if (!handle.ok())
        return handle.error();
    const auto size = store::fileSize(handle->fd());
    if (!size.ok())
        return size.error();
    CSlot slot{};
    if (k < 1 || k > slotsIn(*size))
        return slot;
    const auto got = store::readAt(handle->fd(), slotOffset(k), slot);
    if (!got.ok())
        return got.error();
    if (*got < kSlotSize)
        return CSlot{};
    return slot;
}

Err writeARecord(const std::filesystem::path& file, const ARecord& a)
{
    auto bytes = contents(file);
    if (!bytes.ok())
        return bytes.error();
    std::ranges::copy(a, bytes->begin());
    return replaceWith(file, *bytes);
}

Err writeSlot(const std::filesystem::path& file, std::size_t k, const CSlot& slot)
{
    auto bytes = contents(file);
    if (!bytes.ok())
        return bytes.error();
    const std::size_t count = slotsIn(bytes->size());
    if (k < 1 || k > count + 1)
        return Err::NotFound;
    // A new payment takes the place of a trailer or a torn tail behind the slots.
    if (k == count + 1)
        bytes->resize(slotOffset(k) + kSlotSize);
    std::ranges::copy(slot, bytes->begin() + static_cast<std::ptrdiff_t>(slotOffset(k)));
    return replaceWith(file, *bytes);
}

Err deleteSlot(const std::filesystem::path& file, std::size_t k)
{
    auto bytes = contents(file);
    if (!bytes.ok())
        return bytes.error();
    const std::size_t count = slotsIn(bytes->size());
    if (k < 1 || k > count)
        return Err::NotFound;
    std::vector<char> kept(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(slotOffset(k)));
    kept.insert(kept.end(), bytes->begin() + static_cast<std::ptrdiff_t>(slotOffset(k + 1)),
                bytes->begin() + static_cast<std::ptrdiff_t>(slotOffset(count + 1)));
    return replaceWith(file, kept);
}

Err deleteAllSlots(const std::filesystem::path& file)
{
    auto bytes = contents(file);
    if (!bytes.ok())
        return bytes.error();
    bytes->resize(kARecordSize);
    return replaceWith(file, *bytes);
}

store::Result<Trailer> slotTrailer(const std::filesystem::path& file)
{
    auto bytes = contents(file);
    if (!bytes.ok())
        return bytes.error();
    Trailer trailer;
    const std::size_t count = slotsIn(bytes->size());
    for (std::size_t k = 1; k <= count; ++k)
        addToTrailer(trailer, std::span<const char>(bytes->data() + slotOffset(k), kCFixedSize));
    return trailer;
}

Err writeTrailer(const std::filesystem::path& file)
{
    auto bytes = contents(file);
    if (!bytes.ok())
        return bytes.error();
    Trailer trailer;
    const std::size_t count = slotsIn(bytes->size());
    for (std::size_t k = 1; k <= count; ++k)
        addToTrailer(trailer, std::span<const char>(bytes->data() + slotOffset(k), kCFixedSize));
    if (!trailerFits(trailer))
        return Err::Full;
    bytes->resize(slotOffset(count + 1));
    const ERecord e = buildERecord(trailer);
    bytes->insert(bytes->end(), e.begin(), e.end());
    return replaceWith(file, *bytes);
}

std::optional<ERecord> readTrailer(const std::filesystem::path& file)
{
    const auto e = readLastBlock(file);
    if (!e || (*e)[4] != 'E')
        return std::nullopt;
    return e;
}

std::optional<ERecord> readLastBlock(const std::filesystem::path& file)
{
    auto handle = store::openForReading(file);
    if (!handle.ok())
        return std::nullopt;
    const auto size = store::fileSize(handle->fd());
    if (!size.ok() || *size < kERecordSize)
        return std::nullopt;
    ERecord e{};
    const auto got = store::readAt(handle->fd(), *size - kERecordSize, e);
    if (!got.ok() || *got < kERecordSize)
        return std::nullopt;
    return e;
}

bool hasLongRecords(const std::filesystem::path& file)
{
    bool longRecord = false;
    const auto scanned = scanFile(file, [&](std::size_t, std::size_t, std::span<const char> c) {
        longRecord = leadingNumber(field(c, 1, 4)) > kSlotSize;
        return !longRecord;
    });
    return longRecord || !scanned.ok();
}

store::Result<std::size_t> scanFile(
    const std::filesystem::path& file,
    const std::function<bool(std::size_t number, std::size_t offset, std::span<const char>)>& fn)
{
    auto handle = store::openForReading(file);
    if (!handle.ok())
        return Err::ReadFailed;
    bool failed = false;
    const std::size_t count = scanPayments(
        [&](std::size_t offset, std::span<char> out) -> std::size_t {
            const auto got = store::readAt(handle->fd(), offset, out);
            failed = failed || !got.ok();
            return got.ok() ? *got : 0;
        },
        fn);
    if (failed)
        return Err::ReadFailed;
    return count;
}

}  // namespace payments
