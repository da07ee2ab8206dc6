/*
 * Checks the booking reports on a recording printer: one booking (job 806), the selected statement
 * (807), all statements (808) and the booking list (810). The fixture fills in the current
 * account, and the tests write bookings to the account's file or put one into the context. A job
 * number is then set and run, and the recorded document is compared by texts, positions, pages and
 * final state. Further tests cover the period, cancelling, the menu commands, and page breaks with
 * large fonts and long texts.
 */
#include "printing/booking_reports.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "bookings/booking_file.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "resources/dialogs/drucken.h"
#include "resources/menu.h"
#include "session/period.h"
#include "shell/commands.h"

namespace {

using namespace print_test;
using bookings::BookingRecord;
using platform::headless::HeadlessHost;
using State = RecordedDocument::State;

// The account in the context and the helper that writes bookings must use the same name, or the
// jobs would find no bookings.
constexpr std::string_view kBookingFileName = "12345678.___";

// "+10.00", "-0.50"
store::SignedAmount amount(std::string_view t)
{
    store::SignedAmount a;
    a.sign = t[0];
    // The text needs a sign in front, a point and two digits after it. "-30.25" gives '-', 30 and
    // 25, while "+0.5" would give 5 hundredths and not 50.
    const auto point = t.find('.');
    std::from_chars(t.data() + 1, t.data() + point, a.whole);
    std::from_chars(t.data() + point + 1, t.data() + t.size(), a.hundredths);
    return a;
}

// The defaults let a test name only the fields it is about. The texts are views, so the strings
// behind them must live until the booking has been stored.
struct Booking {
    std::int32_t statementNo = 7;
    std::string_view amount = "+1.00";
    std::string_view oldBalance = "+0.00";
    std::string_view text = "Miete";
    int day = 15;
    int month = 3;
    int year = 126;   // stored: 2026
};

// Turns the short form into a stored record. Called with {} it gives statement 7 of 2026, which
// the statement tests use as their selection.
BookingRecord record(const Booking& b)
{
    BookingRecord r;
    r.statementNo = b.statementNo;
    r.statementType = text<6>("GIRO");
    r.text = text<101>(b.text);
    r.day = static_cast<std::uint16_t>(b.day);
    r.month = static_cast<std::uint16_t>(b.month);
    r.year = static_cast<std::uint16_t>(b.year);
    r.amount = amount(b.amount);
    r.oldBalance = amount(b.oldBalance);
    return r;
}

class BookingReports : public PrintTest {
protected:
    BookingReports()
    {
        auto& account = ctx.currentAccount;
        account.exists = true;
        account.bookingFileName = kBookingFileName;
        account.bankName = "Sparkasse Köln";
        account.holderName = "Erika Müller";
        account.blz = "37050198";
        // The underscores only fill up the field: the reports print "12345678".
        account.accountNumber = "12345678__";
    }

    void addBookings(const std::vector<Booking>& list)
    {
        auto file = bookings::bookingFile(dir.path(), kBookingFileName);
        for (const Booking& b : list)
            ASSERT_EQ(bookings::appendBooking(file, record(b)).err, bookings::BookingErr::Ok);
    }

    // Runs a job as if no dialog had called it and returns the newest document. What the job
    // prints has to be in the context or in the booking file beforehand.
    const RecordedDocument& print(std::int16_t job)
    {
        ctx.currentFunction = job;
        printing::runPrintJob(ctx, nullptr);
        return host.printers().back().documents.back();
    }

    // The texts of a document in print order, pages one after the other.
    static std::vector<std::string> texts(const RecordedDocument& doc)
    {
        std::vector<std::string> all;
        for (const auto& page : doc.pages)
            for (const DrawOp* op : page.texts())
                all.push_back(op->text);
        return all;
    }

