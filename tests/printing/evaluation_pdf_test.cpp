/*
 * Feeds account overviews, a statistics list and charts with extreme data, prints them to PDF and
 * examines the words found there. Overview and statistics prints take their rows from a headless
 * dialog that the test fills first, while chart data comes from ctx and from account and booking
 * files on disk. useLayout adjusts ctx.settings, print runs one job and returns its PDF, and the
 * checks then look for words off the page, overlaps and lost entries. Settings persist between
 * prints within a test, so useLayout starts again from the standard fonts.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluations/overview_figures.h"
#include "platform/headless/headless_dialog.h"
#include "pdf_fixture.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "evaluations/statistics.h"
#include "bookings/booking_file.h"
#include "resources/dialogs/gesueb.h"
#include "resources/dialogs/grafik.h"
#include "session/period.h"
#include "store/data_files.h"
#include "resources/dialogs/stattyp.h"

namespace {

namespace fs = std::filesystem;
using namespace pdf_test;
using platform::headless::HeadlessDialog;
namespace ids = resources::gesueb;

// headingSize is used for both height and width of the heading font, and margin for both the left
// and the top margin. allFonts additionally puts the remaining fonts at 30 x 30.
struct Layout {
    const char* name;
    int lines;
    int headingSize;
    int margin;
    bool allFonts = false;
};
constexpr Layout kHostileLayouts[] = {
    {"99 Druckzeilen", 99, 18, 5},
    {"Überschrift 30 x 30", 99, 30, 5},
    {"Ränder 25/25", 99, 18, 25},
};
// The lists also in the largest fonts: their numbers print whole, condensed into their columns.
constexpr Layout kLargestFonts{"alle Schriften 30 x 30, Ränder 25/25", 99, 30, 25, true};
constexpr Layout kListLayouts[] = {kHostileLayouts[0], kHostileLayouts[1], kHostileLayouts[2], kLargestFonts};

// The overview dialog gets an event handler that does nothing, so its controls hold just what the
// tests put there. It is started before any test fills it.
class HostileEvaluationPrints : public PdfOutput {
protected:
    HostileEvaluationPrints() : overview(resources::gesuebDialog(), [](platform::Dialog&, const platform::DialogEvent&) {})
    {
        overview.start();
    }

    void useLayout(const Layout& layout)
    {
        // Without this reset, the 30 x 30 fonts of an earlier layout would stay in ctx and affect
        // the next one. The heading size is set after setAllFonts so that the layout's own value
        // wins.
        ctx.settings.printFonts = session::standardPrintFonts();
        if (layout.allFonts)
            setAllFonts(ctx.settings, 30, 30);
        ctx.settings.printLines = static_cast<std::int16_t>(layout.lines);
        ctx.settings.printFonts[1].height = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.printFonts[1].width = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.leftMargin = ctx.settings.topMargin = static_cast<std::int16_t>(layout.margin);
    }

    // Accounts with every text at its widest in capitals and the largest figures, listed as
    // the overview lists them.
    void fillOverview(evaluations::OverviewMode mode, int accounts)
    {
        // Clearing the list and starting with fresh totals lets one test refill the dialog for
        // several jobs without accounts adding up across them.
        overview.listClear(ids::kList);
        evaluations::OverviewTotals totals;
        for (int i = 0; i < accounts; ++i) {
            const accounts::AccountRecord account = widestAccount(i);
            evaluations::AccountFigures f;
            // The booking count is the sum of credits and debits, 5000 + 4999. Forty accounts
            // therefore total 399960 bookings, a figure the overview test searches for.
            f.bookings = 9999;
            f.credits = 5000;
            f.debits = 4999;
            f.firstDay = f.lastDay = 31;
            f.firstMonth = f.lastMonth = 12;
            f.firstYear = f.lastYear = 149;
            f.openingBalance = {999999999, 99, '-'};
            // Account 0 turns over 999999999.99 on both sides, and from account 1 on the amount
            // reaches ten digits before the point. Equal credits and debits leave a turnover
            // difference of zero.
            f.creditCents = f.debitCents = 99'999'999'999 + i;
            evaluations::addAccount(totals, account, f);
            for (const auto& line : evaluations::overviewLines(mode, account, f))
                overview.listAdd(ids::kList, line);
        }
        const auto texts = evaluations::panelTexts(totals);
        // Texts and controls are paired by position, so this order must match that of panelTexts,
        // and the array must have at least as many ids as there are texts.
        const platform::ControlId panel[] = {ids::kAccounts,       ids::kBookings,      ids::kBookingsPerAccount,
                                             ids::kCreditTurnover, ids::kDebitTurnover, ids::kTurnoverDifference,
                                             ids::kCreditBalances, ids::kDebitBalances, ids::kBalanceDifference};
        for (std::size_t i = 0; i < texts.size(); ++i)
            overview.setText(panel[i], texts[i]);
        overview.setText(ids::kHeading1, "Kontostand am");
        overview.setText(ids::kHeading2, "Kontostand am");
    }

    // Gives a W and 14 digits, 15 characters in all: account 7 is W10000000000007. As all numbers
    // have the same length, none is contained in another, and counting occurrences finds each
    // account by itself.
    static std::string accountNumberOf(int i)
    {
        char number[24];
        std::snprintf(number, sizeof number, "W%lld", 10000000000000LL + i);
        return number;
    }

    // Bank name and bank code are both made of W, but 20 and 15 long, so a search for runs of 15
    // can tell the code from the full name. The towns run from STADT100 to STADT139 for 40
    // accounts, which is why STADT1 matches every one of them.
    static accounts::AccountRecord widestAccount(int i)
    {
        accounts::AccountRecord a = numberedAccount(i);
        a.bankName = text<41>(std::string(20, 'W'));
        a.bankTown = text<41>("STADT" + std::to_string(100 + i));
        a.holderName = text<41>(std::string(40, 'M'));
        a.description = text<31>(std::string(30, 'M'));
        a.blz = text<16>(std::string(15, 'W'));
        a.accountNumber = text<16>(accountNumberOf(i));
        a.balance = {999999999, 99, '+'};
        return a;
    }

    // Returns an empty path unless the job left a file. The count is checked with EXPECT_EQ
    // because ASSERT_EQ cannot be used in a function that returns a value. The folder is emptied
    // first so that an earlier PDF cannot be taken for the new one.
    fs::path print(std::int16_t job, HeadlessDialog& caller)
    {
        fs::remove_all(outputFolder());
        ctx.currentFunction = job;
        printing::runPrintJob(ctx, &caller);
        const auto files = filesIn(outputFolder());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files[0];
    }

    HeadlessDialog overview;
};

TEST_F(HostileEvaluationPrints, TotalOverviewStaysOnThePaperAndLosesNoAccount)
{
    constexpr int kAccounts = 40;
    for (const Layout& layout : kListLayouts) {
        useLayout(layout);
        for (const std::int16_t job : {210, 211, 212}) {
            SCOPED_TRACE(std::string(layout.name) + ", job " + std::to_string(job));
            // The job number doubles as the overview mode, so the dialog is refilled for each job
            // with the lines of that mode.
            fillOverview(static_cast<evaluations::OverviewMode>(job), kAccounts);
            const fs::path pdf = print(job, overview);
            const std::vector<std::string> off = wordsOffThePage(pdf);
            EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
            const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
            // The caption is expected whole in the normal fonts and expected not to be found whole
            // in the largest ones, while the figures below must be complete in every layout.
            EXPECT_EQ(hasWord(text, "Summe Gesamt-Kontostände:"), !layout.allFonts);
            for (const platform::ControlId id : {ids::kAccounts, ids::kBookings, ids::kBookingsPerAccount,
                                                 ids::kCreditTurnover, ids::kDebitTurnover, ids::kTurnoverDifference,
                                                 ids::kCreditBalances, ids::kDebitBalances, ids::kBalanceDifference})
                EXPECT_TRUE(hasWord(text, overview.text(id))) << overview.text(id);
            EXPECT_TRUE(hasWord(text, "40.00"));
            EXPECT_TRUE(hasWord(text, "399960.00"));
            const std::vector<std::string> overlaps = overlappingWords(pdf);
            EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlapping, first: " << overlaps.front();
            // Job 210 prints the totals without the accounts, so each per-account count below must
            // then be zero. For the other two jobs it must be exactly 40, which catches lost and
            // doubled rows alike.
            const int listed = job == 210 ? 0 : kAccounts;
            for (int i = 0; i < kAccounts; ++i)
                EXPECT_EQ(occurrences(text, accountNumberOf(i)), listed ? 1 : 0) << i;
            EXPECT_EQ(occurrences(text, "STADT1"), layout.allFonts ? 0 : listed) << "cut with its bank's name";
            EXPECT_EQ(occurrences(text, "9999.00 / 5000.00 / 4999.00"), listed);
            EXPECT_EQ(runsOf(text, 'W', 15), listed) << "the bank codes";
        }
    }
}

TEST_F(HostileEvaluationPrints, EmptyOverviewPrintsItsTotalsAndTableHeading)
{
    fillOverview(evaluations::OverviewMode::Balance, 0);
    const fs::path pdf = print(212, overview);
    // The line break after the 1 keeps page counts such as 10 or 12 from matching.
    EXPECT_TRUE(std::regex_search(commandOutput("pdfinfo '" + pdf.string() + "'"), std::regex(R"(Pages:\s+1\n)")));
    const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
    for (const char* word : {"Gesamtübersicht mit Kontostand-Eckdaten", "Anzahl Konten:", "0.00 H", "Letzte Buchung"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
}

TEST_F(HostileEvaluationPrints, StatisticsListStaysOnThePaperAndLosesNoLine)
{
    using evaluations::StatisticsFigure;
    using evaluations::StatisticsKind;
    HeadlessDialog list(resources::stattypDialog(), [](platform::Dialog&, const platform::DialogEvent&) {});
    list.start();
    // The title travels in ctx while the rows travel in the dialog's list. For the Days kind the
    // month passed here does not appear in the title checked below.
    ctx.chartTitle = evaluations::statisticsTitle(StatisticsFigure::Turnover, StatisticsKind::Days, "97", "12");
    // The remainder by three picks the sign: entry 1 is 999999001.00 H, entry 2 is 999999002.00 S
    // and entry 3 is zero, shown with ±. All three forms thus recur throughout the list.
    for (int entry = 1; entry <= 366; ++entry)
        list.listAdd(resources::stattyp::kList,
                     evaluations::statisticsLine(StatisticsFigure::Turnover, StatisticsKind::Days, entry,
                                                 entry % 3 == 0 ? 0.0 : (entry % 3 == 1 ? 1.0 : -1.0) * (999999000.0 + entry)));
    for (const Layout& layout : kListLayouts) {
        SCOPED_TRACE(layout.name);
        useLayout(layout);
        const fs::path pdf = print(224, list);
        const std::vector<std::string> off = wordsOffThePage(pdf);
        EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
        const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
        for (int entry = 1; entry <= 366; ++entry) {
            EXPECT_TRUE(hasWord(text, std::to_string(entry) + ". Tag")) << entry;
            if (entry % 3 != 0) {
                EXPECT_TRUE(hasWord(text, std::to_string(999999000 + entry) + ".00 " + (entry % 3 == 1 ? "H" : "S")))
                    << entry;
            }
        }
        // A third of the 366 entries is zero, which makes 122. The sign must be part of the
        // search, since an amount such as 999999010.00 H also contains 0.00.
        EXPECT_EQ(occurrences(text, "0.00 ±"), 122);
        EXPECT_TRUE(hasWord(text, "Gesamt-Umsatz 97 - Alle Jahrestage")) << "the title names the year";
        const std::vector<std::string> overlaps = overlappingWords(pdf);
        EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlapping, first: " << overlaps.front();
    }
    // The settings of the last layout, with the largest fonts and 25 margins, are still in force;
    // only the heading font shrinks, to show the title whole in this mix as well.
    ctx.settings.printFonts[1].height = 18;
    ctx.settings.printFonts[1].width = 12;
    const std::string text = commandOutput("pdftotext '" + print(224, list).string() + "' -");
    EXPECT_TRUE(hasWord(text, "Gesamt-Umsatz 97 - Alle Jahrestage")) << text.substr(0, 200);
}

// A chart of the largest amounts with its ranked list, a balance chart and a statistics chart,
// in every chart type and crowded layouts: all on the page, every rank's amount and date there.
TEST_F(HostileEvaluationPrints, ChartStaysOnThePaperWithItsRankedList)
{
    accounts::AccountRecord account = widestAccount(1);
    ASSERT_EQ(accounts::AccountFile(dir.path()).append(account), store::Err::Ok);
    // The same name is used to write the bookings and, further down, in ctx.currentAccount, which
    // ties the chart to the file filled here.
    const std::string fileName = *store::bookingFileName(account.accountNumber.bytes());
    auto file = bookings::bookingFile(dir.path(), fileName);
    double balance = 0;
    for (int i = 1; i <= 25; ++i) {
        bookings::BookingRecord b;
        b.statementType = text<6>("WWWWW");
        b.text = text<101>(std::string(100, 'W'));
        b.day = static_cast<std::uint16_t>(i);
        b.month = 12;
        b.year = 97;
        // Amounts rise with the day, from 99999001.99 to 99999025.99. No two are equal, so the
        // ranking is unambiguous and day i can be recognised by its amount.
        b.amount = {static_cast<std::uint32_t>(99999000 + i), 99, '+'};
        // Each booking starts from the balance the previous one left, beginning at zero, so the
        // file holds an unbroken chain of balances.
        b.oldBalance = store::splitValue(balance);
        balance = bookings::newBalance(b);
        ASSERT_EQ(file.append(bookings::encode(b)), store::Err::Ok);
    }
    ctx.currentAccount.exists = true;
    ctx.currentAccount.bookingFileName = fileName;
    ctx.currentAccount.blz = std::string(15, 'W');
    ctx.currentAccount.accountNumber = account.accountNumber.text();
    ctx.chartPeriod = {1997, 12};
    // The period is wide enough to include the December 1997 bookings, which are also the month
    // selected in chartPeriod.
    session::setPeriod(ctx.settings, {{1, 1, 1980}, {31, 12, 2049}});
    ctx.statisticsTable.fill(0.0);
    // The table is indexed by day, starting at 1. Steps of five alternate between odd and even
    // days, so day 1 gets 9e8, day 6 gets -9e8 and so on up to day 366, with zeros in between.
    for (int day = 1; day <= 366; day += 5)
        ctx.statisticsTable[static_cast<std::size_t>(day)] = day % 2 ? 9e8 : -9e8;
    ctx.chartTitle = "Gesamt-Soll-Buchungen 1997 - Alle Jahrestage";

    HeadlessDialog chart(resources::grafikDialog(), [](platform::Dialog&, const platform::DialogEvent&) {});
    chart.start();
    chart.setText(resources::grafik::kText, "&Text aus");
    for (const Layout& layout : kListLayouts) {
        useLayout(layout);
        for (const int type : {0, 1, 2, 3, 4}) {
            ctx.settings.chartType = static_cast<std::int16_t>(type);
            // Four layouts, five chart types and three kinds make 60 prints. All are checked for
            // words off the page, but the ranked list is read in just four of them, kind 600 with
            // type 1 in each layout.
            for (const int kind : {600, 604, 900}) {
                SCOPED_TRACE(std::string(layout.name) + ", type " + std::to_string(type) + ", kind " +
                             std::to_string(kind));
                ctx.subMode = static_cast<std::int16_t>(kind);
                const fs::path pdf = print(809, chart);
                const std::vector<std::string> off = wordsOffThePage(pdf);
                EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
                if (kind != 600 || type != 1)
                    continue;
                const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
                // In the largest fonts the list's columns move closer together inside its box:
                // every amount and every date prints whole.
                for (int i = 6; i <= 25; ++i) {
                    // Days 6 to 25 are the 20 largest of the 25 bookings, and each amount must
                    // appear exactly once.
                    EXPECT_EQ(occurrences(text, std::to_string(99999000 + i) + ".99"), 1) << i;
                    char date[16];
                    std::snprintf(date, sizeof date, "%02d.12.97", i);
                    EXPECT_TRUE(hasWord(text, date)) << i;
                }
                // Day 5 is the largest amount below the limit, so its absence, together with day 6
                // being present, fixes the list's length at 20.
                EXPECT_EQ(occurrences(text, "99999005.99"), 0) << "the 21st largest is not listed";
            }
        }
    }
}

}  // namespace
