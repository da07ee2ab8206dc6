/*
 * Stores records of one fixed size back to back, so record j starts at byte j times the stored
 * size and a trailing part of a record is never counted as one. No descriptor or count is kept
 * between calls: each opens or asks the file anew. Reads convert from the stored form and writes
 * convert to it. Appending writes into the file in place, while replace, insert and remove are all
 * one splice that rewrite carries out through a temporary file.
 */
#include "store/record_file.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "store/posix_file.h"
#include "store/scrambler.h"

namespace store {
namespace {

// Reads and copies go in blocks of about this size, in whole records.
constexpr std::size_t kBlockBytes = 128 * 1024;

// At least 1, so a record larger than a block still gets a buffer of its own. Stored records of
// 786 bytes give 131072 / 786 = 166 per block.
std::size_t recordsPerBlock(std::size_t storedSize) { return std::max<std::size_t>(1, kBlockBytes / storedSize); }

}  // namespace

RecordFile::RecordFile(std::filesystem::path path, std::size_t plainSize, Scrambled scrambled)
    : m_path(std::move(path)), m_plainSize(plainSize), m_scrambled(scrambled)
{
    assert(plainSize > 0);
}

void RecordFile::toStored(std::span<const char> plain, std::span<char> stored) const
{
    if (m_scrambled == Scrambled::Yes)
        scrambleTo(plain, stored);
    else
        std::ranges::copy(plain, stored.begin());
}

void RecordFile::toPlain(std::span<const char> stored, std::span<char> plain) const
{
    if (m_scrambled == Scrambled::Yes)
        unscrambleTo(stored, plain);
    else
        std::ranges::copy(stored, plain.begin());
}

bool RecordFile::exists() const
{
    struct stat info {};
    return ::stat(m_path.c_str(), &info) == 0;
}

std::size_t RecordFile::count() const
{
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0 || info.st_size < 0)
        return 0;
    // Rounds down: 1600 bytes of 786-byte stored records count as 2, and the 28 bytes behind them
    // are ignored.
    return static_cast<std::size_t>(info.st_size) / storedSize();
}

std::optional<std::vector<char>> RecordFile::read(std::size_t j) const
{
    const std::size_t stored = storedSize();
    // Dividing instead of multiplying keeps the test itself from overflowing. A start offset
    // beyond off_t could not be passed to the read; an index merely past the end is caught by the
    // short read below.
    if (j > static_cast<std::size_t>(std::numeric_limits<off_t>::max()) / stored)
        return std::nullopt;
    const auto file = openForReading(m_path);
    if (!file.ok())
        return std::nullopt;
    std::vector<char> buffer(stored);
    const auto got = readAt(file->fd(), j * stored, buffer);
    if (!got.ok() || *got != stored)
        return std::nullopt;
    std::vector<char> plain(m_plainSize);
    toPlain(buffer, plain);
    return plain;
}

// maxRecords is an end index, not a number of records: first 10 with maxRecords 15 visits 10 to
// 14. A missing file counts as empty and gives Ok, and so does a stop asked for by `fn`. The span
// handed to `fn` points into a buffer that is used again for later records, so it must be copied
// to outlive the call.
Err RecordFile::scan(std::size_t maxRecords,
                     const std::function<bool(std::size_t index, std::span<const char> plain)>& fn,
                     std::size_t first) const
{
    const auto file = openForReading(m_path);
    if (!file.ok())
        return file.error() == Err::NotFound ? Err::Ok : file.error();
    const std::size_t stored = storedSize();
    const std::size_t perBlock = recordsPerBlock(stored);
    std::vector<char> block(perBlock * stored);
    std::vector<char> plain(m_plainSize);
    std::size_t index = first;
    while (index < maxRecords) {
        const auto wanted = std::span(block).first(std::min(perBlock, maxRecords - index) * stored);
        const auto got = readAt(file->fd(), index * stored, wanted);
        if (!got.ok())
            return got.error();
        // Only whole records are handed on; a torn one at the end of the file is skipped without
        // an error.
        for (std::size_t offset = 0; offset + stored <= *got; offset += stored) {
            const auto record = wanted.subspan(offset, stored);
            std::span<const char> view = record;
            if (m_scrambled == Scrambled::Yes) {
                unscrambleTo(record, plain);
                view = plain;
            }
            if (!fn(index, view))
                return Err::Ok;
            ++index;
        }
        // readAt comes back short only at the end of the file, so no further block is tried.
        if (*got < wanted.size())
            break;
    }
    return Err::Ok;
}

// Where the next record goes: behind the last whole record that is not all zero bytes. A crash
// during an append can leave the file longer with the record's bytes never written: such a tail
// of zeros is no record any writer produced (a stored record always holds non-zero bytes), and
// building on it would keep a hole in the file for good. nullopt when reading fails.
std::optional<std::size_t> RecordFile::endOfWholeRecords(int fd, std::size_t size) const
{
    const std::size_t stored = storedSize();
    // Drops a torn tail first: with 786-byte records, 1600 bytes become 1572, and the check starts
    // with the record at 786. An empty file, or one of nothing but zero records, ends at 0.
    std::size_t end = size - size % stored;
    std::vector<char> last(stored);
    while (end > 0) {
        const auto got = readAt(fd, end - stored, last);
        if (!got.ok() || *got != stored)
            return std::nullopt;
        if (std::ranges::any_of(last, [](char c) { return c != 0; }))
            break;
        end -= stored;
    }
    return end;
}

