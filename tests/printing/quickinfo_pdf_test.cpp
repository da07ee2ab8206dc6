// The Quick-Info prints as real PDF files on hostile data and layouts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdf_fixture.h"
#include "platform/headless/headless_dialog.h"
#include "printing/print_job.h"
#include "resources/dialogs/quiein.h"
#include "resources/dialogs/quiueb.h"

namespace {

namespace fs = std::filesystem;
using namespace pdf_test;
using platform::headless::HeadlessDialog;

// 60 accounts whose fields are as wide as they get, a result for each with a ten-digit whole
// part, and the detail dialog with every figure and date at its widest.
class HostileQuickInfoPrints : public PdfOutput {
protected:
    // Also the number that the counts in the tests are measured against, at one row for each
    // account.
    static constexpr int kAccounts = 60;

    HostileQuickInfoPrints()
        : list(resources::quiuebDialog(), [](platform::Dialog&, const platform::DialogEvent&) {}),
          detail(resources::quieinDialog(), [](platform::Dialog&, const platform::DialogEvent&) {})
    {
        // Both dialogs get an empty event handler: they hold the data for the print and react to
        // nothing.
        list.start();
        detail.start();
        list.setTitle("Durchschnittliche Haben-Buchungshöhe ");
        for (int i = 0; i < kAccounts; ++i)
            list.listAdd(resources::quiueb::kList, std::string(15, 'W') + "\t| " + std::string(15, 'W') +
                                                       "\t| 31.12.49\t| " + result(i) + "\t| " + designation(i));
        ctx.accountRecord = numberedAccount(1);
        // The letters fill each field to one less than the size given to text<>: 40 of 41, 15 of
        // 16, 30 of 31. The different lengths also let the tests tell the fields apart by counting
        // runs of W.
        const std::string w40(40, 'W');
        ctx.accountRecord.bankName = text<41>(w40);
        ctx.accountRecord.blz = ctx.accountRecord.accountNumber = text<16>(std::string(15, 'W'));
        ctx.accountRecord.description = text<31>(std::string(30, 'W'));
        // Counts the right-aligned controls, so each figure is different and a missing one cannot
        // hide behind another.
        int k = 0;
        for (const auto& control : detail.dialogTemplate().controls)
            if (control.kind == platform::ControlKind::StaticRight)
                detail.setText(control.id, result(k++));
            else if (control.kind == platform::ControlKind::Static && control.id > 0 && control.id < 200)
                detail.setText(control.id, "am 31.12.49");
    }

    // Ten digits before the point and a different number for each i, so each result can be counted
    // by itself.
    static std::string result(int i) { return std::to_string(1000000000 + i) + ".99 S"; }
    // 27 letters, a blank and two digits make 30 characters. The leading zero keeps all of them
    // equally long.
    static std::string designation(int i)
    {
        return std::string(27, 'W') + " " + (i < 10 ? "0" : "") + std::to_string(i);
    }

    fs::path print(std::int16_t job, HeadlessDialog& caller)
    {
        // Emptied before each run, so the one file expected below can only come from this job.
        fs::remove_all(outputFolder());
        ctx.currentFunction = job;
        printing::runPrintJob(ctx, &caller);
        const auto files = filesIn(outputFolder());
        EXPECT_EQ(files.size(), 1u);
        // An EXPECT lets the test go on, so a missing file gives an empty path here and not an
        // access past the end.
        return files.empty() ? fs::path() : files[0];
    }

