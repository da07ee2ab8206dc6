#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "standingorders/standing_order_record.h"
#include "store/result.h"

namespace standingorders {

// The dialogs keep the count and the current number in 16 bits, so they address no more entries.
inline constexpr std::size_t kMaxStandingOrders = 32767;

// The scrambled standing-order file "d0000000.000" of a program directory (found without regard
// to case, written in its one spelling), entries in the order they were made. Entries are
// addressed by their position from 0. A file without a whole entry counts as missing.
class StandingOrderFile {
public:
    explicit StandingOrderFile(std::filesystem::path programDir);

    // True only when the file holds at least one entry.
    bool exists() const;
    std::size_t count() const;
    // nullopt: no entry there (behind the end, missing file) or a damaged record.
    std::optional<StandingOrderRecord> read(std::size_t position) const;
    // Hands entries 0, 1, ... to fn until the end or fn returns false; a damaged record is
    // handed as nullopt so positions stay right.
    store::Err scan(const std::function<bool(std::size_t position, const std::optional<StandingOrderRecord>&)>& fn) const;
    // Whether a stored entry has the same two mark bytes (damaged entries count by their bytes).
    store::Result<bool> hasMark(const store::FixedText<3>& mark) const;

    // Full when the file already holds kMaxStandingOrders (or more, from an older version).
    store::Err append(const StandingOrderRecord& record);
    store::Err replace(std::size_t position, const StandingOrderRecord& record);
    // Deleting the last entry leaves an empty file, which counts as missing.
    store::Err remove(std::size_t position);

    std::filesystem::path path() const;

private:
    std::filesystem::path m_programDir;
};

// The number of entries as the program keeps it (16 bits; a larger file shows the largest count).
std::int16_t entryCount(const StandingOrderFile& file);
// The number (from 1) of the entry at `position`; nullopt beyond kMaxStandingOrders, where the
// dialogs cannot address it.
std::optional<std::int16_t> entryNumber(std::size_t position);

}  // namespace standingorders
