#pragma once

#include "platform/dialog_template.h"

// The directory dialog SETUP: prompt, target directory, progress area, "&Ok" and "&Abbrechen".

namespace setup::dialog {

inline constexpr platform::ControlId kOk = 1;
inline constexpr platform::ControlId kCancel = 2;
inline constexpr platform::ControlId kText = 101;
inline constexpr platform::ControlId kProgress = 102;
inline constexpr platform::ControlId kDirectory = 103;

const platform::DialogTemplate& setupDialog();

}  // namespace setup::dialog
