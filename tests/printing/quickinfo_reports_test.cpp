/*
 * Prints the Quick-Info list and detail reports on a recording printer and checks which texts
 * reach which page. Each test fills a dialog the way the program would show it, sets the job
 * number in the context and calls runPrintJob, which reads its data from that dialog. The pages
 * are then examined through the recorded texts, either by presence or in the order they were
 * drawn. The period in the headings comes from the settings, which the fixture fills beforehand.
 */
#include "printing/quickinfo_reports.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_dialog.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "resources/dialogs/quiein.h"
#include "resources/dialogs/quiueb.h"
#include "session/period.h"

namespace {

using namespace print_test;
using platform::headless::HeadlessDialog;
namespace list = resources::quiueb;
namespace detail = resources::quiein;

// A dialog that only holds what the print reads.
HeadlessDialog openDialog(const platform::DialogTemplate& dialog)
{
    // The event handler is empty, since the print needs the contents and no reactions.
    HeadlessDialog d(dialog, [](platform::Dialog&, const platform::DialogEvent&) {});
    d.start();
    return d;
}

std::vector<std::string> textsOf(const RecordingSurface& page)
{
    // Keeps the order in which the texts were drawn; the search for a whole list entry relies on
    // it.
    std::vector<std::string> texts;
    for (const DrawOp* op : page.texts())
        texts.push_back(op->text);
    return texts;
}

bool printed(const RecordingSurface& page, std::string_view text)
{
    return countText(page, text) > 0;
}

class QuickInfoPrintTest : public PrintTest {
protected:
    // Day, month, year: the second date appears in the heading as 01.07.2026. It is fixed here so
    // that the expected headings do not depend on the day the tests run.
    QuickInfoPrintTest() { session::setPeriod(ctx.settings, {{1, 1, 2026}, {1, 7, 2026}}); }
};

TEST_F(QuickInfoPrintTest, ListPagesHoldTwentyOneAccountsAtSixtyLines)
{
    // Set explicitly because the number of accounts on a page follows from it: 21 on the first
    // page leaves 19 for the second.
    ctx.settings.printLines = 60;
    auto d = openDialog(resources::quiuebDialog());
    d.setTitle("Anzahl Buchungen ");
    for (int i = 1; i <= 40; ++i)
        d.listAdd(list::kList, "370501\t| K" + std::to_string(i) + "_7\t| \t| " + std::to_string(i) + "\t| Konto " +
                                   std::to_string(i));
    ctx.currentFunction = 300;
    printing::runPrintJob(ctx, &d);
    const auto& pages = document().pages;
    ASSERT_EQ(pages.size(), 2u);
    // The blank at the end of the title is printed as well.
    EXPECT_TRUE(printed(pages[0], "QuickInfo, Anzahl Buchungen "));
    EXPECT_TRUE(printed(pages[0], "Zeitraum: 01.01.2026 - 01.07.2026"));
    EXPECT_TRUE(printed(pages[0], "Konto 21"));
    EXPECT_FALSE(printed(pages[0], "Konto 22"));
    EXPECT_FALSE(printed(pages[1], "QuickInfo, Anzahl Buchungen "));
    EXPECT_TRUE(printed(pages[1], "Konto 22"));
    EXPECT_TRUE(printed(pages[1], "Konto 40"));
    // The report title stands on the first page alone, but the column headings are repeated on
    // each page.
    for (const auto& page : pages)
        EXPECT_EQ(countText(page, "Ergebnis, Bez."), 1);
    // The job must leave the number in the context as it found it.
    EXPECT_EQ(ctx.currentFunction, 300);
}

TEST_F(QuickInfoPrintTest, ListFieldsAsTheListShowsThem)
{
    auto d = openDialog(resources::quiuebDialog());
    d.setTitle("Buchungssumme");
    // The date and the designation are empty here, and the amount has two blanks before its
    // letter.
    d.listAdd(list::kList, "37050198\t| 11111111\t| \t| ________0.20  S\t| ");
    d.listAdd(list::kList, "DE1\t| 22222222__\t| 24.02.26\t| _______12.05 -\t| Sparbuch");
    ctx.currentFunction = 303;
    printing::runPrintJob(ctx, &d);
    // at() throws if no page was printed, which fails the test cleanly.
    const auto texts = textsOf(document().pages.at(0));
    // An empty field is drawn as a single blank and not left out, so both entries have seven
    // texts. Underscores, double blanks and signs appear just as the list holds them; no sign is
    // turned into a letter.
    const std::vector<std::string> firstEntry{" ", "37050198", "11111111", " ", "________0.20  S", " ", " "};
    // Searches for the texts as an unbroken sequence, so a missing, added or swapped field fails
    // even if each text is somewhere on the page.
    const auto at = std::search(texts.begin(), texts.end(), firstEntry.begin(), firstEntry.end());
    EXPECT_NE(at, texts.end()) << "a sum prints a blank date and designation";
    const std::vector<std::string> secondEntry{" ", "DE1", "22222222__", "24.02.26", "_______12.05 -", " ", "Sparbuch"};
    EXPECT_NE(std::search(texts.begin(), texts.end(), secondEntry.begin(), secondEntry.end()), texts.end());
}

TEST_F(QuickInfoPrintTest, EmptyListPrintsItsHeading)
{
    auto d = openDialog(resources::quiuebDialog());
    d.setTitle("Letzte Buchung");
    // Job numbers differ between the list tests, but all of them read the same list and take the
    // title from the dialog.
    ctx.currentFunction = 318;
    printing::runPrintJob(ctx, &d);
    const auto& pages = document().pages;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(printed(pages[0], "QuickInfo, Letzte Buchung"));
    EXPECT_TRUE(printed(pages[0], "KontoNr."));
}

TEST_F(QuickInfoPrintTest, DetailJoinsEachFigureWithItsDate)
{
    ctx.accountRecord = numberedAccount(3);
    auto d = openDialog(resources::quieinDialog());
    // This balance has no date beside it and so prints alone, as "100.50 H".
    d.setText(detail::kCurrentBalance, "100.50 H");
    d.setText(detail::kLastBalance, "191.76 S");
    // The date text is appended to its figure without a blank: "191.76 S" and "am 06.02.26" become
    // one text, "191.76 Sam 06.02.26".
    d.setText(detail::kLastBalanceDate, "am 06.02.26");
    d.setText(detail::kLargestDebit, "300.00 S");
    d.setText(detail::kLargestDebitDate, "am 06.02.26");
    d.setText(detail::kCountAll, "5");
    ctx.currentFunction = 814;
    printing::runPrintJob(ctx, &d);
    const auto& pages = document().pages;
    ASSERT_EQ(pages.size(), 1u);
    const auto texts = textsOf(pages[0]);
    for (const char* text : {"QuickInfo, Gesamtinfo für 1 Konto", "Zeitraum: 01.01.2026 - 01.07.2026", "Bankverbindung",
                             "Sparkasse 3", "3705013", "K3 7", "Konto 3", "Kontostand", "100.50 H",
                             "191.76 Sam 06.02.26", "300.00 Sam 06.02.26", "Haben-Buchungen", "Soll-Buchungen",
                             "Maximaler Soll-Stand", "Mittel Soll"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // Counted, because a find would be content with a single one.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("Maximum")), 2);
}

TEST_F(QuickInfoPrintTest, NoCallingDialogPrintsNothing)
{
    // The list lives in the dialog, so without one there is nothing to print. The job has to end
    // before it opens a printer, or an empty document would come out.
    ctx.currentFunction = 305;
    printing::runPrintJob(ctx, nullptr);
    EXPECT_TRUE(host.printers().empty());
}

}  // namespace
