#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the address overview.
namespace adrueb {
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kLabel = 101;
inline constexpr platform::ControlId kHelp = 102;
inline constexpr platform::ControlId kByName = 104;
inline constexpr platform::ControlId kPrintList = 105;
inline constexpr platform::ControlId kAddresses = 106;     // sorted by its first column
inline constexpr platform::ControlId kFirstTitle = 108;    // the column titles, set by the sort key
inline constexpr platform::ControlId kSecondTitle = 109;
inline constexpr platform::ControlId kThirdTitle = 110;
inline constexpr platform::ControlId kByPlace = 114;
inline constexpr platform::ControlId kByStreet = 115;
inline constexpr platform::ControlId kPrintOne = 119;
inline constexpr platform::ControlId kEnvelope = 120;
inline constexpr platform::ControlId kEdit = 122;
inline constexpr platform::ControlId kSearch = 123;
}  // namespace adrueb

// ADRUEB, dialog 30: every address in one line, sorted by name, place or street.
const platform::DialogTemplate& adruebDialog();

}  // namespace resources
