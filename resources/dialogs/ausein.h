#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the booking entry dialog.
namespace ausein {
inline constexpr platform::ControlId kText = 101;
inline constexpr platform::ControlId kNewWhole = 102;
inline constexpr platform::ControlId kClearText = 105;
inline constexpr platform::ControlId kStandingOrderList = 106;   // "Liste DAUAU&F"
inline constexpr platform::ControlId kStatementNo = 107;
inline constexpr platform::ControlId kStatementType = 108;
inline constexpr platform::ControlId kRunningNo = 109;
inline constexpr platform::ControlId kHelp = 110;
inline constexpr platform::ControlId kWhole = 111;
inline constexpr platform::ControlId kCredit = 112;   // "Haben  (+)"
inline constexpr platform::ControlId kDebit = 113;    // "Soll  (-)"
inline constexpr platform::ControlId kDay = 114;
inline constexpr platform::ControlId kMonth = 115;
inline constexpr platform::ControlId kYear = 116;
inline constexpr platform::ControlId kStandingOrders = 118;
inline constexpr platform::ControlId kDisketteRecords = 119;
inline constexpr platform::ControlId kDisketteRecordList = 120;   // "Liste &DTA-Sätze"
inline constexpr platform::ControlId kStandingOrderTake = 121;    // "DAUAUF-Aus&wahl"
inline constexpr platform::ControlId kDisketteRecordTake = 122;   // "DT&A-Auswahl"
inline constexpr platform::ControlId kDisketteRead = 123;         // "DTA-Dis&kette..."
inline constexpr platform::ControlId kOldWhole = 125;
inline constexpr platform::ControlId kHundredths = 126;
inline constexpr platform::ControlId kOldHundredths = 127;
inline constexpr platform::ControlId kNewHundredths = 128;
inline constexpr platform::ControlId kOldCredit = 129;
inline constexpr platform::ControlId kNewCredit = 130;
inline constexpr platform::ControlId kNewDebit = 131;
inline constexpr platform::ControlId kNewBooking = 132;
inline constexpr platform::ControlId kChange = 133;   // "Buchung &Ändern" or "Buchung Einfügen"
inline constexpr platform::ControlId kDelete = 134;
inline constexpr platform::ControlId kBack = 135;
inline constexpr platform::ControlId kNext = 136;
inline constexpr platform::ControlId kPrevious = 137;
inline constexpr platform::ControlId kFirst = 138;
inline constexpr platform::ControlId kLast = 139;
inline constexpr platform::ControlId kOldDebit = 140;
inline constexpr platform::ControlId kDisketteAll = 142;   // "Alle DTA-&Sätze..."
inline constexpr platform::ControlId kPrint = 143;
}  // namespace ausein

// AUSEIN, dialog 2: one booking, entered, shown, changed, inserted or deleted. The import area
// (standing orders, diskette records) lies below the balance fields, so the other modes can
// leave it out.
const platform::DialogTemplate& auseinDialog();

// The bottom of the balance fields in dialog units: everything below belongs to the import area.
inline constexpr int kAuseinImportAreaTop = 160;

}  // namespace resources
