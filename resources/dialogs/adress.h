/*
 * Names the controls of the address form and declares the function that returns its template. The
 * layout code gives these ids to the controls, and code that handles the dialog needs the same
 * names to reach them, so the values must stay unique within the form. Fixed labels have no entry
 * here, because the layout gives them -1.
 */
#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the address form.
namespace adress {
inline constexpr platform::ControlId kBack = 2;
// The numbers do not follow the rows of the form: kAddition2, two rows further down, is 156, so a
// loop over consecutive ids would miss fields.
inline constexpr platform::ControlId kAddition1 = 102;
inline constexpr platform::ControlId kName = 103;
inline constexpr platform::ControlId kCountry = 104;
inline constexpr platform::ControlId kStreet = 105;
inline constexpr platform::ControlId kPostcode = 106;
inline constexpr platform::ControlId kTown = 107;
inline constexpr platform::ControlId kTelephone = 108;
inline constexpr platform::ControlId kFax = 109;
inline constexpr platform::ControlId kVideotex = 110;
inline constexpr platform::ControlId kRemark = 111;
inline constexpr platform::ControlId kSalutation = 112;
inline constexpr platform::ControlId kBankName = 114;
inline constexpr platform::ControlId kBankCode = 115;
inline constexpr platform::ControlId kLabel = 121;
inline constexpr platform::ControlId kSave = 125;
inline constexpr platform::ControlId kDelete = 126;
// The browsing ids 128 to 131 are not in screen order, where the buttons stand first, previous,
// next, last.
inline constexpr platform::ControlId kNext = 128;
inline constexpr platform::ControlId kPrevious = 129;
inline constexpr platform::ControlId kLast = 130;
inline constexpr platform::ControlId kFirst = 131;
inline constexpr platform::ControlId kNew = 132;
inline constexpr platform::ControlId kClearForm = 133;
inline constexpr platform::ControlId kCopy = 136;
inline constexpr platform::ControlId kFetch = 137;
inline constexpr platform::ControlId kHelp = 139;
inline constexpr platform::ControlId kSearch = 140;
inline constexpr platform::ControlId kAccountNumber = 141;
inline constexpr platform::ControlId kNames = 148;    // "Name...": sorted, number out of sight
inline constexpr platform::ControlId kTowns = 150;    // "Ort...": likewise
inline constexpr platform::ControlId kEnvelope = 155;
inline constexpr platform::ControlId kAddition2 = 156;
inline constexpr platform::ControlId kPrint = 159;
}  // namespace adress

// ADRESS, dialog 29: one address of the address book at a time, entered, changed, deleted,
// copied and browsed.
const platform::DialogTemplate& adressDialog();

}  // namespace resources
