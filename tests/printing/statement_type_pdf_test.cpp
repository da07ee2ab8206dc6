// The print of the statement-type view as real PDF files on hostile data and layouts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bookings/booking_file.h"
#include "bookings/booking_search.h"
#include "pdf_fixture.h"
#include "platform/headless/headless_dialog.h"
#include "printing/print_job.h"
#include "printing/print_state.h"
#include "resources/dialogs/ausart.h"
#include "session/period.h"

namespace {

namespace fs = std::filesystem;
namespace a = resources::ausart;
using namespace pdf_test;
using platform::headless::HeadlessDialog;

// 60 bookings in two statement types of five wide capitals, each with the longest text and a
// nine-digit amount of its own; the view that prints them is filled as the dialog fills it.
class HostileStatementTypePrints : public PdfOutput {
protected:
    // An even number gives both statement types 30 bookings.
    static constexpr int kBookings = 60;

    // The view gets a handler that does nothing, so its controls hold just what fill() writes into
    // them.
    HostileStatementTypePrints()
        : view(resources::ausartDialog(), [](platform::Dialog&, const platform::DialogEvent&) {})
    {
        view.start();
        auto& account = ctx.currentAccount;
        account.exists = true;
        account.bookingFileName = "WWWWWWWW.WWW";
        account.blz = std::string(15, 'W');
        account.accountNumber = std::string(15, 'W');
        auto file = bookings::bookingFile(dir.path(), account.bookingFileName);
        for (int i = 0; i < kBookings; ++i) {
            bookings::BookingRecord r;
            r.statementNo = 65535;
            r.statementType = text<6>(i % 2 == 0 ? "WWWWW" : "MMMMM");
            r.text = text<101>(std::string(100, 'W'));
            // The day runs from 1 to 28 and starts over, so i = 28 gives 1 again.
            r.day = static_cast<std::uint16_t>(1 + i % 28);
            r.month = 12;
            // Stored years count from 1900: 148 is 2048, printed as 48, which makes the "48/12/"
            // that is counted per booking.
            r.year = 148;
            // The running number makes each amount unique, so a lost row can be named by its
            // amount. Every third booking is a debit, 20 of the 60.
            r.amount = {static_cast<std::uint32_t>(900000000 + i), 99, i % 3 == 0 ? '-' : '+'};
            r.oldBalance = {999999999, 99, '-'};
            EXPECT_EQ(file.append(bookings::encode(r)), store::Err::Ok);
        }
    }

    // Must match the amounts set in the constructor, the 99 cents included.
    static std::string amountOf(int i) { return std::to_string(900000000 + i) + ".99"; }

    // What the view shows for the criterion.
    void fill(std::int16_t code, double value = 0.0)
    {
        ctx.search.code = code;
        ctx.search.value = value;
        const auto file = bookings::bookingFile(dir.path(), ctx.currentAccount.bookingFileName);
        // The callback decides by the period in the settings and gets the year as it is stored,
        // not as a calendar year.
        const bookings::SearchView shown =
            bookings::searchBookings(file, ctx.search, "", [&](int day, int month, int storedYear) {
                return session::inPeriod(ctx.settings, day, month, storedYear);
            });
        // One view serves all twelve combinations of layout and mode, so the lines of the previous
        // one have to go first.
        view.listClear(a::kBookings);
        for (const std::string& line : shown.lines)
            view.listAdd(a::kBookings, line);
        // The figures are worked out from the lines shown, so list and totals come from the same
        // search.
        const bookings::SearchFigures figures = bookings::searchFigures(shown);
        view.setText(a::kCount, figures.count);
        view.setText(a::kCreditSum, figures.creditSum);
        view.setText(a::kCreditMean, figures.creditMean);
        view.setText(a::kDebitSum, figures.debitSum);
        view.setText(a::kDebitMean, figures.debitMean);
        view.setText(a::kDifference, figures.difference);
    }

    // Empties the output folder first, so that the one file found afterwards must come from this
    // job. Without a file the result is an empty path, and the failure is already recorded.
    fs::path print()
    {
        fs::remove_all(outputFolder());
        ctx.currentFunction = 815;
        printing::runPrintJob(ctx, &view);
        const auto files = filesIn(outputFolder());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files[0];
    }

