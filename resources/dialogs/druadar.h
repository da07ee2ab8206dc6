#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the address print selection.
namespace druadar {
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kAddresses = 101;   // sorted, lines marked independently
inline constexpr platform::ControlId kMarkAll = 102;
inline constexpr platform::ControlId kUnmarkAll = 103;
inline constexpr platform::ControlId kLabels = 104;
inline constexpr platform::ControlId kEnvelopes = 105;
inline constexpr platform::ControlId kTable = 106;
inline constexpr platform::ControlId kHelp = 107;
inline constexpr platform::ControlId kSheets = 108;
}  // namespace druadar

// DRUADAR, dialog 32: marks addresses and prints labels, envelopes, a table or data sheets.
const platform::DialogTemplate& druadarDialog();

}  // namespace resources
