#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the standing-order dialog.
namespace dauauf {
inline constexpr platform::ControlId kHelp = 101;
inline constexpr platform::ControlId kChoose = 102;       // "&auswählen": pick an entry from the list
inline constexpr platform::ControlId kDay = 103;
inline constexpr platform::ControlId kCopy = 105;
inline constexpr platform::ControlId kMark = 106;
inline constexpr platform::ControlId kFetch = 107;
inline constexpr platform::ControlId kReset = 108;
inline constexpr platform::ControlId kPrint = 110;
inline constexpr platform::ControlId kStatementType = 119;
inline constexpr platform::ControlId kText = 121;
inline constexpr platform::ControlId kWhole = 123;
inline constexpr platform::ControlId kHundredths = 124;
inline constexpr platform::ControlId kCredit = 141;   // "Haben  (+)"
inline constexpr platform::ControlId kDebit = 142;    // "Soll  (-)"
inline constexpr platform::ControlId kNewEntry = 143;
inline constexpr platform::ControlId kChange = 144;
inline constexpr platform::ControlId kDelete = 145;
inline constexpr platform::ControlId kNext = 146;
inline constexpr platform::ControlId kPrevious = 147;
inline constexpr platform::ControlId kFirst = 148;
inline constexpr platform::ControlId kLast = 149;
inline constexpr platform::ControlId kBack = 150;
}  // namespace dauauf

// DAUAUF, dialog 14: the standing orders one at a time, made, changed, deleted and paged.
const platform::DialogTemplate& dauaufDialog();

}  // namespace resources
