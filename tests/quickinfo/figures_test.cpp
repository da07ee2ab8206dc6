/*
 * Writes small booking files into temporary directories, reads them back through the quickinfo
 * functions and checks the counts, sums, extremes, balances, means and list texts that result. The
 * figure number, 300 to 320, chooses what a scan collects and how the list prints it. Most tests
 * go through scan(), which covers writing and reading; figureColumns() passes its result on to
 * listEntry() and cuts out the middle of the line. The detail tests at the end call
 * detailFigures() on one account file, and one of them compares its parts with single scans of the
 * same file.
 */
#include "quickinfo/figures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quickinfo_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace quickinfo_test;
using quickinfo::FoundDate;
using quickinfo::ScanResults;

// Each call works in its own directory, so rows of an earlier call can't leak into the counts. The
// results come back by value and stay usable after the directory object is gone.
ScanResults scan(std::initializer_list<Row> rows, int figure)
{
    test_support::TempDir dir;
    const auto account = accountOf("12345678");
    writeBookings(dir.path(), account, rows);
    return quickinfo::scannedAccount(dir.path(), account, figure, periodTest());
}

// The figure columns and marker of the list line (the text between account number and designation).
std::string figureColumns(std::initializer_list<Row> rows, int figure)
{
    // "BLZ" and "Bez" are recognisable fillers for the outer columns; head and tail below must
    // repeat them and the account number exactly, because the cut is made by their lengths.
    const auto account = accountOf("12345678", "BLZ", "Bez");
    const std::string line = quickinfo::listEntry(account, figure, scan(rows, figure)).line;
    const std::string head = "BLZ\t| 12345678";
    const std::string tail = "\t| Bez";
    EXPECT_EQ(line.substr(0, head.size()), head);
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
    return line.substr(head.size(), line.size() - head.size() - tail.size());
}

// The period runs from 1.1.126 inclusive to 1.7.126 exclusive. Of the four rows only +2.00 and
// -4.00 lie inside, one credit and one debit; the different amounts play no part in the counts.
TEST(QuickInfoScan, PeriodStartCountsAndEndDoesNot)
{
    const auto r = scan({{"+1.00", "31.12.125"}, {"+2.00", "1.1.126"}, {"-4.00", "30.6.126"}, {"-8.00", "1.7.126"}},
                        300);
    EXPECT_EQ(r.creditCount, 1);
    EXPECT_EQ(r.debitCount, 1);
}

TEST(QuickInfoScan, HundredthsCarryIntoTheWholePart)
{
    // 0.50 + 0.50 gives 100 cents and 0.99 + 0.02 gives 101, so both sides pass a whole unit. One
    // scan for 304 fills both sums, although its list line shows the credit side alone.
    const auto r = scan({{"+0.50"}, {"+0.50"}, {"-0.99"}, {"-0.02"}}, 304);
    EXPECT_EQ(r.creditCents, 100);
    EXPECT_EQ(r.debitCents, 101);
    EXPECT_EQ(figureColumns({{"+0.50"}, {"+0.50"}}, 304), "\t| \t| ________1.00 H");
}