    HeadlessDialog view;
};

TEST_F(HostileStatementTypePrints, StayOnThePaperAndLoseNothing)
{
    struct Layout { const char* name; int lines; int headingSize; int margin; bool allFonts = false; };
    // The layouts share one set of settings and run in this order. The one with all fonts enlarged
    // stands last, because nothing sets the other fonts back.
    const Layout layouts[] = {
        {"99 Druckzeilen", 99, 18, 5},
        {"Überschrift 30 x 30", 99, 30, 5},
        {"Ränder 25/25", 99, 18, 25},
        {"alle Schriften 30 x 30, Ränder 25/25", 99, 30, 25, true},
    };
    struct Mode { const char* name; std::int16_t code; double value; int listed; };
    // The smallest amount is 900000000.99, so a search for 0.01 finds nothing and prints the view
    // with an empty list.
    const Mode modes[] = {
        {"alle Buchungen", bookings::kCreditsAndDebits, 0.0, kBookings},
        {"nach Auszugarten", bookings::kByStatementType, 0.0, kBookings},
        {"nichts gefunden", bookings::kAmountEqual, 0.01, 0},
    };
    for (const Layout& layout : layouts) {
        ctx.settings.printLines = static_cast<std::int16_t>(layout.lines);
        if (layout.allFonts)
            setAllFonts(ctx.settings, 30, 30);
        // Comes after setAllFonts, so the heading size of the layout has the last word.
        ctx.settings.printFonts[1].height = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.printFonts[1].width = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.leftMargin = ctx.settings.topMargin = static_cast<std::int16_t>(layout.margin);
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(layout.name) + ", " + mode.name);
            fill(mode.code, mode.value);
            const fs::path pdf = print();
            const std::vector<std::string> off = wordsOffThePage(pdf);
            // The message is built only on failure, so front() is not called on an empty vector.
            EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
            // The dash makes pdftotext write to standard output, where commandOutput can collect
            // it.
            const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
            for (int i = 0; i < mode.listed; ++i)
                EXPECT_TRUE(hasWord(text, amountOf(i))) << amountOf(i);
            EXPECT_EQ(occurrences(text, "48/12/"), mode.listed);
            // One subtotal for each of the two statement types, and none in the other modes.
            EXPECT_EQ(occurrences(text, "Summe:"), mode.code == bookings::kByStatementType ? 2 : 0);
            // Subtotals of some billions keep their letter; the view's figures print whole.
            int subtotals = 0;
            for (int line = 0; line < view.listCount(a::kBookings); ++line) {
                const std::string shown = view.listText(a::kBookings, line);
                if (!bookings::isSubtotalLine(shown))
                    continue;
                // Its two blanks before the letter make two words of it for pdftotext.
                const std::string sum = printing::listField(shown, 2);
                EXPECT_NE(squeezed(text).find("Summe:" + squeezed(printing::signLetters(sum, sum.size()))),
                          std::string::npos)
                    << sum;
                ++subtotals;
            }
            // Makes sure that the loop above really met its subtotal lines and did not pass for
            // lack of them.
            EXPECT_EQ(subtotals, mode.code == bookings::kByStatementType ? 2 : 0);
            for (const platform::ControlId id : {a::kDifference, a::kCreditSum, a::kDebitSum, a::kCreditMean,
                                                 a::kDebitMean}) {
                std::string figure = view.text(id);
                // Figures may start with padding blanks, which would spoil the search for a whole
                // word.
                figure.erase(0, figure.find_first_not_of(' '));
                EXPECT_TRUE(hasWord(text, figure)) << figure;
            }
            const std::vector<std::string> overlaps = overlappingWords(pdf);
            EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlapping, first: " << overlaps.front();
            // The listed bookings' texts of 100 capitals: whole over two rows.
            if (mode.code != bookings::kByStatementType) {
                // Squeezing joins the two printed rows again, so a complete text shows up as one
                // run of 100 capitals. One capital lost at the row break would lower the count.
                EXPECT_EQ(runsOf(squeezed(text), 'W', 100), mode.listed);
            }
            // The separator lines of the grouped list must not reach the paper.
            EXPECT_EQ(occurrences(text, "=="), 0);
            // "Differenz:" comes back with its "ff" as one ligature. In the largest fonts the
            // labels give way to their figures.
            for (const char* label : {"erenz:", "Buchungen:", "Zugänge:", "Abgänge:"})
                EXPECT_EQ(occurrences(text, label), layout.allFonts ? 0 : 1) << label;
            // One mean belongs to the credits and one to the debits.
            EXPECT_EQ(occurrences(text, "Mittel:"), layout.allFonts ? 0 : 2);
            // Bank code and account number are 15 capitals each, so every heading adds two runs,
            // whatever the number of pages.
            EXPECT_EQ(runsOf(text, 'W', 15), 2 * occurrences(text, "Buchungen für")) << "bank code, account number";
            EXPECT_TRUE(hasWord(text, std::to_string(mode.listed))) << mode.listed;
            // The heading lines are cut at the paper's edge in the largest heading font.
            EXPECT_NE(text.find("Zeitraum: 01.01."), std::string::npos);
        }
    }
}

}  // namespace
