/*
 * Builds an account's booking file name from its number, once every character has passed a fixed
 * set. That set has no dot, slash, backslash or colon, so the name's only dot is the one added
 * here.
 */
#include "store/data_files.h"

#include <algorithm>

namespace store {
namespace {

constexpr std::size_t kNameStem = 8;        // characters 1-8 of the number
constexpr std::size_t kNameExtension = 3;   // characters 9-11, '_' where missing

}  // namespace

bool isAccountTextCharacter(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    constexpr std::string_view kSigns = "()#$%&!-_";
    return kSigns.find(c) != std::string_view::npos;
}

std::optional<std::string> bookingFileName(std::string_view accountNumber)
{
    if (accountNumber.size() < kNameStem || !std::ranges::all_of(accountNumber, isAccountTextCharacter))
        return std::nullopt;
    std::string name(accountNumber.substr(0, kNameStem));
    name += '.';
    // With exactly 8 characters substr starts at the end and gives an empty text, which resize
    // fills to "___".
    std::string extension(accountNumber.substr(kNameStem, kNameExtension));
    extension.resize(kNameExtension, '_');
    return name + extension;
}

}  // namespace store
