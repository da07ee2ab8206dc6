#pragma once

#include <cstddef>
#include <string>

#include "standingorders/standing_order_record.h"

namespace standingorders {

// The line of entry `number` (from 1) in the standing-order lists (UTF-8): two-digit day or
// "NO", number, mark, statement type, the amount after '_' up to 9 whole-part places with
// " +" or " -", and the text, separated by "\t| ".
std::string listLine(const StandingOrderRecord& record, std::size_t number);

}  // namespace standingorders
