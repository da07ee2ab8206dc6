/*
 * Runs the three IBAN functions, building from a German bank code and account number, validating,
 * and grouping for display, over fixed inputs. The first two work through tables whose rows name
 * the input and the expected result, and each IBAN that is built also goes through the validation,
 * so the two have to agree.
 */
#include "payments/iban.h"

#include <gtest/gtest.h>

namespace {

TEST(Iban, GermanIbanFromBankCodeAndAccountNumber)
{
    // nullopt stands for input that must give no IBAN. The bank code needs exactly 8 digits and
    // the account 1 to 10, which are filled with zeros on the left: account 1 becomes 0000000001,
    // and 532013000 and 0532013000 give the same IBAN.
    struct Case { const char* blz; const char* account; std::optional<std::string> iban; };
    const Case cases[] = {
        // The published example; the others checked against an independent computation.
        {"37040044", "532013000", "DE89370400440532013000"},
        {"37040044", "0532013000", "DE89370400440532013000"},
        {"50010517", "5407324", "DE83500105170005407324"},
        {"10020030", "1", "DE81100200300000000001"},
        {"3704004", "532013000", std::nullopt},
        {"37040044", "", std::nullopt},
        {"37040044", "12345678901", std::nullopt},
        {"37040044", "53201300_", std::nullopt},
        {"3704004A", "532013000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.blz) + " " + c.account);
        EXPECT_EQ(payments::germanIban(c.blz, c.account), c.iban);
        if (c.iban) {
            EXPECT_TRUE(payments::isValidIban(*c.iban));
        }
    }
}

TEST(Iban, ValidationChecksCountryLengthAndCheckDigits)
{
    struct Case { const char* iban; bool valid; };
    // Blanks and small letters are accepted in the input, and the length has to be that of the
    // country, 22 characters for Germany.
    const Case cases[] = {
        {"DE89 3704 0044 0532 0130 00", true},
        {"de89370400440532013000", true},
        {"GB82 WEST 1234 5698 7654 32", true},
        {"FR14 2004 1010 0505 0001 3M02 606", true},
        {"NO93 8601 1117 947", true},
        {"DE88 3704 0044 0532 0130 00", false},   // check digits off by one
        {"DE98 3704 0044 0532 0130 00", false},
        {"DE89 3704 0044 0532 0130 01", false},   // one digit of the account changed
        {"DE89 3704 0044 0532 0130 0", false},    // too short for Germany
        {"DE89 3704 0044 0532 0130 000", false},
        {"XX89 3704 0044 0532 0130 00", false},   // no such country
        {"DE8937040044053201300-", false},
        {"", false},
        {"DE", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(payments::isValidIban(c.iban), c.valid) << c.iban;
}

TEST(Iban, GroupsOfFour)
{
    EXPECT_EQ(payments::groupedIban("DE89370400440532013000"), "DE89 3704 0044 0532 0130 00");
    // Existing blanks are dropped and letters raised before grouping, so any spelling gives one
    // result. 22 characters make five groups of four and a last one of two.
    EXPECT_EQ(payments::groupedIban("de89 3704 00440532013000"), "DE89 3704 0044 0532 0130 00");
    EXPECT_EQ(payments::groupedIban(""), "");
}

}  // namespace