TEST(QuickInfoScan, ExtremesKeepTheFirstOfEqualAmounts)
{
    struct Case {
        const char* name;
        int figure;
        std::int64_t cents;
        FoundDate date;
        char sign;
    };
    // 0.00 is never a largest booking and is replaced as smallest; magnitudes for 312 and 315.
    const std::initializer_list<Row> rows{{"+0.00", "1.2.126"},  {"+7.00", "2.2.126"}, {"-9.00", "3.2.126"},
                                          {"+9.00", "4.2.126"},  {"+9.00", "5.2.126"}, {"-0.05", "6.2.126"},
                                          {"-9.00", "7.2.126"},  {"+0.05", "8.2.126"}, {"+3.00", "9.2.126"}};
    // The last column is the expected foundSign. It stays 0 for figures limited to credit or debit
    // extremes, while the figures over both directions and the three "last" ones record '+' or
    // '-'.
    const Case cases[] = {
        {"largest, any sign", 312, 900, {3, 2, 126}, '-'},
        {"largest credit", 313, 900, {4, 2, 126}, 0},
        {"largest debit", 314, 900, {3, 2, 126}, 0},
        {"smallest, any sign", 315, 5, {6, 2, 126}, '-'},
        {"smallest credit skips 0.00", 316, 5, {8, 2, 126}, 0},
        {"smallest debit", 317, 5, {6, 2, 126}, 0},
        {"last", 318, 300, {9, 2, 126}, '+'},
        {"last credit", 319, 300, {9, 2, 126}, '+'},
        {"last debit", 320, 900, {7, 2, 126}, '-'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = scan(rows, c.figure);
        // figureCents() picks the amount belonging to the figure out of the results, so a single
        // column of cents serves all nine cases.
        EXPECT_EQ(quickinfo::figureCents(r, c.figure), c.cents);
        EXPECT_EQ(r.foundDate, c.date);
        EXPECT_EQ(r.foundSign, c.sign);
    }
}

// The third value of a row is the balance before that booking. The rows form a chain: 10.00 -
// 50.00 = -40.00, then -35.00, then -36.00, and after the last booking -106.00.
TEST(QuickInfoScan, BalancesLookAtTheBalanceBeforeEachBooking)
{
    const std::initializer_list<Row> rows{{"-50.00", "1.2.126", "+10.00"},
                                          {"+5.00", "2.2.126", "-40.00"},
                                          {"-1.00", "3.2.126", "-35.00"},
                                          {"-70.00", "4.2.126", "-36.00"}};
    // The -106.00 reached after the last booking is not considered here; the highest debit is the
    // 40.00 standing before the booking of 2.2.
    const auto highestDebit = scan(rows, 310);
    EXPECT_EQ(highestDebit.highestDebitCents, 4000);
    EXPECT_EQ(highestDebit.foundDate, (FoundDate{2, 2, 126}));
    const auto highestCredit = scan(rows, 309);
    EXPECT_EQ(highestCredit.highestCreditCents, 1000);
    EXPECT_EQ(highestCredit.foundDate, (FoundDate{1, 2, 126}));

    // With debit balances alone there is no highest credit: the amount stays 0 and the date stays
    // empty, rather than taking the balance nearest to zero.
    const auto allDebit = scan({{"+5.00", "2.2.126", "-40.00"}, {"+1.00", "3.2.126", "-35.00"}}, 309);
    EXPECT_EQ(allDebit.highestCreditCents, 0);
    EXPECT_EQ(allDebit.foundDate, FoundDate{});

    // The current balance does include the last booking: -36.00 - 70.00 = -106.00, kept as
    // magnitude 106 and 0 with the sign in foundSign as 'S'. The date is that of the last booking.
    const auto current = scan(rows, 311);
    EXPECT_EQ(current.currentBalance.whole, 106u);
    EXPECT_EQ(current.currentBalance.hundredths, 0u);
    EXPECT_EQ(current.foundSign, 'S');
    EXPECT_EQ(current.foundDate, (FoundDate{4, 2, 126}));
    EXPECT_EQ(figureColumns(rows, 311), "\t| 04.02.26\t| ______106.00 S");
    EXPECT_EQ(figureColumns({{"+0.30", "5.2.126", "+2.00"}}, 311), "\t| 05.02.26\t| ________2.30 H");
}

// One row lies before the period and the other exactly on its excluded end. No figure may leave a
// trace of them, and the three means must give 0.0 instead of dividing by a count of zero.
TEST(QuickInfoScan, EmptyPeriodGivesZeroEverywhere)
{
    const std::initializer_list<Row> outside{{"+5.00", "1.1.125"}, {"-3.00", "1.7.126"}};
    for (int figure = quickinfo::kFirstFigure; figure <= quickinfo::kLastFigure; ++figure) {
        SCOPED_TRACE(figure);
        const auto r = scan(outside, figure);
        EXPECT_EQ(r, ScanResults{});
        EXPECT_EQ(quickinfo::meanAll(r), 0.0);
        EXPECT_EQ(quickinfo::creditMean(r), 0.0);
        EXPECT_EQ(quickinfo::debitMean(r), 0.0);
    }
    // An unset date prints as zeros and an unset sign prints nothing, which leaves the trailing
    // space. The overall mean has a fixed "S/H" marker, so it appears without bookings too.
    EXPECT_EQ(figureColumns(outside, 318), "\t| 00.00.00\t| ________0.00 ");
    EXPECT_EQ(figureColumns(outside, 306), "\t| \t| ________0.00 S/H");
}

// A file that does not exist gives the same result as an empty period. A file cut short still
// yields the complete records ahead of the cut: two of three here.
TEST(QuickInfoScan, MissingOrDamagedFileEndsTheScan)
{
    test_support::TempDir dir;
    const auto account = accountOf("12345678");
    EXPECT_EQ(quickinfo::scannedAccount(dir.path(), account, 300, periodTest()), ScanResults{});

    writeBookings(dir.path(), account, {{"+1.00"}, {"+2.00"}, {"+4.00"}});
    const auto path = bookings::bookingFile(dir.path(), "12345678.___").path();
    auto bytes = test_support::readFile(path);
    bytes.resize(bytes.size() - 1);   // the last record torn
    test_support::writeFile(path, bytes);
    EXPECT_EQ(quickinfo::scannedAccount(dir.path(), account, 300, periodTest()).creditCount, 2);
}

// A damaged record is passed over, as the total overview and the statistics pass it over: the
// bookings behind it still count.
TEST(QuickInfoScan, ADamagedRecordIsSkipped)
{
    // The damaged record has full length, so the records behind it keep their positions. Valid
    // rows stand on both sides of it to show that reading goes on.
    test_support::TempDir dir;
    const auto account = accountOf("12345678");
    writeBookings(dir.path(), account, {{"+1.00"}});
    auto damaged = bookings::encode(bookingOf({"+50.00"}));
    damaged[bookings::booking_layout::kAmount + 4] = static_cast<char>(200);   // hundredths 200
    auto file = bookings::bookingFile(dir.path(), "12345678.___");
    // ASSERT, because without the damaged record in the file the counts below would come out right
    // and prove nothing.
    ASSERT_EQ(file.append(damaged), store::Err::Ok);
    writeBookings(dir.path(), account, {{"+2.00"}, {"-4.00"}});

    const auto counts = quickinfo::scannedAccount(dir.path(), account, 300, periodTest());
    EXPECT_EQ(counts.creditCount, 2);
    EXPECT_EQ(counts.debitCount, 1);
    // 1.00 + 2.00 = 300 cents; the 50.00 of the damaged record must not enter the sum either.
    EXPECT_EQ(quickinfo::scannedAccount(dir.path(), account, 303, periodTest()).creditCents, 300);
}

// Zero amounts count in the divisor, under the direction of their sign. 2.00 over 3 is 0.666...,
// which the credit mean cuts to 0.66 and the mean over all bookings rounds to 0.67.
TEST(QuickInfoMeans, AllRoundedCreditAndDebitTruncated)
{
    struct Case {
        const char* name;
        std::initializer_list<Row> rows;
        int figure;
        const char* columns;
    };
    const Case cases[] = {
        {"0.01 over 2 is 0.00", {{"+0.01"}, {"+0.00"}}, 307, "\t| \t| ________0.00 H"},
        {"10.00 over 3 is 3.33", {{"-3.00"}, {"-3.00"}, {"-4.00"}}, 308, "\t| \t| ________3.33 S"},
        {"2.00 over 3 truncated", {{"+1.00"}, {"+0.00"}, {"+1.00"}}, 307, "\t| \t| ________0.66 H"},
        {"2.00 over 3 rounded", {{"+1.00"}, {"-0.00"}, {"+1.00"}}, 306, "\t| \t| ________0.67 S/H"},
        {"no debit", {{"+1.00"}}, 308, "\t| \t| ________0.00 S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(figureColumns(c.rows, c.figure), c.columns);
    }
}

// The value goes with the printed text but treats signs differently: the difference 303 turns
// negative in debit, 10.50 - 10.70 = -0.2, while debit sums and extremes stay positive and show
// their direction in the marker alone. An even difference counts as credit, "H". Amounts are
// padded with underscores to twelve characters; counts are not padded.
TEST(QuickInfoList, FigureColumnsAndListValues)
{
    struct Case {
        const char* name;
        std::initializer_list<Row> rows;
        int figure;
        const char* columns;
        double value;
    };
    const Case cases[] = {
        {"count", {{"+1.00"}, {"-1.00"}, {"-1.00"}}, 300, "\t| \t| 3", 3},
        {"credit count", {{"+1.00"}, {"-1.00"}, {"-1.00"}}, 301, "\t| \t| 1", 1},
        {"difference in debit", {{"+10.50"}, {"-10.70"}}, 303, "\t| \t| ________0.20  S", -0.2},
        {"difference even", {{"+1.50"}, {"-1.50"}}, 303, "\t| \t| ________0.00  H", 0},
        {"debit sum", {{"-1.05"}, {"-1234567.00"}}, 305, "\t| \t| __1234568.05 S", 1234568.05},
        {"largest", {{"-12.05", "24.2.126"}}, 312, "\t| 24.02.26\t| _______12.05 -", 12.05},
        {"largest of two", {{"+3.00", "5.1.100"}, {"-12.05", "24.6.126"}}, 312, "\t| 24.06.26\t| _______12.05 -",
         12.05},
        {"largest debit", {{"-12.05", "24.3.126"}}, 314, "\t| 24.03.26\t| _______12.05 S", 12.05},
        {"highest credit balance", {{"+1.00", "2.2.126", "+3.07"}}, 309, "\t| 02.02.26\t| ________3.07 H", 3.07},
    };
    const auto account = accountOf("12345678", "BLZ", "Bez");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(figureColumns(c.rows, c.figure), c.columns);
        EXPECT_DOUBLE_EQ(quickinfo::listEntry(account, c.figure, scan(c.rows, c.figure)).value, c.value);
    }
}

TEST(QuickInfoList, SumAndMeanTexts)
{
    EXPECT_EQ(quickinfo::listAmountText(-0.2), "- 0.20");
    // Adding doubles may miss 4.01 by a tiny amount; the text must still come out with the right
    // two decimals. The next line covers a mean over no entries, which gives zero.
    EXPECT_EQ(quickinfo::listAmountText(3.07 + 0.93 + 0.01), "4.01");
    EXPECT_EQ(quickinfo::listAmountText(quickinfo::listMean(0, 0)), "0.00");
    EXPECT_EQ(quickinfo::listAmountText(quickinfo::listMean(-1.0, 4)), "- 0.25");
}

TEST(QuickInfoFigures, TitlesAndHelpTopicsByGroup)
{
    EXPECT_EQ(quickinfo::figureTitle(300), "Anzahl Buchungen ");
    EXPECT_EQ(quickinfo::figureTitle(307), "Durchschnittliche Haben-Buchungshöhe ");
    EXPECT_EQ(quickinfo::figureTitle(320), "Letzte Soll-Buchung");
    // Three neighbouring figures share a topic, and the topics are not in ascending order: 309 to
    // 311 have index 3 and so topic 51.
    const std::vector<int> topics{45, 46, 47, 51, 48, 49, 50};
    for (int figure = 300; figure <= 320; ++figure)
        EXPECT_EQ(quickinfo::helpTopic(figure), topics[static_cast<std::size_t>((figure - 300) / 3)]) << figure;
}

// The text beside the value depends on the figure: nothing for the overall mean, the direction for
// the debit mean, the date of the found booking for the largest debit.
TEST(QuickInfoChart, RanksOfTheChartedAccounts)
{
    EXPECT_EQ(quickinfo::chartRank(306, ScanResults{}).text, "");
    EXPECT_EQ(quickinfo::chartRank(308, ScanResults{}).text, "Soll");
    const auto r = scan({{"-12.05", "24.3.126"}}, 314);
    const auto rank = quickinfo::chartRank(314, r);
    EXPECT_DOUBLE_EQ(rank.value, 12.05);
    EXPECT_EQ(rank.text, "24.03.26");
}

}  // namespace

