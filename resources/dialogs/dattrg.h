/*
 * Gives the numbers for the controls of the diskette payment form and the access function for its
 * layout. The layout and the code that works the form meet through these ids, so a new one must
 * not be in use within this dialog already.
 */
#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the diskette entries.
namespace dattrg {
inline constexpr platform::ControlId kPaymentType = 102;   // drop-down list of the kind's lines
inline constexpr platform::ControlId kFirstBlz = 107;      // optional
inline constexpr platform::ControlId kTextBlocks = 108;
inline constexpr platform::ControlId kPartyLabel = 112;    // "Empfänger:" or "Zahlungspflichiger:"
inline constexpr platform::ControlId kReference = 138;     // read-only: the ordering party
// The ordering party's fields have the same numbers as the party fields of the header dialog,
// where 141 is datvor::kName. The payment's kName is 144, so an id taken from the wrong namespace
// compiles and reaches another field.
inline constexpr platform::ControlId kOrderingName = 141;
inline constexpr platform::ControlId kOrderingBlz = 142;
inline constexpr platform::ControlId kOrderingAccount = 143;
inline constexpr platform::ControlId kName = 144;
inline constexpr platform::ControlId kAccount = 145;
inline constexpr platform::ControlId kBlz = 146;
inline constexpr platform::ControlId kInternalNumber = 147;
inline constexpr platform::ControlId kPurpose = 148;
inline constexpr platform::ControlId kAmount = 149;
inline constexpr platform::ControlId kSave = 113;
inline constexpr platform::ControlId kNew = 114;
// Going by the captions, kDeleteEntry is for the entry, kClearInput for what is typed in, and
// kDeleteAll for every entry.
inline constexpr platform::ControlId kDeleteEntry = 115;
inline constexpr platform::ControlId kClearInput = 116;
inline constexpr platform::ControlId kDeleteAll = 117;
// Here the four numbers do follow the screen order <<, <, >, >>.
inline constexpr platform::ControlId kFirst = 118;
inline constexpr platform::ControlId kPrevious = 119;
inline constexpr platform::ControlId kNext = 120;
inline constexpr platform::ControlId kLast = 121;
inline constexpr platform::ControlId kTakeUpBlock = 122;
inline constexpr platform::ControlId kFetchBlock = 123;
inline constexpr platform::ControlId kDeleteBlock = 124;
inline constexpr platform::ControlId kShowList = 125;
inline constexpr platform::ControlId kPrintSlip = 126;
inline constexpr platform::ControlId kPrintLabel = 127;
inline constexpr platform::ControlId kPrintShort = 128;
inline constexpr platform::ControlId kPrintLong = 129;
inline constexpr platform::ControlId kFinish = 130;
inline constexpr platform::ControlId kHelp = 131;
inline constexpr platform::ControlId kBack = 132;
}  // namespace dattrg

// DATTRG, dialog 23: the payments of a customer diskette, one at a time, and the text blocks.
const platform::DialogTemplate& dattrgDialog();

}  // namespace resources
