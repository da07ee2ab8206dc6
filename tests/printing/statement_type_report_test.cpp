/*
 * Prints the statement-type view as a user would and checks the recorded texts for grouping, page
 * breaks and the search for one statement. A test writes its bookings into the account's file and
 * then calls printView, which opens the search view with a scripted press on the print button.
 * That press comes back through ctx.runPrintJob into the real print job. Bookings, line count and
 * search fields therefore have to be in place before printView.
 */
#include "printing/statement_type_report.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "bookings/booking_file.h"
#include "bookings/booking_search.h"
#include "bookings/search_dialogs.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "resources/dialogs/ausart.h"

namespace {

using namespace print_test;
using bookings::BookingRecord;
using platform::headless::HeadlessDialog;

// Used for the account and by write(), so the view opens the very file that the test has filled.
constexpr std::string_view kBookingFileName = "12345678.___";

// Builds a January booking without cents. The year is given in full and stored from 1900, so 2005
// becomes 105.
BookingRecord entry(std::string_view type, std::uint32_t whole, char sign, std::string_view text, int day, int year,
                    std::int32_t statementNo = 7)
{
    BookingRecord r;
    r.statementNo = statementNo;
    r.statementType = test_support::text<6>(type);
    r.text = test_support::text<101>(text);
    r.day = static_cast<std::uint16_t>(day);
    r.month = 1;
    r.year = static_cast<std::uint16_t>(year - 1900);
    r.amount = {whole, 0, sign};
    return r;
}

// The view opened on a criterion prints itself through its "&Drucken", as the user does it.
class StatementTypePrint : public PrintTest {
protected:
    StatementTypePrint()
    {
        auto& account = ctx.currentAccount;
        account.exists = true;
        account.bookingFileName = kBookingFileName;
        account.blz = "37050198";
        account.accountNumber = "12345678__";
        // Hands the calling dialog on to the print job, which prints what that view shows.
        ctx.runPrintJob = [this](platform::Dialog* caller) { printing::runPrintJob(ctx, caller); };
    }

    // Returns nothing because ASSERT_EQ needs a void function; a failed append ends this helper at
    // once.
    void write(const std::vector<BookingRecord>& records)
    {
        auto file = bookings::bookingFile(dir.path(), kBookingFileName);
        for (const BookingRecord& r : records)
            ASSERT_EQ(file.append(bookings::encode(r)), store::Err::Ok);
    }

    const RecordedDocument& printView(std::int16_t code)
    {
        ctx.search.code = code;
        // The script has to be registered before runSearchView opens the dialog.
        host.onDialog("AUSART", [](HeadlessDialog& d) { d.press(resources::ausart::kPrint); });
        (void)bookings::runSearchView(ctx);
        return document();
    }

    // Texts that read so once their padding blanks are gone.
    static int countPadded(const RecordingSurface& page, std::string_view text)
    {
        int n = 0;
        for (const DrawOp* op : page.texts()) {
            const std::size_t first = op->text.find_first_not_of(' ');
            // A text of blanks alone gives npos, and substr would throw on it, so that case is
            // tested first.
            n += first != std::string::npos && std::string_view(op->text).substr(first) == text ? 1 : 0;
        }
        return n;
    }

