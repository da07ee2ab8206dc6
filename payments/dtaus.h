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
namespace payments {

inline constexpr std::size_t kARecordSize = 128;
inline constexpr std::size_t kSlotSize = 256;
inline constexpr std::size_t kCFixedSize = 187;
inline constexpr std::size_t kERecordSize = 128;
inline constexpr std::size_t kBlockSize = 128;

using ARecord = std::array<char, kARecordSize>;
using CSlot = std::array<char, kSlotSize>;
using ERecord = std::array<char, kERecordSize>;

// Largest amount a payment may carry: 99 999 999.99 DM in Pfennig.
inline constexpr std::uint64_t kMaxPaymentCents = 9'999'999'999;

// The text of a field at 1-based `position`, `width` bytes, as stored (cp1252).
std::string_view field(std::span<const char> record, std::size_t position, std::size_t width);
void putField(std::span<char> record, std::size_t position, std::string_view value);

// Kind of a diskette: A record positions 6-7.
enum class Kind { CustomerCredit, CustomerDebit, BankCredit, BankDebit };
std::optional<Kind> kindOf(std::span<const char> aRecord);
std::string_view kindCode(Kind kind);   // "GK", "LK", "GB", "LB"
bool isCredit(Kind kind);               // GK and GB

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
// Adds one C record to the sums.
void addToTrailer(Trailer& trailer, std::span<const char> cRecord);
// Whether the E record's fields can hold the sums: 7 digits of count, 13 of amounts, 17 each.
bool trailerFits(const Trailer& trailer);
// The trailer must fit.
ERecord buildERecord(const Trailer& trailer);

// Reads `out.size()` bytes from `offset` on, or fewer where the source ends.
using ReadAt = std::function<std::size_t(std::size_t offset, std::span<char> out)>;

// Payments of any DTAUS file: from offset 128 on, 256 bytes each, a longer record skipped to its
// block end (up to 384, 512 or 640 bytes). Stops at a read shorter than 256 bytes and at a block
// whose position 5 is not "C". `fn` gets the payment number from 1, the record's offset and its
// first 187 bytes; returning false stops the scan. Returns the number of payments handed on.
std::size_t scanPayments(const ReadAt& read,
                         const std::function<bool(std::size_t number, std::size_t offset, std::span<const char>)>& fn);
std::size_t scanPayments(std::span<const char> file,
                         const std::function<bool(std::size_t number, std::size_t offset, std::span<const char>)>& fn);

// Bytes a C record takes in the file, by its length in positions 1-4.
std::size_t recordSpan(std::span<const char> cRecord);

}  // namespace payments
