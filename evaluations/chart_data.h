#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "evaluations/statistics.h"
#include "platform/geometry.h"

namespace evaluations {

// The chart kinds, set by the dialog that opens the chart.
inline constexpr int kChartCredits = 600;         // 20 highest credit amounts of the period
inline constexpr int kChartDebits = 601;          // 20 highest debit amounts
inline constexpr int kChartCreditBalances = 602;  // 20 highest credit balances
inline constexpr int kChartDebitBalances = 603;   // 20 highest debit balances
inline constexpr int kChartYear = 604;            // balance per day of a year
inline constexpr int kChartMonth = 605;           // balance per day of a month
inline constexpr int kChartQuickInfo = 606;       // the top list Quick-Info filled
inline constexpr int kChartStatisticsDays = 900;
inline constexpr int kChartStatisticsMonths = 901;
inline constexpr int kChartStatisticsMonthDays = 902;

bool isTopListChart(int kind);   // 600..603, 606
bool isKnownChart(int kind);

// 20 ranks, each a value (>= 0; 0 is an empty rank) and an 8-character text.
struct TopList {
    std::array<double, 20> values{};
    std::array<std::string, 20> texts{};
};

// Puts the candidate before the first rank with a smaller value; the last rank falls off.
// Equal values keep their order of arrival.
void insertTop(TopList& top, double value, const std::string& text);

// What a chart shows.
struct ChartData {
    TopList top;
    StatisticsTable days{};
};

// Which year and month a balance chart (604, 605) shows: full year, month 1..12.
struct ChartPeriod {
    int fullYear = 0;
    int month = 0;
};

using PeriodTest = std::function<bool(int day, int month, int storedYear)>;

// Collects kinds 600..605 from the booking file `bookingFileName` of the program directory
// (up to 32000 bookings; a missing file gives an empty chart). Other kinds leave `data` cleared.
ChartData collectChartData(const std::filesystem::path& programDir, const std::string& bookingFileName, int kind,
                           const PeriodTest& inPeriod, ChartPeriod period);

// The largest magnitude a chart of this kind shows.
double largestValue(int kind, const ChartData& data);
// The scale top: 500, 1000, 1500, ... the first above the largest value, at most the first
// step above 10 000 000.
double scaleTop(double largest);

// Where a chart lies in a W0 × H0 area (client area on the screen, page on paper).
struct ChartGeometry {
    int width0 = 0, height0 = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    int titleY = 0, secondTitleY = 0;
};
ChartGeometry chartGeometry(int width0, int height0);


}  // namespace evaluations
