#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookings/booking_record.h"
#include "store/amount.h"
#include "store/record_file.h"

// The statement-type view: which bookings of the evaluation period meet one criterion, the
// lines that list them, their sums and means, and the grouping by statement type with a
// subtotal per type. No dialogs here.

namespace bookings {

// The criteria; the statement overview and the search dialog set them.
inline constexpr std::int16_t kSameStatementType = 500;
inline constexpr std::int16_t kSameStatement = 501;
inline constexpr std::int16_t kByStatementType = 502;
inline constexpr std::int16_t kCreditsOnly = 503;
inline constexpr std::int16_t kDebitsOnly = 504;
inline constexpr std::int16_t kCreditsAndDebits = 505;
inline constexpr std::int16_t kTextSearch = 506;
inline constexpr std::int16_t kAmountEqual = 507;
inline constexpr std::int16_t kAmountAtLeast = 508;
inline constexpr std::int16_t kAmountAtMost = 509;

// The text search keeps this many characters of what was typed.
inline constexpr std::size_t kSearchTextLength = 19;
// What the search field takes; an amount search reads its value from all of it.
inline constexpr std::size_t kTypedSearchLength = 25;

// The criterion and what it compares with; the program keeps it for the whole run. The search
// text itself is the program's shared search text.
struct SearchCriterion {
    std::int16_t code = 0;
    std::string statementType;     // 500, as the overview lists it (UTF-8)
    std::string statementNumber;   // 501, as the overview lists it
    int statementYear = 0;         // 501, four digits
    double value = 0.0;            // 507-509
};

// The print of the view picks the bookings of one statement by their number alone.
enum class StatementYear { Compared, Ignored };

// The value of an amount search: the whole text (blanks around it aside) is a decimal number
// with '.' as decimal point. nullopt for anything else, and for a value that is 0.00 in cents.
std::optional<double> searchValue(std::string_view text);
// The value in cents as the amounts are compared: round(value × 100).
double searchCents(double value);
// Letters A-Z in lower case; every other byte stays.
std::string lowerLetters(std::string_view text);
// The search text kept for a search of kind `code`: the first kSearchTextLength characters for
// the text search; for the amount searches all of the typed text (up to kTypedSearchLength
// characters) that their value was read from, so the band and the print show what was searched.
std::string searchTextOf(std::string_view typed, std::int16_t code = kTextSearch);

// Whether a booking meets the criterion (the evaluation period is the caller's).
// `lowerSearchText` is the search text in lower case (506).
bool matches(const SearchCriterion& criterion, std::string_view lowerSearchText, const BookingRecord& booking,
             StatementYear year = StatementYear::Compared);

// Columns of the booking lines in the overview and the view. Amounts keep their whole part
// behind '_' up to 9 characters, so that they line up.
std::string dateColumn(const BookingRecord& booking);                 // "05/01/03", YY/MM/DD
std::string amountColumn(const store::SignedAmount& amount);          // "_____1234.56  +"
std::string newBalanceColumn(const BookingRecord& booking);           // "_____1334.56 +"
std::string textColumn(const BookingRecord& booking);                 // the first 20 characters
// The line of a listed booking: its running number (from 1) as five digits, or for 502 its
// statement type, then the columns.
std::string searchLine(const BookingRecord& booking, std::size_t index, std::int16_t code);

// The group lines of 502: "<type>\t| Summe:\t| <sum>  +\t|" and the type followed by 200 '='.
std::string subtotalLine(std::string_view statementType, std::int64_t signedCents);
std::string separatorLine(std::string_view statementType);
// How a list line of the view is told apart, exactly (not by a character position).
bool isSubtotalLine(std::string_view line);
bool isSeparatorLine(std::string_view line);

// The text a line names its booking by for "&Gehezu": the running number before the first tab
// (at most 6 characters); the booking's index in the file is one less. nullopt for a line
// without one.
std::optional<std::size_t> bookingIndexOf(std::string_view line);

// What the view shows: its lines in order (502: grouped, with the subtotal and separator
// lines), the number of matching bookings and their sums in cents.
struct SearchView {
    std::vector<std::string> lines;
    std::int64_t count = 0;
    std::int64_t creditCount = 0;
    std::int64_t debitCount = 0;
    std::int64_t creditCents = 0;
    std::int64_t debitCents = 0;
};

// Whether a booking dated day.month.storedYear lies in the evaluation period.
using PeriodTest = std::function<bool(int day, int month, int storedYear)>;

// Reads the booking file in file order (up to the booking cap) and lists the bookings inside the
// period that meet the criterion. A file that cannot be read gives an empty view; a damaged
// booking is left out. For 506 the listed texts are in lower case.
SearchView searchBookings(const store::RecordFile& file, const SearchCriterion& criterion,
                          std::string_view lowerSearchText, const PeriodTest& inPeriod);

// The figures beside the list: " + 30.00" and so on (amounts without padding).
struct SearchFigures {
    std::string count;
    std::string creditSum;
    std::string creditMean;
    std::string debitSum;
    std::string debitMean;
    std::string difference;
};
SearchFigures searchFigures(const SearchView& view);

// The first line of the view's band and the selection its print names: "Suchkriterium: " and
// the criterion. `searchText` is the shared search text as the view left it.
std::string criterionText(const SearchCriterion& criterion, std::string_view searchText);

}  // namespace bookings
