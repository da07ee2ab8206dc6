/*
 * Checks dates and converts between two-digit, stored and four-digit years, with no state.
 */
#include "store/date.h"

namespace store {

bool isValidDate(int day, int month, int year)
{
    if (year < 1950 || month < 1 || month > 12)
        return false;
    int days = 31;
    if (month == 2)
        days = 29;
    else if (month == 4 || month == 6 || month == 9 || month == 11)
        days = 30;
    return day >= 1 && day <= days;
}

// The remainder keeps the sign of its operand: -1 gives -1, then 99 after adding 100.
int twoDigits(int storedOrFull) { return (storedOrFull % 100 + 100) % 100; }

int windowYear(int twoDigit)
{
    const int yy = twoDigits(twoDigit);
    return yy < 50 ? 2000 + yy : 1900 + yy;
}

int fullYearFromStored(int storedYearMinus1900)
{
    // 26 and 126 both give 2026; a negative field skips the window, so -5 gives 1895.
    return storedYearMinus1900 >= 0 && storedYearMinus1900 < 50 ? windowYear(storedYearMinus1900)
                                                                  : 1900 + storedYearMinus1900;
}

int storedYear(int fullYear) { return fullYear - 1900; }

}  // namespace store
