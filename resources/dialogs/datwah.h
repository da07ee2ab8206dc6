#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the diskette record list.
namespace datwah {
inline constexpr platform::ControlId kChoose = 101;
inline constexpr platform::ControlId kPrintShort = 102;
inline constexpr platform::ControlId kPrintLong = 103;
inline constexpr platform::ControlId kHelp = 104;
inline constexpr platform::ControlId kRecords = 105;   // five lines per payment
inline constexpr platform::ControlId kBack = 106;
}  // namespace datwah

// DATWAH, dialog 24: every payment of a diskette, to look at or to choose one.
const platform::DialogTemplate& datwahDialog();

}  // namespace resources
