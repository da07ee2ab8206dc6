/*
 * Compares texts and parses digit fields byte by byte with plain ASCII rules, so the results do
 * not depend on the locale.
 */
#include "store/text.h"

#include <algorithm>

namespace store {

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool equalNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, asciiLower, asciiLower);
}

std::optional<std::uint32_t> digitsValue(std::string_view text, std::size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits || !std::ranges::all_of(text, isDigit))
        return std::nullopt;
    // Nine digits fit in 32 bits; a maxDigits above that lets the value wrap.
    std::uint32_t value = 0;
    for (const char c : text)
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    return value;
}

}  // namespace store