    HeadlessDialog list;
    HeadlessDialog detail;
};

TEST_F(HostileQuickInfoPrints, StayOnThePaperAndLoseNothing)
{
    struct Layout { const char* name; int lines; int headingSize; int margin; bool allFonts = false; };
    // The row with all fonts at 30 x 30 has to stay last: nothing sets the fonts back between
    // layouts, so later rows would inherit them.
    const Layout layouts[] = {
        {"99 Druckzeilen", 99, 18, 5},
        {"Überschrift 30 x 30", 99, 30, 5},
        {"Ränder 25/25", 99, 18, 25},
        {"alle Schriften 30 x 30, Ränder 25/25", 99, 30, 25, true},
    };
    for (const Layout& layout : layouts) {
        ctx.settings.printLines = static_cast<std::int16_t>(layout.lines);
        if (layout.allFonts)
            setAllFonts(ctx.settings, 30, 30);
        // Set after setAllFonts, so that the heading size of the layout has the last word over the
        // fonts at index 1.
        ctx.settings.printFonts[1].height = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.printFonts[1].width = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.leftMargin = ctx.settings.topMargin = static_cast<std::int16_t>(layout.margin);
        {
            SCOPED_TRACE(std::string(layout.name) + ", list");
            const fs::path pdf = print(307, list);
            const std::vector<std::string> off = wordsOffThePage(pdf);
            // The message is built only if the expectation fails, so front() is not reached with
            // an empty vector.
            EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
            // The dash makes pdftotext write to its standard output, where the text can be read
            // without a second file.
            const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
            // Numbers whole in any font; a designation too wide for the row ends with "…".
            for (int i = 0; i < kAccounts; ++i) {
                EXPECT_EQ(occurrences(text, result(i)), 1) << result(i);
                EXPECT_EQ(hasWord(text, designation(i)), !layout.allFonts) << designation(i);
            }
            // One date for each row; a date lost or printed twice changes the count.
            EXPECT_EQ(occurrences(text, "31.12.49"), kAccounts);
            // Two runs of exactly 15 for each account. The 27 letters of a whole designation are a
            // longer run and do not count.
            EXPECT_EQ(runsOf(text, 'W', 15), 2 * kAccounts) << "bank codes and account numbers";
            // With all fonts at 30 x 30 each designation is cut and ends with the mark; in the
            // other layouts none is.
            EXPECT_EQ(occurrences(text, "W…"), layout.allFonts ? kAccounts : 0);
            const std::vector<std::string> overlaps = overlappingWords(pdf);
            EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlapping, first: " << overlaps.front();
        }
        {
            SCOPED_TRACE(std::string(layout.name) + ", detail");
            const fs::path pdf = print(814, detail);
            const std::vector<std::string> off = wordsOffThePage(pdf);
            EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
            const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
            for (const auto& control : detail.dialogTemplate().controls) {
                if (control.kind == platform::ControlKind::StaticRight) {
                    EXPECT_TRUE(hasWord(text, detail.text(control.id))) << detail.text(control.id);
                }
            }
            // The figure ends with S and its date text begins with "am"; the two print joined with
            // no blank between them, which gives "Sam".
            EXPECT_EQ(occurrences(text, "Sam 31.12.49"), 9);
            // The bank name of 40 letters and the description of 30 are runs of other lengths.
            EXPECT_EQ(runsOf(text, 'W', 15), 2) << "bank code and account number";
            EXPECT_EQ(hasWord(text, std::string(30, 'W')), !layout.allFonts);
        }
    }
}

// Account numbers that differ only in their last digit and a result with its letter, in the
// large normal fonts that once cut their ends: each prints whole, once, inside its column.
TEST_F(HostileQuickInfoPrints, NumbersPrintWholeInLargeNormalFonts)
{
    // Removes the 60 wide rows of the fixture; the five that follow are the whole list.
    list.listClear(resources::quiueb::kList);
    for (int i = 0; i < 5; ++i)
        list.listAdd(resources::quiueb::kList, "37050198\t| 123456700" + std::to_string(i) +
                                                   "\t| 31.12.05\t| _____1235.56 H\t| Girokonto");
    ctx.settings.printLines = 99;
    ctx.settings.leftMargin = ctx.settings.topMargin = 25;
    struct Font { int height; int width; };
    // The last digit is the only difference between the account numbers, so a number cut at its
    // end could not be counted as its own row.
    for (const Font font : {Font{20, 14}, Font{16, 11}, Font{30, 30}}) {
        SCOPED_TRACE(std::to_string(font.height) + " x " + std::to_string(font.width));
        setAllFonts(ctx.settings, font.height, font.width);
        const fs::path pdf = print(307, list);
        const std::vector<std::string> off = wordsOffThePage(pdf);
        EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
        const std::vector<std::string> overlaps = overlappingWords(pdf);
        EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlapping, first: " << overlaps.front();
        const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(occurrences(text, "123456700" + std::to_string(i)), 1) << i << "\n" << text;
        // The underscores that pad the amount are printed as they stand in the list.
        EXPECT_EQ(occurrences(text, "_____1235.56 H"), 5) << text;
        EXPECT_EQ(occurrences(text, "37050198"), 5);
        EXPECT_EQ(occurrences(text, "31.12.05"), 5);
    }
}

TEST_F(HostileQuickInfoPrints, EmptyListPrintsItsHeadingOnOnePage)
{
    // Only the rows go; the title set by the fixture stays and is expected in the heading.
    list.listClear(resources::quiueb::kList);
    const fs::path pdf = print(307, list);
    // The line break after the 1 keeps page counts such as 10 or 12 from matching.
    EXPECT_TRUE(std::regex_search(commandOutput("pdfinfo '" + pdf.string() + "'"), std::regex(R"(Pages:\s+1\n)")));
    const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
    for (const char* heading : {"QuickInfo, Durchschnittliche Haben-Buchungshöhe", "Zeitraum:", "Ergebnis, Bez."})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
}

}  // namespace
