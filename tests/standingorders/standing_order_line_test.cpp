/*
 * Checks the one-line text that lists a standing order, comparing complete lines so that column
 * order, tabs and padding are all fixed. Each case varies the day, amount, sign or number while
 * mark, type and text stay the same.
 */
#include "standingorders/standing_order_line.h"

#include <gtest/gtest.h>

#include "support/fixed_text.h"

namespace {

using standingorders::StandingOrderRecord;
using test_support::text;

TEST(StandingOrderLine, DayNumberMarkTypeAmountAndText)
{
    struct Case {
        const char* name;
        std::string_view day;
        std::string_view whole;
        char sign;
        std::size_t number;
        std::string expected;
    };
    // A day that is empty, zero or not a number shows as NO. The amount fills 12 characters with
    // underscores on the left: 850.00 has six, so six are added, while 999999999.00 needs none.
    // The number is printed without padding.
    const Case cases[] = {
        {"one-digit day gets its zero", "5", "850", '-', 1, "05\t| 1\t| MI\t| Giro\t| ______850.00 -\t| Miete Gärtner"},
        {"day typed with its zero", "05", "850", '+', 12, "05\t| 12\t| MI\t| Giro\t| ______850.00 +\t| Miete Gärtner"},
        {"two-digit day", "31", "1", '+', 3, "31\t| 3\t| MI\t| Giro\t| ________1.00 +\t| Miete Gärtner"},
        {"no day", "", "999999999", '-', 4, "NO\t| 4\t| MI\t| Giro\t| 999999999.00 -\t| Miete Gärtner"},
        {"day zero", "0", "12", '-', 5, "NO\t| 5\t| MI\t| Giro\t| _______12.00 -\t| Miete Gärtner"},
        {"day of no digits", "x", "12", '-', 6, "NO\t| 6\t| MI\t| Giro\t| _______12.00 -\t| Miete Gärtner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StandingOrderRecord record{text<3>("MI"), text<6>("Giro"), text<98>("Miete Gärtner"), text<3>(c.day),
                                         text<10>(c.whole), text<3>("00"), c.sign};
        EXPECT_EQ(standingorders::listLine(record, c.number), c.expected);
    }
}

}  // namespace
