#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>
#include <span>
#include <string_view>

#include "payments/dtaus.h"
#include "store/result.h"

// The DTAUS file on a diskette, as the editing dialogs keep it: the A record, then one 256-byte
// slot per payment, then (once the editing is left) the E record. No file stays open: every change
// rewrites the file crash-safely through "tmp.tmp" beside it on the same drive, synced before it
// counts as written. WriteFailed leaves the file as it was.
namespace payments {

inline constexpr std::string_view kDtausFileName = "DTAUS1.TXT";

// The whole file: NotFound without file, Full beyond kMaxDtausFileSize, ReadFailed for a file that
// cannot be read or is no regular file (a device or a pipe under the name is refused at once),
// Corrupt for a file shorter than 128 bytes. Every reader below reads the same way.
store::Result<std::vector<char>> readDtausFile(const std::filesystem::path& file);

// The DTAUS file of a folder: "DTAUS1.TXT", "DTAUS0.TXT", "DTAUS0", "DTAUS1", the first that
// exists (names compared without regard to case).
std::optional<std::filesystem::path> findDtausFile(const std::filesystem::path& folder);

// A new file holding the A record alone.
store::Err createDtausFile(const std::filesystem::path& file, const ARecord& a);

// The A record: NotFound without file, Corrupt for a file shorter than 128 bytes.
store::Result<ARecord> readARecord(const std::filesystem::path& file);

// (length - 128) div 256: the payments of an open file, with or without its E record.
store::Result<std::size_t> slotCount(const std::filesystem::path& file);

// Slot k (from 1); all zero bytes for a slot behind the end.
store::Result<CSlot> readSlot(const std::filesystem::path& file, std::size_t k);

// Writes the A record at offset 0.
store::Err writeARecord(const std::filesystem::path& file, const ARecord& a);

// Writes slot k (from 1, at most count + 1); count + 1 adds a payment in place of an E record.
store::Err writeSlot(const std::filesystem::path& file, std::size_t k, const CSlot& slot);

// Removes slot k (from 1); the slots behind move up and an E record is dropped.
store::Err deleteSlot(const std::filesystem::path& file, std::size_t k);
// Keeps the A record alone.
store::Err deleteAllSlots(const std::filesystem::path& file);

// The sums over the slots of the file.
store::Result<Trailer> slotTrailer(const std::filesystem::path& file);

// Writes the E record behind the last slot; the file then ends there. A file that holds just
// that already is not written. Full when the sums do not fit the E record's fields.
store::Err writeTrailer(const std::filesystem::path& file);

// The last 128 bytes of the file, whatever they hold; nullopt for a shorter or unreadable file.
std::optional<ERecord> readLastBlock(const std::filesystem::path& file);
// The E record: the 128 bytes behind the last payment (found as scanPayments finds them) when
// they begin with "0128E". nullopt for a file without trailer, whose last block may be the end
// of a payment instead.
std::optional<ERecord> readTrailer(const std::filesystem::path& file);

// True when a payment of the file is longer than its 256-byte slot (a foreign file with
// extension parts, which editing would break).
bool hasLongRecords(const std::filesystem::path& file);

// What keeps the editing dialogs from changing a DTAUS file, in the order it is looked for.
enum class EditProblem {
    BadHeader,     // no A record: its length, type, kind, bank code or currency mark is wrong
    Euro,          // the Euro layout, which this program does not write
    LongRecords,   // a payment longer than its 256-byte slot, which editing would cut apart
    Damaged,       // a slot holding no C record of a slot's length, or bytes behind the slots that
                   // are not the trailer of their count
};
// nullopt when the dialogs may edit the file `bytes`.
std::optional<EditProblem> editProblem(std::span<const char> bytes);

// Scans the payments of any DTAUS file (see scanPayments); ReadFailed when the file cannot be
// opened or read.
store::Result<std::size_t> scanFile(
    const std::filesystem::path& file,
    const std::function<bool(std::size_t number, std::size_t offset, std::span<const char>)>& fn);

}  // namespace payments
