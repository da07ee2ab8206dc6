/*
 * Prints standing orders to real PDF files and reads them back with pdftotext, to show that
 * nothing leaves the paper or goes missing when each field is full. The orders are first stored in
 * a file in the test folder and the first one is made current in the context. Each layout then
 * runs both jobs: 813 prints all the orders, 816 the current one.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdf_fixture.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "standingorders/standing_order_file.h"

namespace {

namespace fs = std::filesystem;
using namespace print_test;
using namespace pdf_test;

// Standing orders with every field full of wide letters and the largest amounts, printed in
// crowded layouts: nothing runs off the paper and no entry goes missing.
TEST_F(PdfOutput, StandingOrderPrintsStayOnThePaper)
{
    // Enough orders to make the print crowded; the amounts run from 100000001 to 100000040, so
    // each order can be found by its own.
    constexpr int kOrders = 40;
    standingorders::StandingOrderFile file(dir.path());
    for (int i = 1; i <= kOrders; ++i)
        ASSERT_EQ(file.append({text<3>("MM"), text<6>("MMMMM"), text<98>(std::string(97, 'W')), text<3>("31"),
                               text<10>(std::to_string(100000000 + i)), text<3>("99"), '-'}),
                  store::Err::Ok);
    // Index 0 is the first order appended, with the amount 100000001. That is why the single order
    // of job 816 is looked up below with i = 1.
    ctx.currentStandingOrder = file.read(0).value();
    struct Layout { const char* name; int lines; int headingSize; int margin; bool allFonts = false; };
    const Layout layouts[] = {{"99 Druckzeilen", 99, 18, 5}, {"Überschrift 30 x 30", 99, 30, 5},
                              {"Ränder 25/25", 99, 18, 25}, {"alle Schriften 30 x 30, Ränder 25/25", 99, 30, 25, true}};
    // The fonts are not reset between layouts, so the one that changes all of them comes last.
    for (const Layout& layout : layouts) {
        ctx.settings.printLines = static_cast<std::int16_t>(layout.lines);
        if (layout.allFonts)
            setAllFonts(ctx.settings, 30, 30);
        ctx.settings.printFonts[1].height = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.printFonts[1].width = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.leftMargin = ctx.settings.topMargin = static_cast<std::int16_t>(layout.margin);
        for (const std::int16_t job : {813, 816}) {
            SCOPED_TRACE(std::string(layout.name) + ", job " + std::to_string(job));
            // Cleared for each job, so that exactly one file is left to look at.
            fs::remove_all(outputFolder());
            ctx.currentFunction = job;
            // These jobs take their data from the stored orders and the context, so they print
            // without a calling dialog.
            printing::runPrintJob(ctx, nullptr);
            const auto files = filesIn(outputFolder());
            // An ASSERT, as files[0] is used from here on and must exist.
            ASSERT_EQ(files.size(), 1u);
            const std::vector<std::string> off = wordsOffThePage(files[0]);
            EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
            const std::string text = commandOutput("pdftotext '" + files[0].string() + "' -");
            const int expected = job == 813 ? kOrders : 1;
            for (int i = 1; i <= expected; ++i)
                EXPECT_TRUE(hasWord(text, std::to_string(100000000 + i) + ".99 S")) << i;
            // Each text of 97 capitals whole over its two rows.
            EXPECT_EQ(runsOf(squeezed(text), 'W', 97), expected);
            if (job == 813) {
                const std::vector<std::string> overlaps = overlappingWords(files[0]);
                EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlapping, first: " << overlaps.front();
            }
        }
    }
}

}  // namespace
