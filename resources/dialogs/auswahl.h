#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the address chooser.
namespace auswahl {
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kAddresses = 101;   // sorted, number out of sight
inline constexpr platform::ControlId kChoose = 102;
inline constexpr platform::ControlId kHelp = 103;
}  // namespace auswahl

// AUSWAHL, dialog 33: the addresses a search found, or all of them, to choose one.
const platform::DialogTemplate& auswahlDialog();

}  // namespace resources