    // Counts the texts on one page that begin with the prefix, for texts whose end varies.
    static int countStarting(const RecordingSurface& page, std::string_view prefix)
    {
        int n = 0;
        for (const DrawOp* op : page.texts())
            n += op->text.starts_with(prefix) ? 1 : 0;
        return n;
    }
};

TEST_F(BookingReports, OneBookingPrintsAccountBookingAndBalances)
{
    // 51 characters (more bytes): the 51st goes to a second line.
    ctx.bookingRecord = record({.amount = "-30.50",
                                .oldBalance = "+100.00",
                                .text = "Miete März 2026 für die Wohnung in Köln-Süd, Nr. 17"});
    const RecordedDocument& doc = print(806);

    EXPECT_EQ(doc.state, State::Ended);
    EXPECT_EQ(doc.name, "Auszüge drucken");
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.ejects, 1);
    // Default font 48 high: y starts at 2 lines, the page adds 4, the header 4 more. Sub-headings
    // 36 high, normal text 30; left x 60, 4.5 inches 1350 dots, 7 inches 2100.
    struct Line { std::string_view text; int x; int y; platform::Align align; int height; };
    using enum platform::Align;
    // The first line lies at (2 + 4 + 4) * 48 = 480, and the right-hand columns at 60 + 1350 =
    // 1410 and 60 + 2100 = 2160. Amounts lose their sign and take S for a debit or H for a credit,
    // so the new balance is 100.00 - 30.50 = 69.50 H.
    const Line expected[] = {
        {"Sparkasse Köln", 60, 480, Left, 36},
        {"Erika Müller", 60, 552, Left, 36},
        {"BLZ/Kz.: 37050198", 60, 624, Left, 36},
        {"KtoNr: 12345678", 1410, 624, Left, 36},
        {"Auszugnummer: 7", 60, 696, Left, 36},
        {"Datum: 15.3.26, Auszugart: GIRO", 60, 768, Left, 30},
        {"Umsatz:", 1410, 768, Left, 36},
        {"30.50 S", 2160, 768, Right, 36},
        {"Miete März 2026 für die Wohnung in Köln-Süd, Nr. 1", 60, 804, Left, 30},
        {"7", 60, 834, Left, 30},
        {"Alter Stand:", 1410, 894, Left, 36},
        {"100.00 H", 2160, 894, Right, 36},
        {"Neuer Stand:", 1410, 930, Left, 36},
        {"69.50 H", 2160, 930, Right, 36},
    };
    const auto printed = doc.pages[0].texts();
    // Must stop the test on a difference, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(printed.size(), std::size(expected));
    for (std::size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(printed[i]->text, expected[i].text);
        EXPECT_EQ(printed[i]->points[0], (platform::Point{expected[i].x, expected[i].y}));
        EXPECT_EQ(printed[i]->align, expected[i].align);
        EXPECT_EQ(printed[i]->font.height, expected[i].height);
    }
    const std::string dump = doc.pages[0].dump();
    // The word "pen" after each line ends the last coordinate, so 678 cannot match a longer
    // number, and the pen itself stays open. The last two lines form the double rule under the new
    // balance, whose text ends at 930 + 36 = 966.
    for (const std::string_view line : {"line 60,678-2160,678", "line 60,879-2160,879", "line 60,966-2160,966",
                                        "line 60,976-2160,976"})
        EXPECT_NE(dump.find(std::string(line) + " pen"), std::string::npos) << line;
}

TEST_F(BookingReports, StatementTakesTheSelectedNumberAndYearAndSumsThem)
{
    addBookings({
        {.statementNo = 7, .amount = "+100.00", .oldBalance = "+50.00", .text = "Gehalt"},
        {.statementNo = 8, .amount = "-20.00", .oldBalance = "+150.00", .text = "Anderer Auszug"},
        {.statementNo = 7, .amount = "-30.25", .oldBalance = "+130.00", .text = "Strom"},
        {.statementNo = 7, .amount = "+5.00", .oldBalance = "+99.75", .text = "Voriges Jahr", .year = 125},
    });
    // The job takes number and year from this record. Statement 8 and the statement 7 of the year
    // before must both be left out, of the lines as well as of the sums.
    ctx.bookingRecord = record({.statementNo = 7, .year = 126});
    const RecordedDocument& doc = print(807);

    EXPECT_EQ(doc.state, State::Ended);
    ASSERT_EQ(doc.pages.size(), 1u);
    // The account heading and the statement number come once, then date, amount and text for each
    // booking, and the totals at the end.
    const std::vector<std::string> expected = {
        "Sparkasse Köln", "Erika Müller", "BLZ/Kz.: 37050198", "KtoNr: 12345678", "Auszugnummer: 7",
        "Datum: 15.3.26, Auszugart: GIRO", "Umsatz:", "100.00 H", "Gehalt",
        "Datum: 15.3.26, Auszugart: GIRO", "Umsatz:", "30.25 S", "Strom",
        "Zugänge:", "100.00 H", "Abgänge:", "30.25 S",
        // The opening balance is the first booking's old balance: 50.00 + 100.00 − 30.25.
        "Alter Stand:", "50.00 H", "Neuer Stand:", "119.75 H",
    };
    EXPECT_EQ(texts(doc), expected);
}

