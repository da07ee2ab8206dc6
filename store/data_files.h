#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// Data files of the program directory, each written with this one spelling and
// looked up without regard to case (findFileNoCase).
inline constexpr std::string_view kAccountFileName = "k0000000.000";        // scrambled accounts
inline constexpr std::string_view kStandingOrderFileName = "d0000000.000";  // scrambled standing orders
inline constexpr std::string_view kAddressFileName = "A0000000.000";        // address book, plain
inline constexpr std::string_view kMailMergeFileName = "A0000000.STE";      // mail-merge text, CR LF lines
inline constexpr std::string_view kDisketteHeaderFileName = "H0000000.000"; // customer diskette header
inline constexpr std::string_view kTextBlockFileName = "Z0000000.000";      // payment templates, plain
inline constexpr std::string_view kTempFileName = "tmp.tmp";                // every rewrite goes through it
inline constexpr std::string_view kHelpFileName = "ZARVELLO.HLP";

// Plain record sizes; scrambled files store twice as many bytes.
inline constexpr std::size_t kAccountRecordSize = 393;
inline constexpr std::size_t kBookingRecordSize = 131;
inline constexpr std::size_t kStandingOrderRecordSize = 124;
// Files that are not scrambled: stored as they are.
inline constexpr std::size_t kAddressRecordSize = 475;
inline constexpr std::size_t kDisketteHeaderSize = 84;
inline constexpr std::size_t kTextBlockRecordSize = 101;

// Account numbers and BLZ texts hold only letters A-Z and a-z, digits and ( ) # $ % & ! - _.
bool isAccountTextCharacter(char c);

// The booking file name of an account: characters 1-8 of the number, '.', characters 9-11 with
// '_' for each one the number lacks ("12345678" -> "12345678.___", "1234567890" ->
// "12345678.90_"). Numbers that agree in their first 11 characters share a name.
// The number comes from a file that may be damaged or foreign, so the name must never be able to
// leave its directory: nullopt unless the whole number has at least 8 characters, all of them
// isAccountTextCharacter. The account dialogs admit nothing else.
std::optional<std::string> bookingFileName(std::string_view accountNumber);

}  // namespace store