namespace {

// Whole results are compared, so a part of the detail figures that fills a field its single scan
// leaves empty fails as well. The row of year 125 lies outside the period and must be passed over
// in both ways of reading.
TEST(QuickInfoDetail, OneReadingGivesWhatElevenScansGive)
{
    test_support::TempDir dir;
    const auto account = accountOf("12345678", "37050198", "Girokonto", "-100.50");
    writeBookings(dir.path(), account,
                  {{"+0.00", "1.2.126", "+5.00"}, {"-9.00", "2.2.126", "+5.00"}, {"+3.10", "3.2.126", "-4.00"},
                   {"-1.05", "4.2.126", "-0.90"}, {"+2.00", "1.1.125", "-1.95"}, {"-98.55", "6.2.126", "-1.95"}});
    const auto d = quickinfo::detailFigures(dir.path(), account, periodTest());
    const auto scanned = [&](int figure) { return quickinfo::scannedAccount(dir.path(), account, figure, periodTest()); };
    EXPECT_EQ(d.counts, scanned(300));
    EXPECT_EQ(d.sums, scanned(303));
    EXPECT_EQ(d.lastBalance, scanned(311));
    EXPECT_EQ(d.largestDebit, scanned(314));
    EXPECT_EQ(d.smallestDebit, scanned(317));
    EXPECT_EQ(d.largestCredit, scanned(313));
    EXPECT_EQ(d.smallestCredit, scanned(316));
    EXPECT_EQ(d.lastCredit, scanned(319));
    EXPECT_EQ(d.lastDebit, scanned(320));
    EXPECT_EQ(d.highestCredit, scanned(309));
    // The debit balance of the account beats the highest one before a booking; its date stays.
    auto highestDebit = scanned(310);
    // Before a booking the highest debit is 4.00, on 3.2. The account's own balance of -100.50
    // exceeds it, so the expected amount is raised to 10050 cents by hand and the rest of the scan
    // result is kept.
    EXPECT_EQ(highestDebit.highestDebitCents, 400);
    highestDebit.highestDebitCents = 10050;
    EXPECT_EQ(d.highestDebit, highestDebit);
}

// The highest credit before a booking is 100.20 on 1.2. An account balance of 100.50 replaces the
// amount but not the date; 100.10 and the equal 100.20 leave it alone. All three share the whole
// part 100, so the hundredths must take part in the comparison. A balance of -500.00 goes to the
// debit side instead.
TEST(QuickInfoDetail, CurrentBalanceTakesTheHighestCreditBalanceOnlyWhenHigher)
{
    struct Case {
        const char* balance;
        std::int64_t credit;
        std::int64_t debit;
    };
    const Case cases[] = {{"+100.50", 10050, 0}, {"+100.10", 10020, 0}, {"+100.20", 10020, 0}, {"-500.00", 10020, 50000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        test_support::TempDir dir;
        const auto account = accountOf("12345678", "37050198", "Girokonto", c.balance);
        writeBookings(dir.path(), account, {{"-0.10", "1.2.126", "+100.20"}, {"+0.40", "2.2.126", "+100.10"}});
        const auto d = quickinfo::detailFigures(dir.path(), account, periodTest());
        EXPECT_EQ(d.highestCredit.highestCreditCents, c.credit);
        EXPECT_EQ(d.highestCredit.foundDate, (quickinfo::FoundDate{1, 2, 126}));
        EXPECT_EQ(d.highestDebit.highestDebitCents, c.debit);
    }
}

}  // namespace
