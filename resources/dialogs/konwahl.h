#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace konwahl {
inline constexpr platform::ControlId kShow = 103;
inline constexpr platform::ControlId kHelp = 104;
inline constexpr platform::ControlId kAccounts = 501;
inline constexpr platform::ControlId kChoose = 502;
inline constexpr platform::ControlId kBack = 503;
}  // namespace konwahl

// "Aktuelles Konto auswählen...": three list lines per account under a 20-pixel count band.
const platform::DialogTemplate& konwahlDialog();

}  // namespace resources
