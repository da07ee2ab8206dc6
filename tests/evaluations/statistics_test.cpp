/*
 * Drives the statistics dialog and the calculation behind it against booking files written to a
 * temporary directory. A test stores accounts, registers a script under the dialog's name and
 * starts the dialog; the script then presses buttons and reads the list while the dialog is
 * running. Results also come back through the session context, whose chart title, table and
 * current function are shared by the list, the print job and the chart. Two tests call
 * computeStatistics directly to see how it treats damaged records.
 */
#include "evaluations/statistics_dialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluations/statistics.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/recording_surface.h"
#include "quickinfo/quickinfo_fixture.h"
#include "resources/dialogs/grafik.h"
#include "resources/dialogs/stattyp.h"
#include "session/context.h"
#include "shell/commands.h"
#include "support/temp_dir.h"

namespace {

using namespace quickinfo_test;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
namespace ids = resources::stattyp;

class StatisticsTest : public ::testing::Test {
protected:
    StatisticsTest() : ctx(host, dir.path())
    {
        // The dialog preselects its year and month from this date, so the expected list positions
        // 17 and 2 depend on it.
        host.setToday({15, 3, 1997});
        // Records currentFunction at the moment of printing, because the dialog changes it for the
        // job and puts it back afterwards.
        ctx.runPrintJob = [this](platform::Dialog*) { printedJobs.push_back(ctx.currentFunction); };
    }

    void addAccount(const accounts::AccountRecord& account, std::initializer_list<Row> rows)
    {
        // A failed ASSERT leaves just this helper, so the bookings are not written but the calling
        // test still goes on.
        ASSERT_EQ(accounts::AccountFile(dir.path()).append(account), store::Err::Ok);
        writeBookings(dir.path(), account, rows);
    }
    void run(int figure, HeadlessHost::DialogScript script)
    {
        ctx.currentFunction = static_cast<std::int16_t>(figure);
        // The script has to be registered before runStatistics, since it is run from inside that
        // call.
        host.onDialog("STATTYP", std::move(script));
        evaluations::runStatistics(ctx);
    }

    // Members are built in the order they are declared, and ctx takes host and the directory's
    // path in its constructor, so both must stay above it.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    std::vector<int> printedJobs;
};

// The year list of a March 1997 "today": "97" is the 18th entry.
constexpr int k97 = 17;

// Days are numbered as if each year had a 29 February: 1 March is 31 + 29 + 1 = 61 and 31 December
// is 366, although 1997 is no leap year. Day 61 adds +10.00 and -4.00 from two accounts to 6.00,
// while the +7.00 of 1998 stays out.
TEST_F(StatisticsTest, DaysOfTheYearSumAllAccounts)
{
    addAccount(accountOf("11111111"), {{"+10.00", "1.3.97"}, {"+1.00", "31.12.97"}, {"+7.00", "1.3.98"}});
    addAccount(accountOf("22222222"), {{"-4.00", "1.3.97"}, {"-2.50", "2.3.97"}});
    run(221, [](HeadlessDialog& d) {
        EXPECT_EQ(d.listSelection(ids::kYear), k97);
        EXPECT_EQ(d.listText(ids::kYear, k97), "97");
        EXPECT_EQ(d.listSelection(ids::kMonth), 2);
        EXPECT_TRUE(d.isChecked(ids::kDays));
        const auto lines = d.lines(ids::kList);
        ASSERT_EQ(lines.size(), 366u);
        EXPECT_EQ(lines[0], "1. Tag\t| ________0.00 ±");
        EXPECT_EQ(lines[60], "61. Tag\t| ________6.00 +");
        EXPECT_EQ(lines[61], "62. Tag\t| ________2.50 -");
        EXPECT_EQ(lines[365], "366. Tag\t| ________1.00 +");
        d.press(ids::kBack);
    });
    EXPECT_EQ(ctx.chartTitle, "Gesamt-Umsatz 97 - Alle Jahrestage");
    EXPECT_EQ(ctx.statisticsTable[61], 6.0);
}

// Cents add up exactly: a day that nets to nothing shows " ±" and has no bar, as the statement.
TEST_F(StatisticsTest, ADayThatNetsToNothingIsExactlyZero)
{
    addAccount(accountOf("11111111"), {{"+0.10", "1.3.97"}, {"+0.20", "1.3.97"}, {"-0.30", "1.3.97"}});
    run(221, [](HeadlessDialog& d) {
        EXPECT_EQ(d.lines(ids::kList).at(60), "61. Tag\t| ________0.00 ±");
        d.press(ids::kBack);
    });
    // Added as plain doubles, 0.10 + 0.20 - 0.30 leaves about 5.6e-17, which would fail this exact
    // comparison.
    EXPECT_EQ(ctx.statisticsTable[61], 0.0);
}

TEST_F(StatisticsTest, CreditAndDebitFiguresTakeOnlyTheirSide)
{
    addAccount(accountOf("11111111"), {{"+10.00", "1.3.97"}});
    addAccount(accountOf("22222222"), {{"-4.00", "1.3.97"}});
    struct Case {
        int figure;
        std::string line61;
        std::string title;
    };
    const Case cases[] = {
        {222, "61. Tag\t| _______10.00", "Gesamt-Haben-Buchungen 97 - Alle Jahrestage"},
        {223, "61. Tag\t| ________4.00", "Gesamt-Soll-Buchungen 97 - Alle Jahrestage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        run(c.figure, [&](HeadlessDialog& d) {
            EXPECT_EQ(d.lines(ids::kList).at(60), c.line61);
            EXPECT_EQ(d.lines(ids::kList).at(0), "1. Tag\t| ________0.00");
            d.press(ids::kHelp);
            d.press(ids::kBack);
        });
        EXPECT_EQ(ctx.chartTitle, c.title);
        EXPECT_EQ(host.helpCalls().back().context, c.figure == 222 ? 81 : 82);
    }
}

