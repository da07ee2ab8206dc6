/*
 * Names the controls of the account dialog for its template and for the code that reads and fills
 * it. The numbers must be unique within this dialog only, since each dialog has its own namespace;
 * kBack, for example, is 318 here and 2 in others. They don't follow the order on the screen.
 */
#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the account dialog.
namespace konein {
inline constexpr platform::ControlId kDescription = 101;
inline constexpr platform::ControlId kHelp = 102;
inline constexpr platform::ControlId kPrint = 103;
inline constexpr platform::ControlId kCopy = 104;
inline constexpr platform::ControlId kFetch = 105;
inline constexpr platform::ControlId kReset = 106;
inline constexpr platform::ControlId kBankName = 301;
inline constexpr platform::ControlId kBankTown = 302;
inline constexpr platform::ControlId kTelephone = 303;
inline constexpr platform::ControlId kFax = 304;
inline constexpr platform::ControlId kBlz = 305;
inline constexpr platform::ControlId kHolderName = 306;
inline constexpr platform::ControlId kHolderTown = 307;
inline constexpr platform::ControlId kAccountNumber = 308;
inline constexpr platform::ControlId kDay = 309;
inline constexpr platform::ControlId kMonth = 310;
inline constexpr platform::ControlId kYear = 311;
// The part of the balance before the comma; kHundredths, 330, holds the part after it.
inline constexpr platform::ControlId kWhole = 312;
inline constexpr platform::ControlId kCredit = 313;   // "Haben  (+)"
inline constexpr platform::ControlId kDebit = 314;    // "Soll  (-)"
inline constexpr platform::ControlId kNewAccount = 315;
inline constexpr platform::ControlId kChange = 316;
inline constexpr platform::ControlId kDelete = 317;
inline constexpr platform::ControlId kBack = 318;
// Shown between town and telephone, although its number lies apart from theirs.
inline constexpr platform::ControlId kBankStreet = 320;
inline constexpr platform::ControlId kHolderStreet = 321;
// On the screen the four run first, previous, next, last.
inline constexpr platform::ControlId kNext = 322;
inline constexpr platform::ControlId kPrevious = 323;
inline constexpr platform::ControlId kFirst = 324;
inline constexpr platform::ControlId kLast = 325;
inline constexpr platform::ControlId kHundredths = 330;
}  // namespace konein

// KONEIN, dialog 4: one account, created, shown, changed or deleted.
const platform::DialogTemplate& koneinDialog();

}  // namespace resources
