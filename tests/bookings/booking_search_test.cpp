/*
 * Tests the search over a booking file: reading a typed amount, matching one record against a
 * criterion, and building the list with its sums. The tests on matching work on records in memory,
 * while those using the Search fixture append records to a file in a temporary directory and run
 * the whole search over it. The list lines are compared as exact strings because other functions
 * take them apart again, to find a booking's index or to recognise subtotals and separators.
 */
#include "bookings/booking_search.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "booking_fixture.h"

namespace {

using namespace booking_test;
using bookings::SearchCriterion;

// Takes the full year and stores it counted from 1900, so 2026 becomes 126. The old balance is
// zero, which makes the new balance in a list line equal to the amount.
BookingRecord entry(std::string_view signedAmount, std::string_view type = "GIRO", std::string_view text = "Miete",
                    int day = 15, int month = 3, int year = 2026, std::int32_t statementNo = 7)
{
    BookingRecord r = booking(signedAmount, "+0.00", text);
    r.statementType = *store::FixedText<6>::from(type);
    r.day = static_cast<std::uint16_t>(day);
    r.month = static_cast<std::uint16_t>(month);
    r.year = static_cast<std::uint16_t>(year - 1900);
    r.statementNo = statementNo;
    return r;
}

// Lets bookings of all dates through, for tests in which the period plays no part.
const bookings::PeriodTest kAlways = [](int, int, int) { return true; };

class Search : public ::testing::Test {
protected:
    // Appends in the order given; that order decides the numbers "00001", "00002" and so on in the
    // list.
    void write(std::initializer_list<BookingRecord> records)
    {
        for (const BookingRecord& r : records)
            ASSERT_EQ(file.append(bookings::encode(r)), store::Err::Ok);
    }

    // Hands lowerText on as it is, so a caller searching for text has to pass it through
    // lowerLetters first or write it in lower case.
    bookings::SearchView view(const SearchCriterion& criterion, std::string_view lowerText = {},
                              const bookings::PeriodTest& inPeriod = kAlways)
    {
        return bookings::searchBookings(file, criterion, lowerText, inPeriod);
    }

    // Enough for the criteria that need no more than a code and an amount; statement and type
    // searches fill in their own fields.
    static SearchCriterion code(std::int16_t c, double value = 0.0)
    {
        SearchCriterion criterion;
        criterion.code = c;
        criterion.value = value;
        return criterion;
    }

