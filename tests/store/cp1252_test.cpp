/*
 * Checks the way between UTF-8 and cp1252, and the fixed-size text fields built on it. Conversion
 * to cp1252 either succeeds as a whole or gives nothing, while conversion to UTF-8 always yields
 * something that can be shown. The fields count cp1252 bytes, keep one byte for the ending zero
 * and ignore whatever lies behind it.
 */
#include "store/cp1252.h"
#include "store/fixed_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace store {
namespace {

TEST(Cp1252, UmlautsAndEuroRoundTrip)
{
    const std::string utf8 = "Grüße, Ärger: 5 € – „Öl“";
    const auto bytes = utf8ToCp1252(utf8);
    ASSERT_TRUE(bytes);
    // The euro sign, dash and quotation marks lie far above U+00FF but have single bytes between
    // 0x80 and 0x9F.
    EXPECT_EQ(*bytes, "Gr\xFC\xDF" "e, \xC4rger: 5 \x80 \x96 \x84\xD6l\x93");
    EXPECT_EQ(cp1252ToUtf8(*bytes), utf8);
}

TEST(Cp1252, EveryDefinedByteRoundTrips)
{
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = cp1252ToUtf8(byte);
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (undefined) {
            // The five undefined bytes all become the same replacement character, so the way back
            // is refused.
            EXPECT_EQ(utf8, "\uFFFD");
            EXPECT_EQ(utf8ToCp1252(utf8), std::nullopt);
        } else {
            EXPECT_EQ(utf8ToCp1252(utf8), byte);
        }
    }
}

TEST(Cp1252, RefusesWhatItCannotHold)
{
    struct Case { const char* name; std::string utf8; };
    // Refusal covers both valid characters without a cp1252 byte and malformed UTF-8. U+0081 is
    // refused although it is below 256, since 0x81 is undefined. The surrogate stands for U+D800,
    // and the last case for U+110000.
    const Case cases[] = {
        {"check mark", "ok \u2713"},
        {"Greek", "\u03A9"},
        {"C1 control", "\u0081"},
        {"emoji", "\U0001F600"},
        {"truncated sequence", "a\xC3"},
        {"stray continuation", "\x80"},
        {"overlong slash", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToCp1252(c.utf8), std::nullopt);
    }
    EXPECT_TRUE(isCp1252Representable(U'\u20AC'));
    EXPECT_TRUE(isCp1252Representable(U'\u00FF'));
    EXPECT_FALSE(isCp1252Representable(U'\u0100'));
}

TEST(FixedText, RefusesTextThatDoesNotFit)
{
    struct Case { const char* name; const char* utf8; bool fits; };
    // A field of 7 holds 6 bytes and a zero. Six euro signs are 18 bytes in UTF-8 but 6 in cp1252,
    // so they fit.
    const Case cases[] = {
        {"empty", "", true},
        {"umlauts count one byte", "Müller", true},
        {"euro counts one byte", "€€€€€€", true},
        {"one byte too long", "Müllers", false},
        {"not in cp1252", "Łódź", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = FixedText<7>::from(c.utf8);
        ASSERT_EQ(text.has_value(), c.fits);
        if (text) {
            EXPECT_EQ(text->text(), c.utf8);
        }
    }
    EXPECT_EQ(FixedText<7>::from(std::string("a\0b", 3)), std::nullopt) << "a zero would end the field";
}

TEST(FixedText, FieldsAreZeroTerminatedAndZeroFilled)
{
    std::array<char, 8> field;
    // The filler shows that writing also clears the bytes behind the text.
    field.fill('#');
    FixedText<8>::from("Bär")->writeTo(field);
    EXPECT_EQ(std::string(field.data(), field.size()), std::string("B\xE4r\0\0\0\0\0", 8));

    field = {'B', '\xE4', 'r', '\0', 'x', 'y', 'z', '!'};
    const auto text = FixedText<8>::fromField(field);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->bytes(), "B\xE4r");
    EXPECT_EQ(text->text(), "Bär");
    EXPECT_EQ(*text, *FixedText<8>::from("Bär")) << "bytes behind the zero do not count";

    field.fill('x');
    // Without a zero in any of the 8 bytes the field is refused.
    EXPECT_EQ(FixedText<8>::fromField(field), std::nullopt);
    field[7] = '\x81';
    field[6] = '\0';
    // The zero at index 6 ends the text, so the undefined byte behind it plays no part.
    EXPECT_EQ(FixedText<8>::fromField(field)->text(), "xxxxxx");
    field[0] = '\x81';
    EXPECT_EQ(FixedText<8>::fromField(field)->text(), "\uFFFDxxxxx") << "an undefined byte still displays";
}

}  // namespace
}  // namespace store
