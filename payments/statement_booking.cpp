/*
 * Turns the entries of a bank statement into bookings and display lines, recognises bookings made
 * from them earlier, and compares the statement's balances with the account's. bookingOf() is the
 * one place where an entry becomes a booking, and sameBooking() repeats that conversion to compare
 * like with like. The text helpers work on values alone. ImportedReferences touches the disk: it
 * keeps no cache, so of() and add() read the reference file anew on each call.
 */
#include "payments/statement_booking.h"

#include <algorithm>

#include "payments/regular_file.h"
#include "resources/own_texts.h"
#include "store/amount.h"
#include "store/cp1252.h"
#include "store/files.h"

namespace payments {

namespace {

constexpr std::size_t kTextLength = 100;
constexpr std::size_t kTypeLength = 5;
constexpr std::string_view kReferencesFile = "ktoimp.ref";

// UTF-8 cut to n characters a booking can hold, others replaced.
std::string bookingCharacters(std::string_view utf8, std::size_t n)
{
    std::string out;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < utf8.size() && count < n) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes the character has: 0xE2, the first of the three bytes
        // of the euro sign, gives 3. The count goes up by one per character, so n limits
        // characters and not bytes.
        const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        const std::string_view one = utf8.substr(i, length);
        i += length;
        // A character stays if it is one byte in code page 1252 and not a control character; a tab
        // or line break in the purpose therefore becomes '?'.
        const auto byte = store::utf8ToCp1252(one);
        if (byte && byte->size() == 1 && static_cast<unsigned char>((*byte)[0]) >= 0x20)
            out += one;
        else
            out += '?';
        ++count;
    }
    return out;
}

