#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the drive choice.
namespace laufwerk {
inline constexpr platform::ControlId kTargetLabel = 101;
inline constexpr platform::ControlId kContinue = 103;
inline constexpr platform::ControlId kHelp = 104;
inline constexpr platform::ControlId kBack = 105;
inline constexpr platform::ControlId kWaitNotice = 106;   // backup: shown while it runs
inline constexpr platform::ControlId kDrives = 107;   // "[-a-]" lines
}  // namespace laufwerk

// LAUFWERK, dialog 21: the drive of a diskette task (payment diskettes, data backup).
const platform::DialogTemplate& laufwerkDialog();

}  // namespace resources
