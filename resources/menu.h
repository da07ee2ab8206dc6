#pragma once

#include "platform/menu.h"

namespace resources {

// Command ids of the main menu "ZARVELLO".
namespace cmd {
inline constexpr int kStatementOverview = 1050;
inline constexpr int kNewBooking = 1150;
inline constexpr int kPrintBookingOverview = 1250;
inline constexpr int kPrintAllStatements = 1300;
// Our own addition beside the statement items: a bank statement file read into bookings.
inline constexpr int kStatementImport = 1350;
inline constexpr int kSelectAccount = 1400;
inline constexpr int kEditStandingOrder = 1500;
inline constexpr int kSortedStandingOrders = 1550;
inline constexpr int kProgramEnd = 1600;
inline constexpr int kAccountOverview = 2050;
inline constexpr int kNewAccount = 2150;
inline constexpr int kPrintAccountOverview = 2250;
inline constexpr int kPrintAllAccounts = 2300;
inline constexpr int kTotalOverviewShort = 2370;
inline constexpr int kTotalOverviewTurnover = 2400;
inline constexpr int kTotalOverviewBalance = 2450;
inline constexpr int kStatisticsTurnover = 2510;
inline constexpr int kStatisticsCredit = 2520;
inline constexpr int kStatisticsDebit = 2530;
inline constexpr int kQuickInfoFirst = 3100;   // 3100 ... 3602 in steps of 100 per row, then 3700 ... 3702
inline constexpr int kQuickInfoHighestCreditBalance = 3700;
inline constexpr int kQuickInfoHighestDebitBalance = 3701;
inline constexpr int kQuickInfoCurrentBalance = 3702;
inline constexpr int kManageAddresses = 4010;
inline constexpr int kAddressOverview = 4020;
inline constexpr int kPrintAddresses = 4030;
inline constexpr int kMailMerge = 4040;
inline constexpr int kSelectPeriod = 4050;
inline constexpr int kChangePassword = 4150;
inline constexpr int kStandardPassword = 4200;
inline constexpr int kPrintLayout = 4400;
inline constexpr int kShowConfirmations = 4450;
inline constexpr int kShowTotalBalance = 4455;
inline constexpr int kBackground = 4500;
inline constexpr int kDialogBackground = 4550;
inline constexpr int kChartLayout = 4600;
inline constexpr int kAbout = 5050;
inline constexpr int kHelpContents = 5150;
inline constexpr int kHelpIntroduction = 5250;
inline constexpr int kHelpSummary = 5350;
inline constexpr int kHelpStatementMenu = 5450;
inline constexpr int kHelpAccountMenu = 5500;
inline constexpr int kHelpExtraMenu = 5520;
inline constexpr int kHelpDataExchangeMenu = 5530;
inline constexpr int kHelpQuickInfoMenu = 5550;
inline constexpr int kHelpAddressMenu = 5560;
inline constexpr int kHelpOptionsMenu = 5600;
inline constexpr int kHelpHelpMenu = 5650;
inline constexpr int kHelpExample = 5700;
inline constexpr int kTransferForm = 6050;
inline constexpr int kCashOnDeliveryForm = 6060;
inline constexpr int kBackup = 6100;
inline constexpr int kCalculator = 6250;
inline constexpr int kNewCreditDiskette = 7100;
inline constexpr int kEditCreditDiskette = 7110;
inline constexpr int kNewDebitDiskette = 7200;
inline constexpr int kEditDebitDiskette = 7210;
inline constexpr int kShowDisketteContents = 7300;
// Our own addition beside the diskette items: a customer diskette written as a SEPA file.
inline constexpr int kSepaFromDiskette = 7400;
}  // namespace cmd

// The menu resource "ZARVELLO" with its initial grayed and checked states.
const platform::Menu& mainMenu();
// The accelerator table "ZARVELLO".
const platform::AcceleratorTable& mainAccelerators();

}  // namespace resources
