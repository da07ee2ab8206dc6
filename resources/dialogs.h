#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of each dialog, named like the dialog.
namespace pwabfrag {
inline constexpr platform::ControlId kOk = 1;
inline constexpr platform::ControlId kProgramEnd = 101;
inline constexpr platform::ControlId kPassword = 102;
inline constexpr platform::ControlId kHelp = 103;
}  // namespace pwabfrag

namespace password {
inline constexpr platform::ControlId kSet = 1;
inline constexpr platform::ControlId kHelp = 101;
inline constexpr platform::ControlId kBack = 103;
inline constexpr platform::ControlId kNewPassword = 104;
inline constexpr platform::ControlId kOldLabel = 105;
inline constexpr platform::ControlId kNewLabel = 106;
inline constexpr platform::ControlId kOldPassword = 107;
}  // namespace password

namespace hingrund {
inline constexpr platform::ControlId kSet = 1;
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kHelp = 114;
// Radio button of each background picture 0 (BLAU) ... 11 (WEISS); the ids are not in picture order.
inline constexpr platform::ControlId kPictureRadio[12] = {112, 101, 113, 103, 104, 105, 106, 107, 108, 109, 110, 111};
}  // namespace hingrund

namespace about {
inline constexpr platform::ControlId kBack = 1;
}  // namespace about

const platform::DialogTemplate& pwabfragDialog();
const platform::DialogTemplate& passwordDialog();
const platform::DialogTemplate& hingrundDialog();
const platform::DialogTemplate& aboutDialog();

}  // namespace resources
