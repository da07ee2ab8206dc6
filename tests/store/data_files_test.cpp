#include "store/data_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace store {
namespace {

using namespace std::string_view_literals;

TEST(BookingFileName, StemDotAndThreeCharactersPaddedWithUnderscores)
{
    struct Case { const char* number; const char* expected; };
    const Case cases[] = {
        {"12345678", "12345678.___"},
        {"123456789", "12345678.9__"},
        {"1234567890", "12345678.90_"},
        {"12345678901", "12345678.901"},
        {"123456789012345", "12345678.901"},
        {"AbC(#$%&!-_)z9", "AbC(#$%&.!-_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(bookingFileName(c.number), std::optional<std::string>(c.expected));
    }
}

TEST(BookingFileName, NumbersAgreeingInElevenCharactersShareTheName)
{
    EXPECT_EQ(bookingFileName("123456789010000"), bookingFileName("12345678901ABCD"));
    EXPECT_NE(bookingFileName("12345678901"), bookingFileName("12345678902"));
}

// Account numbers come from files that may be damaged or foreign: no name may leave the folder.
TEST(BookingFileName, RefusesTextNoAccountNumberHolds)
{
    const std::string_view cases[] = {
        ""sv,
        "1234567"sv,           // shorter than 8
        "../../etc"sv,
        "1234/678"sv,
        "12345678/.."sv,       // only the extension is bad
        "12345678..."sv,
        "1234\0" "5678"sv,     // zero byte inside
        "12345678\0"sv,
        "1234 5678"sv,
        "12345678\\"sv,
        "12345678\xE4"sv,      // cp1252 umlaut: the dialogs store plain vowels
    };
    for (const auto number : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(number)));
        EXPECT_EQ(bookingFileName(number), std::nullopt);
    }
}

}  // namespace
}  // namespace store
