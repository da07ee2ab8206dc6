/*
 * Names the controls of the account figures dialog and declares its template. The ids tie the
 * layout to code that fills or hides a control, so both sides agree as long as they use these
 * names. Figures and buttons lie between 101 and 148 with gaps, the labels between 201 and 215.
 */
#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace quiein {
inline constexpr platform::ControlId kLastCredit = 101;
inline constexpr platform::ControlId kLastDebit = 102;
inline constexpr platform::ControlId kHighestCreditBalance = 109;
inline constexpr platform::ControlId kHighestDebitBalance = 110;
inline constexpr platform::ControlId kCountCredit = 112;
inline constexpr platform::ControlId kCountDebit = 113;
inline constexpr platform::ControlId kSumCredit = 115;
inline constexpr platform::ControlId kSumDebit = 116;
inline constexpr platform::ControlId kMeanCredit = 118;
inline constexpr platform::ControlId kMeanDebit = 119;
inline constexpr platform::ControlId kSmallestDebit = 120;
inline constexpr platform::ControlId kSmallestCredit = 121;
// A date's id has no fixed distance from its figure's: this one is 122 for figure 142, while the
// largest credit has 124 and its date 143. Pair them by name, not by arithmetic.
inline constexpr platform::ControlId kLastBalanceDate = 122;
inline constexpr platform::ControlId kHighestCreditBalanceDate = 123;
inline constexpr platform::ControlId kLargestCredit = 124;
inline constexpr platform::ControlId kLargestDebit = 125;
inline constexpr platform::ControlId kBack = 126;
inline constexpr platform::ControlId kPrint = 128;
inline constexpr platform::ControlId kCountPanel = 129;
inline constexpr platform::ControlId kCreditPanel = 130;
inline constexpr platform::ControlId kDebitPanel = 131;
inline constexpr platform::ControlId kText = 132;
inline constexpr platform::ControlId kHelp = 133;
inline constexpr platform::ControlId kCurrentBalance = 134;
inline constexpr platform::ControlId kHighestDebitBalanceDate = 135;
// Stands apart from the other three panel buttons, 129 to 131, so a range test over the panel ids
// would also take in kText, kHelp, kCurrentBalance and a date.
inline constexpr platform::ControlId kBalancePanel = 136;
inline constexpr platform::ControlId kCountAll = 139;
inline constexpr platform::ControlId kSumAll = 140;
inline constexpr platform::ControlId kMeanAll = 141;
inline constexpr platform::ControlId kLastBalance = 142;
inline constexpr platform::ControlId kLargestCreditDate = 143;
inline constexpr platform::ControlId kSmallestCreditDate = 144;
inline constexpr platform::ControlId kLastCreditDate = 145;
inline constexpr platform::ControlId kLargestDebitDate = 146;
inline constexpr platform::ControlId kSmallestDebitDate = 147;
inline constexpr platform::ControlId kLastDebitDate = 148;
// The labels beside the figures: hidden with them while a bar panel is shown.
inline constexpr platform::ControlId kFirstLabel = 201;
// This is the last label itself, not one past it; a loop over the labels has to include it.
inline constexpr platform::ControlId kLastLabel = 215;
}  // namespace quiein

// "Quick-Info für ausgewähltes Konto": every figure of one account under a 65-pixel band with
// the account and the period, and the buttons of the four bar panels.
const platform::DialogTemplate& quieinDialog();

}  // namespace resources
