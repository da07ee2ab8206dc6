#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounts/account_record.h"
#include "addresses/address_record.h"
#include "bookings/booking_record.h"
#include "bookings/booking_search.h"
#include "evaluations/chart_data.h"
#include "evaluations/statistics.h"
#include "payments/diskette_state.h"
#include "payments/sepa.h"
#include "session/settings.h"
#include "standingorders/standing_order_record.h"
#include "store/amount.h"

namespace platform {
class Dialog;
class Host;
class MainWindow;
}  // namespace platform

namespace session {

// The account the program works on; empty values when there is none.
struct CurrentAccount {
    bool exists = false;
    std::int32_t position = 0;          // in the account file; the balance update rewrites this record
    std::string bookingFileName;
    std::int32_t bookingCount = 0;
    // Display texts (UTF-8) and balance, copied when the account became current.
    std::string bankName;
    std::string holderName;
    std::string blz;
    std::string accountNumber;
    std::string description;
    store::SignedAmount balance;
};

// Sum of all account balances as the main window shows it.
struct TotalBalance {
    double value = 0.0;   // magnitude and sign together
    char sign = '+';
};

// The program-wide state of one run. The shell creates it and hands it to every
// dialog procedure; tests create one per case.
struct Context {
    Context(platform::Host& host, std::filesystem::path programDirectory);

    platform::Host& host;
    platform::MainWindow* mainWindow = nullptr;

    std::filesystem::path programDir;
    std::filesystem::path helpFile;
    std::filesystem::path programFile;
    // Where writeSetting puts field k in programFile: settingOffsets[k - 1]. Usable only when
    // the start-up check found the loaded block there; otherwise every writeSetting gives 905.
    std::array<std::uint32_t, kSettingsFieldCount> settingOffsets{};
    bool programFileUsable = false;
    // The program file as the program last knew it (read at start, then after each of its own
    // writes): a file put in its place since, say by an update, is never patched.
    ProgramFileStamp programFileStamp;

    std::int16_t currentFunction = 0;
    std::int16_t subMode = 0;
    std::int32_t helpContext = 0;
    bool colourScreen = true;

    Settings settings;
    // Read-only parts of the settings block: never written back.
    std::string standardPassword = "TAVRIN";
    std::array<PrintFont, kPrintFontCount> defaultPrintFonts = standardPrintFonts();
    // The faces the print layout offers, listed once per run on first use.
    std::optional<std::vector<std::string>> printFaces;
    TotalBalance total;
    // Entries of the standing-order file; counted at start-up and kept up to date by its dialog.
    std::int16_t standingOrderCount = 0;
    std::string searchText;
    // The folder the last bank statement file was chosen in, for the next one.
    std::filesystem::path statementFolder;
    CurrentAccount currentAccount;

    // The shared account record of the account dialogs and the account selection.
    accounts::AccountRecord accountRecord;
    // "&Kopieren" / "H&olen" of the account dialog; kept for the whole run.
    std::optional<accounts::AccountRecord> accountClipboard;
    // Accounts in the lists, and the position the account dialog shows.
    std::int32_t accountCount = 0;
    std::int32_t accountDialogPosition = 0;

    // The booking the statement overview hands to the booking entry, and its index in the file.
    bookings::BookingRecord bookingRecord;
    std::int32_t bookingIndex = 0;

    // The standing order the dialogs last showed or chose, its number from 1 (0: none) and the
    // "&Kopieren" / "H&olen" buffer of the standing-order dialog; kept for the whole run.
    standingorders::StandingOrderRecord currentStandingOrder;
    std::int16_t standingOrderNumber = 0;
    std::optional<standingorders::StandingOrderRecord> standingOrderClipboard;

    // The payment diskette the diskette dialogs and their prints work on.
    payments::DisketteState diskette;
    // The diskette dialogs, for booking entry below the payments library; the shell sets them.
    // The drive dialog runs the task in currentFunction; both return their dialog's end code.
    std::function<int()> openDisketteDrive;
    std::function<int()> openDisketteRecordList;
    // The SEPA file dialog's order for its print, and the files it wrote in this run (a part of
    // each message id).
    payments::SepaPrintout sepaPrintout;
    std::uint32_t sepaFilesWritten = 0;

    // The criterion of the statement-type view and what it compares with (the search text is
    // searchText); set by the statement overview and the search dialog, kept for the whole run.
    bookings::SearchCriterion search;
    // The address the address dialogs last showed or chose and its number from 1 (0: none), and
    // the "Eingabe ko&pieren" / "Eingabe h&olen" buffer of the address form, kept for the run.
    addresses::AddressRecord currentAddress;
    std::int32_t addressNumber = 0;
    std::optional<addresses::AddressRecord> addressClipboard;
    // The statistics the statistics dialog computed last, read by its chart; the top list of a
    // Quick-Info chart; the heading of the dialog a chart or statistics print belongs to.
    evaluations::StatisticsTable statisticsTable{};
    evaluations::TopList chartTopList;
    std::string chartTitle;
    // The year (full) and month a balance chart of the statement overview shows.
    evaluations::ChartPeriod chartPeriod;

    // The print job runner, for the dialogs below the printing library; the shell sets it at
    // start-up. Runs job currentFunction for the calling dialog (see printing::runPrintJob).
    std::function<void(platform::Dialog* caller)> runPrintJob;
    // Whether the last print job's document was completed (not refused, failed or aborted).
    bool lastPrintCompleted = false;
    // The title a booking list print carries ("Alle Buchungen" from the statement overview).
    std::string listTitle;
    // The statement overview, for the account selection below the bookings library; the shell
    // sets it at start-up.
    std::function<void()> openStatementOverview;
};

}  // namespace session
