#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the SEPA file made from a customer diskette.
namespace sepaers {
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kOrderingName = 101;
inline constexpr platform::ControlId kOrderingIban = 102;
inline constexpr platform::ControlId kFile = 103;            // the SEPA file once written
inline constexpr platform::ControlId kDateLabel = 104;       // execution or collection date
inline constexpr platform::ControlId kDate = 105;
inline constexpr platform::ControlId kCreditorLabel = 106;   // direct debits only, as all up to kStoreMandate
inline constexpr platform::ControlId kCreditorId = 107;
inline constexpr platform::ControlId kSequenceLabel = 108;
inline constexpr platform::ControlId kSequence = 109;        // RCUR or OOFF
inline constexpr platform::ControlId kCount = 110;           // count and sum
inline constexpr platform::ControlId kPayments = 111;
inline constexpr platform::ControlId kMandateGroup = 112;
inline constexpr platform::ControlId kMandateLabel = 113;
inline constexpr platform::ControlId kMandateRef = 114;
inline constexpr platform::ControlId kSignedLabel = 115;
inline constexpr platform::ControlId kSignedOn = 116;
inline constexpr platform::ControlId kStoreMandate = 117;
inline constexpr platform::ControlId kFolder = 118;          // where the file goes
inline constexpr platform::ControlId kChooseFolder = 119;
inline constexpr platform::ControlId kCreate = 120;
inline constexpr platform::ControlId kPrint = 121;
inline constexpr platform::ControlId kHelp = 122;
}  // namespace sepaers

// SEPAERS: a customer diskette's payments written as a SEPA file.
const platform::DialogTemplate& sepaersDialog();

}  // namespace resources