TEST_F(BookingReports, AllStatementsBeginABlockWheneverTheNumberChanges)
{
    // The last booking returns to number 1 after a 2. It must open a third block, because a
    // booking is compared with the one before it and the file is not regrouped.
    addBookings({
        {.statementNo = 1, .amount = "+10.00", .oldBalance = "+5.00"},
        {.statementNo = 1, .amount = "-10.00", .oldBalance = "+15.00"},
        {.statementNo = 2, .amount = "-8.00", .oldBalance = "+5.00"},
        {.statementNo = 1, .amount = "+0.99", .oldBalance = "-3.00"},
    });
    const RecordedDocument& doc = print(808);

    EXPECT_EQ(doc.state, State::Ended);
    std::vector<std::string> blocks;
    const std::vector<std::string> all = texts(doc);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].starts_with("Auszugnummer: "))
            blocks.push_back(all[i]);
        // The amount is the text printed right after its label, hence i + 1. A statement number
        // must have come first, or there would be no block to add to.
        if (all[i] == "Zugänge:" || all[i] == "Abgänge:" || all[i] == "Neuer Stand:")
            blocks.back() += " " + all[i] + " " + all[i + 1];
    }
    // Each block starts from the old balance of its own first booking: 5.00 + 10.00 - 10.00 = 5.00
    // H, then 5.00 - 8.00 = 3.00 S, then -3.00 + 0.99 = 2.01 S.
    const std::vector<std::string> expected = {
        // Equal credits and debits keep the opening balance.
        "Auszugnummer: 1 Zugänge: 10.00 H Abgänge: 10.00 S Neuer Stand: 5.00 H",
        "Auszugnummer: 2 Zugänge: 0.00 H Abgänge: 8.00 S Neuer Stand: 3.00 S",
        "Auszugnummer: 1 Zugänge: 0.99 H Abgänge: 0.00 S Neuer Stand: 2.01 S",
    };
    EXPECT_EQ(blocks, expected);
}

