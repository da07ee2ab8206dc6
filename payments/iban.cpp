/*
 * Builds, checks and formats IBANs. compactIban() brings typed text into one form, and
 * isValidIban() and groupedIban() work on its result. remainder97() is the arithmetic shared by
 * building and checking: germanIban() uses it to find the check digits, isValidIban() to confirm
 * them. The functions keep no state.
 */
#include "payments/iban.h"

#include <algorithm>
#include <array>

namespace payments {

namespace {

// The length counts the whole compact IBAN, with country code and check digits.
struct CountryLength {
    std::string_view country;
    std::size_t length;
};

// The registry's lengths of the countries that use the IBAN.
constexpr std::array<CountryLength, 89> kLengths{{
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"BH", 22},
    {"BI", 27}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DJ", 27},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FK", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HN", 28}, {"HR", 21}, {"HU", 28},
    {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28},
    {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22},
    {"MK", 19}, {"MN", 20}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NI", 28}, {"NL", 18}, {"NO", 15}, {"OM", 23},
    {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"RU", 33}, {"SA", 24},
    {"SC", 31}, {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"SO", 23}, {"ST", 25}, {"SV", 28},
    {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}, {"YE", 30},
}};

// A plain comparison of ranges, so the locale has no say and bytes outside ASCII are not digits.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

// True for an empty text as well, so callers test the length themselves.
bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

}  // namespace

// Taken digit by digit, so no number ever grows beyond a few hundred.
int remainder97(std::string_view iban)
{
    // The text needs at least four characters, since substr(4) throws on a shorter one. It must
    // also be compact: a character that is not a digit is taken for a capital letter.
    const std::string rearranged = std::string(iban.substr(4)) + std::string(iban.substr(0, 4));
    int rest = 0;
    for (const char c : rearranged) {
        if (isDigit(c)) {
            rest = (rest * 10 + (c - '0')) % 97;
        } else {
            const int value = c - 'A' + 10;
            // A letter stands for two digits, so the rest moves up by two places. For "DE" from 0
            // the rest is 13, then 13 * 100 + 14 = 1314, which leaves 53. As the rest is at most
            // 96, no step exceeds 96 * 100 + 35 = 9635.
            rest = (rest * 100 + value) % 97;
        }
    }
    return rest;
}

std::optional<std::string> germanIban(std::string_view blz, std::string_view accountNumber)
{
    if (blz.size() != 8 || !allDigits(blz) || accountNumber.empty() || accountNumber.size() > 10 ||
        !allDigits(accountNumber))
        return std::nullopt;
    // Zeros go in front of the account number: "1234567" becomes "0001234567", which makes 18
    // digits with the bank code.
    const std::string bban = std::string(blz) + std::string(10 - accountNumber.size(), '0') + std::string(accountNumber);
    // With 00 as check digits a remainder of 9 gives 98 - 9 = 89, and 95 gives 3, written as "03".
    // The remainder is 0 to 96, so the result is 2 to 98 and fits two digits.
    const int check = 98 - remainder97("DE00" + bban);
    return "DE" + std::string{static_cast<char>('0' + check / 10), static_cast<char>('0' + check % 10)} + bban;
}

std::optional<std::string> compactIban(std::string_view typed)
{
    // An empty or blank text yields an empty string and not nullopt, so callers have to check the
    // length.
    std::string iban;
    for (const char c : typed) {
        if (c == ' ')
            continue;
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (!isDigit(upper) && !isCapital(upper))
            return std::nullopt;
        iban.push_back(upper);
    }
    return iban;
}

bool isValidIban(std::string_view typed)
{
    const auto iban = compactIban(typed);
    // The length is tested first: it protects the four index accesses and the substr(4) in
    // remainder97().
    if (!iban || iban->size() < 4 || !isCapital((*iban)[0]) || !isCapital((*iban)[1]) || !isDigit((*iban)[2]) ||
        !isDigit((*iban)[3]))
        return false;
    const auto country = std::find_if(kLengths.begin(), kLengths.end(),
                                      [&](const CountryLength& c) { return c.country == iban->substr(0, 2); });
    if (country == kLengths.end() || country->length != iban->size())
        return false;
    return remainder97(*iban) == 1;
}

std::string groupedIban(std::string_view typed)
{
    // Text that does not compact is grouped as typed, its blanks included, so the caller gets
    // something to show in any case.
    const std::string iban = compactIban(typed).value_or(std::string(typed));
    std::string grouped;
    for (std::size_t i = 0; i < iban.size(); ++i) {
        // The blank goes before a group and not after it, so none trails: 22 characters give five
        // groups of four and one of two.
        if (i > 0 && i % 4 == 0)
            grouped.push_back(' ');
        grouped.push_back(iban[i]);
    }
    return grouped;
}

}  // namespace payments
