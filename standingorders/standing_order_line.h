#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "standingorders/standing_order_record.h"

namespace standingorders {

// The line of entry `number` (from 1) in the standing-order lists (UTF-8): two-digit day or
// "NO", number, mark, statement type, the amount after '_' up to 9 whole-part places with
// " +" or " -", and the text, separated by "\t| ".
std::string listLine(const StandingOrderRecord& record, std::size_t number);
// The line of a damaged entry: "NO" as for a day without number, its number, and in the text
// column the German note that the entry is damaged, so it is told apart from an empty one.
std::string damagedListLine(std::size_t number);
// listLine for a readable entry, damagedListLine for nullopt.
std::string listLine(const std::optional<StandingOrderRecord>& record, std::size_t number);

}  // namespace standingorders
