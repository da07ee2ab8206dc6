/*
 * Names the numbers by which the booking overview's controls are found, and declares the function
 * that returns its layout. The layout and the code that fills texts or handles buttons must use
 * the same names. The numbers are unique within this dialog but come back in others with another
 * meaning, so the nested namespace keeps them apart.
 */
#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace ausueb {
inline constexpr platform::ControlId kBack = 1;
inline constexpr platform::ControlId kStatementTypeView = 102;
// The chart ids are scattered (103, 119, 120, 122, 123, 125) with other buttons in between, so
// enable charts by name; a loop over the range would catch kTypeTableView and kDeleteUpTo as well.
inline constexpr platform::ControlId kHighsChart = 103;
inline constexpr platform::ControlId kBookings = 104;
inline constexpr platform::ControlId kHelp = 105;
inline constexpr platform::ControlId kStatementView = 106;
inline constexpr platform::ControlId kShow = 109;
inline constexpr platform::ControlId kChange = 110;
inline constexpr platform::ControlId kDeleteFrom = 111;
inline constexpr platform::ControlId kPrintBooking = 112;
inline constexpr platform::ControlId kCount = 116;
inline constexpr platform::ControlId kSearch = 118;
inline constexpr platform::ControlId kLowsChart = 119;
inline constexpr platform::ControlId kYearChart = 120;
inline constexpr platform::ControlId kTypeTableView = 121;
inline constexpr platform::ControlId kMonthChart = 122;
inline constexpr platform::ControlId kCreditsChart = 123;
inline constexpr platform::ControlId kDeleteUpTo = 124;
inline constexpr platform::ControlId kDebitsChart = 125;
inline constexpr platform::ControlId kPeriod = 126;
inline constexpr platform::ControlId kCreditsView = 127;
inline constexpr platform::ControlId kDebitsView = 128;
inline constexpr platform::ControlId kAllView = 130;
inline constexpr platform::ControlId kPeriodEnd = 132;
inline constexpr platform::ControlId kPeriodStart = 133;
inline constexpr platform::ControlId kPrintList = 134;
inline constexpr platform::ControlId kRange = 135;
// The paging ids do not follow the screen: <<, <, >, >> have 139, 137, 136, 138, so do not derive
// a direction from the number.
inline constexpr platform::ControlId kNextPage = 136;
inline constexpr platform::ControlId kPreviousPage = 137;
inline constexpr platform::ControlId kLastPage = 138;
inline constexpr platform::ControlId kFirstPage = 139;
inline constexpr platform::ControlId kDelete = 140;
inline constexpr platform::ControlId kInsert = 141;
inline constexpr platform::ControlId kPrintStatement = 143;
}  // namespace ausueb

// The statement overview: one page of 500 bookings of the current account under a 35-pixel
// band naming the account, with the paging buttons and every function on the bookings.
const platform::DialogTemplate& ausuebDialog();

}  // namespace resources
