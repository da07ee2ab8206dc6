#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace stattyp {
inline constexpr platform::ControlId kChart = 1;
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kYear = 101;
inline constexpr platform::ControlId kMonth = 102;
inline constexpr platform::ControlId kDays = 103;
inline constexpr platform::ControlId kMonths = 104;
inline constexpr platform::ControlId kMonthDays = 105;
inline constexpr platform::ControlId kHelp = 107;
inline constexpr platform::ControlId kList = 108;
inline constexpr platform::ControlId kPrint = 109;
}  // namespace stattyp

// The total statistics: year, month and kind on the left, one list line per entry on the right,
// under a 25-pixel band with the statistics title.
const platform::DialogTemplate& stattypDialog();

}  // namespace resources
