/*
 * Names the controls of the figure list dialog, maps its figure buttons to figure numbers and
 * declares its template. Code that handles a pressed button can find the figure through
 * kFigureButtons. Many names also exist in quiein.h with other values, for instance kPrint is 107
 * here and 128 there, so the namespace decides which dialog an id belongs to.
 */
#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace quiueb {
inline constexpr platform::ControlId kCountCredit = 105;
inline constexpr platform::ControlId kPrint = 107;
inline constexpr platform::ControlId kCountDebit = 110;
inline constexpr platform::ControlId kHelp = 111;
inline constexpr platform::ControlId kPeriod = 112;
inline constexpr platform::ControlId kChart = 113;
inline constexpr platform::ControlId kDetail = 114;
inline constexpr platform::ControlId kBack = 115;
inline constexpr platform::ControlId kCountAll = 116;
inline constexpr platform::ControlId kSumAll = 117;
inline constexpr platform::ControlId kMeanAll = 118;
inline constexpr platform::ControlId kHighestCreditBalance = 119;
inline constexpr platform::ControlId kHighestDebitBalance = 120;
inline constexpr platform::ControlId kLargestDebit = 121;
inline constexpr platform::ControlId kSmallestDebit = 122;
inline constexpr platform::ControlId kLargestCredit = 123;
inline constexpr platform::ControlId kSmallestCredit = 124;
inline constexpr platform::ControlId kLargestAll = 125;
inline constexpr platform::ControlId kSmallestAll = 126;
inline constexpr platform::ControlId kSumCredit = 127;
inline constexpr platform::ControlId kSumDebit = 128;
inline constexpr platform::ControlId kListSum = 129;
inline constexpr platform::ControlId kMeanCredit = 131;
inline constexpr platform::ControlId kListMean = 133;
inline constexpr platform::ControlId kMeanDebit = 136;
inline constexpr platform::ControlId kCurrentBalance = 137;
inline constexpr platform::ControlId kLastAll = 138;
inline constexpr platform::ControlId kLastCredit = 139;
// 140 falls between kLastCredit and kLastDebit, so a range test from 138 to 141 would take in the
// list box.
inline constexpr platform::ControlId kList = 140;
inline constexpr platform::ControlId kLastDebit = 141;

// The figure each figure button selects.
struct FigureButton {
    platform::ControlId id;
    int figure;
};
// Holds each of the 21 figure buttons once, with figures 300 to 320 in unbroken order. The button
// ids follow no such order (105 gives 301, 110 gives 302), so the figure has to be looked up, not
// computed. The balances, 309 to 311, come before the maxima, although the dialog shows them in
// its last column.
inline constexpr FigureButton kFigureButtons[] = {
    {kCountAll, 300},       {kCountCredit, 301},    {kCountDebit, 302},
    {kSumAll, 303},         {kSumCredit, 304},      {kSumDebit, 305},
    {kMeanAll, 306},        {kMeanCredit, 307},     {kMeanDebit, 308},
    {kHighestCreditBalance, 309}, {kHighestDebitBalance, 310}, {kCurrentBalance, 311},
    {kLargestAll, 312},     {kLargestCredit, 313},  {kLargestDebit, 314},
    {kSmallestAll, 315},    {kSmallestCredit, 316}, {kSmallestDebit, 317},
    {kLastAll, 318},        {kLastCredit, 319},     {kLastDebit, 320},
};
}  // namespace quiueb

// The Quick-Info list: one figure for every account under a 35-pixel band with the figure's
// title and the period, the list's sum and mean, a button per figure and the actions.
const platform::DialogTemplate& quiuebDialog();

}  // namespace resources
