#pragma once

namespace store {

// Records keep day, month and year − 1900 in 16-bit fields; everything else works with
// four-digit years.
struct Date {
    int day = 0;
    int month = 0;
    int year = 0;   // four digits
    bool operator==(const Date&) const = default;
};

// A moment of the local clock, to the second.
struct DateTime {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateTime&) const = default;
};

// Years before 1950 are invalid; February has 29 days in every year.
bool isValidDate(int day, int month, int year);
inline bool isValidDate(const Date& date) { return isValidDate(date.day, date.month, date.year); }

// A typed two-digit year: 00-49 is 20yy, 50-99 is 19yy. Other values are taken mod 100.
int windowYear(int twoDigit);
// The four-digit year of a record's year field (126 is 2026, 99 is 1999). Fields below 50 can only
// hold a two-digit year and are windowed like a typed one.
int fullYearFromStored(int storedYearMinus1900);
// The record field for a four-digit year: year − 1900.
int storedYear(int fullYear);
// The two digits shown for a stored or four-digit year (mod 100, 0..99).
int twoDigits(int storedOrFull);

}  // namespace store
