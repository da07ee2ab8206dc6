#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the standing-order list.
namespace dauwahl {
inline constexpr platform::ControlId kPrint = 102;
inline constexpr platform::ControlId kChoose = 108;
inline constexpr platform::ControlId kBack = 109;
inline constexpr platform::ControlId kEntries = 111;   // in the order of entry
inline constexpr platform::ControlId kHelp = 112;
inline constexpr platform::ControlId kSorted = 113;    // sorted by the line text, so by day
}  // namespace dauwahl

// DAUWAHL, dialog 16: every standing order in one line, to look at or to choose one.
const platform::DialogTemplate& dauwahlDialog();

}  // namespace resources
