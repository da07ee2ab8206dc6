#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace payments {

// The IBAN of a German account: "DE", the check digits, the 8-digit bank code and the account
// number padded with zeros to 10 digits. nullopt when the bank code is not 8 digits or the
// account number not 1 to 10 digits.
std::optional<std::string> germanIban(std::string_view blz, std::string_view accountNumber);

// An IBAN as typed or printed: blanks are dropped and letters made capitals; nullopt when it
// has characters other than letters and digits.
std::optional<std::string> compactIban(std::string_view typed);

// The remainder mod 97 (ISO 7064 mod 97-10) of the number a compact IBAN stands for: the first
// four characters moved to the end, each letter replaced by its two-digit value (A = 10 ... Z =
// 35). 1 for right check digits. Creditor identifiers are checked the same way.
int remainder97(std::string_view iban);

// Whether an IBAN (compact or grouped) has a known country, that country's length and right
// check digits (ISO 7064 mod 97-10).
bool isValidIban(std::string_view typed);

// In groups of four, separated by a blank, as banks print it.
std::string groupedIban(std::string_view typed);

}  // namespace payments