    // Must stay declared before file, whose initialiser asks it for the path.
    test_support::TempDir dir;
    store::RecordFile file = bookingFileIn(dir.path());
};

TEST(SearchValue, TheWholeTextIsADecimalNumberOtherThanZero)
{
    struct Case {
        const char* typed;
        std::optional<double> value;
    };
    // The point is the decimal sign, blanks around the number are allowed, and one digit on either
    // side of the point is enough. A comma, an exponent or trailing words make the whole text
    // invalid. 0.004 is refused together with the plain zeros although the number itself is not
    // zero.
    const Case cases[] = {
        {"12.34", 12.34}, {"1200", 1200.0}, {" 65.50 ", 65.5}, {".5", 0.5}, {"7.", 7.0}, {"+3", 3.0},
        {"0", std::nullopt}, {"0.00", std::nullopt}, {"0.004", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt}, {"12,34", std::nullopt}, {"12.34 Euro", std::nullopt}, {"1.2.3", std::nullopt},
        {"1e3", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"inf", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(bookings::searchValue(c.typed), c.value);
    }
}

TEST(SearchMatch, AmountsCompareInCentsWhateverTheirSign)
{
    struct Case {
        const char* name;
        std::int16_t code;
        double value;
        const char* amount;
        bool found;
    };
    // 1.14 * 100 gives 113.99999999999999 as a double and 0.29 * 100 gives 28.999999999999996.
    // Cutting these off would compare 113 and 28 cents and miss the bookings, so the value has to
    // be rounded to cents. The sign is left out of the comparison, which is why a large debit
    // meets ">=".
    const Case cases[] = {
        {"= credit", bookings::kAmountEqual, 12.34, "+12.34", true},
        {"= debit", bookings::kAmountEqual, 12.34, "-12.34", true},
        {"= one cent more", bookings::kAmountEqual, 12.34, "+12.35", false},
        {"= 1.14 lies below 114 cents as a double", bookings::kAmountEqual, 1.14, "-1.14", true},
        {"= 0.29", bookings::kAmountEqual, 0.29, "+0.29", true},
        {">= equal", bookings::kAmountAtLeast, 1.14, "+1.14", true},
        {">= one cent less", bookings::kAmountAtLeast, 12.34, "-12.33", false},
        {">= large debit", bookings::kAmountAtLeast, 12.34, "-999999999.99", true},
        {"<= equal", bookings::kAmountAtMost, 1.14, "-1.14", true},
        {"<= one cent more", bookings::kAmountAtMost, 12.34, "+12.35", false},
        {"<= zero amount", bookings::kAmountAtMost, 0.01, "+0.00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SearchCriterion criterion;
        criterion.code = c.code;
        criterion.value = c.value;
        EXPECT_EQ(bookings::matches(criterion, "", entry(c.amount)), c.found);
    }
}

TEST(SearchMatch, StatementAndTypeAsTheOverviewListsThem)
{
    // The number has to match as a whole, so 7 does not find 17, and the year of the booking has
    // to match too, because the same statement number returns in other years.
    SearchCriterion statement;
    statement.code = bookings::kSameStatement;
    statement.statementNumber = "7";
    statement.statementYear = 2005;
    EXPECT_TRUE(bookings::matches(statement, "", entry("+1.00", "GIRO", "x", 1, 1, 2005, 7)));
    EXPECT_FALSE(bookings::matches(statement, "", entry("+1.00", "GIRO", "x", 1, 1, 1995, 7)));
    EXPECT_FALSE(bookings::matches(statement, "", entry("+1.00", "GIRO", "x", 1, 1, 2005, 17)));
    // The print of the view takes the statement's bookings of every year.
    EXPECT_TRUE(bookings::matches(statement, "", entry("+1.00", "GIRO", "x", 1, 1, 1995, 7),
                                  bookings::StatementYear::Ignored));

    // The type is compared exactly: neither another case of the umlaut nor a longer type with the
    // same beginning matches.
    SearchCriterion type;
    type.code = bookings::kSameStatementType;
    type.statementType = "Bär";
    EXPECT_TRUE(bookings::matches(type, "", entry("+1.00", "Bär")));
    EXPECT_FALSE(bookings::matches(type, "", entry("+1.00", "BÄR")));
    EXPECT_FALSE(bookings::matches(type, "", entry("+1.00", "Bär2")));
}

TEST_F(Search, TextSearchIgnoresTheCaseOfAToZAndListsTextsInLowerCase)
{
    write({entry("+1.00", "GIRO", "Miete Januar"), entry("-2.00", "GIRO", "Strom"),
           entry("-3.00", "GIRO", "NEBENKOSTEN MIETE"), entry("-4.00", "GIRO", "Müller ÄRZTE")});
    // The records found are the first and third in the file, and the list shows these file
    // positions, counted from 1, rather than a running number of the matches.
    const auto found = view(code(bookings::kTextSearch), bookings::lowerLetters("MIETE"));
    ASSERT_EQ(found.lines.size(), 2u);
    EXPECT_EQ(found.lines[0].substr(0, 5), "00001");
    // The text is the last column, so it starts three characters after the start of the last "\t|
    // ".
    EXPECT_EQ(found.lines[0].substr(found.lines[0].rfind("\t| ") + 3), "miete januar");
    EXPECT_EQ(found.lines[1].substr(0, 5), "00003");
    EXPECT_EQ(found.lines[1].substr(found.lines[1].rfind("\t| ") + 3), "nebenkosten miete");
    // Umlauts keep their case: only A-Z are compared without regard to it.
    EXPECT_EQ(view(code(bookings::kTextSearch), "müller ärzte").count, 0);
    EXPECT_EQ(view(code(bookings::kTextSearch), "müller Ärzte").count, 1);
}

TEST_F(Search, CreditsOnlySumsAndMeans)
{
    // Credits are 10.00 + 20.00 = 30.00 with a mean of 30.00 / 2 = 15.00. A side without bookings
    // shows 0.00 for its mean too, so nothing may be divided by its count of zero.
    write({entry("+10.00"), entry("+20.00"), entry("-5.00")});
    const auto found = view(code(bookings::kCreditsOnly));
    const auto figures = bookings::searchFigures(found);
    EXPECT_EQ(figures.count, "2");
    EXPECT_EQ(figures.creditSum, " + 30.00");
    EXPECT_EQ(figures.creditMean, " + 15.00");
    EXPECT_EQ(figures.debitSum, " - 0.00");
    EXPECT_EQ(figures.debitMean, " - 0.00");
    EXPECT_EQ(figures.difference, " + 30.00");

    // The debit mean is 5.00 / 1, as each side is divided by its own count and not by all 3
    // bookings. The difference is 30.00 - 5.00 = 25.00.
    const auto all = bookings::searchFigures(view(code(bookings::kCreditsAndDebits)));
    EXPECT_EQ(all.count, "3");
    EXPECT_EQ(all.debitMean, " - 5.00");
    EXPECT_EQ(all.difference, " + 25.00");
    const auto debits = bookings::searchFigures(view(code(bookings::kDebitsOnly)));
    EXPECT_EQ(debits.creditMean, " + 0.00");
    EXPECT_EQ(debits.difference, " - 5.00");
}

TEST_F(Search, ListLineIsTheOverviewLineWithoutNumberAndType)
{
    // The date 3.1.2005 appears as 05/01/03, amounts are filled with '_' to twelve characters, and
    // the text is cut after 20, which leaves "Gehalt Dezember 2005".
    write({entry("+1234.56", "GIRO", "Gehalt Dezember 2005 und Weihnachtsgeld", 3, 1, 2005)});
    const auto found = view(code(bookings::kCreditsAndDebits));
    ASSERT_EQ(found.lines.size(), 1u);
    EXPECT_EQ(found.lines[0],
              "00001\t| 05/01/03\t| _____1234.56  +\t| ________0.00  +\t| _____1234.56 +\t| Gehalt Dezember 2005");
    // The number in the line counts from 1, the index from 0.
    EXPECT_EQ(bookings::bookingIndexOf(found.lines[0]), 0u);
}

TEST_F(Search, GroupedByStatementTypeWithSubtotalsAndSeparators)
{
    // The A bookings are stored apart and with the later date first, so the expected list shows
    // both the grouping and the sorting by date inside a group: a2 of 1 January comes before a1 of
    // 2 January. The subtotal of A is 10.00 - 4.00 = 6.00.
    write({entry("+10.00", "A", "a1", 2, 1, 2005), entry("+1.00", "B", "b1", 1, 1, 2005),
           entry("-4.00", "A", "a2", 1, 1, 2005)});
    const auto found = view(code(bookings::kByStatementType));
    const std::string eq(200, '=');
    const std::vector<std::string> expected{
        "A\t| 05/01/01\t| ________4.00  -\t| ________0.00  +\t| ________4.00 -\t| a2",
        "A\t| 05/01/02\t| _______10.00  +\t| ________0.00  +\t| _______10.00 +\t| a1",
        "A\t| Summe:\t| ________6.00  +\t|",
        "A" + eq,
        "B\t| 05/01/01\t| ________1.00  +\t| ________0.00  +\t| ________1.00 +\t| b1",
        "B\t| Summe:\t| ________1.00  +\t|",
        "B" + eq,
    };
    EXPECT_EQ(found.lines, expected);
    // Subtotals and separators are not counted: seven lines, three bookings.
    EXPECT_EQ(found.count, 3);
    for (const std::size_t i : {0u, 1u, 4u})
        EXPECT_FALSE(bookings::isSubtotalLine(found.lines[i]) || bookings::isSeparatorLine(found.lines[i])) << i;
    EXPECT_TRUE(bookings::isSubtotalLine(found.lines[2]));
    EXPECT_TRUE(bookings::isSeparatorLine(found.lines[3]));
}

TEST_F(Search, GroupsOrderByTypeWithoutCaseAndByTheFullYear)
{
    // 2005 comes after 1999 although "05" sorts before "99"; "ab" and "AB" stay two groups;
    // a negative group sum is marked '-'.
    write({entry("-2.50", "ab", "x", 1, 1, 2005), entry("+1.00", "AB", "y", 1, 1, 1999),
           entry("-1.00", "ab", "z", 1, 1, 1999), entry("+9.00", "A", "w", 1, 1, 2000)});
    const auto found = view(code(bookings::kByStatementType));
    // The first two columns of each line; the first three characters of a separator.
    std::vector<std::string> firstColumns;
    // A separator has no tab, so its first three characters stand for it ("AB="). Other lines are
    // cut before their second tab, which leaves the type and the date or "Summe:".
    for (const std::string& line : found.lines) {
        const std::size_t tab = line.find('\t');
        firstColumns.push_back(tab == std::string::npos ? line.substr(0, 3) : line.substr(0, line.find('\t', tab + 1)));
    }
    const std::vector<std::string> expected{
        "A\t| 00/01/01",  "A\t| Summe:",  "A==",
        "AB\t| 99/01/01", "AB\t| Summe:", "AB=",
        "ab\t| 99/01/01", "ab\t| 05/01/01", "ab\t| Summe:", "ab=",
    };
    EXPECT_EQ(firstColumns, expected);
    EXPECT_EQ(found.lines[8], "ab\t| Summe:\t| ________3.50  -\t|");
}

TEST_F(Search, OnlyBookingsInsideThePeriodAreListed)
{
    write({entry("+1.00", "GIRO", "drin", 1, 1, 2005), entry("+2.00", "GIRO", "draussen", 1, 1, 2010)});
    // The test gets the year as stored, counted from 1900: 2005 arrives as 105 and passes, 2010
    // arrives as 110 and does not.
    const auto inside = [](int, int, int storedYear) { return storedYear < 110; };
    const auto found = view(code(bookings::kCreditsAndDebits), {}, inside);
    EXPECT_EQ(found.count, 1);
    ASSERT_EQ(found.lines.size(), 1u);
    EXPECT_NE(found.lines[0].find("drin"), std::string::npos);
}

TEST(SearchLines, GroupLinesAreToldApartExactly)
{
    // A separator is a type, possibly empty, followed directly by 200 '=' signs; 199 are too few,
    // and a column mark in between makes it another line. A subtotal needs "Summe:" in the second
    // column, so a type such as "umme" or a bare "Summe:" does not count.
    const std::string eq(200, '=');
    EXPECT_TRUE(bookings::isSeparatorLine("ABCDE" + eq));
    EXPECT_TRUE(bookings::isSeparatorLine(eq));
    EXPECT_FALSE(bookings::isSeparatorLine("ABCDE" + std::string(199, '=')));
    EXPECT_FALSE(bookings::isSeparatorLine("A\t| " + eq));
    EXPECT_TRUE(bookings::isSubtotalLine("ABCDE\t| Summe:\t| ________6.00  +\t|"));
    EXPECT_TRUE(bookings::isSubtotalLine("\t| Summe:\t| ________6.00  +\t|"));
    EXPECT_FALSE(bookings::isSubtotalLine("umme\t| 05/01/01\t| ________4.00  -"));
    EXPECT_FALSE(bookings::isSubtotalLine("Summe:"));

    // The leading number counts from 1, so 32000 gives index 31999 and 00000 gives none. Lines
    // that start with a type, as in the grouped list, have no index either.
    EXPECT_EQ(bookings::bookingIndexOf("32000\t| 05"), 31999u);
    EXPECT_EQ(bookings::bookingIndexOf("00001\t| 05"), 0u);
    EXPECT_EQ(bookings::bookingIndexOf("00000\t| 05"), std::nullopt);
    EXPECT_EQ(bookings::bookingIndexOf("GIRO\t| 05"), std::nullopt);
    EXPECT_EQ(bookings::bookingIndexOf(""), std::nullopt);
}

TEST(SearchText, CriterionTextsAndTheCut)
{
    // One criterion carries the type and the number for codes 500 and 501; codes 506 to 509 show
    // the text passed as second argument instead.
    SearchCriterion c;
    struct Case {
        std::int16_t code;
        const char* expected;
    };
    c.statementType = "GIRO";
    c.statementNumber = "12";
    // The codes are written as numbers so that the table also pins the value of each criterion.
    // Code 505 is the one without "Suchkriterium:" in front.
    const Case cases[] = {
        {500, "Suchkriterium: Auszugart = GIRO"}, {501, "Suchkriterium: Auszugnummer = 12"},
        {502, "Suchkriterium: Sortiert nach Auszugarten"}, {503, "Suchkriterium: Nur Zugänge"},
        {504, "Suchkriterium: Nur Abgänge"}, {505, "Zugänge und Abgänge"},
        {506, "Suchkriterium: String = miete"}, {507, "Suchkriterium: Umsatz = miete"},
        {508, "Suchkriterium: Umsatz >= miete"}, {509, "Suchkriterium: Umsatz <= miete"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.code);
        c.code = row.code;
        EXPECT_EQ(bookings::criterionText(c, "miete"), row.expected);
    }
    // The cut counts characters and not bytes: seven letters and twelve digits make 19, although
    // the umlauts take two bytes each in UTF-8.
    EXPECT_EQ(bookings::searchTextOf("ÄÖÜäöüß123456789012345"), "ÄÖÜäöüß123456789012");
}

}  // namespace
