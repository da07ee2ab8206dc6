/*
 * Picks the bookings that meet one criterion, formats them as tab-separated lines and adds up
 * their amounts. searchBookings scans the file once, tests each readable booking with the period
 * and matches, and keeps its line and cents. For kByStatementType the lines are then sorted into
 * groups, each closed by a subtotal and a separator; otherwise they stay in file order.
 * searchFigures and criterionText turn the outcome into display text. The functions that build
 * lines and those that recognise them rely on one layout, so they must change together.
 */
#include "bookings/booking_search.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "bookings/booking_file.h"
#include "platform/dialog_template.h"
#include "resources/own_texts.h"
#include "store/cp1252.h"
#include "store/date.h"

namespace bookings {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

constexpr std::size_t kListedTextLength = 20;
// Used both to build separator lines and to recognise them.
constexpr std::size_t kSeparatorLength = 200;
constexpr std::size_t kRunningNumberLength = 6;
constexpr std::string_view kColumnSeparator = "\t| ";

// Two digits are the least, not the most: 5 gives "05", but 100 would give "100".
void appendTwoDigits(std::string& out, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    out += text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A plain decimal number: an optional sign, digits with at most one '.', at least one digit.
bool isDecimalNumber(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (isDigit(c))
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

std::string_view trimmedBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// In UTF-8 the bytes after the first one of a character have the form 10xxxxxx; every other byte
// begins a character.
bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Cuts just before the first byte of character n + 1, so a character of several bytes is never
// split. With n = 19, the twentieth starting byte finds the counter at 19 and ends the text there.
std::string firstCharacters(std::string_view text, std::size_t n)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (startsCharacter(text[i]) && characters++ == n)
            return std::string(text.substr(0, i));
    return std::string(text);
}

// Compares magnitudes, so a search for 50 finds credits and debits alike. Both sides are whole
// cents, which a double holds exactly at this size, so == is reliable here.
bool matchesAmount(std::int16_t code, double value, const store::SignedAmount& amount)
{
    const double cents = static_cast<double>(store::magnitudeCents(amount));
    const double wanted = searchCents(value);
    switch (code) {
    case kAmountEqual: return cents == wanted;
    case kAmountAtLeast: return cents >= wanted;
    case kAmountAtMost: return cents <= wanted;
    default: return false;
    }
}

// The prefix must stay in front of the first tab, as bookingIndexOf reads the running number from
// there.
std::string lineOf(std::string prefix, const BookingRecord& booking, bool lowerText)
{
    std::string line = std::move(prefix);
    line.reserve(96);
    line += kColumnSeparator;
    line += dateColumn(booking);
    line += kColumnSeparator;
    line += amountColumn(booking.amount);
    line += kColumnSeparator;
    line += amountColumn(booking.oldBalance);
    line += kColumnSeparator;
    line += newBalanceColumn(booking);
    line += kColumnSeparator;
    line += lowerText ? lowerLetters(textColumn(booking)) : textColumn(booking);
    return line;
}

// One booking of the view before the lines are put in their order.
struct Listed {
    std::string type;
    int year = 0;
    int month = 0;
    int day = 0;
    // Position in the file; it settles the order of bookings with the same type and date.
    std::size_t index = 0;
    std::int64_t signedCents = 0;
    std::string line;
};

// By statement type without regard to case (types equal but for case stay apart, so that each
// forms one group), then by date with the full year, then in file order.
bool groupedBefore(const Listed& a, const Listed& b)
{
    if (platform::sortedListLess(a.type, b.type))
        return true;
    if (platform::sortedListLess(b.type, a.type))
        return false;
    // Reached only when the types differ in case at most. Comparing them byte by byte first keeps
    // "GA" and "ga" in separate runs, which the group change in searchBookings depends on.
    return std::tie(a.type, a.year, a.month, a.day, a.index) < std::tie(b.type, b.year, b.month, b.day, b.index);
}

}  // namespace

std::optional<double> searchValue(std::string_view text)
{
    text = trimmedBlanks(text);
    // This check comes before from_chars, which would also accept words such as "inf" and "nan".
    // It also guarantees a digit, so front() below has a character to look at.
    if (!isDecimalNumber(text))
        return std::nullopt;
    // from_chars takes a leading minus but no plus.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Catches a number too large for a double, which has the right form but no usable value.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    // Tested after rounding: 0.004 becomes 0 cents and is refused just like 0.
    if (searchCents(value) == 0.0)
        return std::nullopt;
    return value;
}

// Rounding removes the binary error of the product: 0.29 * 100 comes out slightly below 29 and
// would not equal 29 cents without it.
double searchCents(double value)
{
    return std::round(value * 100.0);
}

std::string lowerLetters(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string searchTextOf(std::string_view typed, std::int16_t code)
{
    // Every code other than the three amount searches gets the shorter limit.
    const bool amount = code == kAmountEqual || code == kAmountAtLeast || code == kAmountAtMost;
    return firstCharacters(typed, amount ? kTypedSearchLength : kSearchTextLength);
}

bool matches(const SearchCriterion& criterion, std::string_view lowerSearchText, const BookingRecord& booking,
             StatementYear year)
{
    switch (criterion.code) {
    case kSameStatementType:
        // Exact comparison, case included, unlike the text search below.
        return booking.statementType.text() == criterion.statementType;
    case kSameStatement:
        // The number is compared as text, so the criterion must hold it without leading zeros: "7"
        // matches statement 7, "007" does not.
        return std::to_string(booking.statementNo) == criterion.statementNumber &&
               (year == StatementYear::Ignored || store::fullYearFromStored(booking.year) == criterion.statementYear);
    case kByStatementType:
    case kCreditsAndDebits:
        return true;
    case kCreditsOnly:
        return booking.amount.sign == '+';
    case kDebitsOnly:
        return booking.amount.sign == '-';
    case kTextSearch:
        // The caller must have lowered the search text already, or its capitals A-Z would match
        // nothing. Letters such as umlauts are not folded, so their case still counts. An empty
        // search text is found in every booking.
        return lowerLetters(booking.text.text()).find(lowerSearchText) != std::string::npos;
    case kAmountEqual:
    case kAmountAtLeast:
    case kAmountAtMost:
        return matchesAmount(criterion.code, criterion.value, booking.amount);
    default:
        return false;
    }
}

std::string dateColumn(const BookingRecord& booking)
{
    std::string date;
    // Only two digits of the year are shown, so this text does not sort properly across centuries;
    // groupedBefore uses the full year instead.
    appendTwoDigits(date, store::twoDigits(booking.year));
    date += '/';
    appendTwoDigits(date, booking.month);
    date += '/';
    appendTwoDigits(date, booking.day);
    return date;
}

std::string amountColumn(const store::SignedAmount& amount)
{
    std::string out;
    const std::string whole = std::to_string(amount.whole);
    // The test also protects the unsigned subtraction, which would wrap for more than nine digits.
    // 1234 has four, so five underscores go in front.
    if (whole.size() < 9)
        out.append(9 - whole.size(), '_');
    out += whole;
    out += '.';
    appendTwoDigits(out, amount.hundredths);
    out += "  ";
    out += amount.sign;
    return out;
}

std::string newBalanceColumn(const BookingRecord& booking)
{
    const double balance = store::applyAmount(booking.oldBalance, booking.amount);
    // The text is made from the magnitude and the sign put behind it; a balance of zero counts as
    // positive.
    std::string out = store::amountText(balance < 0 ? -balance : balance, store::Pad::Underscore);
    out += balance >= 0 ? " +" : " -";
    return out;
}

std::string textColumn(const BookingRecord& booking)
{
    // The cut is made in cp1252, where each character is one byte, so 20 bytes are 20 characters.
    // Cutting after the conversion could split a UTF-8 character.
    return store::cp1252ToUtf8(booking.text.bytes().substr(0, kListedTextLength));
}

std::string searchLine(const BookingRecord& booking, std::size_t index, std::int16_t code)
{
    // In the grouped view the statement type takes the place of the running number.
    if (code == kByStatementType)
        return lineOf(booking.statementType.text(), booking, false);
    char number[16];
    // Numbers start at 1, so index 0 gives "00001". The cap of 32000 bookings keeps them within
    // five digits.
    std::snprintf(number, sizeof number, "%05zu", index + 1);
    return lineOf(number, booking, code == kTextSearch);
}

// The label goes into the second column, where booking lines have their date; isSubtotalLine tells
// them apart by that. A sum of exactly zero gets the plus sign.
std::string subtotalLine(std::string_view statementType, std::int64_t signedCents)
{
    const std::int64_t magnitude = signedCents < 0 ? -signedCents : signedCents;
    std::string line(statementType);
    line += kColumnSeparator;
    line += ownText(OwnText::SubtotalLabel);
    line += kColumnSeparator;
    line += store::amountText(static_cast<double>(magnitude) / 100.0, store::Pad::Underscore);
    line += signedCents < 0 ? "  -\t|" : "  +\t|";
    return line;
}

std::string separatorLine(std::string_view statementType)
{
    return std::string(statementType) + std::string(kSeparatorLength, '=');
}

bool isSubtotalLine(std::string_view line)
{
    const std::size_t first = line.find(kColumnSeparator);
    if (first == std::string_view::npos)
        return false;
    const std::string_view rest = line.substr(first + kColumnSeparator.size());
    // The whole column must equal the label, so a booking text that happens to contain it does not
    // count.
    return rest.substr(0, rest.find('\t')) == ownText(OwnText::SubtotalLabel);
}

bool isSeparatorLine(std::string_view line)
{
    // The length test must come before the subtraction below, which would wrap for a shorter line.
    // What stands in front of the last 200 characters is not checked, as it is the statement type.
    if (line.find('\t') != std::string_view::npos || line.size() < kSeparatorLength)
        return false;
    return line.find_first_not_of('=', line.size() - kSeparatorLength) == std::string_view::npos;
}

std::optional<std::size_t> bookingIndexOf(std::string_view line)
{
    const std::string_view number = line.substr(0, line.find('\t'));
    if (number.empty() || number.size() > kRunningNumberLength ||
        !std::all_of(number.begin(), number.end(), isDigit))
        return std::nullopt;
    std::size_t n = 0;
    // At most six digits get here, so the value cannot overflow and the result of from_chars needs
    // no check.
    std::from_chars(number.data(), number.data() + number.size(), n);
    // Running numbers begin at 1; for 0 the subtraction below would wrap to a huge index.
    if (n == 0)
        return std::nullopt;
    return n - 1;
}

SearchView searchBookings(const store::RecordFile& file, const SearchCriterion& criterion,
                          std::string_view lowerSearchText, const PeriodTest& inPeriod)
{
    SearchView view;
    std::vector<Listed> listed;
    const store::Err read =
        scanBookings(file, [&](std::size_t index, const std::optional<BookingRecord>& booking) {
            // Returning true skips this booking and goes on with the scan; false would end it. The
            // index still counts damaged and unmatched bookings, so a line's number remains the
            // position in the file.
            if (!booking || !inPeriod(booking->day, booking->month, booking->year) ||
                !matches(criterion, lowerSearchText, *booking))
                return true;
            const std::int64_t cents = store::magnitudeCents(booking->amount);
            ++view.count;
            if (booking->amount.sign == '+') {
                ++view.creditCount;
                view.creditCents += cents;
            } else {
                ++view.debitCount;
                view.debitCents += cents;
            }
            listed.push_back({booking->statementType.text(), store::fullYearFromStored(booking->year),
                              booking->month, booking->day, index, store::signedCents(booking->amount),
                              searchLine(*booking, index, criterion.code)});
            return true;
        });
    // A failure partway through drops what was gathered so far, so no partial sums are shown as if
    // complete.
    if (read != store::Err::Ok)
        return {};

    if (criterion.code != kByStatementType) {
        view.lines.reserve(listed.size());
        for (Listed& entry : listed)
            view.lines.push_back(std::move(entry.line));
        return view;
    }

    std::stable_sort(listed.begin(), listed.end(), groupedBefore);
    // Leaves room for the two closing lines of eight groups; with more groups the vector simply
    // grows.
    view.lines.reserve(listed.size() + 2 * 8);
    std::int64_t groupCents = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // A new type closes the group before it. The earlier entry's line has been moved out by
        // now, but its type is still intact.
        if (i > 0 && listed[i].type != listed[i - 1].type) {
            view.lines.push_back(subtotalLine(listed[i - 1].type, groupCents));
            view.lines.push_back(separatorLine(listed[i - 1].type));
            groupCents = 0;
        }
        // Debits count as negative: a credit of 30.00 and a debit of 10.00 give 2000 cents, shown
        // as 20.00 with a plus.
        groupCents += listed[i].signedCents;
        view.lines.push_back(std::move(listed[i].line));
    }
    // No later type follows the last group to close it, so that is done here; an empty list gets
    // no closing lines.
    if (!listed.empty()) {
        view.lines.push_back(subtotalLine(listed.back().type, groupCents));
        view.lines.push_back(separatorLine(listed.back().type));
    }
    return view;
}

SearchFigures searchFigures(const SearchView& view)
{
    const auto money = [](std::int64_t cents) {
        return store::amountText(static_cast<double>(cents < 0 ? -cents : cents) / 100.0, store::Pad::None);
    };
    const auto mean = [](std::int64_t cents, std::int64_t count) {
        // Without bookings of this kind there is nothing to divide by, so the mean is given as
        // zero.
        if (count == 0)
            return std::string("0.00");
        return store::amountText(static_cast<double>(cents) / 100.0 / static_cast<double>(count), store::Pad::None);
    };
    const std::int64_t difference = view.creditCents - view.debitCents;
    SearchFigures figures;
    figures.count = std::to_string(view.count);
    figures.creditSum = " + " + money(view.creditCents);
    figures.creditMean = " + " + mean(view.creditCents, view.creditCount);
    figures.debitSum = " - " + money(view.debitCents);
    figures.debitMean = " - " + mean(view.debitCents, view.debitCount);
    // The sign is written in front and money drops it from the amount. Credits of 30.00 and debits
    // of 50.00 give " - 20.00"; equal sums give a plus.
    figures.difference = (difference < 0 ? " - " : " + ") + money(difference);
    return figures;
}

std::string criterionText(const SearchCriterion& criterion, std::string_view searchText)
{
    // This criterion's text is returned alone, without the label that starts all the others.
    if (criterion.code == kCreditsAndDebits)
        return ownString(OwnText::CriterionCreditsAndDebits);
    std::string text = ownString(OwnText::CriterionLabel);
    switch (criterion.code) {
    case kSameStatementType:
        text += ownText(OwnText::CriterionStatementType);
        text += criterion.statementType;
        break;
    case kSameStatement:
        text += ownText(OwnText::CriterionStatementNumber);
        text += criterion.statementNumber;
        break;
    case kByStatementType: text += ownText(OwnText::CriterionByStatementType); break;
    case kCreditsOnly: text += ownText(OwnText::CriterionCreditsOnly); break;
    case kDebitsOnly: text += ownText(OwnText::CriterionDebitsOnly); break;
    case kTextSearch:
        text += ownText(OwnText::CriterionText);
        text += searchText;
        break;
    case kAmountEqual:
        text += ownText(OwnText::CriterionAmountEqual);
        // Amount searches show the text that was passed in, not criterion.value formatted anew.
        text += searchText;
        break;
    case kAmountAtLeast:
        text += ownText(OwnText::CriterionAmountAtLeast);
        text += searchText;
        break;
    case kAmountAtMost:
        text += ownText(OwnText::CriterionAmountAtMost);
        text += searchText;
        break;
    // An unknown code leaves just the label.
    default: break;
    }
    return text;
}

}  // namespace bookings