TEST_F(StatisticsTest, EverySelectionComputesAgain)
{
    // Bookings are spread so that each regrouping gives different numbers: March totals 10.00 +
    // 3.00 = 13.00 by month, but splits into day 1 and day 31 by day of the month.
    addAccount(accountOf("11111111"), {{"+10.00", "1.3.97"}, {"+3.00", "31.3.97"}, {"-1.00", "5.4.97"},
                                       {"+8.00", "9.3.105"}});
    run(221, [&](HeadlessDialog& d) {
        d.press(ids::kMonths);
        auto lines = d.lines(ids::kList);
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[2], "3 -  MAR\t| _______13.00 +");
        EXPECT_EQ(lines[3], "4 -  APR\t| ________1.00 -");
        EXPECT_EQ(lines[9], "10 - OKT\t| ________0.00 ±");
        EXPECT_EQ(lines[11], "12 - DEZ\t| ________0.00 ±");
        EXPECT_EQ(ctx.chartTitle, "Gesamt-Umsatz 97 - Alle Jahresmonate");

        d.press(ids::kMonthDays);
        // The lines were copied when last read, so they must be fetched again after each press.
        lines = d.lines(ids::kList);
        ASSERT_EQ(lines.size(), 31u);
        EXPECT_EQ(lines[0], "1. Tag\t| _______10.00 +");
        EXPECT_EQ(lines[30], "31. Tag\t| ________3.00 +");
        EXPECT_EQ(ctx.chartTitle, "Gesamt-Umsatz 3 / 97 - Alle Monatstage");

        // List positions count from 0, so 3 is April. Changing the month alone recomputes both the
        // list and the title, with no further button.
        d.select(ids::kMonth, 3);
        EXPECT_EQ(d.lines(ids::kList).at(4), "5. Tag\t| ________1.00 -");
        EXPECT_EQ(ctx.chartTitle, "Gesamt-Umsatz 4 / 97 - Alle Monatstage");

        // "05" is 2005, stored as 105; 1905 does not exist for the program.
        d.select(ids::kYear, 25);
        d.select(ids::kMonth, 2);
        EXPECT_EQ(d.listText(ids::kYear, 25), "05");
        EXPECT_EQ(d.lines(ids::kList).at(8), "9. Tag\t| ________8.00 +");
        EXPECT_EQ(d.lines(ids::kList).at(0), "1. Tag\t| ________0.00 ±");
        d.press(ids::kBack);
    });
}

TEST_F(StatisticsTest, YearListRunsFromEightyToFortyNine)
{
    test_support::writeFile(dir.path() / "k0000000.000", {});
    run(221, [](HeadlessDialog& d) {
        const auto years = d.lines(ids::kYear);
        // 80 to 99 make 20 entries and 00 to 49 another 50, which puts "00" at position 20.
        ASSERT_EQ(years.size(), 70u);
        EXPECT_EQ(years.front(), "80");
        EXPECT_EQ(years[20], "00");
        EXPECT_EQ(years.back(), "49");
        EXPECT_EQ(d.lines(ids::kMonth).front(), "1");
        EXPECT_EQ(d.lines(ids::kMonth).back(), "12");
        d.press(ids::kBack);
    });
}

TEST_F(StatisticsTest, DamagedDatesAreSkipped)
{
    // Each amount is a different power of two, so the sum tells which bookings were counted. Day
    // 0, day 32, month 13 and month 0 drop out; 31 February stays, as the day and the month are
    // each in range, which leaves 16.
    addAccount(accountOf("11111111"), {{"+1.00", "0.3.97"}, {"+2.00", "32.3.97"}, {"+4.00", "1.13.97"},
                                       {"+8.00", "1.0.97"}, {"+16.00", "31.2.97"}});
    for (const auto kind : {evaluations::StatisticsKind::Days, evaluations::StatisticsKind::Months,
                            evaluations::StatisticsKind::MonthDays}) {
        evaluations::StatisticsTable table;
        // Filling the table beforehand proves that computeStatistics clears it: a single slot left
        // over would add 99 to the sum.
        table.fill(99.0);
        evaluations::computeStatistics(dir.path(), evaluations::StatisticsFigure::Turnover, kind, 1997, 2, table);
        double sum = 0;
        for (const double v : table)
            sum += v;
        EXPECT_EQ(sum, 16.0) << static_cast<int>(kind);
    }
}

