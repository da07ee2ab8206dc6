#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the file chooser.
namespace dateiwahl {
inline constexpr platform::ControlId kOpen = 1;
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kFolder = 101;    // the folder shown
inline constexpr platform::ControlId kEntries = 102;   // "[..]", "[folder]" and the files
inline constexpr platform::ControlId kName = 103;      // file name, or a path typed in
inline constexpr platform::ControlId kHelp = 104;
}  // namespace dateiwahl

// DATEIWAHL: a file chosen from the folders of the machine.
const platform::DialogTemplate& dateiwahlDialog();

}  // namespace resources
