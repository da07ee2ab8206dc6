#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the bank statement import.
namespace ktoimp {
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kFile = 101;
inline constexpr platform::ControlId kFormat = 102;
inline constexpr platform::ControlId kOpening = 103;      // opening balance of the statement
inline constexpr platform::ControlId kClosing = 104;      // closing balance of the statement
inline constexpr platform::ControlId kBefore = 105;       // the account's balance now
inline constexpr platform::ControlId kAfter = 106;        // ... after booking the marked entries
inline constexpr platform::ControlId kCheck = 107;        // whether the balances agree
inline constexpr platform::ControlId kEntries = 108;      // multi-select list
inline constexpr platform::ControlId kCount = 109;
inline constexpr platform::ControlId kBook = 110;
inline constexpr platform::ControlId kMarkAll = 111;
inline constexpr platform::ControlId kMarkNone = 112;
inline constexpr platform::ControlId kPrint = 113;
inline constexpr platform::ControlId kHelp = 114;
inline constexpr platform::ControlId kOtherFile = 115;
}  // namespace ktoimp

// KTOIMP: the entries of a bank statement file, checked against the account and booked.
const platform::DialogTemplate& ktoimpDialog();

}  // namespace resources
