/*
 * Prints jobs 210, 211 and 224 on a recording printer and examines the text operations it kept for
 * each page. Each test fills a headless dialog, puts the job number into ctx.currentFunction and
 * hands both to runPrintJob, which takes the figures from the dialog's fields and list. The
 * assertions cover which texts appear and how often, where pages break, and how a figure too wide
 * for its column is narrowed.
 */
#include "printing/evaluation_reports.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluations/overview_figures.h"
#include "platform/headless/headless_dialog.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "resources/dialogs/gesueb.h"
#include "resources/dialogs/stattyp.h"

namespace {

using namespace print_test;
using platform::headless::HeadlessDialog;
namespace ids = resources::gesueb;

HeadlessDialog openDialog(const platform::DialogTemplate& dialog)
{
    // The handler ignores every event, so no dialog logic fills or changes what a test enters.
    HeadlessDialog d(dialog, [](platform::Dialog&, const platform::DialogEvent&) {});
    d.start();
    return d;
}

// An overview dialog listing `accounts` accounts as the turnover form lists them.
HeadlessDialog overviewOf(int accounts)
{
    auto d = openDialog(resources::gesuebDialog());
    for (int i = 1; i <= accounts; ++i) {
        evaluations::AccountFigures f;
        f.bookings = i;
        // All lines of one account go in before the next account's, and the page break test relies
        // on this ascending order.
        for (const auto& line : evaluations::overviewLines(evaluations::OverviewMode::Turnover, numberedAccount(i), f))
            d.listAdd(ids::kList, line);
    }
    d.setText(ids::kAccounts, std::to_string(accounts) + ".00");
    d.setText(ids::kBalanceDifference, "12.34 H");
    d.setText(ids::kHeading1, "Umsatz Haben");
    return d;
}

// Gives the zero-based index of the first page that carries the text, or -1 if none does, which
// matches no expected page.
int pageOf(const RecordedDocument& doc, const std::string& text)
{
    for (std::size_t page = 0; page < doc.pages.size(); ++page)
        if (countText(doc.pages[page], text) > 0)
            return static_cast<int>(page);
    return -1;
}

// Adds nothing to PrintTest; it only gives these tests a suite name of their own.
class EvaluationPrintTest : public PrintTest {};

TEST_F(EvaluationPrintTest, ShortOverviewEndsAfterTheTotals)
{
    auto d = overviewOf(3);
    ctx.currentFunction = 210;
    printing::runPrintJob(ctx, &d);
    const auto& pages = document().pages;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(countText(pages[0], "Gesamtübersicht "), 1);
    EXPECT_EQ(countText(pages[0], "Summe Gesamt-Kontostände:"), 1);
    EXPECT_EQ(countText(pages[0], "12.34 H"), 1);
    // These two texts belong to the account table, which job 210 leaves out although the dialog's
    // list is filled.
    EXPECT_EQ(countText(pages[0], "Letzte Buchung"), 0);
    EXPECT_EQ(countText(pages[0], "K1_7"), 0);
    EXPECT_EQ(ctx.currentFunction, 210);
}

TEST_F(EvaluationPrintTest, OverviewTableBreaksItsPagesByTheLineSetting)
{
    // Sixty lines: the table starts at line 25, so the first page holds six accounts, every
    // further page eleven.
    ctx.settings.printLines = 60;
    auto d = overviewOf(20);
    ctx.currentFunction = 211;
    printing::runPrintJob(ctx, &d);
    const auto& doc = document();
    // Twenty accounts split into 6, 11 and 3: K1 to K6, K7 to K17, K18 to K20.
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(countText(doc.pages[0], "Gesamtübersicht mit Umsatz-Eckdaten"), 1);
    // The accounts on both sides of each break pin its place. The leading K keeps K7_7 from
    // matching inside K17_7.
    EXPECT_EQ(pageOf(doc, "K6_7"), 0);
    EXPECT_EQ(pageOf(doc, "K7_7"), 1);
    EXPECT_EQ(pageOf(doc, "K17_7"), 1);
    EXPECT_EQ(pageOf(doc, "K18_7"), 2);
    for (const auto& page : doc.pages) {
        // The column headings are repeated on each page, even the last one with its three
        // accounts.
        EXPECT_EQ(countText(page, "Letzte Buchung"), 1);
        EXPECT_EQ(countText(page, "Umsatz Haben"), 1);
    }
}

TEST_F(EvaluationPrintTest, StatisticsListMarksItsSigns)
{
    auto d = openDialog(resources::stattypDialog());
    // In print the padding underscores become blanks and the sign a letter: "________6.00 +" turns
    // into eight blanks and "6.00 H", a minus gives S, and ± stays as it is.
    d.listAdd(resources::stattyp::kList, "61. Tag\t| ________6.00 +");
    d.listAdd(resources::stattyp::kList, "62. Tag\t| ________2.50 -");
    d.listAdd(resources::stattyp::kList, "63. Tag\t| ________0.00 ±");
    ctx.chartTitle = "Gesamt-Umsatz 97 - Alle Jahrestage";
    ctx.currentFunction = 224;
    printing::runPrintJob(ctx, &d);
    const auto& page = document().pages.at(0);
    EXPECT_EQ(countText(page, "Gesamt-Umsatz 97 - Alle Jahrestage"), 1);
    EXPECT_EQ(countText(page, "61. Tag"), 1);
    EXPECT_EQ(countText(page, "        6.00 H"), 1);
    EXPECT_EQ(countText(page, "        2.50 S"), 1);
    EXPECT_EQ(countText(page, "        0.00 ±"), 1);
}

// In a wide normal font the figures that once lost their ends ("29.9", "200000", "12") print
// whole, in a narrower font than asked for, and stay inside the page.
TEST_F(EvaluationPrintTest, WideFontsCondenseFiguresInsteadOfCuttingThem)
{
    ctx.settings.printFonts[0].height = 30;
    ctx.settings.printFonts[0].width = 30;   // 90 dots a character on the recording printer
    auto statistics = openDialog(resources::stattypDialog());
    statistics.listAdd(resources::stattyp::kList, "61. Tag\t| _______29.97 +");
    statistics.listAdd(resources::stattyp::kList, "62. Tag\t| 2000000230.68 -");
    ctx.chartTitle = "Gesamt-Umsatz 97 - Alle Jahrestage";
    auto overview = overviewOf(1);
    // At 90 dots a character "12500" takes 450 dots and keeps its width, while the fifteen
    // characters of the turnover would take 1350 and must be condensed.
    overview.setText(ids::kBookings, "12500");
    overview.setText(ids::kCreditTurnover, "2000000230.68 H");
    struct Case {
        const char* name;
        std::int16_t job;
        HeadlessDialog* dialog;
        std::vector<std::string> whole;
        std::vector<std::string> condensed;   // of them, those too wide for their column
    };
    Case cases[] = {
        {"statistics", 224, &statistics, {"29.97 H", "2000000230.68 S"}, {"29.97 H", "2000000230.68 S"}},
        {"overview", 210, &overview, {"12500", "2000000230.68 H"}, {"2000000230.68 H"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.currentFunction = c.job;
        printing::runPrintJob(ctx, c.dialog);
        // Reads the first document of the newest printer, so it relies on each job opening a
        // printer of its own.
        const auto& page = host.printers().back().documents.at(0).pages.at(0);
        for (const std::string& figure : c.whole) {
            SCOPED_TRACE(figure);
            // Only an operation with exactly this text counts; a figure that lost an end leaves
            // the pointer null.
            const DrawOp* printed = nullptr;
            for (const DrawOp* op : page.texts())
                printed = op->text == figure ? op : printed;
            ASSERT_NE(printed, nullptr);
            // Only the width may give way, the height stays at 30 times 3 dots.
            EXPECT_EQ(printed->font.height, 90);
            const bool condensed = std::ranges::find(c.condensed, figure) != c.condensed.end();
            EXPECT_EQ(printed->font.width < 90, condensed);
            const int extent = printed->font.width * static_cast<int>(figure.size());
            // The x of a figure is its right edge, so the left edge lies one text width before it.
            EXPECT_GE(printed->points[0].x - extent, 0);
            EXPECT_LT(printed->points[0].x, 2400);
        }
    }
}

}  // namespace
