#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace ausart {
inline constexpr platform::ControlId kGoTo = 102;
inline constexpr platform::ControlId kBookings = 103;
inline constexpr platform::ControlId kPrint = 104;
inline constexpr platform::ControlId kBack = 105;
inline constexpr platform::ControlId kCreditSum = 107;
inline constexpr platform::ControlId kCount = 109;
inline constexpr platform::ControlId kHelp = 111;
inline constexpr platform::ControlId kCreditMean = 116;
inline constexpr platform::ControlId kDebitSum = 119;
inline constexpr platform::ControlId kDebitMean = 121;
inline constexpr platform::ControlId kDifference = 123;
}  // namespace ausart

// "Buchungen mit ausgewähltem Suchkriterium...": the bookings of the evaluation period that
// meet one criterion, under a 35-pixel band naming the criterion and the period, with the
// count, sums and means of their credits and debits.
const platform::DialogTemplate& ausartDialog();

}  // namespace resources
