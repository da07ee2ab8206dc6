#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the diskette header.
namespace datvor {
inline constexpr platform::ControlId kPlaceAndDate = 101;
inline constexpr platform::ControlId kCorrect = 102;
inline constexpr platform::ControlId kOrderingParty = 103;
inline constexpr platform::ControlId kHelp = 104;
inline constexpr platform::ControlId kBack = 105;
inline constexpr platform::ControlId kBankName = 106;
inline constexpr platform::ControlId kDisketteNumber = 109;
inline constexpr platform::ControlId kDay = 135;
inline constexpr platform::ControlId kMonth = 136;
inline constexpr platform::ControlId kYear = 137;
inline constexpr platform::ControlId kReference = 138;
inline constexpr platform::ControlId kName = 141;
inline constexpr platform::ControlId kBlz = 142;
inline constexpr platform::ControlId kAccount = 143;
}  // namespace datvor

// DATVOR, dialog 22: the header ("Vorsatz") of a customer diskette.
const platform::DialogTemplate& datvorDialog();

}  // namespace resources
