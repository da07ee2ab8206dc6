#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace konueb {
inline constexpr platform::ControlId kOk = 1;
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kHelp = 102;
inline constexpr platform::ControlId kCreditSum = 103;
inline constexpr platform::ControlId kDebitSum = 104;
inline constexpr platform::ControlId kPrintList = 105;
inline constexpr platform::ControlId kCreditCount = 106;
inline constexpr platform::ControlId kDebitCount = 107;
inline constexpr platform::ControlId kCreditMean = 108;
inline constexpr platform::ControlId kDebitMean = 109;
inline constexpr platform::ControlId kChange = 403;
inline constexpr platform::ControlId kAccounts = 404;
inline constexpr platform::ControlId kShow = 405;
inline constexpr platform::ControlId kDelete = 407;
inline constexpr platform::ControlId kPrintAccount = 408;
}  // namespace konueb

// "Übersicht der vorhandenen Bankkonten...": counts, sums and means of credit and debit accounts
// under a 35-pixel total band, one list line per account, and the buttons to the account dialog.
const platform::DialogTemplate& konuebDialog();

}  // namespace resources