Err RecordFile::append(std::span<const char> plain)
{
    assert(plain.size() == m_plainSize);
    // Must be asked before the open, which creates the file; afterwards a new directory entry
    // could no longer be told from an old one.
    const bool existed = exists();
    FileHandle file(::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kNewFileMode));
    if (!file.isOpen())
        return Err::WriteFailed;
    const auto size = fileSize(file.fd());
    if (!size.ok())
        return Err::WriteFailed;
    const auto end = endOfWholeRecords(file.fd(), *size);
    if (!end)
        return Err::WriteFailed;
    // Cuts the torn or zero tail before writing, so that the new record starts on a record
    // boundary and nothing stale is left behind it.
    if (*end != *size && ::ftruncate(file.fd(), static_cast<off_t>(*end)) != 0)
        return Err::WriteFailed;

    std::vector<char> stored(storedSize());
    toStored(plain, stored);
    if (!writeAllAt(file.fd(), *end, stored) || ::fsync(file.fd()) != 0) {
        // Take back what may have reached the file; a torn tail would be ignored anyway.
        if (::ftruncate(file.fd(), static_cast<off_t>(*end)) == 0)
            ::fsync(file.fd());
        return Err::WriteFailed;
    }
    if (!file.close())
        return Err::WriteFailed;
    // The record is in the file now, so the append is reported done even if the new directory
    // entry cannot be synced.
    if (!existed)
        (void)syncDirectory(m_path.parent_path());
    return Err::Ok;
}

// Copies the records before `position`, writes the inserted ones, then copies what follows the
// removed ones. With 5 records, position 2, one removed and one inserted, that is 0 and 1, the new
// record, then 3 and 4. A torn tail is not carried over, since `count` holds whole records only.
Err RecordFile::rewrite(const Splice& splice)
{
    const std::size_t stored = storedSize();
    FileHandle source;
    std::size_t count = 0;
    // A missing file is treated as zero records, so an insert at 0 creates it. `source` then stays
    // closed, which does no harm because every copy below has length 0 and reads nothing.
    if (auto file = openForReading(m_path); file.ok()) {
        source = std::move(*file);
        const auto size = fileSize(source.fd());
        if (!size.ok())
            return size.error();
        count = *size / stored;
    } else if (file.error() != Err::NotFound) {
        return file.error();
    }
    // Tested in this order because count - position would wrap if position were larger. Adding
    // position and removeCount before the comparison could overflow as well.
    if (splice.position > count || splice.removeCount > count - splice.position)
        return Err::NotFound;
    for ([[maybe_unused]] const auto& record : splice.insert)
        assert(record.size() == m_plainSize);

    const std::size_t behind = splice.position + splice.removeCount;
    return writeViaTemp(m_path, [&](BufferedWriter& out) -> Err {
        if (const Err err = copyRange(source.fd(), 0, splice.position * stored, out); err != Err::Ok)
            return err;
        std::vector<char> buffer(stored);
        for (const auto& record : splice.insert) {
            toStored(record, buffer);
            if (!out.put(buffer))
                return Err::WriteFailed;
        }
        // Without an adjust function the stored bytes are copied as they are, which spares
        // converting each record both ways.
        if (!splice.adjust)
            return copyRange(source.fd(), behind * stored, (count - behind) * stored, out);

        std::vector<char> block(recordsPerBlock(stored) * stored);
        std::vector<char> plain(m_plainSize);
        for (std::size_t index = behind; index < count;) {
            const std::size_t records = std::min(count - index, block.size() / stored);
            const auto piece = std::span(block).first(records * stored);
            const auto got = readAt(source.fd(), index * stored, piece);
            if (!got.ok() || *got != piece.size())
                return Err::ReadFailed;
            // Each record is converted, adjusted and stored back in its own place in the block,
            // which is then written in one piece. The inner loop also advances `index` for the
            // outer one.
            for (std::size_t offset = 0; offset < piece.size(); offset += stored, ++index) {
                const auto record = piece.subspan(offset, stored);
                toPlain(record, plain);
                // The index passed is the one in the old file, before the splice shifts it. An
                // error here ends the whole rewrite, is returned unchanged by writeViaTemp and
                // leaves the old file in place.
                if (const Err err = splice.adjust(index, plain); err != Err::Ok)
                    return err;
                toStored(plain, record);
            }
            if (!out.put(piece))
                return Err::WriteFailed;
        }
        return Err::Ok;
    });
}

// j must name an existing record: with 5 records, j = 5 leaves none to remove and gives NotFound.
Err RecordFile::replace(std::size_t j, std::span<const char> plain)
{
    return rewrite({.position = j, .removeCount = 1, .insert = {plain}, .adjust = {}});
}

// Unlike replace, j may equal the count, which puts the record behind the last one.
Err RecordFile::insert(std::size_t j, std::span<const char> plain)
{
    return rewrite({.position = j, .removeCount = 0, .insert = {plain}, .adjust = {}});
}

Err RecordFile::remove(std::size_t j)
{
    return rewrite({.position = j, .removeCount = 1, .insert = {}, .adjust = {}});
}

}  // namespace store