TEST_F(BookingReports, BookingListHoldsEighteenBookingsPerPage)
{
    std::vector<Booking> list;
    // Created at full size, because the bookings hold views into these strings; growing the list
    // step by step could move them.
    std::vector<std::string> names(40);
    for (int i = 0; i < 40; ++i) {
        names[i] = "Buchung " + std::to_string(i + 1);
        list.push_back({.amount = "-2.50", .oldBalance = "+1000.00", .text = names[i]});
    }
    // A seven-digit debit shows that the columns are wide enough and that the balance may fall
    // below zero: 1000.00 - 1234567.05 = 1233567.05 S.
    list[0].amount = "-1234567.05";
    addBookings(list);
    ctx.listTitle = "Alle Buchungen";
    const RecordedDocument& doc = print(810);

    EXPECT_EQ(doc.state, State::Ended);
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.ejects, 3) << "two page breaks and the final eject";
    // Forty bookings at 18 a page: 18 + 18 + 4.
    const int perPage[] = {18, 18, 4};
    for (std::size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(countText(doc.pages[page], "Alle Buchungen"), 1);
        // The blank after "Buchung" matters; without it the heading "Buchungen für ..." would be
        // counted as well.
        EXPECT_EQ(countStarting(doc.pages[page], "Buchung "), perPage[page]);
    }
    EXPECT_EQ(countText(doc.pages[1], "Buchung 19"), 1);
    EXPECT_EQ(countText(doc.pages[2], "Buchung 37"), 1);

    // Heading lines 54 high at 3, 4 and 5 lines; the table head at 6.5 lines; entries three
    // lines apart from line 12 of normal text (360), here from under the taller table head (423).
    const std::string dump = doc.pages[0].dump();
    // Amounts are filled up with blanks to twelve characters before the S or H. The first entry
    // lies at 423 with its text one line of 30 lower at 453, and the next entry follows at 423 + 3
    // * 30 = 513.
    const std::string_view expected[] = {
        "text 60,144 left font(Roman,54,36,400) colour(0,0,0) \"Buchungen für Blz/Kz.: 37050198, Kto: 12345678\"",
        "text 60,198 left font(Roman,54,36,400) colour(0,0,0) \"Zeitraum: 01.01.1980 - 31.12.2049\"",
        "text 60,252 left font(Roman,54,36,400) colour(0,0,0) \"Alle Buchungen\"",
        "text 60,351 left font(Roman,36,24,900) colour(0,0,0) \" \"",
        "text 360,351 right font(Roman,36,24,900) colour(0,0,0) \"JJ/MM/TT\"",
        "text 960,351 right font(Roman,36,24,900) colour(0,0,0) \" Umsatz\"",
        "text 1560,351 right font(Roman,36,24,900) colour(0,0,0) \" Alter Stand\"",
        "text 2160,351 right font(Roman,36,24,900) colour(0,0,0) \" Neuer Stand\"",
        "line 46,405-2174,405 pen(0,0,0)w1",
        "text 60,423 left font(Roman,30,21,400) colour(0,0,0) \" \"",
        "text 360,423 right font(Roman,30,21,400) colour(0,0,0) \"26/03/15\"",
        "text 960,423 right font(Roman,30,21,400) colour(0,0,0) \"  1234567.05 S\"",
        "text 1560,423 right font(Roman,30,21,400) colour(0,0,0) \"     1000.00 H\"",
        "text 2160,423 right font(Roman,30,21,400) colour(0,0,0) \"  1233567.05 S\"",
        "text 2160,453 right font(Roman,30,21,400) colour(0,0,0) \"Buchung 1\"",
        "line 2174,438-2174,498 pen(0,0,0)w1",
        "text 2160,513 right font(Roman,30,21,400) colour(0,0,0) \"      997.50 H\"",
    };
    // The added line end makes the whole rest of the recorded line count, not only its beginning.
    for (const auto line : expected)
        EXPECT_NE(dump.find(std::string(line) + "\n"), std::string::npos) << line;
    EXPECT_NE(doc.pages[1].dump().find("text 2160,453 right font(Roman,30,21,400) colour(0,0,0) \"Buchung 19\"\n"),
              std::string::npos)
        << "each page starts its entries under its heading again";
}

TEST_F(BookingReports, BookingListTakesThePeriodStartButNotItsEnd)
{
    session::setPeriod(ctx.settings, {{1, 2, 2025}, {31, 3, 2025}});
    // The period's last day is left out: the booking of 30 March is listed, that of 31 March is
    // not. The stored year counts from 1900, so 50 means 1950 and lies far before the start.
    addBookings({
        {.text = "Vorjahr", .day = 31, .month = 1, .year = 124},
        {.text = "31. vor dem 1.", .day = 31, .month = 1, .year = 125},
        {.text = "Beginn", .day = 1, .month = 2, .year = 125},
        {.text = "Vor dem Ende", .day = 30, .month = 3, .year = 125},
        {.text = "Ende", .day = 31, .month = 3, .year = 125},
        {.text = "Nach dem Ende", .day = 1, .month = 4, .year = 125},
        {.text = "1950", .day = 15, .month = 3, .year = 50},
    });
    ctx.listTitle = "Alle Buchungen";
    const RecordedDocument& doc = print(810);

    ASSERT_EQ(doc.pages.size(), 1u);
    std::vector<std::string> shown;
    for (const auto* op : doc.pages[0].texts())
        if (op->text.size() == 8 && op->text[2] == '/' && op->text != "JJ/MM/TT")
            shown.push_back(op->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"25/01/31", "25/02/01", "25/03/30"}));
    EXPECT_EQ(countText(doc.pages[0], "Zeitraum: 01.02.2025 - 31.03.2025"), 1);
}

