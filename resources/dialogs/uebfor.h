#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the payment-form dialog. The cash-on-delivery form swaps the texts of the two
// chooser buttons and shows the payer's address in the bank field.
namespace uebfor {
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kPayeeName = 101;
inline constexpr platform::ControlId kPayeeBlz = 102;
inline constexpr platform::ControlId kPayeeAccount = 103;
inline constexpr platform::ControlId kPayeeBank = 104;
inline constexpr platform::ControlId kAmount = 105;
inline constexpr platform::ControlId kPurpose = 106;
inline constexpr platform::ControlId kPurpose2 = 107;
inline constexpr platform::ControlId kPayerName = 108;
inline constexpr platform::ControlId kPayerAccount = 109;
inline constexpr platform::ControlId kPayerBlz = 110;
inline constexpr platform::ControlId kAddressChooser = 111;   // "&Empfänger..." on the transfer form
inline constexpr platform::ControlId kPayerBankLabel = 112;   // "Bankinstitut" / "Anschrift"
inline constexpr platform::ControlId kPayerAccountLabel = 113;
inline constexpr platform::ControlId kPayerBlzLabel = 114;
inline constexpr platform::ControlId kPayerBank = 115;        // the payer's address on the other form
inline constexpr platform::ControlId kPrint = 116;
inline constexpr platform::ControlId kAccountChooser = 117;   // "&Zahlung durch..." on the transfer form
inline constexpr platform::ControlId kClear = 119;
inline constexpr platform::ControlId kHelp = 120;
inline constexpr platform::ControlId kCodFrame = 124;
inline constexpr platform::ControlId kShiftX = 125;
inline constexpr platform::ControlId kAlign = 126;
inline constexpr platform::ControlId kShiftY = 127;
}  // namespace uebfor

// UEBFOR, dialog 26: a credit-transfer or cash-on-delivery form filled in on screen and printed.
const platform::DialogTemplate& uebforDialog();

}  // namespace resources