std::string twoDigits(int value)
{
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::string bookingText(const StatementEntry& entry)
{
    std::string text = entry.counterparty;
    // The separator needs both parts, so an entry with just a purpose does not begin with ", ".
    if (!text.empty() && !entry.purpose.empty())
        text += ", ";
    text += entry.purpose;
    return bookingCharacters(text, kTextLength);
}

bookings::BookingRecord bookingOf(const StatementEntry& entry, std::int32_t statementNumber)
{
    bookings::BookingRecord record;
    // Numbers outside the range are pulled to its nearest end: -3 becomes 0 and 70000 becomes
    // 65535.
    record.statementNo = std::clamp(statementNumber, 0, 65535);
    std::string type = bookingCharacters(entry.transactionCode, kTypeLength);
    if (type.empty())
        type = "AUSZ";
    record.statementType = store::FixedText<6>::from(type).value_or(*store::FixedText<6>::from("AUSZ"));
    record.text = store::FixedText<101>::from(bookingText(entry)).value_or(store::FixedText<101>{});
    record.day = static_cast<std::uint16_t>(entry.bookingDate.day);
    record.month = static_cast<std::uint16_t>(entry.bookingDate.month);
    record.year = static_cast<std::uint16_t>(store::storedYear(entry.bookingDate.year));
    // The amount is split and its direction kept apart in the sign: 123456 cents of a debit become
    // 1234, 56 and '-'.
    record.amount.whole = static_cast<std::uint32_t>(entry.cents / 100);
    record.amount.hundredths = static_cast<std::uint16_t>(entry.cents % 100);
    record.amount.sign = entry.credit ? '+' : '-';
    return record;
}

bool sameBooking(const StatementEntry& entry, const bookings::BookingRecord& booking)
{
    // Goes through bookingOf() so that the text is cut and replaced exactly as it was when booked;
    // comparing the raw entry would miss long texts. The statement number takes no part in the
    // comparison, hence the 0. A change to bookingText() would also change which older bookings
    // are recognised.
    const bookings::BookingRecord expected = bookingOf(entry, 0);
    return booking.day == expected.day && booking.month == expected.month &&
           store::fullYearFromStored(booking.year) == entry.bookingDate.year &&
           booking.amount.whole == expected.amount.whole && booking.amount.hundredths == expected.amount.hundredths &&
           booking.amount.sign == expected.amount.sign && booking.text == expected.text;
}

std::string balanceText(std::int64_t cents)
{
    // The sign is taken off before dividing and comes back as the letter: -7800 gives "78.00 S".
    // Zero counts as credit and ends in " H".
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    return store::amountText(static_cast<double>(magnitude / 100) + static_cast<double>(magnitude % 100) / 100.0,
                             store::Pad::None) +
           (cents < 0 ? " S" : " H");
}

std::string entryLine(const StatementEntry& entry, bool booked)
{
    const store::Date& d = entry.bookingDate;
    std::string line = twoDigits(d.day) + "." + twoDigits(d.month) + "." + std::to_string(d.year);
    line += "\t| " + balanceText(entry.credit ? entry.cents : -entry.cents);
    line += "\t| ";
    if (booked)
        line += "(gebucht) ";
    line += entry.counterparty + "\t| " + entry.purpose;
    return line;
}

std::string balanceCheckText(const BankStatement& statement, std::int64_t before, std::int64_t alreadyBooked,
                             std::int64_t after)
{
    using resources::OwnText;
    using resources::ownString;
    // The distance between two balances without a sign, so the order of the arguments does not
    // matter: 80000 and 79950 give the text for 0.50.
    const auto difference = [](std::int64_t a, std::int64_t b) {
        const std::int64_t d = a > b ? a - b : b - a;
        return store::amountText(static_cast<double>(d / 100) + static_cast<double>(d % 100) / 100.0, store::Pad::None);
    };
    if (!statement.opening && !statement.closing)
        return ownString(OwnText::NoBalances);
    // `before` already contains the entries booked earlier, so they are taken out again: with
    // 1000.00 in the account and 200.00 of it from this statement, the opening balance has to be
    // 800.00. A difference here is reported alone, and the closing balance is then not looked at.
    if (statement.opening && statement.opening->cents != before - alreadyBooked)
        return ownString(OwnText::OpeningDiffers) + difference(statement.opening->cents, before - alreadyBooked) +
               ownString(OwnText::OpeningDiffersEnd);
    if (statement.closing && statement.closing->cents != after)
        return ownString(OwnText::ClosingDiffers) + difference(statement.closing->cents, after) +
               ownString(OwnText::ClosingDiffersEnd);
    return ownString(OwnText::BalancesAgree);
}

ImportedReferences::ImportedReferences(std::filesystem::path programDir) : m_programDir(std::move(programDir)) {}

std::set<std::string> ImportedReferences::of(const std::string& iban) const
{
    std::set<std::string> references;
    const auto path = store::findFileNoCase(m_programDir, kReferencesFile);
    if (!path)
        return references;
    const auto bytes = readRegularFile(*path, kMaxReferencesFileSize);
    if (!bytes.ok())
        return references;
    const std::string text(bytes.value().begin(), bytes.value().end());
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line counts even without a line break at its end.
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // Splits at the first semicolon, so a reference may contain further ones. The IBAN has to
        // match character for character, in the form add() was given.
        if (const auto semicolon = line.find(';'); semicolon != std::string::npos && line.substr(0, semicolon) == iban)
            references.insert(line.substr(semicolon + 1));
    }
    return references;
}

store::Err ImportedReferences::add(const std::string& iban, const std::vector<std::string>& references)
{
    const std::filesystem::path path = store::resolveNoCase(m_programDir, kReferencesFile);
    std::string old;
    if (const auto existing = store::findFileNoCase(m_programDir, kReferencesFile)) {
        // One that cannot be read is kept as it is, never replaced by the new lines alone.
        const auto bytes = readRegularFile(*existing, kMaxReferencesFileSize);
        if (!bytes.ok())
            return bytes.error();
        old.assign(bytes.value().begin(), bytes.value().end());
    }
    std::string added;
    // A reference with a line break would fall apart into two lines in the file, and an empty one
    // identifies nothing, so both are left out.
    for (const std::string& reference : references)
        if (!reference.empty() && reference.find('\n') == std::string::npos)
            added += iban + ";" + reference + "\n";
    // The old contents are written back together with the new lines, because the file is replaced
    // as a whole. Repeated references are not filtered here; of() merges them in its set.
    const std::string contents = old + added;
    if (contents.size() > kMaxReferencesFileSize)
        return store::Err::Full;
    return store::replaceFileContents(path, contents);
}

}  // namespace payments
