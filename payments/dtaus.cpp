/*
 * Builds, reads and checks the fixed-width records of a DTAUS file as byte spans. field and
 * putField turn 1-based positions into offsets for the readers and builders, while dtausText and
 * parseAmount turn typed input into values the builders can take. The A record comes first,
 * because buildCSlot copies the ordering party out of it. addToTrailer then gathers the sums, and
 * trailerFits has to agree before buildERecord lays them out. scanPayments walks from record to
 * record by each one's own length, which extensionRoom validates and recordSpan turns into a
 * distance. No state is kept between calls.
 */
#include "payments/dtaus.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "resources/own_texts.h"
#include "store/cp1252.h"

namespace payments {

namespace {

constexpr std::uint64_t kMaxCount = 9'999'999;                   // 7 digits
constexpr std::uint64_t kMaxAmountSum = 9'999'999'999'999;       // 13 digits
constexpr std::uint64_t kMaxCheckSum = 99'999'999'999'999'999;   // 17 digits

// Pads with zeros but cannot shorten, so the caller has to bound the value first, as trailerFits
// does for the sums.
std::string digits(std::uint64_t value, std::size_t width)
{
    std::string text = std::to_string(value);
    assert(text.size() <= width);
    return rightAligned(text, width);
}

bool isDtausCharacter(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also finds the terminating zero of its list, so a zero byte would pass without the
    // second condition.
    if (std::strchr(" .,&-+*%/$", c) != nullptr && c != '\0')
        return true;
    return c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xDF;   // Ä Ö Ü ß
}

}  // namespace

std::string_view field(std::span<const char> record, std::size_t position, std::size_t width)
{
    // The last byte read is position + width - 1: position 6 with width 2 needs a record of at
    // least 7 bytes. The result is a view into the record and lives no longer than it.
    assert(position >= 1 && position - 1 + width <= record.size());
    return {record.data() + position - 1, width};
}

void putField(std::span<char> record, std::size_t position, std::string_view value)
{
    // Writes exactly value.size() bytes and pads nothing; a short value leaves the rest of its
    // field as it was, which is why the builders fill with blanks first.
    assert(position >= 1 && position - 1 + value.size() <= record.size());
    std::ranges::copy(value, record.begin() + static_cast<std::ptrdiff_t>(position - 1));
}

std::optional<Kind> kindOf(std::span<const char> aRecord)
{
    // Seven bytes are enough to hold positions 6-7; the record type in position 5 is not looked at
    // here.
    if (aRecord.size() < 7)
        return std::nullopt;
    const auto code = field(aRecord, 6, 2);
    for (const Kind kind : {Kind::CustomerCredit, Kind::CustomerDebit, Kind::BankCredit, Kind::BankDebit})
        if (code == kindCode(kind))
            return kind;
    return std::nullopt;
}

std::string_view kindCode(Kind kind)
{
    switch (kind) {
    case Kind::CustomerCredit: return "GK";
    case Kind::CustomerDebit: return "LK";
    case Kind::BankCredit: return "GB";
    case Kind::BankDebit: return "LB";
    }
    return "GK";
}

bool isCredit(Kind kind)
{
    return kind == Kind::CustomerCredit || kind == Kind::BankCredit;
}

Currency currencyOf(std::span<const char> aRecord)
{
    // Index 127 is position 128. A short record or an unknown mark also comes out as Deutsche
    // Mark, so a caller that must tell those apart asks knownCurrencyMark as well.
    return aRecord.size() >= kARecordSize && aRecord[127] == '1' ? Currency::Euro : Currency::DeutscheMark;
}

bool knownCurrencyMark(std::span<const char> aRecord)
{
    return aRecord.size() >= kARecordSize && (aRecord[127] == ' ' || aRecord[127] == '1');
}

std::string_view amountOf(std::span<const char> cRecord, Currency currency)
{
    return field(cRecord, currency == Currency::Euro ? 80 : 51, 11);
}

std::string_view internalNumberOf(std::span<const char> cRecord, Currency currency)
{
    return currency == Currency::Euro ? field(cRecord, 33, 11) : field(cRecord, 80, 11);
}

std::string_view trailerAmountOf(std::span<const char> eRecord, Currency currency)
{
    return field(eRecord, currency == Currency::Euro ? 65 : 18, 13);
}

std::string paymentAmountText(std::span<const char> cRecord, Currency currency)
{
    const std::string amount = amountShown(amountOf(cRecord, currency));
    return currency == Currency::Euro ? amount + resources::ownString(resources::OwnText::EuroSuffix) : amount;
}

std::string disketteText(std::string_view cp1252)
{
    std::string text(cp1252);
    // The replacement has to come before the conversion: in cp1252 each umlaut is one byte and can
    // be swapped in place, while in UTF-8 it takes two.
    for (char& c : text) {
        switch (c) {
        case '[': c = '\xC4'; break;   // Ä
        case '\\': c = '\xD6'; break;  // Ö
        case ']': c = '\xDC'; break;   // Ü
        case '{': c = '\xE4'; break;   // ä
        case '|': c = '\xF6'; break;   // ö
        case '}': c = '\xFC'; break;   // ü
        case '~': c = '\xDF'; break;   // ß
        default: break;
        }
    }
    return store::cp1252ToUtf8(text);
}

std::optional<std::string> dtausText(std::string_view utf8)
{
    auto text = store::utf8ToCp1252(utf8);
    if (!text)
        return std::nullopt;
    for (char& c : *text) {
        // Only ASCII letters are raised. A lower-case ä, ö or ü keeps its own byte, which
        // isDtausCharacter does not list, so such a text is refused rather than changed.
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (!isDtausCharacter(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return text;
}

bool allDigits(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string rightAligned(std::string_view value, std::size_t width)
{
    assert(value.size() <= width);
    return std::string(width - value.size(), '0') + std::string(value);
}

std::uint64_t leadingNumber(std::string_view text)
{
    // Twenty digits could overflow; fields hold at most seventeen.
    std::uint64_t value = 0;
    // Nineteen nines still fit into 64 bits, so the loop cannot overflow. It ends at the first
    // character that is no digit, so a field starting with a blank gives 0.
    for (std::size_t i = 0; i < text.size() && i < 19 && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + std::uint64_t(text[i] - '0');
    return value;
}

std::optional<std::uint64_t> parseAmount(std::string_view typed)
{
    while (!typed.empty() && typed.front() == ' ')
        typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ')
        typed.remove_suffix(1);
    std::string text(typed);
    // Only the first comma is replaced. "1.234,56" becomes "1.234.56", is split at its first point
    // and fails because "234.56" is not all digits; grouped thousands are therefore refused, not
    // misread.
    if (const auto comma = text.find(','); comma != std::string::npos)
        text[comma] = '.';
    const auto point = text.find('.');
    // Without a point, find returns npos and substr takes the whole text, so "12" has the whole
    // part "12" and no decimals.
    const std::string_view whole = std::string_view(text).substr(0, point);
    const std::string_view decimals =
        point == std::string::npos ? std::string_view() : std::string_view(text).substr(point + 1);
    if (!allDigits(whole) || !allDigits(decimals) || decimals.size() > 2 || (whole.empty() && decimals.empty()))
        return std::nullopt;
    // Leading zeros must not count against the eight-digit limit below. One digit is kept, so
    // "000" becomes "0"; an empty whole part, as in ",50", stays empty and is worth 0.
    std::string_view significant = whole;
    while (significant.size() > 1 && significant.front() == '0')
        significant.remove_prefix(1);
    if (significant.size() > 8)
        return std::nullopt;
    std::uint64_t cents = leadingNumber(significant) * 100;
    // A single decimal means tenths: "5,5" gives 500 + 50 = 550, whereas "5,05" gives 500 + 5 =
    // 505.
    if (!decimals.empty())
        cents += decimals.size() == 1 ? std::uint64_t(decimals[0] - '0') * 10 : leadingNumber(decimals);
    if (cents == 0 || cents > kMaxPaymentCents)
        return std::nullopt;
    return cents;
}

std::string amountField(std::uint64_t cents)
{
    assert(cents <= 99'999'999'999);
    return digits(cents, 11);
}

std::string amountShown(std::string_view field11)
{
    assert(field11.size() == 11);
    return std::string(field11.substr(0, 9)) + "." + std::string(field11.substr(9, 2));
}

ARecord buildARecord(const AInput& input)
{
    ARecord a;
    // Whatever is not written below stays blank. That includes position 128, which makes the
    // record a Deutsche Mark one for currencyOf.
    a.fill(' ');
    putField(a, 1, "0128");
    putField(a, 5, "A");
    putField(a, 6, kindCode(input.kind));
    putField(a, 8, rightAligned(input.blz, 8));
    putField(a, 16, "00000000");
    // Cut to 27 bytes, the name ends at position 50, directly before the date.
    putField(a, 24, std::string_view(input.name).substr(0, 27));
    // Day, month and two-digit year in that order: 5 March 1999 becomes "050399". The remainder by
    // 100 lets a four-digit year through as well.
    putField(a, 51, digits(std::uint64_t(input.date.day), 2) + digits(std::uint64_t(input.date.month), 2) +
                        digits(std::uint64_t(input.date.year % 100), 2));
    putField(a, 61, rightAligned(input.account, 10));
    // An empty reference comes out as ten zeros.
    putField(a, 71, rightAligned(input.reference, 10));
    return a;
}

CSlot buildCSlot(const CInput& input, std::span<const char> aRecord)
{
    assert(aRecord.size() >= kARecordSize);
    CSlot c;
    c.fill(' ');
    // The length covers the fixed part only; the slot's remaining 69 bytes stay blank and do not
    // count as extension parts.
    putField(c, 1, "0187");
    putField(c, 5, "C");
    putField(c, 6, rightAligned(input.firstBlz, 8));
    putField(c, 14, rightAligned(input.blz, 8));
    putField(c, 22, rightAligned(input.account, 10));
    putField(c, 32, "0000000000000");
    putField(c, 45, input.textKey.substr(0, 5));
    putField(c, 51, amountField(input.cents));
    // Account and name of the ordering party follow the same way below, each copied byte for byte
    // from the A record. Slots already written keep their copy when the A record changes later.
    putField(c, 62, field(aRecord, 8, 8));
    putField(c, 70, field(aRecord, 61, 10));
    putField(c, 80, rightAligned(input.internalNumber, 11));
    // Neither name nor purpose is cut here, so the caller has to keep both within 27 bytes. The
    // name then ends at position 120 and the purpose at 182, clear of the fields behind them.
    putField(c, 94, input.name);
    putField(c, 129, field(aRecord, 24, 27));
    putField(c, 156, input.purpose);
    // The number of extension parts must agree with the length in positions 1-4, since editProblem
    // compares the two: "00" belongs to "0187".
    putField(c, 186, "00");
    return c;
}

void addToTrailer(Trailer& trailer, std::span<const char> cRecord, Currency currency)
{
    ++trailer.count;
    trailer.amountSum += leadingNumber(amountOf(cRecord, currency));
    trailer.accountSum += leadingNumber(field(cRecord, 22, 10));
    trailer.blzSum += leadingNumber(field(cRecord, 14, 8));
}

bool trailerFits(const Trailer& trailer)
{
    return trailer.count <= kMaxCount && trailer.amountSum <= kMaxAmountSum && trailer.accountSum <= kMaxCheckSum &&
           trailer.blzSum <= kMaxCheckSum;
}

ERecord buildERecord(const Trailer& trailer)
{
    assert(trailerFits(trailer));
    ERecord e;
    e.fill(' ');
    putField(e, 1, "0128");
    putField(e, 5, "E");
    putField(e, 11, digits(trailer.count, 7));
    putField(e, 18, digits(trailer.amountSum, 13));
    putField(e, 31, digits(trailer.accountSum, 17));
    putField(e, 48, digits(trailer.blzSum, 17));
    // The Euro amount sum is zero because the amounts written here are Deutsche Mark ones.
    putField(e, 65, "0000000000000");
    return e;
}

std::optional<std::size_t> extensionRoom(std::span<const char> cRecord)
{
    const auto lengthField = field(cRecord, 1, 4);
    if (!allDigits(lengthField))
        return std::nullopt;
    const std::uint64_t length = leadingNumber(lengthField);
    if (length < kCFixedSize || length > kCFixedSize + kMaxExtensions * kExtensionSize)
        return std::nullopt;
    // Rounds up to whole parts: 187 bytes give 28 / 29 = 0, 188 give 29 / 29 = 1, 216 still 1 and
    // 217 give 58 / 29 = 2. The range check above keeps the subtraction from wrapping.
    return std::size_t((length - kCFixedSize + kExtensionSize - 1) / kExtensionSize);
}

std::size_t recordSpan(std::span<const char> cRecord)
{
    // Extension parts never cross a 128-byte block: two fill the second block, four each further.
    const std::size_t parts = extensionRoom(cRecord).value_or(0);
    // Two parts end at byte 187 + 58 = 245; a third would pass 256 and so opens a new block.
    if (parts <= 2)
        return kSlotSize;
    // The division rounds up to whole blocks and has to happen before the multiplication. Three to
    // six parts give 256 + 128 = 384 bytes, seven give 512.
    return kSlotSize + (parts - 2 + 3) / 4 * kBlockSize;
}

std::size_t extensionPosition(std::size_t j)
{
    assert(j >= 1 && j <= kMaxExtensions);
    if (j <= 2)
        return kCFixedSize + 1 + (j - 1) * kExtensionSize;
    // Part 3 starts at 257 and part 6 at 257 + 3 * 29 = 344. Part 7 skips the 12 bytes left in
    // that block and starts at 385.
    return kSlotSize + 1 + (j - 3) / 4 * kBlockSize + (j - 3) % 4 * kExtensionSize;
}

std::size_t scanPayments(const ReadAt& read,
                         const std::function<bool(std::size_t number, std::size_t offset, std::span<const char>)>& fn)
{
    // One buffer serves all records, so the span passed to fn holds its payment only until fn
    // returns.
    std::array<char, kSlotSize> slot{};
    std::size_t offset = kARecordSize;
    std::size_t number = 0;
    for (;;) {
        // A lone trailer at the end of the file is only 128 bytes and ends the scan as a short
        // read; with more bytes behind it, its "E" does. Checking the length here also means
        // recordSpan below never falls back on its default.
        if (read(offset, slot) < kSlotSize || slot[4] != 'C' || !extensionRoom(slot))
            return number;
        // Counted before the call, so the payment at which fn stops the scan is included in the
        // result.
        ++number;
        if (!fn(number, offset, std::span<const char>(slot.data(), kCFixedSize)))
            return number;
        offset += recordSpan(slot);
    }
}

std::size_t scanPayments(std::span<const char> file,
                         const std::function<bool(std::size_t number, std::size_t offset, std::span<const char>)>& fn)
{
    return scanPayments(
        [file](std::size_t offset, std::span<char> out) -> std::size_t {
            // The last record's span may reach past the end of a truncated file; without this
            // check the subtraction below would wrap around.
            if (offset >= file.size())
                return 0;
            const std::size_t n = std::min(out.size(), file.size() - offset);
            std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), n, out.begin());
            return n;
        },
        fn);
}

}  // namespace payments
