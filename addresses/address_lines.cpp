/*
 * Builds the text lines of the address lists, gets the address number back out of them, and
 * matches addresses against a search text. A line carries its number behind a marker at its end,
 * so a list can be sorted or leave addresses out without losing track of them. Lines are cut and
 * joined as UTF-8, whereas searching compares the cp1252 bytes of the record fields.
 */
#include "addresses/address_lines.h"

#include <algorithm>

namespace addresses {

namespace {

constexpr std::string_view kMarker = "\t\x05";
constexpr std::string_view kSeparator = "\t| ";
constexpr std::size_t kPostcodeTownCharacters = 30;
constexpr std::size_t kSearchCharacters = 19;

bool startsCharacter(char byte)
{
    // In UTF-8 every byte after the first of a character has the form 10xxxxxx.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Cuts before the first byte of character n + 1, so a character is never split: "Köln" with n = 2
// gives "Kö", which is three bytes.
std::string firstCharacters(std::string_view text, std::size_t n)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (startsCharacter(text[i]) && characters++ == n)
            return std::string(text.substr(0, i));
    return std::string(text);
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::ranges::transform(out, out.begin(), asciiLower);
    return out;
}

// Lower case of a cp1252 byte: A-Z, the accented capitals À-Þ (not ×), Š, Œ, Ž and Ÿ.
char cp1252Lower(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        return static_cast<char>(b + 0x20);
    switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
    }
}

std::string cp1252Lowered(std::string_view bytes)
{
    std::string out(bytes);
    std::ranges::transform(out, out.begin(), cp1252Lower);
    return out;
}

// Lower case, and "ß" as "ss": a user typing "strasse" (a keyboard without ß, or capitals) looks
// for "Straße".
std::string searchForm(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // Lower case leaves the byte 0xDF alone, so "ß" still arrives here to be widened. The result
    // can be longer than the input.
    for (const char c : cp1252Lowered(bytes)) {
        if (static_cast<unsigned char>(c) == 0xDF)
            out += "ss";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string numberMarker(std::size_t number)
{
    return std::string(kMarker) + std::to_string(number);
}

std::optional<std::size_t> lineNumber(std::string_view line)
{
    // The last marker counts, so one inside the text before it does no harm.
    const std::size_t at = line.rfind(kMarker);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::size_t number = 0;
    std::size_t digits = 0;
    // Nine digits at most keep the number within 32 bits; further digits are ignored. For "12" the
    // value goes from 1 to 1 * 10 + 2.
    for (std::size_t i = at + kMarker.size(); i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 9;
         ++i, ++digits)
        number = number * 10 + static_cast<std::size_t>(line[i] - '0');
    if (digits == 0)
        return std::nullopt;
    return number;
}

std::string markedLine(std::string_view text, std::size_t number)
{
    return std::string(text) + numberMarker(number);
}

std::string postcodeAndTown(const AddressRecord& record)
{
    return record.postcode.text() + " " + record.town.text();
}

std::string overviewLine(const AddressRecord& record, std::size_t number, SortKey key)
{
    const std::string name = record.name.text();
    const std::string street = record.street.text();
    const std::string place = firstCharacters(postcodeAndTown(record), kPostcodeTownCharacters);
    // Starts in name order, and the swaps below keep all three columns: postcode order gives
    // place, name, street, and street order gives street, place, name.
    const std::string* columns[3] = {&name, &place, &street};
    if (key == SortKey::PostcodeTown)
        columns[0] = &place, columns[1] = &name;
    else if (key == SortKey::Street)
        columns[0] = &street, columns[2] = &name;
    std::string line;
    // The last column gets a separator too, so the marker always follows one.
    for (const std::string* column : columns)
        line += *column + std::string(kSeparator);
    return line + numberMarker(number);
}

std::string selectionLine(const AddressRecord& record, std::size_t number)
{
    return record.name.text() + std::string(kSeparator) + postcodeAndTown(record) + numberMarker(number);
}

std::string searchTextFrom(std::string_view typed)
{
    // Only A-Z change here, which leaves the bytes of multi-byte characters intact; matchesSearch
    // deals with the case of accented letters.
    return lowered(firstCharacters(typed, kSearchCharacters));
}

bool matchesSearch(const AddressRecord& r, std::string_view searchText)
{
    // The fields are cp1252, so the text must be converted first. One that cp1252 cannot express
    // finds nothing.
    const auto typed = store::utf8ToCp1252(searchText);
    if (!typed || typed->empty())
        return false;
    const std::string wanted = searchForm(*typed);
    const std::string_view fields[] = {r.salutation.bytes(), r.addition1.bytes(), r.name.bytes(),
                                       r.postcode.bytes(),   r.town.bytes(),      r.street.bytes(),
                                       r.telephone.bytes(),  r.fax.bytes(),       r.videotex.bytes(),
                                       r.remark.bytes(),     r.bankName.bytes(),  r.bankCode.bytes(),
                                       r.accountNumber.bytes()};
    // Each field is searched on its own, so a text running from the postcode into the town is not
    // found across the two. Both sides go through searchForm: "STRASSE" becomes "strasse" and is
    // found in "Hauptstraße", which becomes "hauptstrasse".
    return std::ranges::any_of(fields, [&](std::string_view field) {
        return searchForm(field).find(wanted) != std::string::npos;
    });
}

}  // namespace addresses
