#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the diskette info.
namespace datinf {
inline constexpr platform::ControlId kShowRecords = 101;
inline constexpr platform::ControlId kHelp = 102;
inline constexpr platform::ControlId kBack = 103;
inline constexpr platform::ControlId kKind = 108;
inline constexpr platform::ControlId kName = 109;
inline constexpr platform::ControlId kBlz = 110;
inline constexpr platform::ControlId kAccount = 111;
inline constexpr platform::ControlId kDate = 112;
inline constexpr platform::ControlId kCount = 116;
inline constexpr platform::ControlId kAmountSum = 117;
inline constexpr platform::ControlId kAccountSum = 118;
inline constexpr platform::ControlId kBlzSum = 119;
}  // namespace datinf

// DATINF, dialog 25: what a diskette holds, from its header and trailer.
const platform::DialogTemplate& datinfDialog();

}  // namespace resources
