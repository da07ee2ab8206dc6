#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The DTAUS file of the paperless payment exchange, in the Deutsche Mark layout: fixed-width
// cp1252 records without separators. A header record A (128 bytes), one C record per payment
// (187 bytes in a 256-byte slot, longer ones in whole 128-byte blocks), a trailer record E
// (128 bytes). Positions below count from 1, as the published standard counts them.
// Other programs also write the Euro layout (a "1" in the A record's position 128): its amounts
// stand in C positions 80-90 and E positions 65-77, and their texts may spell umlauts the
// DIN 66003 way. This program reads both and writes the Deutsche Mark layout only.
namespace payments {

inline constexpr std::size_t kARecordSize = 128;
inline constexpr std::size_t kSlotSize = 256;
inline constexpr std::size_t kCFixedSize = 187;
inline constexpr std::size_t kERecordSize = 128;
inline constexpr std::size_t kBlockSize = 128;

using ARecord = std::array<char, kARecordSize>;
using CSlot = std::array<char, kSlotSize>;
using ERecord = std::array<char, kERecordSize>;

// Far beyond any diskette: a larger DTAUS file is not read at all.
inline constexpr std::size_t kMaxDtausFileSize = 64u << 20;

// Largest amount a payment may carry: 99 999 999.99 DM in Pfennig.
inline constexpr std::uint64_t kMaxPaymentCents = 9'999'999'999;

// A C record: 187 bytes of fixed part and up to 15 extension parts of 29 bytes each.
inline constexpr std::size_t kExtensionSize = 29;
inline constexpr std::size_t kMaxExtensions = 15;

// The text of a field at 1-based `position`, `width` bytes, as stored (cp1252).
std::string_view field(std::span<const char> record, std::size_t position, std::size_t width);
void putField(std::span<char> record, std::size_t position, std::string_view value);

// Kind of a diskette: A record positions 6-7.
enum class Kind { CustomerCredit, CustomerDebit, BankCredit, BankDebit };
std::optional<Kind> kindOf(std::span<const char> aRecord);
std::string_view kindCode(Kind kind);   // "GK", "LK", "GB", "LB"
bool isCredit(Kind kind);               // GK and GB

// Currency of a diskette: A record position 128, a blank for Deutsche Mark, "1" for Euro.
enum class Currency { DeutscheMark, Euro };
Currency currencyOf(std::span<const char> aRecord);
// Whether position 128 holds one of the two marks the standard knows.
bool knownCurrencyMark(std::span<const char> aRecord);

// The 11-digit amount of a C record in the field of its currency: positions 51-61 for Deutsche
// Mark, 80-90 for Euro.
std::string_view amountOf(std::span<const char> cRecord, Currency currency);
// The internal number: positions 80-90 as this program writes it; on a Euro diskette, where
// those hold the amount, the standard's customer number in positions 33-43.
std::string_view internalNumberOf(std::span<const char> cRecord, Currency currency);
// The 13-digit amount sum of an E record: positions 18-30 (Deutsche Mark) or 65-77 (Euro).
std::string_view trailerAmountOf(std::span<const char> eRecord, Currency currency);

// The amount of a payment as lists and prints show it: 9 digits, ".", 2 digits, followed by
// " EUR" on a Euro diskette (a Deutsche Mark diskette's shows as ever, without a currency).
std::string paymentAmountText(std::span<const char> cRecord, Currency currency);

// A text field of a diskette for the user (UTF-8): cp1252, with the DIN 66003 letters other
// programs write for umlauts ("[" "\" "]" for Ä Ö Ü, "{" "|" "}" for ä ö ü, "~" for ß) shown as
// the umlauts they stand for. No writer of DTAUS texts means those signs themselves.
std::string disketteText(std::string_view cp1252);

// The text check: ASCII letters are made upper case; the text passes when every character is
// an ASCII letter or digit, a blank, one of . , & - + * % / $ or Ä Ö Ü ß. Returns the stored
// (cp1252, upper-case) form, or nullopt when the text does not pass.
std::optional<std::string> dtausText(std::string_view utf8);

// Characters 0-9 only (a blank is not a digit); the empty text passes.
bool allDigits(std::string_view text);

// "0" * (width - size) + value. The value must fit.
std::string rightAligned(std::string_view value, std::size_t width);

// The value of the leading digits ("001234567A" gives 1234567; none gives 0).
std::uint64_t leadingNumber(std::string_view text);

// A typed amount in Pfennig: a decimal number as a whole, the first comma read as the point, at
// most two decimals, above 0 and at most 99 999 999.99. Blanks around it are ignored.
std::optional<std::uint64_t> parseAmount(std::string_view typed);
// 11 digits: 9 of Mark, 2 of Pfennig.
std::string amountField(std::uint64_t cents);
// An 11-digit amount field shown as 9 digits, ".", 2 digits ("000001234.50").
std::string amountShown(std::string_view field11);

struct Date {
    int day = 0;
    int month = 0;
    int year = 0;   // two digits
};

struct AInput {
    Kind kind = Kind::CustomerCredit;
    std::string blz;         // 8 digits
    std::string name;        // cp1252, checked; a longer name is cut to 27 characters
    Date date;
    std::string account;     // at most 10 characters, checked
    std::string reference;   // digits, at most 10; empty for none
};
ARecord buildARecord(const AInput& input);

struct CInput {
    std::string firstBlz;   // 8 digits, or empty for "00000000"
    std::string blz;        // 8 digits
    std::string account;    // at most 10 characters
    std::string textKey;    // 5 characters
    std::uint64_t cents = 0;
    std::string internalNumber;   // digits, at most 11; empty for none
    std::string name;       // cp1252, checked, at most 27
    std::string purpose;    // cp1252, checked, at most 27
};
// The ordering party's BLZ, account and name are taken from the A record.
CSlot buildCSlot(const CInput& input, std::span<const char> aRecord);

struct Trailer {
    std::uint64_t count = 0;
    std::uint64_t amountSum = 0;    // Pfennig
    std::uint64_t accountSum = 0;
    std::uint64_t blzSum = 0;
    bool operator==(const Trailer&) const = default;
};
// Adds one C record to the sums; the amount is read from the field of `currency`.
void addToTrailer(Trailer& trailer, std::span<const char> cRecord, Currency currency = Currency::DeutscheMark);
// Whether the E record's fields can hold the sums: 7 digits of count, 13 of amounts, 17 each.
bool trailerFits(const Trailer& trailer);
// The trailer must fit.
ERecord buildERecord(const Trailer& trailer);

// Reads `out.size()` bytes from `offset` on, or fewer where the source ends.
using ReadAt = std::function<std::size_t(std::size_t offset, std::span<char> out)>;

// Payments of any DTAUS file: from offset 128 on, each record followed to its end by its own
// length (see recordSpan), so records with extension parts of other writers lose nothing behind
// them. Stops at a read shorter than 256 bytes, at a block whose position 5 is not "C" and at a
// record whose length no C record has. `fn` gets the payment number from 1, the record's offset
// and its first 187 bytes; returning false stops the scan. Returns the number of payments handed
// on.
std::size_t scanPayments(const ReadAt& read,
                         const std::function<bool(std::size_t number, std::size_t offset, std::span<const char>)>& fn);
std::size_t scanPayments(std::span<const char> file,
                         const std::function<bool(std::size_t number, std::size_t offset, std::span<const char>)>& fn);

// The number of extension parts a C record's length (positions 1-4) makes room for: 0 for 187
// bytes, one more for each further 29 bytes begun. nullopt for a length that is not four digits
// or that no C record has (shorter than its fixed part, or beyond 15 parts).
std::optional<std::size_t> extensionRoom(std::span<const char> cRecord);

// Bytes a C record takes in the file, by its length in positions 1-4: the fixed part and two
// extension parts in 256 bytes, four further parts in each further 128-byte block (15 parts take
// 768 bytes); 256 for a length no C record has.
std::size_t recordSpan(std::span<const char> cRecord);
// Position (from 1) of extension part j (from 1) within its C record.
std::size_t extensionPosition(std::size_t j);

}  // namespace payments