TEST_F(BookingReports, AbortStopsAllStatementsAfterTheBookingInProgress)
{
    // One booking per statement: 22 lines each, so the fourth begins a new page.
    std::vector<Booking> list;
    for (int i = 1; i <= 20; ++i)
        list.push_back({.statementNo = i, .amount = "+1.00", .oldBalance = "+0.00"});
    addBookings(list);
    // Runs whenever the job lets events through, which can be before a printer or document exists;
    // hence the check at the start. Cancel is pressed once the second page has been begun.
    host.onProcessEvents([](HeadlessHost& h) {
        if (h.printers().empty() || h.printers().front().documents.empty())
            return;
        if (h.printers().front().documents.front().pages.size() == 2 && h.modelessDialog())
            h.modelessDialog()->press(resources::drucken::kCancel);
    });
    const RecordedDocument& doc = print(808);

    EXPECT_EQ(doc.state, State::Aborted);
    ASSERT_EQ(doc.pages.size(), 2u);
    // Three statements of 22 lines end on the first page. The fourth is under way when Cancel
    // arrives, so its booking is completed and the fifth never starts.
    EXPECT_EQ(countStarting(doc.pages[0], "Auszugnummer: "), 3);
    EXPECT_EQ(countText(doc.pages[1], "Auszugnummer: 4"), 1);
    // Totals would show 1.00 H again, as the credits and as the new balance, so a single hit
    // proves they were not printed.
    EXPECT_EQ(countText(doc.pages[1], "1.00 H"), 1) << "the booking in progress, no totals";
    EXPECT_EQ(countText(doc.pages[1], "Auszugnummer: 5"), 0);
    // A statement's new page starts two sub-heading lines down; the header adds four.
    EXPECT_EQ(doc.pages[1].texts().front()->points[0].y, 6 * 36);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(BookingReports, MenuCommandsPrintTheListAndAllStatements)
{
    addBookings({{.statementNo = 3, .text = "Zinsen"}});
    // Any number would do here. The commands print under job numbers of their own and must restore
    // this one afterwards.
    ctx.currentFunction = 208;
    shell::runCommand(ctx, resources::cmd::kPrintBookingOverview);
    const RecordedDocument& list = host.printers().back().documents.back();
    EXPECT_EQ(list.state, State::Ended);
    // The test sets no list title, so the command itself has to supply it.
    EXPECT_EQ(countText(list.pages.front(), "Alle Buchungen"), 1);
    EXPECT_EQ(countText(list.pages.front(), "Zinsen"), 1);
    EXPECT_EQ(ctx.currentFunction, 208);

    shell::runCommand(ctx, resources::cmd::kPrintAllStatements);
    const RecordedDocument& statements = host.printers().back().documents.back();
    EXPECT_EQ(statements.state, State::Ended);
    EXPECT_EQ(countText(statements.pages.front(), "Auszugnummer: 3"), 1);
    EXPECT_EQ(ctx.currentFunction, 208);
}

TEST_F(BookingReports, StatementCountsTheLinesItsTextsReallyTake)
{
    // 20 lines per page: the header takes 10, a booking with a two-line text 4, so the fourth
    // booking begins page 2 (with three lines counted for it, the fifth would).
    ctx.settings.printLines = 20;
    // Sixty letters without a blank take two lines, 50 and 10.
    const std::string twoLines(60, 'T');
    std::vector<Booking> list(6, Booking{.text = twoLines});
    addBookings(list);
    // The defaults select statement 7 of 2026, to which all six bookings belong.
    ctx.bookingRecord = record({});
    const RecordedDocument& doc = print(807);

    ASSERT_GE(doc.pages.size(), 2u);
    // The count runs 10, 14, 18, 22. After the second booking 18 is still within 20, so a third
    // goes on the page; 22 is past it, and the other three move to page two.
    EXPECT_EQ(countText(doc.pages[0], "Umsatz:"), 3);
    EXPECT_EQ(countText(doc.pages[1], "Umsatz:"), 3);
}

// Every text and line of a recorded page inside the printer's 2400 × 3300 dots, by the recording
// surface's widths; the first one outside, or empty.
std::string firstOffThePage(const RecordingSurface& page)
{
    for (const DrawOp& op : page.ops()) {
        if (op.kind == DrawOp::Kind::Text) {
            // Measures on a fresh surface with the font of this text, so the recorded page is not
            // touched.
            const RecordingSurface measure = [&] {
                RecordingSurface s;
                s.setFont(op.font);
                return s;
            }();
            const int width = measure.textWidth(op.text);
            // For right-aligned text the point is the right edge, so the width is taken off to get
            // the left one. Other alignments are treated as starting at the point.
            const int left = op.align == platform::Align::Right ? op.points[0].x - width : op.points[0].x;
            // Text may end exactly at 2400 or 3300, since its edge is the first dot after it. The
            // points of a line are dots themselves and must stay below these limits.
            if (left < 0 || left + width > 2400 || op.points[0].y < 0 || op.points[0].y + op.font.height > 3300)
                return op.describe();
        } else if (op.kind == DrawOp::Kind::Line) {
            for (const platform::Point& point : op.points)
                if (point.x < 0 || point.x >= 2400 || point.y < 0 || point.y >= 3300)
                    return op.describe();
        }
    }
    return {};
}

TEST_F(BookingReports, ReportsBreakTheirPagesBeforeThePrintableBottom)
{
    // 99 lines per page would run far below the paper with these fonts, margins and texts.
    ctx.settings.printLines = 99;
    ctx.settings.topMargin = 25;
    ctx.settings.printFonts[1].height = ctx.settings.printFonts[1].width = 30;
    std::vector<std::string> amounts;
    // Sixty different amounts, 101.00 to 160.00, so that each can be counted by itself and a
    // booking lost or repeated at a page break is noticed.
    for (int i = 1; i <= 60; ++i)
        amounts.push_back(std::to_string(100 + i) + ".00");
    std::vector<std::string> signedAmounts;
    for (const std::string& a : amounts)
        signedAmounts.push_back("+" + a);
    // 13 characters and 87 more make 100, so the text takes two full lines of 50.
    const std::string text = "BUCHUNGSTEXT " + std::string(87, 'W');
    std::vector<Booking> list;
    // The views point into signedAmounts, which is complete by now and must not grow any more.
    for (const std::string& a : signedAmounts)
        list.push_back({.amount = a, .oldBalance = "+1000.00", .text = text});
    addBookings(list);
    ctx.bookingRecord = record({});
    ctx.listTitle = "Alle Buchungen";
    for (const std::int16_t job : {807, 810}) {
        SCOPED_TRACE(job);
        const RecordedDocument& doc = print(job);
        ASSERT_EQ(doc.state, State::Ended);
        for (std::size_t page = 0; page < doc.pages.size(); ++page)
            EXPECT_EQ(firstOffThePage(doc.pages[page]), "") << "page " << page + 1;
        const std::vector<std::string> all = texts(doc);
        for (const std::string& a : amounts) {
            // The statement prints the bare amount, the list fills it up to twelve characters: six
            // blanks before the six of "101.00".
            const std::string shown = job == 807 ? a + " H" : "      " + a + " H";
            EXPECT_EQ(std::count(all.begin(), all.end(), shown), 1) << shown;
        }
        if (job == 807) {
            // The totals belong to the end of the statement and must not be repeated on each of
            // its pages.
            EXPECT_EQ(std::count(all.begin(), all.end(), "Neuer Stand:"), 1);
        }
    }
}

TEST_F(BookingReports, ReportsWithNothingToListPrintTheirHeading)
{
    ctx.bookingRecord = record({});
    ctx.listTitle = "Alle Buchungen";
    session::setPeriod(ctx.settings, {{1, 1, 2000}, {1, 2, 2000}});
    // This one booking lies outside the period and has another statement number than the selected
    // 7, so neither report may show it.
    addBookings({{.statementNo = 3, .text = "Außerhalb"}});
    struct Case { std::int16_t job; std::string_view heading; };
    const Case cases[] = {
        {810, "Alle Buchungen"},    // nothing in the period
        {807, "Sparkasse Köln"},    // statement 7 has no booking
        {207, "Kontenübersicht "},  // no account
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        const RecordedDocument& doc = print(c.job);
        EXPECT_EQ(doc.state, State::Ended);
        // With nothing to list, a report still prints one page that carries its heading.
        ASSERT_EQ(doc.pages.size(), 1u);
        EXPECT_EQ(countText(doc.pages[0], c.heading), 1);
        EXPECT_EQ(countText(doc.pages[0], "Außerhalb"), 0);
    }
}

}  // namespace
