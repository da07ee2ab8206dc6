/*
 * Checks signed amounts in three forms: the seven stored bytes, the floating-point value used for
 * sums, and the text shown to the user. Whole units and hundredths are kept as magnitudes with a
 * separate sign character, so each conversion has to handle the sign on its own. Most cases are
 * values where binary fractions fall just beside a cent, which is where rounding and carrying can
 * go wrong. Two loops at the wider end check that amounts survive the way to a double and back, or
 * to text.
 */
#include "store/amount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <ostream>
#include <string>

namespace store {

// It has to stand in the namespace of the type, outside the unnamed one, because the test library
// finds it by argument-dependent lookup.
void PrintTo(const SignedAmount& amount, std::ostream* out)
{
    *out << amount.sign << amount.whole << '.' << amount.hundredths;
}

namespace {

std::array<char, kSignedAmountSize> encoded(const SignedAmount& amount)
{
    std::array<char, kSignedAmountSize> bytes{};
    encode(amount, bytes);
    return bytes;
}

TEST(SignedAmountCodec, WritesLittleEndianFields)
{
    const auto bytes = encoded({.whole = 1234567, .hundredths = 89, .sign = '-'});
    // 1234567 is 0x0012D687, lowest byte first in four bytes; 89 is 0x59 in two bytes, and the
    // sign comes last.
    const std::array<unsigned char, 7> expected{0x87, 0xD6, 0x12, 0x00, 0x59, 0x00, '-'};
    const auto asByte = [](char c) { return static_cast<unsigned char>(c); };
    // Where char is signed, 0x87 would compare as a negative number, so both sides are compared as
    // unsigned bytes.
    EXPECT_TRUE(std::ranges::equal(bytes, expected, {}, asByte));
    EXPECT_EQ(decodeSignedAmount(bytes), (SignedAmount{1234567, 89, '-'}));
}

TEST(SignedAmountCodec, RefusesBytesNoWriterProduces)
{
    struct Case { const char* name; std::size_t index; char byte; bool valid; };
    // Bytes 0 to 3 are the whole part, 4 and 5 the hundredths, 6 the sign. A 1 in byte 5 makes the
    // hundredths 99 + 256 = 355, and 0x80 in byte 3 sets the sign bit of the whole part.
    const Case cases[] = {
        {"good", 6, '+', true},
        {"hundredths 100", 4, 100, false},
        {"hundredths high byte", 5, 1, false},
        {"negative whole", 3, static_cast<char>(0x80), false},
        {"unknown sign", 6, ' ', false},
        {"zero sign", 6, '\0', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = encoded({.whole = 10, .hundredths = 99, .sign = '-'});
        bytes[c.index] = c.byte;
        EXPECT_EQ(decodeSignedAmount(bytes).has_value(), c.valid);
    }
}

TEST(SignedAmountValue, ApplyAmountAddsSignedValues)
{
    struct Case { SignedAmount old, amount; double expected; };
    // All values are multiples of one half, so the doubles are exact.
    const Case cases[] = {
        {{10, 0, '+'}, {25, 50, '+'}, 35.5},
        {{10, 0, '+'}, {25, 50, '-'}, -15.5},
        {{10, 0, '-'}, {25, 50, '-'}, -35.5},
        {{10, 0, '-'}, {25, 50, '+'}, 15.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.old.sign} + c.amount.sign);
        EXPECT_DOUBLE_EQ(applyAmount(c.old, c.amount), c.expected);
    }
    EXPECT_EQ(signedCents({1234, 5, '-'}), -123405);
    // 2147483647 * 100 + 99 does not fit in 32 bits, so cents need a wider type.
    EXPECT_EQ(magnitudeCents({2147483647, 99, '+'}), 214748364799);
}

TEST(SignedAmountValue, SplitValueTakesMagnitudesAndCarries)
{
    struct Case { const char* name; double value; SignedAmount expected; };
    // 0.29 * 100 gives slightly less than 29 in a double, and plain cutting would lose a cent.
    // 2.30 - 0.30 lies just below 2, so its hundredths round to 100 and must carry into the whole
    // part. Values too large for the field stop at its highest amount and keep their sign.
    const Case cases[] = {
        {"0.29 lifted by the factor", 0.29, {0, 29, '+'}},
        {"-0.5", -0.5, {0, 50, '-'}},
        {"-5.10", -5.10, {5, 10, '-'}},
        {"zero", 0.0, {0, 0, '+'}},
        {"2.30 - 0.30 carries", 2.30 - 0.30, {2, 0, '+'}},
        {"-(2.30 - 0.30) carries", -(2.30 - 0.30), {2, 0, '-'}},
        {"fraction just below one", 4.999999, {5, 0, '+'}},
        {"balance limit", 999999999.99, {999999999, 99, '+'}},
        {"beyond the field", -1e12, {2147483647, 99, '-'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitValue(c.value), c.expected);
    }
    // What applyAmount gives, splitValue takes back.
    for (int cents = 1; cents < 100000; cents += 7) {   // -0.00 is '+'
        const SignedAmount amount{static_cast<std::uint32_t>(cents / 100), static_cast<std::uint16_t>(cents % 100), '-'};
        ASSERT_EQ(splitValue(applyAmount({}, amount)), amount) << cents;
    }
}

TEST(AmountText, TwoDecimalsRoundedAndPadded)
{
    struct Case { double value; Pad mode; const char* expected; };
    // Padding fills up to 12 characters, and longer amounts are never cut. The double for 100.005
    // lies just below that number, yet it must round up to 100.01. The sign is left out of the
    // text, and a value that is not a number shows as zero.
    const Case cases[] = {
        {0.05, Pad::None, "0.05"},
        {0.5, Pad::None, "0.50"},
        {10, Pad::None, "10.00"},
        {150.257, Pad::None, "150.26"},
        {7.5, Pad::Zero, "000000007.50"},
        {1234.5, Pad::Underscore, "_____1234.50"},
        {0, Pad::None, "0.00"},
        {0.099, Pad::None, "0.10"},
        {1, Pad::Underscore, "________1.00"},
        {99.999, Pad::None, "100.00"},
        {100.005, Pad::None, "100.01"},
        {999.995, Pad::None, "1000.00"},
        {150.254, Pad::None, "150.25"},
        {999999999.99, Pad::Underscore, "999999999.99"},
        {1234567890.12, Pad::Zero, "1234567890.12"},
        {99999999999.99, Pad::None, "99999999999.99"},
        {1e11, Pad::None, "100000000000.00"},
        {123456789012.5, Pad::None, "123456789012.50"},
        {1e15 + 0.25, Pad::Underscore, "1000000000000000.25"},
        {-7.5, Pad::None, "7.50"},
        {std::numeric_limits<double>::quiet_NaN(), Pad::None, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(amountText(c.value, c.mode), c.expected);
    }
    std::string out = "Saldo: ";
    // The text is added behind what the string already holds.
    appendAmountText(out, 3.1, Pad::None);
    EXPECT_EQ(out, "Saldo: 3.10");
}

// Every amount a record can hold reads back as its own cents.
TEST(AmountText, ShowsEveryCentOfStoredAmounts)
{
    for (const std::uint32_t whole : {0u, 1u, 9u, 10u, 99u, 100u, 101u, 999u, 12345u, 999999999u}) {
        for (std::uint16_t hundredths = 0; hundredths < 100; ++hundredths) {
            const SignedAmount amount{whole, hundredths, '+'};
            // The expected text comes from integers alone, so it cannot share a rounding error
            // with the code under test.
            std::string expected = std::to_string(whole) + (hundredths < 10 ? ".0" : ".");
            expected += std::to_string(hundredths);
            ASSERT_EQ(amountText(toDouble(amount), Pad::None), expected);
        }
    }
}

}  // namespace
}  // namespace store