TEST_F(StatisticsTest, DamagedBookingsAreSkipped)
{
    const auto account = accountOf("11111111");
    addAccount(account, {{"+1.00", "1.3.97"}});
    auto file = bookings::bookingFile(dir.path(), *store::bookingFileName("11111111"));
    auto noTextEnd = bookings::encode(bookingOf({"+2.00", "1.3.97"}));
    // Overwrites 101 bytes from the start of the text, so that no terminator is left in them.
    std::fill_n(noTextEnd.begin() + bookings::booking_layout::kText, 101, 'A');
    auto badAmount = bookings::encode(bookingOf({"+4.00", "1.3.97"}));
    badAmount[bookings::booking_layout::kAmount + 6] = '?';
    ASSERT_EQ(file.append(noTextEnd), store::Err::Ok);
    ASSERT_EQ(file.append(badAmount), store::Err::Ok);
    // A good booking after the two damaged ones shows that reading goes on past them: 1.00 + 8.00
    // = 9.00, without the 2.00 and the 4.00.
    writeBookings(dir.path(), account, {{"+8.00", "1.3.97"}});
    evaluations::StatisticsTable table;
    evaluations::computeStatistics(dir.path(), evaluations::StatisticsFigure::Credit,
                                   evaluations::StatisticsKind::Months, 1997, 3, table);
    EXPECT_EQ(table[3], 9.0);
}

TEST_F(StatisticsTest, PrintsItsListAndPaintsItsTitle)
{
    addAccount(accountOf("11111111"), {});
    run(223, [&](HeadlessDialog& d) {
        d.press(ids::kPrint);
        // The job runs under 224, one above the dialog's own 223, and 223 must be back once the
        // press returns.
        EXPECT_EQ(printedJobs, std::vector<int>{224});
        EXPECT_EQ(ctx.currentFunction, 223);
        const auto surface = d.paint();
        bool titled = false;
        for (const auto* op : surface.texts())
            titled = titled || (op->text == "Gesamt-Soll-Buchungen 97 - Alle Jahrestage" && op->points[0] == platform::Point{15, 5});
        EXPECT_TRUE(titled) << surface.dump();
        d.close();
    });
}

TEST_F(StatisticsTest, ChartShowsTheTableWithTheFourDigitYear)
{
    addAccount(accountOf("11111111"), {{"+10.00", "1.3.97"}});
    // The chart opens from within the statistics script: pressing kChart runs this script to its
    // end before the press returns. The four-digit title and subMode 901 hold just for that time,
    // and the outer script checks that both are put back.
    host.onDialog("GRAFIK", [&](HeadlessDialog& d) {
        EXPECT_EQ(ctx.subMode, 901);
        EXPECT_EQ(ctx.chartTitle, "Gesamt-Umsatz 1997 - Alle Jahresmonate");
        EXPECT_EQ(ctx.statisticsTable[3], 10.0);
        EXPECT_FALSE(d.isVisible(resources::grafik::kText));
        bool titled = false;
        const auto surface = d.paint();
        for (const auto* op : surface.texts())
            titled = titled || op->text == "Gesamt-Umsatz 1997 - Alle Jahresmonate";
        EXPECT_TRUE(titled);
        d.close();
    });
    run(221, [&](HeadlessDialog& d) {
        d.press(ids::kMonths);
        d.press(ids::kChart);
        EXPECT_EQ(ctx.chartTitle, "Gesamt-Umsatz 97 - Alle Jahresmonate");
        EXPECT_EQ(ctx.currentFunction, 221);
        EXPECT_EQ(ctx.subMode, 0) << "the chart kind is reset afterwards";
        d.press(ids::kBack);
    });
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"STATTYP", "GRAFIK"}));
}

TEST_F(StatisticsTest, MenuCommandsNeedTheAccountFile)
{
    for (const int command : {2370, 2400, 2450, 2510, 2520, 2530}) {
        SCOPED_TRACE(command);
        // Cleared in each round, so that every command has to raise message 202 by itself.
        host.clearMessages();
        shell::runCommand(ctx, command);
        EXPECT_EQ(host.messageIds(), std::vector<int>{202});
    }
    EXPECT_TRUE(host.dialogsRun().empty());
    addAccount(accountOf("11111111"), {});
    host.onDialog("STATTYP", [](HeadlessDialog& d) { d.press(ids::kBack); });
    host.onDialog("GESUEB", [](HeadlessDialog& d) { d.close(); });
    // The same six commands now open dialogs: the first three the overview, the last three the
    // statistics.
    for (const int command : {2370, 2400, 2450, 2510, 2520, 2530})
        shell::runCommand(ctx, command);
    EXPECT_EQ(host.dialogsRun(),
              (std::vector<std::string>{"GESUEB", "GESUEB", "GESUEB", "STATTYP", "STATTYP", "STATTYP"}));
}

}  // namespace