    // Collects pointers to the recorded operations, page after page, so font and text can be
    // checked together.
    static std::vector<const DrawOp*> allTexts(const RecordedDocument& doc)
    {
        std::vector<const DrawOp*> all;
        for (const auto& page : doc.pages)
            for (const DrawOp* op : page.texts())
                all.push_back(op);
        return all;
    }
};

TEST_F(StatementTypePrint, GroupedListPrintsSubtotalsAndLeavesOutTheSeparators)
{
    // A five-letter type: its separator line has no '=' at the fourth character.
    write({entry("ABCDE", 10, '+', "a1", 2, 2005), entry("ABCDE", 4, '-', "a2", 1, 2005),
           entry("XY", 1, '+', "b1", 1, 2005)});
    const RecordedDocument& doc = printView(bookings::kByStatementType);
    ASSERT_EQ(doc.pages.size(), 1u);
    std::vector<std::string> rows;   // the texts printed at the type's column, top to bottom
    int subtotals = 0;
    for (const DrawOp* op : allTexts(doc)) {
        EXPECT_EQ(op->text.find("=="), std::string::npos) << op->text;
        if (op->text == "Summe:") {
            ++subtotals;
            // Weight 900 marks the sub-heading font, which the rows below use to tell a subtotal
            // from a booking of the same type.
            EXPECT_EQ(op->font.weight, 900) << "sum lines in the sub-heading font";
        }
        if (op->text == "ABCDE" || op->text == "XY")
            rows.push_back(op->text + (op->font.weight == 900 ? " Summe" : ""));
    }
    EXPECT_EQ(subtotals, 2);
    // Three bookings and two subtotals: each sum follows directly on the bookings of its type.
    EXPECT_EQ(rows, (std::vector<std::string>{"ABCDE", "ABCDE", "ABCDE Summe", "XY", "XY Summe"}));
    const RecordingSurface& page = doc.pages[0];
    EXPECT_EQ(countText(page, "Suchkriterium: Sortiert nach Auszugarten"), 1);
    EXPECT_EQ(countText(page, "AuszArt"), 1);
    // The subtotal of ABCDE is 10.00 credit less 4.00 debit, so 6.00 with the letter H.
    EXPECT_EQ(countPadded(page, "6.00  H"), 1);
    EXPECT_EQ(countPadded(page, "1.00  H"), 2) << "the booking of XY and its subtotal";
    EXPECT_EQ(countPadded(page, "4.00  S"), 1);
    for (const char* label : {"Differenz: ", "Buchungen: ", "Zugänge: ", "Abgänge: "})
        EXPECT_EQ(countText(page, label), 1) << label;
    EXPECT_EQ(countText(page, "Mittel: "), 2);
    // Credits of 10 + 1 less the debit of 4 leave a difference of 7.00.
    EXPECT_EQ(countText(page, " + 7.00"), 1);
    EXPECT_EQ(countText(page, "3"), 1);
}

TEST_F(StatementTypePrint, GroupedListBreaksItsPagesByTheLineCount)
{
    std::vector<BookingRecord> list;
    // One statement type for all 30 bookings, so there is a single subtotal and the page breaks
    // depend on the line count alone.
    for (int i = 0; i < 30; ++i)
        list.push_back(entry("GIRO", 100 + static_cast<std::uint32_t>(i), '+', "x", 1 + i % 28, 2005));
    write(list);
    ctx.settings.printLines = 20;
    const RecordedDocument& doc = printView(bookings::kByStatementType);
    // Eight heading lines, then thirteen lines until the count exceeds 20.
    ASSERT_EQ(doc.pages.size(), 3u);
    const int perPage[] = {13, 13, 4};
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // The subtotal repeats the type, so the last page shows it 4 + 1 = 5 times.
        EXPECT_EQ(countText(doc.pages[p], "GIRO"), perPage[p] + (p == 2 ? 1 : 0));
        EXPECT_EQ(countText(doc.pages[p], "Suchkriterium: Sortiert nach Auszugarten"), 1);
    }
    EXPECT_EQ(countText(doc.pages[2], "Summe:"), 1);
    EXPECT_EQ(countText(doc.pages[2], "Differenz: "), 1);
}

TEST_F(StatementTypePrint, StatementPrintTakesTheNumberOfEveryYear)
{
    // Number 7 occurs in 1999 and in 2005, and number 8 stands for a different statement of the
    // same year.
    write({entry("GIRO", 1, '+', "neunundneunzig", 1, 1999), entry("GIRO", 2, '+', "nullfuenf", 1, 2005),
           entry("GIRO", 3, '+', "anderer", 1, 2005, 8)});
    ctx.search.statementNumber = "7";
    ctx.search.statementYear = 2005;
    const RecordedDocument& doc = printView(bookings::kSameStatement);
    ASSERT_EQ(doc.pages.size(), 1u);
    const RecordingSurface& page = doc.pages[0];
    EXPECT_EQ(countText(page, "Suchkriterium: Auszugnummer = 7"), 1);
    EXPECT_EQ(countText(page, "neunundneunzig"), 1);
    EXPECT_EQ(countText(page, "nullfuenf"), 1);
    EXPECT_EQ(countText(page, "anderer"), 0);
    // The totals are the view's, which compares the year.
    EXPECT_EQ(countText(page, " + 2.00"), 3) << "difference, credit sum and mean";
    EXPECT_EQ(countText(page, "1"), 1) << "one booking in the view";
}

}  // namespace
