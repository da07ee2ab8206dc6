#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "store/amount.h"
#include "store/record_file.h"

namespace accounts {
struct AccountRecord;
}

// The 21 Quick-Info figures of one account over the evaluation period: the scan of its booking
// file and what the lists, the detail view and the prints derive from it. No dialogs here.
namespace quickinfo {

inline constexpr int kFirstFigure = 300;
inline constexpr int kLastFigure = 320;

// The figures come in seven groups of three; the lists and prints treat a group alike.
enum class Group { Counts, Sums, Means, Balances, Largest, Smallest, Last };
Group groupOf(int figure);
// How the list and its print name a figure (UTF-8, trailing blanks included).
std::string_view figureTitle(int figure);
// The help topic of a figure's group.
int helpTopic(int figure);

// A date as the booking records keep it (year - 1900); 0.0.0 when nothing was found.
struct FoundDate {
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;
    bool operator==(const FoundDate&) const = default;
};

// What one scan gathers. Amounts are magnitudes in cents (64-bit, so no sum overflows). A fresh
// value is all zero: start each scan from one.
struct ScanResults {
    std::int64_t creditCount = 0;
    std::int64_t debitCount = 0;
    std::int64_t creditCents = 0;   // 303-308
    std::int64_t debitCents = 0;
    std::array<std::int64_t, 6> extremeCents{};   // 312 ... 317
    std::array<std::int64_t, 3> lastCents{};      // 318 ... 320
    std::int64_t highestCreditCents = 0;          // 309: balances before a booking
    std::int64_t highestDebitCents = 0;           // 310
    store::SignedAmount currentBalance{0, 0, 0};  // 311: magnitude after the last booking
    FoundDate foundDate;
    // The chosen booking's sign ('+'/'-'; 'H'/'S' for 311); 0 while none was chosen.
    char foundSign = 0;

    bool operator==(const ScanResults&) const = default;
};

// Whether a booking dated day.month.storedYear lies in the evaluation period.
using PeriodTest = std::function<bool(int day, int month, int storedYear)>;

// Reads the booking file in file order (up to the booking cap) and gathers figure `figure` of
// the bookings inside the period into `results`. A missing file leaves `results` as they are;
// a damaged record ends the scan like the end of the file. Nothing is written.
void scanBookingFile(const store::RecordFile& file, int figure, const PeriodTest& inPeriod, ScanResults& results);
// Several figures in one reading of the file, each into results of its own; the same as one
// scan per figure.
struct FigureScan {
    int figure;
    ScanResults* results;
};
void scanBookingFile(const store::RecordFile& file, std::span<const FigureScan> scans, const PeriodTest& inPeriod);
// The same over the booking file of `account` in the program directory. The account is only
// read: the current account of the program stays as it is.
void scanAccount(const std::filesystem::path& programDir, const accounts::AccountRecord& account, int figure,
                 const PeriodTest& inPeriod, ScanResults& results);
// A fresh scan of one figure.
ScanResults scannedAccount(const std::filesystem::path& programDir, const accounts::AccountRecord& account,
                           int figure, const PeriodTest& inPeriod);

// --- Derived figures.

// whole + hundredths / 100 of a cent count, as the figures compare and sum it.
double centsValue(std::int64_t cents);
std::int64_t countAll(const ScanResults& r);
// Credit sum minus debit sum, signed.
std::int64_t differenceCents(const ScanResults& r);
// 'H' when the credit sum is at least the debit sum, 'S' otherwise.
char differenceMarker(const ScanResults& r);
// Means; 0 when their sum is zero. The credit and debit means are shown truncated.
double meanAll(const ScanResults& r);
double creditMean(const ScanResults& r);
double debitMean(const ScanResults& r);
// The amount of figures 309-320 in cents (magnitude).
std::int64_t figureCents(const ScanResults& r, int figure);

// "whole.hh" of a cent count; Pad::Underscore fills the whole part to 9 characters with '_'.
std::string wholeDotHundredths(std::int64_t cents, store::Pad pad = store::Pad::None);
// A double cut (not rounded) to hundredths as "whole.hh".
std::string truncatedText(double value, store::Pad pad = store::Pad::None);
// "DD.MM.YY" of a found date.
std::string dateText(const FoundDate& date);

// --- The Quick-Info list.

struct ListEntry {
    std::string line;   // as the list box shows it (UTF-8)
    double value = 0;   // what the line adds to the list sum
};
ListEntry listEntry(const accounts::AccountRecord& account, int figure, const ScanResults& r);
// The list sum or mean as shown: amount with two decimals, "- " in front when negative.
std::string listAmountText(double value);
// The list mean; 0 for an empty list.
double listMean(double sum, std::size_t entries);

// --- The detail view of one account: eleven scans, each from fresh results.

struct DetailFigures {
    store::SignedAmount balance;   // the account's current balance
    ScanResults counts;            // 300
    ScanResults sums;              // 303: counts, sums and means
    ScanResults highestCredit;     // 309, the current balance taken in when it is higher
    ScanResults highestDebit;      // 310, likewise
    ScanResults lastBalance;       // 311
    ScanResults largestDebit;      // 314
    ScanResults smallestDebit;     // 317
    ScanResults largestCredit;     // 313
    ScanResults smallestCredit;    // 316
    ScanResults lastCredit;        // 319
    ScanResults lastDebit;         // 320
};
DetailFigures detailFigures(const std::filesystem::path& programDir, const accounts::AccountRecord& account,
                            const PeriodTest& inPeriod);

// One bar of the chart of the visible accounts.
struct ChartRank {
    double value = 0;
    std::string text;   // at most 8 characters
};
ChartRank chartRank(int figure, const ScanResults& r);

}  // namespace quickinfo
