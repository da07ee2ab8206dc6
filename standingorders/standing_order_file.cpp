/*
 * Turns standing-order records into fixed-size file records and back. The object stores only the
 * directory: each operation resolves the path and makes a new RecordFile, so two objects on one
 * directory share no cached count or position. Reading and scanning go through decoded(), which
 * gives nullopt for a damaged record. entryCount and entryNumber lead from file positions to the
 * 16-bit numbers of the dialogs.
 */
#include "standingorders/standing_order_file.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

#include "store/data_files.h"
#include "store/files.h"
#include "store/record_file.h"

namespace standingorders {

namespace {

// The codec and the file layer must agree on the size, or records would be cut at the wrong
// places.
static_assert(StandingOrderRecord::kSize == store::kStandingOrderRecordSize);

std::optional<StandingOrderRecord> decoded(std::span<const char> plain)
{
    // A span of fixed extent may only be made from exactly that many characters.
    assert(plain.size() == StandingOrderRecord::kSize);
    return decodeStandingOrderRecord(std::span<const char, StandingOrderRecord::kSize>(plain.data(), plain.size()));
}

}  // namespace

StandingOrderFile::StandingOrderFile(std::filesystem::path programDir) : m_programDir(std::move(programDir)) {}

std::filesystem::path StandingOrderFile::path() const
{
    return store::resolveNoCase(m_programDir, store::kStandingOrderFileName);
}

bool StandingOrderFile::exists() const
{
    return count() > 0;
}

std::size_t StandingOrderFile::count() const
{
    return store::RecordFile(path(), StandingOrderRecord::kSize).count();
}

std::optional<StandingOrderRecord> StandingOrderFile::read(std::size_t position) const
{
    const auto plain = store::RecordFile(path(), StandingOrderRecord::kSize).read(position);
    if (!plain)
        return std::nullopt;
    return decoded(*plain);
}

store::Err StandingOrderFile::scan(
    const std::function<bool(std::size_t position, const std::optional<StandingOrderRecord>&)>& fn) const
{
    // The largest size_t serves as "no limit", so entries beyond kMaxStandingOrders are handed
    // over too.
    return store::RecordFile(path(), StandingOrderRecord::kSize)
        .scan(std::numeric_limits<std::size_t>::max(),
              [&fn](std::size_t index, std::span<const char> plain) { return fn(index, decoded(plain)); });
}

store::Result<bool> StandingOrderFile::hasMark(const store::FixedText<3>& mark) const
{
    std::array<char, 3> wanted{};
    mark.writeTo(wanted);
    bool found = false;
    const store::Err err = store::RecordFile(path(), StandingOrderRecord::kSize)
                               .scan(std::numeric_limits<std::size_t>::max(),
                                     [&](std::size_t, std::span<const char> plain) {
                                         // The mark opens the record, so its bytes are compared
                                         // without decoding. found is overwritten for each record,
                                         // so the scan has to stop at the first match or the next
                                         // record would clear it.
                                         found = std::equal(wanted.begin(), wanted.begin() + 2, plain.begin());
                                         return !found;
                                     });
    // An error must not come out as "not found", or the caller would take the mark as free.
    if (err != store::Err::Ok)
        return err;
    return found;
}

store::Err StandingOrderFile::append(const StandingOrderRecord& record)
{
    store::RecordFile file(path(), StandingOrderRecord::kSize);
    if (file.count() >= kMaxStandingOrders)
        return store::Err::Full;
    return file.append(encode(record));
}

store::Err StandingOrderFile::replace(std::size_t position, const StandingOrderRecord& record)
{
    return store::RecordFile(path(), StandingOrderRecord::kSize).replace(position, encode(record));
}

store::Err StandingOrderFile::remove(std::size_t position)
{
    return store::RecordFile(path(), StandingOrderRecord::kSize).remove(position);
}

// Keeps the casts below in range: position 32766 gives number 32767, position 32767 gives none.
static_assert(kMaxStandingOrders == std::numeric_limits<std::int16_t>::max());

std::int16_t entryCount(const StandingOrderFile& file)
{
    return static_cast<std::int16_t>(std::min(file.count(), kMaxStandingOrders));
}

std::optional<std::int16_t> entryNumber(std::size_t position)
{
    if (position >= kMaxStandingOrders)
        return std::nullopt;
    return static_cast<std::int16_t>(position + 1);
}

}  // namespace standingorders
