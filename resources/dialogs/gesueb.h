#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace gesueb {
inline constexpr platform::ControlId kBack = 1;
inline constexpr platform::ControlId kBookings = 103;
inline constexpr platform::ControlId kAccounts = 104;
inline constexpr platform::ControlId kBookingsPerAccount = 105;
inline constexpr platform::ControlId kCreditBalances = 106;
inline constexpr platform::ControlId kDebitBalances = 107;
inline constexpr platform::ControlId kBalanceDifference = 108;
inline constexpr platform::ControlId kHelp = 109;
inline constexpr platform::ControlId kList = 112;
inline constexpr platform::ControlId kCreditTurnover = 117;
inline constexpr platform::ControlId kDebitTurnover = 119;
inline constexpr platform::ControlId kTurnoverDifference = 121;
inline constexpr platform::ControlId kHeading1 = 126;
inline constexpr platform::ControlId kHeading2 = 127;
inline constexpr platform::ControlId kPrint = 128;
// The column headings above the list, besides 126 and 127.
inline constexpr platform::ControlId kListHeadings[] = {129, 130, 131, 132, 133, 134};
}  // namespace gesueb

// The total overview: the totals over all accounts in a left panel, the per-account list to the
// right of it (hidden in the short form, which narrows the dialog to the panel).
const platform::DialogTemplate& gesuebDialog();

}  // namespace resources
