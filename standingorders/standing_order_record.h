#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "store/fixed_text.h"

namespace standingorders {

// One standing order as the standing-order file holds it: 124 bytes, every field a cp1252 text
// zero-terminated and zero-filled in its field, as typed (day and amount are not converted);
// the sign is one byte.
struct StandingOrderRecord {
    static constexpr std::size_t kSize = 124;

    store::FixedText<3> mark;               // up to 2 characters, the key of the entry
    store::FixedText<6> statementType;      // up to 5 characters
    store::FixedText<98> text;              // up to 97 characters
    store::FixedText<3> dayOfMonth;         // 1..31 as typed
    store::FixedText<10> amountWhole;       // up to 9 digits
    store::FixedText<3> amountHundredths;   // 2 digits
    char sign = '\0';                       // '+' credit, '-' debit; '\0' only in an emptied form

    bool operator==(const StandingOrderRecord&) const = default;
};

namespace standing_order_layout {
inline constexpr std::size_t kMark = 0, kStatementType = 3, kText = 9, kDayOfMonth = 107, kAmountWhole = 110,
                             kAmountHundredths = 120, kSign = 123;
static_assert(kSign + 1 == StandingOrderRecord::kSize);
}  // namespace standing_order_layout

std::array<char, StandingOrderRecord::kSize> encode(const StandingOrderRecord& record);
// nullopt for bytes no writer of the file produces: a text without its zero byte, a sign other
// than '+' or '-'.
std::optional<StandingOrderRecord> decodeStandingOrderRecord(std::span<const char, StandingOrderRecord::kSize> bytes);

// The number a stored day text gives, as it is shown: its leading digits, 0 for none.
int dayNumber(std::string_view dayText);

}  // namespace standingorders
