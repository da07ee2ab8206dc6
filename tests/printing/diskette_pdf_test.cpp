/*
 * Writes one DTAUS file to disk and prints it repeatedly under changing settings, reading each PDF
 * back as text. The file is built once, in the order A record, payment slots, trailer, and the
 * loops after that change only ctx. Layouts form the outer loop and print kinds the inner one, so
 * four times four gives 16 jobs. As ctx lives through all of them, each layout sets line count,
 * fonts and margins anew.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payments/dtaus_file.h"
#include "payments/print_kinds.h"
#include "pdf_fixture.h"
#include "print_fixture.h"
#include "printing/print_job.h"

namespace {

namespace fs = std::filesystem;
using namespace print_test;
using namespace pdf_test;

// A diskette with the longest texts in wide capitals and the largest amounts, printed in
// crowded layouts: nothing of the four prints runs off the paper and no payment goes missing.
TEST_F(PdfOutput, DiskettePrintsStayOnThePaper)
{
    // The slip check depends on this count: 30 times 99999999.00, plus 0.01 to 0.30 (together
    // 4.65), gives the expected sum 02999999974.65.
    constexpr int kPayments = 30;
    payments::AInput in;
    in.blz = "99999999";
    in.name = std::string(27, 'W');
    in.date = {31, 12, 99};
    in.account = "WWWWWWWWWW";
    in.reference = "9999999999";
    const auto a = payments::buildARecord(in);
    ctx.diskette.file = dir.path() / "DTAUS1.TXT";
    ctx.diskette.path = "a:DTAUS1.TXT";
    ctx.diskette.details = {std::string(40, 'W'), "9999", std::string(40, 'W')};
    ASSERT_EQ(payments::createDtausFile(ctx.diskette.file, a), store::Err::Ok);
    for (int k = 1; k <= kPayments; ++k) {
        payments::CInput c;
        c.firstBlz = "99999999";
        c.blz = "99999999";
        c.account = "WWWWWWWWWW";
        c.textKey = "56000";
        // The cents exceed 32 bits, hence the 64-bit sum. The payment number ends up in the last
        // two digits: payment 7 is 99999999.07, so every payment can be looked up by its own
        // amount.
        c.cents = 9999999900 + std::uint64_t(k);
        c.name = std::string(27, 'W');
        c.purpose = std::string(27, 'M');
        c.internalNumber = "99999999999";
        ASSERT_EQ(payments::writeSlot(ctx.diskette.file, std::size_t(k), payments::buildCSlot(c, a)), store::Err::Ok);
    }
    ASSERT_EQ(payments::writeTrailer(ctx.diskette.file), store::Err::Ok);
    // Entries that leave out normalSize get 10, so just the last layout enlarges the body font
    // too.
    struct Layout { const char* name; int lines; int headingSize; int margin; int normalSize = 10; };
    const Layout layouts[] = {{"99 Druckzeilen", 99, 18, 5}, {"Überschrift 30 x 30", 99, 30, 5},
                              {"Ränder 25/25", 99, 18, 25}, {"alle Schriften 30 x 30", 99, 30, 25, 30}};
    for (const Layout& layout : layouts) {
        ctx.settings.printLines = static_cast<std::int16_t>(layout.lines);
        for (const int role : {1, 2}) {
            ctx.settings.printFonts[role].height = static_cast<std::int16_t>(layout.headingSize);
            ctx.settings.printFonts[role].width = static_cast<std::int16_t>(layout.headingSize);
        }
        ctx.settings.printFonts[0].height = static_cast<std::int16_t>(layout.normalSize);
        // The width is seven tenths of the height in integer arithmetic: 10 gives 7 and 30 gives
        // 21.
        ctx.settings.printFonts[0].width = static_cast<std::int16_t>(layout.normalSize * 7 / 10);
        ctx.settings.leftMargin = ctx.settings.topMargin = static_cast<std::int16_t>(layout.margin);
        for (const std::int16_t kind : {payments::kPrintSlip, payments::kPrintLabel, payments::kPrintShortList,
                                        payments::kPrintLongList}) {
            SCOPED_TRACE(std::string(layout.name) + ", print " + std::to_string(kind));
            // Emptying the folder makes the single file found after the job the output of this
            // very print.
            fs::remove_all(outputFolder());
            ctx.currentFunction = payments::kEditCreditDiskette;
            ctx.subMode = kind;
            printing::runPrintJob(ctx, nullptr);
            const auto files = filesIn(outputFolder());
            ASSERT_EQ(files.size(), 1u);
            const std::vector<std::string> off = wordsOffThePage(files[0]);
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty vector.
            EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
            const std::string text = commandOutput("pdftotext '" + files[0].string() + "' -");
            if (kind == payments::kPrintSlip) {
                // Count, sums and bank codes print whole, narrower where their column is narrow.
                for (const char* number : {"0000030", "02999999974.65", "99999999"})
                    EXPECT_TRUE(hasWord(text, number)) << number << "\n" << text;
                EXPECT_TRUE(hasWord(text, "Unterschrift"));
            }
            if (kind == payments::kPrintLongList || kind == payments::kPrintShortList) {
                for (int k = 1; k <= kPayments; ++k) {
                    // Single-digit payments need a padding zero: payment 7 is searched as
                    // 099999999.07, payment 30 as 099999999.30.
                    EXPECT_TRUE(hasWord(text, "099999999." + std::string(k < 10 ? "0" : "") + std::to_string(k)))
                        << k;
                }
            }
        }
    }
}

}  // namespace
