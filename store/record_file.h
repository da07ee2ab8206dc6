#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "store/files.h"
#include "store/result.h"

namespace store {

enum class Scrambled { Yes, No };

// A file of fixed-length records without header or trailer. Scrambled records take twice their
// plain size on disk (see scrambler.h); record j starts at j * storedSize(). A last block shorter
// than a record (torn by a crash) is not a record. A missing file counts as empty. No file stays
// open between calls.
class RecordFile {
public:
    RecordFile(std::filesystem::path path, std::size_t plainSize, Scrambled scrambled = Scrambled::Yes);

    const std::filesystem::path& path() const { return m_path; }
    std::size_t plainSize() const { return m_plainSize; }
    std::size_t storedSize() const { return m_scrambled == Scrambled::Yes ? 2 * m_plainSize : m_plainSize; }

    bool exists() const;
    // Whole records in the file; 0 when it is missing or cannot be asked.
    std::size_t count() const;

    // The plain bytes of record j; nullopt is "no record": a missing file, j at or behind the
    // end, or a failed or short read.
    std::optional<std::vector<char>> read(std::size_t j) const;

    // Hands records 0, 1, ... in plain form to `fn` with one open of the file, until the file
    // ends, maxRecords are seen or `fn` returns false. A missing file calls `fn` never and is Ok;
    // ReadFailed when reading fails (records seen before it were handed on).
    // Starts at record `first` when given; maxRecords still counts from record 0.
    Err scan(std::size_t maxRecords,
             const std::function<bool(std::size_t index, std::span<const char> plain)>& fn,
             std::size_t first = 0) const;

    // Adds a record behind the last whole one (cutting off a torn tail first, and trailing records
    // of zero bytes only, which a crash during an append leaves) and syncs it; the
    // file is created when missing, with kNewFileMode. On WriteFailed the file is left as it was
    // where possible; once the record is synced the result is Ok.
    Err append(std::span<const char> plain);

    // One rewrite of the file: records before `position` are copied as stored, `removeCount`
    // records there are dropped and `insert` written in their place; the records behind are
    // copied as stored, or, when `adjust` is set, handed to it in plain form (with their old
    // index) to change in place. An Err of `adjust` stops the rewrite and is returned.
    struct Splice {
        std::size_t position = 0;
        std::size_t removeCount = 0;
        std::vector<std::span<const char>> insert;   // plain records of plainSize() bytes
        std::function<Err(std::size_t index, std::span<char> plain)> adjust;
    };
    // Crash-safe through "tmp.tmp" beside the file (see writeViaTemp); on any failure the old
    // file is unchanged. NotFound when the splice reaches behind the last record. The result
    // holds whole records only; a missing file is rewritten as an empty one.
    Err rewrite(const Splice& splice);

    Err replace(std::size_t j, std::span<const char> plain);
    // j == count() appends through a rewrite.
    Err insert(std::size_t j, std::span<const char> plain);
    // Removing the only record leaves an empty file, not a missing one.
    Err remove(std::size_t j);

private:
    std::optional<std::size_t> endOfWholeRecords(int fd, std::size_t size) const;
    void toStored(std::span<const char> plain, std::span<char> stored) const;
    void toPlain(std::span<const char> stored, std::span<char> plain) const;

    std::filesystem::path m_path;
    std::size_t m_plainSize;
    Scrambled m_scrambled;
};

}  // namespace store
