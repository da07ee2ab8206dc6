/*
 * Converts text between UTF-8 and cp1252, one code point at a time. Towards cp1252 each character
 * is decoded and its byte looked up, and the first failure discards the whole result. Towards
 * UTF-8 each byte yields a character. One 32-entry table serves both directions, by index from a
 * byte and by search from a character.
 */
#include "store/cp1252.h"

#include <array>
#include <cstdint>

namespace store {
namespace {

// Zero can mark the gaps because U+0000 is handled outside the table, as byte 0.
constexpr char32_t kUndefined = 0;

// Characters of bytes 0x80..0x9F; every other byte stands for the code point of its value.
constexpr std::array<char32_t, 32> kHighControls{
    U'\u20AC', kUndefined, U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', kUndefined, U'\u017D', kUndefined,
    kUndefined, U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', kUndefined, U'\u017E', U'\u0178',
};

// Decodes one character at `pos` and advances it; nullopt for malformed, overlong or surrogate
// sequences.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0;
    // The smallest code point that needs this length. C0 80 would decode to 0, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // Must precede the loop, which would otherwise read past the end of a cut-off sequence.
    if (text.size() - pos < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // For E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC, the euro sign.
        c = c << 6 | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return c;
}

}  // namespace

std::optional<char> cp1252Byte(char32_t c)
{
    // U+0080 to U+009F are left out, since those byte values stand for other characters: U+0080
    // finds no table entry and gives nullopt.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != kUndefined && kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

bool isCp1252Representable(char32_t c) { return cp1252Byte(c).has_value(); }

char32_t cp1252CodePoint(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80 || value >= 0xA0)
        return value;
    const char32_t c = kHighControls[value - 0x80];
    return c == kUndefined ? kReplacementCharacter : c;
}

std::optional<std::string> utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    // Enough for the whole result, as each character takes at least one UTF-8 byte and gives
    // exactly one here.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = decodeUtf8(utf8, pos);
        if (!c)
            return std::nullopt;
        const auto byte = cp1252Byte(*c);
        if (!byte)
            return std::nullopt;
        out.push_back(*byte);
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacementCharacter;
    const auto put = [&](std::uint32_t v) { out.push_back(static_cast<char>(v)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        // The shift binds tighter than the OR: U+00E4 gives 0xC0 | 3 = C3, then 0x80 | 0x24 = A4.
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3F));
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Only a starting size, since a byte from 0x80 up grows to two or three.
    out.reserve(bytes.size());
    for (const char byte : bytes)
        appendUtf8(out, cp1252CodePoint(byte));
    return out;
}

}  // namespace store
