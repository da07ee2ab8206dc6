/*
 * Keeps a DTAUS file on disk in step with the editing of its payments. The changing functions load
 * the whole file with readDtausFile, alter the bytes in memory and hand them to replaceWith, so a
 * failed check leaves the file alone. Editing steps through fixed 256-byte slots by slotsIn and
 * slotOffset, whereas scanFile, readTrailer and hasLongRecords follow each record's own length.
 * The two views agree only when no record is longer than a slot, which editProblem establishes.
 * Adding, deleting or clearing payments drops the E record, so writeTrailer has to come after the
 * last change.
 */
#include "payments/dtaus_file.h"

#include <algorithm>
#include <vector>

#include "payments/regular_file.h"
#include "store/files.h"
#include "store/posix_file.h"

namespace payments {

namespace {

using store::Err;

store::Result<store::FileHandle> openDtaus(const std::filesystem::path& file)
{
    return openRegularFile(file, kMaxDtausFileSize);
}

Err replaceWith(const std::filesystem::path& file, std::span<const char> bytes)
{
    return store::replaceFileContents(file, bytes);
}

// Only whole slots count, so a trailer of 128 bytes falls away in the division: 128 + 256 + 128 =
// 512 bytes give 384 / 256 = 1. A length below the A record is caught first because the
// subtraction would wrap.
std::size_t slotsIn(std::size_t length)
{
    return length < kARecordSize ? 0 : (length - kARecordSize) / kSlotSize;
}

// Slot 1 starts at 128 and slot 2 at 384. With k = count + 1 this is the end of the last slot,
// which the functions below use to cut off whatever follows.
std::size_t slotOffset(std::size_t k)
{
    return kARecordSize + (k - 1) * kSlotSize;
}

}  // namespace

store::Result<std::vector<char>> readDtausFile(const std::filesystem::path& file)
{
    auto bytes = readRegularFile(file, kMaxDtausFileSize);
    if (!bytes.ok())
        return bytes.error();
    // The functions that change the file rely on this minimum: they overwrite or keep the first
    // 128 bytes without checking again.
    if (bytes->size() < kARecordSize)
        return Err::Corrupt;
    return bytes;
}

std::optional<std::filesystem::path> findDtausFile(const std::filesystem::path& folder)
{
    // The order decides when a folder holds several of these names.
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
    auto handle = openDtaus(file);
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
    auto handle = openDtaus(file);
    if (!handle.ok())
        return handle.error();
    const auto size = store::fileSize(handle->fd());
    if (!size.ok())
        return size.error();
    return slotsIn(*size);
}

store::Result<CSlot> readSlot(const std::filesystem::path& file, std::size_t k)
{
    auto handle = openDtaus(file);
    if (!handle.ok())
        return handle.error();
    const auto size = store::fileSize(handle->fd());
    if (!size.ok())
        return size.error();
    CSlot slot{};
    // A slot behind the end is no error: the caller gets zero bytes and can tell them from a
    // payment by the missing "C" in position 5.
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
    auto bytes = readDtausFile(file);
    if (!bytes.ok())
        return bytes.error();
    // Only the first 128 bytes change. The slots keep the ordering party that buildCSlot copied
    // into them, and an E record stays in place.
    std::ranges::copy(a, bytes->begin());
    return replaceWith(file, *bytes);
}

Err writeSlot(const std::filesystem::path& file, std::size_t k, const CSlot& slot)
{
    auto bytes = readDtausFile(file);
    if (!bytes.ok())
        return bytes.error();
    const std::size_t count = slotsIn(bytes->size());
    // One past the last slot is allowed and means adding; anything further would leave a gap.
    if (k < 1 || k > count + 1)
        return Err::NotFound;
    // A new payment takes the place of a trailer or a torn tail behind the slots.
    if (k == count + 1)
        bytes->resize(slotOffset(k) + kSlotSize);
    // The enlargement has to come first so that there is room to copy into. With two slots and a
    // trailer the file grows from 768 to 896 bytes, and the new slot covers 640 to 895, the old
    // trailer included.
    std::ranges::copy(slot, bytes->begin() + static_cast<std::ptrdiff_t>(slotOffset(k)));
    return replaceWith(file, *bytes);
}

Err deleteSlot(const std::filesystem::path& file, std::size_t k)
{
    auto bytes = readDtausFile(file);
    if (!bytes.ok())
        return bytes.error();
    const std::size_t count = slotsIn(bytes->size());
    if (k < 1 || k > count)
        return Err::NotFound;
    std::vector<char> kept(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(slotOffset(k)));
    // Ending at slotOffset(count + 1) leaves out the trailer, whose sums no longer hold. Deleting
    // slot 2 of 3 keeps bytes 0 to 383 and appends 640 to 895; for the last slot this range is
    // empty.
    kept.insert(kept.end(), bytes->begin() + static_cast<std::ptrdiff_t>(slotOffset(k + 1)),
                bytes->begin() + static_cast<std::ptrdiff_t>(slotOffset(count + 1)));
    return replaceWith(file, kept);
}

Err deleteAllSlots(const std::filesystem::path& file)
{
    auto bytes = readDtausFile(file);
    if (!bytes.ok())
        return bytes.error();
    bytes->resize(kARecordSize);
    return replaceWith(file, *bytes);
}

store::Result<Trailer> slotTrailer(const std::filesystem::path& file)
{
    auto bytes = readDtausFile(file);
    if (!bytes.ok())
        return bytes.error();
    Trailer trailer;
    const std::size_t count = slotsIn(bytes->size());
    // The sums are taken from the slots at their fixed distance and from the Deutsche Mark amount
    // field, the default of addToTrailer.
    for (std::size_t k = 1; k <= count; ++k)
        addToTrailer(trailer, std::span<const char>(bytes->data() + slotOffset(k), kCFixedSize));
    return trailer;
}

Err writeTrailer(const std::filesystem::path& file)
{
    auto bytes = readDtausFile(file);
    if (!bytes.ok())
        return bytes.error();
    Trailer trailer;
    const std::size_t count = slotsIn(bytes->size());
    for (std::size_t k = 1; k <= count; ++k)
        addToTrailer(trailer, std::span<const char>(bytes->data() + slotOffset(k), kCFixedSize));
    // Checked before anything is written, so with Full the file stays as it was, and buildERecord
    // gets only sums it can hold.
    if (!trailerFits(trailer))
        return Err::Full;
    const ERecord e = buildERecord(trailer);
    // Cutting behind the last slot removes an earlier trailer or leftover bytes, so repeated calls
    // never pile up E records.
    std::vector<char> closed(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(slotOffset(count + 1)));
    closed.insert(closed.end(), e.begin(), e.end());
    // A diskette that holds its trailer already stays untouched.
    if (closed == *bytes)
        return Err::Ok;
    return replaceWith(file, closed);
}

std::optional<ERecord> readTrailer(const std::filesystem::path& file)
{
    auto handle = openDtaus(file);
    if (!handle.ok())
        return std::nullopt;
    // The trailer follows the last payment; the last block alone may be the end of a payment.
    std::size_t end = kARecordSize;
    // A ReadAt function can only report a byte count, so a read error looks like the end of the
    // file to scanPayments. This flag keeps the two apart.
    bool failed = false;
    const auto read = [&](std::size_t offset, std::span<char> out) -> std::size_t {
        const auto got = store::readAt(handle->fd(), offset, out);
        failed = failed || !got.ok();
        return got.ok() ? *got : 0;
    };
    // The end moves on with each payment; without any payment it stays at 128, directly behind the
    // A record. The 187 bytes handed over include the length that recordSpan needs.
    scanPayments(read, [&](std::size_t, std::size_t offset, std::span<const char> c) {
        end = offset + recordSpan(c);
        return true;
    });
    ERecord e{};
    // The read comes first in the condition, so an error in this very read is also seen in the
    // flag.
    if (read(end, e) < kERecordSize || failed || field(e, 1, 5) != "0128E")
        return std::nullopt;
    return e;
}

std::optional<ERecord> readLastBlock(const std::filesystem::path& file)
{
    auto handle = openDtaus(file);
    if (!handle.ok())
        return std::nullopt;
    const auto size = store::fileSize(handle->fd());
    if (!size.ok() || *size < kERecordSize)
        return std::nullopt;
    ERecord e{};
    // Counted back from the end of the file, not from the payments, so these bytes may just as
    // well be the tail of a C record.
    const auto got = store::readAt(handle->fd(), *size - kERecordSize, e);
    if (!got.ok() || *got < kERecordSize)
        return std::nullopt;
    return e;
}

bool hasLongRecords(const std::filesystem::path& file)
{
    bool longRecord = false;
    const auto scanned = scanFile(file, [&](std::size_t, std::size_t, std::span<const char> c) {
        // The scan stops at the first long record, so the flag cannot be reset by a shorter one
        // behind it.
        longRecord = recordSpan(c) > kSlotSize;
        return !longRecord;
    });
    // A file that cannot be scanned also counts as having long records, so true does not prove
    // that one was found.
    return longRecord || !scanned.ok();
}

store::Result<std::size_t> scanFile(
    const std::filesystem::path& file,
    const std::function<bool(std::size_t number, std::size_t offset, std::span<const char>)>& fn)
{
    auto handle = openDtaus(file);
    // Whatever kept the file from opening is reported as ReadFailed, a missing file included.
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
    // fn may already have received payments before the read failed, so a caller that collects them
    // has to discard them on an error.
    if (failed)
        return Err::ReadFailed;
    return count;
}

// The order of the checks matters. The header has to be valid before its currency mark means
// anything, and long records have to be ruled out before the slots can be visited at a fixed
// distance.
std::optional<EditProblem> editProblem(std::span<const char> bytes)
{
    if (bytes.size() < kARecordSize)
        return EditProblem::BadHeader;
    const auto a = bytes.first(kARecordSize);
    if (field(a, 1, 5) != "0128A" || !kindOf(a) || !allDigits(field(a, 8, 8)) || !knownCurrencyMark(a))
        return EditProblem::BadHeader;
    if (currencyOf(a) == Currency::Euro)
        return EditProblem::Euro;
    bool longRecord = false;
    scanPayments(bytes, [&](std::size_t, std::size_t, std::span<const char> c) {
        longRecord = recordSpan(c) > kSlotSize;
        return !longRecord;
    });
    if (longRecord)
        return EditProblem::LongRecords;
    const std::size_t count = slotsIn(bytes.size());
    for (std::size_t k = 1; k <= count; ++k) {
        const auto c = bytes.subspan(slotOffset(k), kSlotSize);
        const auto extensions = field(c, 186, 2);
        // Parts within the slot only (longer records are refused above), and as many as it says.
        const auto room = extensionRoom(c);
        // Length and number of parts must match exactly: "0187" with "00", "0216" with "01",
        // "0245" with "02". A length of 190 has room for one part by extensionRoom but fails here,
        // since 187 + 29 = 216.
        if (c[4] != 'C' || !room || !allDigits(extensions) || leadingNumber(extensions) > 2 ||
            leadingNumber(field(c, 1, 4)) != kCFixedSize + leadingNumber(extensions) * kExtensionSize)
            return EditProblem::Damaged;
    }
    // Behind the slots: nothing, or the trailer of just these payments.
    const auto rest = bytes.subspan(slotOffset(count + 1));
    // A file without an E record may be edited; that is its normal state after a payment was added
    // or deleted.
    if (rest.empty())
        return std::nullopt;
    // The rest is shorter than a slot, as whole slots were counted above. It has to be exactly one
    // E record whose count equals the number of slots; its sums are not compared.
    if (rest.size() != kERecordSize || field(rest, 1, 5) != "0128E" || !allDigits(field(rest, 11, 7)) ||
        leadingNumber(field(rest, 11, 7)) != count)
        return EditProblem::Damaged;
    return std::nullopt;
}

}  // namespace payments
