/*
 * Gathers the numbers behind a chart and works out the scale and the area they are drawn in.
 * collectChartData runs once through an account's booking file and fills either the ranked top
 * list or the table of daily balances, depending on the kind. largestValue and scaleTop then turn
 * that data into the upper end of the scale, while chartGeometry divides the area by fixed
 * proportions. Nothing is kept between calls.
 */
#include "evaluations/chart_data.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "bookings/booking_file.h"
#include "store/amount.h"
#include "store/date.h"

namespace evaluations {

namespace {

constexpr double kScaleStep = 500.0;
constexpr double kScaleLimit = 10'000'000.0;

std::string dateText(const bookings::BookingRecord& b)
{
    char text[16];
    // The remainders hold day and month to two digits even if a record is damaged: a day of 131
    // prints as 31.
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", b.day % 100, b.month % 100, store::twoDigits(b.year));
    return text;
}

// The candidate a booking offers to a top-list chart, if any.
std::optional<double> candidate(int kind, const bookings::BookingRecord& b, double balance)
{
    // The amount is a magnitude and debit balances are negated, so top lists hold no negative
    // values. A balance of 0 counts as a credit balance, but insertTop drops it.
    const double amount = static_cast<double>(store::magnitudeCents(b.amount)) / 100.0;
    switch (kind) {
    case kChartCredits: return b.amount.sign != '-' ? std::optional(amount) : std::nullopt;
    case kChartDebits: return b.amount.sign == '-' ? std::optional(amount) : std::nullopt;
    case kChartCreditBalances: return balance >= 0 ? std::optional(balance) : std::nullopt;
    case kChartDebitBalances: return balance < 0 ? std::optional(-balance) : std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

bool isTopListChart(int kind)
{
    return (kind >= kChartCredits && kind <= kChartDebitBalances) || kind == kChartQuickInfo;
}

bool isKnownChart(int kind)
{
    return (kind >= kChartCredits && kind <= kChartQuickInfo) ||
           (kind >= kChartStatisticsDays && kind <= kChartStatisticsMonthDays);
}

void insertTop(TopList& top, double value, const std::string& text)
{
    for (std::size_t rank = 0; rank < top.values.size(); ++rank) {
        // Equal values are passed over, so a new 30 goes behind a 30 already listed. A value of 0
        // never gets in, because empty ranks hold 0 as well.
        if (top.values[rank] >= value)
            continue;
        // The shift runs from the last rank upwards, so that each entry is copied before it is
        // overwritten.
        for (std::size_t below = top.values.size() - 1; below > rank; --below) {
            top.values[below] = top.values[below - 1];
            top.texts[below] = top.texts[below - 1];
        }
        top.values[rank] = value;
        top.texts[rank] = text;
        return;
    }
}

ChartData collectChartData(const std::filesystem::path& programDir, const std::string& bookingFileName, int kind,
                           const PeriodTest& inPeriod, ChartPeriod period)
{
    ChartData data;
    if (kind < kChartCredits || kind > kChartMonth || bookingFileName.empty())
        return data;
    (void)bookings::scanBookings(
        bookings::bookingFile(programDir, bookingFileName),
        [&](std::size_t, const std::optional<bookings::BookingRecord>& booking) {
            if (!booking)
                return true;
            const bookings::BookingRecord& b = *booking;
            const double balance = store::toDouble(store::splitValue(bookings::newBalance(b)));
            // Balance charts go by the chart period and top lists by inPeriod; neither looks at
            // the other's limit.
            if (kind == kChartYear || kind == kChartMonth) {
                if (store::fullYearFromStored(b.year) != period.fullYear)
                    return true;
                if (kind == kChartMonth && b.month != period.month)
                    return true;
                const int entry = statisticsEntry(kind == kChartYear ? StatisticsKind::Days : StatisticsKind::MonthDays,
                                                  b.day, b.month);
                // A later booking of the same day replaces the earlier balance, so the last one in
                // the file stands for the day. Days without bookings stay 0, and entry 0 means
                // that the date has no place in the table.
                if (entry != 0)
                    data.days[static_cast<std::size_t>(entry)] = balance;
                return true;
            }
            // An empty inPeriod lets all bookings through.
            if (inPeriod && !inPeriod(b.day, b.month, b.year))
                return true;
            if (const auto value = candidate(kind, b, balance))
                insertTop(data.top, *value, dateText(b));
            return true;
        });
    return data;
}

double largestValue(int kind, const ChartData& data)
{
    double largest = 0.0;
    if (isTopListChart(kind)) {
        for (const double v : data.top.values)
            largest = std::max(largest, std::fabs(v));
        return largest;
    }
    const int last = kind == kChartMonth ? 31 : 366;
    for (int i = 0; i <= last; ++i)
        largest = std::max(largest, std::fabs(data.days[static_cast<std::size_t>(i)]));
    return largest;
}

double scaleTop(double largest)
{
    // The top lies above the largest value: 0 gives 500, 499 gives 500, 500 gives 1000 and 1234
    // gives 1500. It is never 0, so heights can be divided by it. Values beyond the limit are
    // clipped in heightOf.
    const double top = (std::floor(largest / kScaleStep) + 1.0) * kScaleStep;
    if (!(top <= kScaleLimit))   // also for a NaN from a damaged value
        return kScaleLimit + kScaleStep;
    return top;
}

ChartGeometry chartGeometry(int width0, int height0)
{
    ChartGeometry g;
    g.width0 = width0;
    g.height0 = height0;
    // An area of 640 by 480 gives a plot from (64, 72) to (608, 408), with scale labels to its
    // left, titles above and categories below.
    g.x0 = static_cast<int>(width0 * 0.1);
    g.y0 = static_cast<int>(height0 * 0.15);
    g.w = static_cast<int>(width0 * 0.85);
    g.h = static_cast<int>(height0 * 0.7);
    g.titleY = static_cast<int>(height0 * 0.02);
    g.secondTitleY = static_cast<int>(3 * height0 * 0.02);
    return g;
}

}  // namespace evaluations
