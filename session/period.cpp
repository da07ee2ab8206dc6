/*
 * Converts the evaluation period between the settings and a Period, tests whether dates lie in it,
 * and turns typed fields into dates and dates into text.
 */
#include "session/period.h"

#include <cstdio>

#include "session/settings.h"
#include "store/text.h"

namespace session {

int dayNumber(int day, int month, int fullYear)
{
    // 31.12.2025 gives 739125 + 360 + 31 = 739516 and 01.01.2026 gives 739490 + 30 + 1 = 739521,
    // so the order also holds across the end of a year.
    return fullYear * 365 + month * 30 + day;
}

Period period(const Settings& settings)
{
    return {{settings.periodStartDay, settings.periodStartMonth, settings.periodStartYear},
            {settings.periodEndDay, settings.periodEndMonth, settings.periodEndYear}};
}

// Changes only the settings in memory; writing them to the program file is up to the caller.
void setPeriod(Settings& settings, const Period& period)
{
    settings.periodStartDay = static_cast<std::int16_t>(period.start.day);
    settings.periodStartMonth = static_cast<std::int16_t>(period.start.month);
    settings.periodStartYear = static_cast<std::int16_t>(period.start.year);
    settings.periodEndDay = static_cast<std::int16_t>(period.end.day);
    settings.periodEndMonth = static_cast<std::int16_t>(period.end.month);
    settings.periodEndYear = static_cast<std::int16_t>(period.end.year);
}

bool inPeriod(const Period& period, int day, int month, int storedYear)
{
    const int date = dayNumber(day, month, store::fullYearFromStored(storedYear));
    // A start equal to the end would make the period empty.
    return dayNumber(period.start) <= date && date < dayNumber(period.end);
}

bool inPeriod(const Settings& settings, int day, int month, int storedYear)
{
    return inPeriod(period(settings), day, month, storedYear);
}

std::optional<store::Date> typedDate(std::string_view day, std::string_view month, std::string_view year)
{
    const auto d = store::digitsValue(day, 2);
    const auto m = store::digitsValue(month, 2);
    const auto y = store::digitsValue(year, 2);
    if (!d || !m || !y)
        return std::nullopt;
    // The year is widened before the check, since 29.02. exists only in some years: "24" becomes
    // 2024, a leap year.
    const store::Date date{static_cast<int>(*d), static_cast<int>(*m), store::windowYear(static_cast<int>(*y))};
    if (!store::isValidDate(date))
        return std::nullopt;
    return date;
}

std::string periodDateText(const store::Date& date)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

}  // namespace session
