#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace suchen {
inline constexpr platform::ControlId kText = 101;          // "String suchen"
inline constexpr platform::ControlId kAmountEqual = 102;   // "Umsatz ="
inline constexpr platform::ControlId kAmountAtLeast = 104;
inline constexpr platform::ControlId kAmountAtMost = 105;
inline constexpr platform::ControlId kSearchText = 107;
inline constexpr platform::ControlId kSearch = 108;
inline constexpr platform::ControlId kHelp = 109;
inline constexpr platform::ControlId kBack = 110;
}  // namespace suchen

// "Suchen...": the kind of search and the text or amount to look for in the bookings.
const platform::DialogTemplate& suchenDialog();

}  // namespace resources
