#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/date.h"

namespace session {

struct Settings;

// An integer that orders dates: year × 365 + month × 30 + day, year with four digits. Not a
// calendar count: the 31st of a month and the 1st of the next have the same number.
int dayNumber(int day, int month, int fullYear);
inline int dayNumber(const store::Date& date) { return dayNumber(date.day, date.month, date.year); }

// The evaluation period: the start belongs to it, the end does not. Four-digit years.
struct Period {
    store::Date start;
    store::Date end;
    bool operator==(const Period&) const = default;
};

// What a fresh installation and "&Ganzer Zeitraum" set: every date a two-digit year can name.
inline constexpr Period kWholePeriod{{1, 1, 1980}, {31, 12, 2049}};

Period period(const Settings& settings);
void setPeriod(Settings& settings, const Period& period);

// Whether a record dated day.month.(storedYear + 1900) lies in the period; storedYear is the
// record's year field (2026 is 126), compared with its full year.
bool inPeriod(const Period& period, int day, int month, int storedYear);
bool inPeriod(const Settings& settings, int day, int month, int storedYear);

// A date as typed into three two-character edits: day, month and a two-digit year (windowed:
// 00-49 is 20yy). Each field must be one or two digits and the date valid; nullopt otherwise.
std::optional<store::Date> typedDate(std::string_view day, std::string_view month, std::string_view year);

// "DD.MM.YYYY", the form in which headings and prints name the period's dates.
std::string periodDateText(const store::Date& date);

}  // namespace session
