/*
 * Dispatches the main window's menu commands. One table gives each command its identifier, the
 * function code it sets, the data file it needs and its handler; runCommand checks the file, sets
 * the code in the session context and calls the handler. Several commands share a handler and
 * differ just by that code, so it must be set before the handler runs. The quick-info figures are
 * not in the table: their codes are computed from the identifier and handled first.
 */
#include "shell/commands.h"

#include <array>
#include <string>
#include <vector>

#include "platform/host.h"
#include "resources/menu.h"
#include "accounts/account_dialog.h"
#include "accounts/account_overview.h"
#include "accounts/account_selection.h"
#include "addresses/address_dialogs.h"
#include "backup/backup_dialog.h"
#include "bookings/booking_entry.h"
#include "bookings/statement_overview.h"
#include "payments/diskette_dialogs.h"
#include "payments/payment_form.h"
#include "payments/sepa_export.h"
#include "payments/statement_import.h"
#include "evaluations/chart_dialog.h"
#include "evaluations/statistics_dialog.h"
#include "evaluations/total_overview.h"
#include "printing/print_job.h"
#include "quickinfo/quickinfo_dialogs.h"
#include "resources/own_texts.h"
#include "session/messages.h"
#include "session/period_dialog.h"
#include "session/write_setting.h"
#include "shell/appearance.h"
#include "shell/password.h"
#include "shell/print_layout.h"
#include "standingorders/standing_order_dialog.h"
#include "standingorders/standing_order_list.h"
#include "store/data_files.h"
#include "store/record_file.h"

