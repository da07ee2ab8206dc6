#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace evaluations {

// Sums per day of the year (1..366), month (1..12) or day of the month (1..31); entry 0 unused.
using StatisticsTable = std::array<double, 367>;

// What a booking adds: 221 credits minus debits, 222 credits only, 223 debits as positive values.
enum class StatisticsFigure { Turnover = 221, Credit = 222, Debit = 223 };
// The statistics kinds, which are also the chart kinds.
enum class StatisticsKind { Days = 900, Months = 901, MonthDays = 902 };

// Days before each month in a calendar whose February has 29 days: every date has a fixed day
// number, 1 March is always 61 and 31 December 366.
inline constexpr std::array<int, 12> kMonthStart{0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

// The entry of a date for a kind; 0 for a month outside 1..12 or a day outside 1..31.
int statisticsEntry(StatisticsKind kind, int day, int month);

// Sums the bookings of every account (up to 1000) of the chosen full year (and month for
// MonthDays) into a cleared table. Missing booking files count as none; damaged records and
// impossible dates are skipped.
void computeStatistics(const std::filesystem::path& programDir, StatisticsFigure figure, StatisticsKind kind,
                       int fullYear, int month, StatisticsTable& table);

// Number of list lines of a kind: 366, 12 or 31.
int entryCount(StatisticsKind kind);
// List line of entry i: "61. Tag\t| 6.00 +".
std::string statisticsLine(StatisticsFigure figure, StatisticsKind kind, int entry, double value);
// "Gesamt-Umsatz 97 - Alle Jahrestage" and its kin; the year and month texts as the lists show them.
std::string statisticsTitle(StatisticsFigure figure, StatisticsKind kind, const std::string& yearText,
                            const std::string& monthText);

}  // namespace evaluations
