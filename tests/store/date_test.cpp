/*
 * Checks which calendar dates are accepted and how two-digit and stored years map to full ones.
 * All years fall in the window from 1950 to 2049, which makes two digits enough to name one.
 */
#include "store/date.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(DateRules, IsValidDate)
{
    struct Case { const char* name; int day, month, year; bool valid; };
    // February takes 29 days in any year, so 1997 passes, while 30 is refused even in the leap
    // year 2000.
    const Case cases[] = {
        {"February 29 in a common year", 29, 2, 1997, true},
        {"February 30", 30, 2, 2000, false},
        {"April 31", 31, 4, 1995, false},
        {"November 30", 30, 11, 1995, true},
        {"January 31", 31, 1, 2049, true},
        {"day 32", 32, 1, 1995, false},
        {"day 0", 0, 5, 1995, false},
        {"month 0", 1, 0, 1995, false},
        {"month 13", 1, 13, 1995, false},
        {"1949", 1, 1, 1949, false},
        {"1950", 1, 1, 1950, true},
        {"two-digit year", 1, 1, 95, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidDate(c.day, c.month, c.year), c.valid);
        EXPECT_EQ(isValidDate(Date{c.day, c.month, c.year}), c.valid);
    }
}

TEST(DateRules, TwoDigitYearsAreWindowed)
{
    struct Case { int twoDigit, full; };
    // 49 and 50 are the two sides of the window's edge: 2049 and 1950.
    for (const auto& c : {Case{0, 2000}, Case{5, 2005}, Case{49, 2049}, Case{50, 1950}, Case{99, 1999}}) {
        SCOPED_TRACE(c.twoDigit);
        EXPECT_EQ(windowYear(c.twoDigit), c.full);
        EXPECT_EQ(twoDigits(c.full), c.twoDigit);
        EXPECT_EQ(fullYearFromStored(storedYear(c.full)), c.full);
        EXPECT_EQ(twoDigits(storedYear(c.full)), c.twoDigit);
    }
    // A stored year counts from 1900, so 2026 gives 126.
    EXPECT_EQ(storedYear(2026), 126);
    EXPECT_EQ(fullYearFromStored(126), 2026);
    EXPECT_EQ(fullYearFromStored(99), 1999);
    // Stored years of the window start at 50, so a smaller number can be taken as two digits
    // without a clash: both 105 and 5 mean 2005.
    EXPECT_EQ(fullYearFromStored(5), 2005) << "a field holding only two digits";
}

}  // namespace
}  // namespace store