namespace shell {

using resources::OwnText;
using resources::ownText;

namespace {

namespace cmd = resources::cmd;

constexpr int kNoAccounts = 202;
constexpr int kNoStatements = 251;
constexpr int kReallyEnd = 950;

using Handler = void (*)(session::Context&, int id);

// One row of the dispatch table. The info part is what findCommand hands out; the handler and the
// restore flag stay private to this dispatcher.
struct Command {
    CommandInfo info;
    Handler handler = nullptr;   // nullptr: the subsystem does not exist yet, nothing happens
    bool restoresFunction = false;   // print jobs leave the function code as they found it
};

bool accountFileExists(const session::Context& ctx)
{
    // Looked up on each call and without regard to case, so an account file created while the
    // program runs counts at once.
    return store::findFileNoCase(ctx.programDir, store::kAccountFileName).has_value();
}

bool bookingFileExists(const session::Context& ctx)
{
    const auto& account = ctx.currentAccount;
    // The name is tested before the lookup, so an account without a booking file is never searched
    // for under an empty name.
    return account.exists && !account.bookingFileName.empty() &&
           store::findFileNoCase(ctx.programDir, account.bookingFileName).has_value();
}

// Ties a menu toggle to the settings field it changes and the group it is saved under. The field
// is a reference into ctx.settings, so the object must not outlive the context.
struct ToggleSetting {
    std::int16_t& field;
    session::SettingGroup group;
};

ToggleSetting toggleSetting(session::Context& ctx, int id)
{
    using session::SettingGroup;
    switch (id) {
    case cmd::kShowConfirmations: return {ctx.settings.showConfirmations, SettingGroup::ShowConfirmations};
    case cmd::kShowTotalBalance: return {ctx.settings.showTotalBalance, SettingGroup::ShowTotalBalance};
    // Takes every identifier not listed above; of the commands the table sends to toggleCommand
    // this is just kDialogBackground.
    default: return {ctx.settings.dialogBackground, SettingGroup::DialogBackground};
    }
}

// The new state holds for this run even when writing it back fails (writeSetting shows 905).
void toggle(session::Context& ctx, int id)
{
    // Needs a main window: unlike the background dialog, this does not test the pointer.
    auto& window = *ctx.mainWindow;
    // The menu's check mark, not the settings field, decides the new state, so the two must agree
    // when the window is set up.
    const bool on = !window.isMenuChecked(id);
    window.setMenuChecked(id, on);
    const auto setting = toggleSetting(ctx, id);
    setting.field = on ? 1 : 0;
    // The total balance is the one toggle here that asks for a repaint of the main window.
    if (id == cmd::kShowTotalBalance)
        window.invalidate();
    session::writeSetting(ctx, setting.group);
}

void helpContents(session::Context& ctx, int)
{
    session::showHelpContents(ctx);
}

void helpTopic(session::Context& ctx, int id)
{
    struct Topic {
        int command;
        int context;
    };
    // Pairs each help command with its context number in the help. A new help command needs a row
    // here as well as in commandTable: without this one the command runs but shows nothing.
    static constexpr std::array<Topic, 11> kTopics{{{cmd::kHelpIntroduction, 1},
                                                    {cmd::kHelpSummary, 12},
                                                    {cmd::kHelpStatementMenu, 21},
                                                    {cmd::kHelpAccountMenu, 22},
                                                    {cmd::kHelpQuickInfoMenu, 23},
                                                    {cmd::kHelpAddressMenu, 27},
                                                    {cmd::kHelpExtraMenu, 301},
                                                    {cmd::kHelpDataExchangeMenu, 26},
                                                    {cmd::kHelpOptionsMenu, 24},
                                                    {cmd::kHelpHelpMenu, 25},
                                                    {cmd::kHelpExample, 500}}};
    for (const auto& topic : kTopics)
        if (topic.command == id)
            session::showHelp(ctx, topic.context);
}

void calculator(session::Context& ctx, int)
{
    // Whichever desktop calculator is installed; not finding one is not reported.
    static const std::vector<std::string> kCalculators{"gnome-calculator", "kcalc",   "galculator",
                                                       "mate-calc",        "qalculate-gtk", "xcalc"};
    // The programs are tried in the listed order and the first that starts ends the search, so the
    // order is also the preference.
    for (const auto& program : kCalculators)
        if (ctx.host.startProgram({program}))
            return;
}

void quickInfo(session::Context& ctx, int)
{
    // The figure to show is not passed on; runCommand has put its code into ctx.currentFunction.
    // The chart comes in as a function, so it is this call that connects quickinfo with
    // evaluations.
    quickinfo::runQuickInfo(ctx, evaluations::runQuickInfoChart);
}

void totalOverview(session::Context& ctx, int)
{
    // Shared by the short, turnover and balance overviews; the menu identifier is dropped here,
    // and only the function code (210, 211 or 212) tells them apart.
    evaluations::runTotalOverview(ctx);
}

void statistics(session::Context& ctx, int)
{
    // Codes 221 to 223 select turnover, credit or debit in the same way as for the total
    // overviews.
    evaluations::runStatistics(ctx);
}

void chartLayout(session::Context& ctx, int)
{
    (void)evaluations::runChartLayout(ctx);
}

void programEnd(session::Context& ctx, int)
{
    askToEnd(ctx);
}

void toggleCommand(session::Context& ctx, int id)
{
    toggle(ctx, id);
}

void statementOverview(session::Context& ctx, int)
{
    bookings::runStatementOverview(ctx);
}

void selectAccount(session::Context& ctx, int)
{
    accounts::runAccountSelection(ctx);
}

void accountOverview(session::Context& ctx, int)
{
    accounts::runAccountOverview(ctx);
}

void newBooking(session::Context& ctx, int)
{
    bookings::runBookingEntry(ctx);
}

void newAccount(session::Context& ctx, int)
{
    accounts::runAccountDialog(ctx);
}

// The job is the function code the command set; the main window is the caller.
void printJob(session::Context& ctx, int)
{
    printing::runPrintJob(ctx, nullptr);
}

void printBookingOverview(session::Context& ctx, int)
{
    // The title must be in the context before the job starts, since the call itself passes no
    // title.
    ctx.listTitle = ownText(OwnText::AllBookings);
    printing::runPrintJob(ctx, nullptr);
}

void selectPeriod(session::Context& ctx, int)
{
    session::runPeriodDialog(ctx);
}

void changePassword(session::Context& ctx, int)
{
    runPasswordDialog(ctx);
}

void standardPassword(session::Context& ctx, int)
{
    installStandardPassword(ctx);
}

void background(session::Context& ctx, int)
{
    runBackgroundDialog(ctx);
}

void printLayout(session::Context& ctx, int)
{
    runPrintLayoutDialog(ctx);
}

void editStandingOrders(session::Context& ctx, int)
{
    standingorders::runStandingOrderDialog(ctx);
}

void paymentForm(session::Context& ctx, int)
{
    // Serves the transfer and the cash-on-delivery form; the function code says which one was
    // chosen.
    payments::runPaymentForm(ctx);
}

void statementImport(session::Context& ctx, int)
{
    payments::runStatementImport(ctx);
}

void sortedStandingOrders(session::Context& ctx, int)
{
    standingorders::runStandingOrderList(ctx);
}

void disketteTask(session::Context& ctx, int)
{
    // Six commands end here, four for new or existing credit and debit diskettes, one that shows
    // the contents and one for SEPA; the function code carries the choice.
    payments::runDisketteDrive(ctx);
}

void backUp(session::Context& ctx, int)
{
    backup::runBackupDrive(ctx);
}

void manageAddresses(session::Context& ctx, int)
{
    addresses::runAddressForm(ctx);
}

void addressOverview(session::Context& ctx, int)
{
    // A result of 0 is answered with the warning that there are no addresses. The table asks for
    // no file here, so this is where the user learns of it.
    if (addresses::runAddressOverview(ctx) == 0)
        session::showWarning(ctx, addresses::kNoAddresses);
}

void printAddresses(session::Context& ctx, int)
{
    addresses::runAddressPrintSelection(ctx);
}

void mailMerge(session::Context& ctx, int)
{
    addresses::writeMailMerge(ctx);
}

void about(session::Context& ctx, int)
{
    runAboutBox(ctx);
}

// Marks table rows whose command leaves the function code as it is. Such a handler must not rely
// on the code, which may stem from any earlier command.
constexpr std::optional<std::int16_t> kUnchanged = std::nullopt;

const std::vector<Command>& commandTable()
{
    using R = Requires;
    // Built on first use and kept until the program ends, so pointers to its rows stay valid. A
    // row that leaves out the last value does not restore the function code; the four print
    // commands set it to true. Identifiers must be unique, because the search stops at the first
    // match, and must stay clear of those quickInfoFigure accepts, because these never reach the
    // table.
    static const std::vector<Command> table{
        {{cmd::kStatementOverview, kUnchanged, R::BookingFile}, statementOverview},
        {{cmd::kNewBooking, 801, R::Nothing}, newBooking},
        {{cmd::kPrintBookingOverview, 810, R::BookingFile}, printBookingOverview, true},
        {{cmd::kPrintAllStatements, 808, R::BookingFile}, printJob, true},
        {{cmd::kSelectAccount, 208, R::AccountFile}, selectAccount},
        {{cmd::kStatementImport, kUnchanged, R::AccountFile}, statementImport},
        {{cmd::kEditStandingOrder, standingorders::kEditStandingOrdersFunction, R::Nothing}, editStandingOrders},
        {{cmd::kSortedStandingOrders, standingorders::kSortedStandingOrdersFunction, R::Nothing},
         sortedStandingOrders},
        {{cmd::kProgramEnd, kUnchanged, R::Nothing}, programEnd},
        {{cmd::kAccountOverview, kUnchanged, R::AccountFile}, accountOverview},
        {{cmd::kNewAccount, 201, R::Nothing}, newAccount},
        {{cmd::kPrintAccountOverview, 207, R::AccountFile}, printJob, true},
        {{cmd::kPrintAllAccounts, 206, R::AccountFile}, printJob, true},
        {{cmd::kManageAddresses, addresses::kManageAddressesFunction, R::Nothing}, manageAddresses},
        {{cmd::kAddressOverview, addresses::kAddressOverviewFunction, R::Nothing}, addressOverview},
        {{cmd::kPrintAddresses, addresses::kPrintAddressesFunction, R::Nothing}, printAddresses},
        {{cmd::kMailMerge, addresses::kMailMergeFunction, R::Nothing}, mailMerge},
        {{cmd::kTotalOverviewShort, 210, R::AccountFile}, totalOverview},
        {{cmd::kTotalOverviewTurnover, 211, R::AccountFile}, totalOverview},
        {{cmd::kTotalOverviewBalance, 212, R::AccountFile}, totalOverview},
        {{cmd::kStatisticsTurnover, 221, R::AccountFile}, statistics},
        {{cmd::kStatisticsCredit, 222, R::AccountFile}, statistics},
        {{cmd::kStatisticsDebit, 223, R::AccountFile}, statistics},
        {{cmd::kSelectPeriod, 405, R::Nothing}, selectPeriod},
        {{cmd::kChangePassword, 401, R::Nothing}, changePassword},
        {{cmd::kStandardPassword, kUnchanged, R::Nothing}, standardPassword},
        {{cmd::kPrintLayout, kUnchanged, R::Nothing}, printLayout},
        {{cmd::kChartLayout, kUnchanged, R::Nothing}, chartLayout},
        {{cmd::kBackground, kUnchanged, R::Nothing}, background},
        {{cmd::kDialogBackground, kUnchanged, R::Nothing}, toggleCommand},
        {{cmd::kShowConfirmations, kUnchanged, R::Nothing}, toggleCommand},
        {{cmd::kShowTotalBalance, kUnchanged, R::Nothing}, toggleCommand},
        {{cmd::kAbout, kUnchanged, R::Nothing}, about},
        {{cmd::kHelpContents, kUnchanged, R::Nothing}, helpContents},
        {{cmd::kHelpIntroduction, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpSummary, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpStatementMenu, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpAccountMenu, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpQuickInfoMenu, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpAddressMenu, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpExtraMenu, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpDataExchangeMenu, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpOptionsMenu, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpHelpMenu, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kHelpExample, kUnchanged, R::Nothing}, helpTopic},
        {{cmd::kTransferForm, payments::kTransferForm, R::Nothing}, paymentForm},
        {{cmd::kCashOnDeliveryForm, payments::kCodForm, R::Nothing}, paymentForm},
        {{cmd::kBackup, 452, R::Nothing}, backUp},
        {{cmd::kCalculator, kUnchanged, R::Nothing}, calculator},
        {{cmd::kNewCreditDiskette, 470, R::Nothing}, disketteTask},
        {{cmd::kEditCreditDiskette, 471, R::Nothing}, disketteTask},
        {{cmd::kNewDebitDiskette, 472, R::Nothing}, disketteTask},
        {{cmd::kEditDebitDiskette, 473, R::Nothing}, disketteTask},
        {{cmd::kShowDisketteContents, 474, R::Nothing}, disketteTask},
        {{cmd::kSepaFromDiskette, payments::kSepaFromDiskette, R::Nothing}, disketteTask},
    };
    return table;
}

const Command* findEntry(int id)
{
    for (const auto& entry : commandTable())
        if (entry.info.id == id)
            return &entry;
    return nullptr;
}

}  // namespace

std::optional<std::int16_t> quickInfoFigure(int id)
{
    // The menu rows in their order; the balance figures lie between the means and the largest.
    constexpr int kFirstFigureOfRow[] = {300, 303, 306, 312, 315, 318, 309};
    // The hundreds give the menu row and the rest the column: 3402 is row 34, column 2, and yields
    // 312 + 2 = 314, while 3701 yields 309 + 1 = 310.
    const int row = id / 100;
    const int column = id % 100;
    // Each row has three columns, so 3103 is no figure. The row limits match the seven entries of
    // the array and keep the index below within it; a row added there needs a higher limit here.
    if (id % 100 > 2 || row < 31 || row > 37)
        return std::nullopt;
    return static_cast<std::int16_t>(kFirstFigureOfRow[row - 31] + column);
}

const CommandInfo* findCommand(int id)
{
    const auto* entry = findEntry(id);
    // The quick-info figures have no row, so their identifiers give nullptr here although
    // runCommand accepts them.
    return entry ? &entry->info : nullptr;
}

// Disables the menu entry of each row without a handler, so the table alone decides what can be
// chosen. The window's menu must exist by then.
void grayUnbuiltCommands(platform::MainWindow& window)
{
    for (const auto& entry : commandTable())
        if (!entry.handler)
            window.setMenuEnabled(entry.info.id, false);
}

void runCommand(session::Context& ctx, int id)
{
    // Figures come before the table search and without a file check. Their code stays in the
    // context after the quick info has closed.
    if (const auto figure = quickInfoFigure(id)) {
        ctx.currentFunction = *figure;
        quickInfo(ctx, id);
        return;
    }
    const Command* entry = findEntry(id);
    // Unknown identifiers are ignored without a message.
    if (!entry)
        return;
    // Both file checks precede the change of the function code, so a refused command leaves the
    // context as it was.
    if (entry->info.needs == Requires::BookingFile && !bookingFileExists(ctx)) {
        session::showWarning(ctx, kNoStatements);
        return;
    }
    if (entry->info.needs == Requires::AccountFile && !accountFileExists(ctx)) {
        session::showWarning(ctx, kNoAccounts);
        return;
    }
    // Saved before the row's code replaces it; a restore needs the code from before the command,
    // not the command's own.
    const std::int16_t previous = ctx.currentFunction;
    if (entry->info.function)
        ctx.currentFunction = *entry->info.function;
    if (entry->handler)
        entry->handler(ctx, id);
    // Puts the earlier code back after a print job, so work that was under way before printing
    // finds its own code again. Other commands leave theirs set.
    if (entry->restoresFunction)
        ctx.currentFunction = previous;
}

void askToEnd(session::Context& ctx)
{
    // Cancelling returns before anything is closed, so the help stays open as well.
    if (!session::askOkCancel(ctx, kReallyEnd))
        return;
    // The help is told to quit while the main window still exists; closing the window comes last.
    // The window pointer must be set, since it is used without a test.
    ctx.host.helpQuit();
    ctx.mainWindow->close(0);
}

}  // namespace shell
