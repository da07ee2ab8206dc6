#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace zeitraum {
inline constexpr platform::ControlId kSet = 1;
inline constexpr platform::ControlId kStartDay = 101;
inline constexpr platform::ControlId kStartMonth = 102;
inline constexpr platform::ControlId kStartYear = 103;
inline constexpr platform::ControlId kEndDay = 104;
inline constexpr platform::ControlId kEndMonth = 105;
inline constexpr platform::ControlId kEndYear = 106;
inline constexpr platform::ControlId kBack = 107;
inline constexpr platform::ControlId kHelp = 108;
inline constexpr platform::ControlId kWholePeriod = 110;
}  // namespace zeitraum

// The evaluation period: start and end date as day, month and two-digit year.
const platform::DialogTemplate& zeitraumDialog();

}  // namespace resources
