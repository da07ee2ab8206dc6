/*
 * Tests the search dialog, the view that lists the matches, and the way both are reached from the
 * statement overview. They share their state through the session context: the search dialog and
 * the overview's buttons store the criterion there, the view reads it, and a booking chosen in the
 * view is shown by the overview on its page. Each test writes a booking file, registers a script
 * for the dialogs it expects and then opens the first one; scripts for dialogs opened from within
 * another must be registered before that.
 */
#include "bookings/search_dialogs.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "booking_fixture.h"
#include "bookings/booking_search.h"
#include "bookings/statement_overview.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/ausart.h"
#include "resources/dialogs/ausueb.h"
#include "resources/dialogs/suchen.h"
#include "session/context.h"
#include "session/period.h"

namespace {

using namespace booking_test;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
namespace a = resources::ausart;
namespace s = resources::suchen;
namespace o = resources::ausueb;

// Type, text and date have no defaults here, since most tests below tell bookings apart by them.
// The year is given in full and stored counted from 1900.
BookingRecord entry(std::string_view signedAmount, std::string_view type, std::string_view text, int day, int month,
                    int year, std::int32_t statementNo = 7)
{
    BookingRecord r = booking(signedAmount, "+0.00", text);
    r.statementType = *store::FixedText<6>::from(type);
    r.day = static_cast<std::uint16_t>(day);
    r.month = static_cast<std::uint16_t>(month);
    r.year = static_cast<std::uint16_t>(year - 1900);
    r.statementNo = statementNo;
    return r;
}

// The listed text of a view line: what follows its last "\t| ".
std::string textOf(const std::string& line)
{
    // Needs a line with a "\t| " in it. Separator lines have none, so a caller with a grouped list
    // has to sort them out first.
    return line.substr(line.rfind("\t| ") + 3);
}

class SearchDialogs : public ::testing::Test {
protected:
    // Stores the account but does not make it current; write does that once the booking file is
    // there.
    SearchDialogs()
    {
        accounts::AccountRecord account;
        account.bankName = *store::FixedText<41>::from("Kreissparkasse");
        account.accountNumber = *store::FixedText<16>::from("12345678__");
        EXPECT_EQ(accounts::AccountFile(dir.path()).append(account), store::Err::Ok);
    }

    void write(const std::vector<BookingRecord>& records)
    {
        // The spans built below point into this vector, so it has to be complete before they are
        // made, as growing could move the records, and it has to live until rewrite returns.
        std::vector<std::array<char, BookingRecord::kSize>> encoded;
        for (const BookingRecord& r : records)
            encoded.push_back(bookings::encode(r));
        const std::vector<std::span<const char>> spans(encoded.begin(), encoded.end());
        auto file = bookings::bookingFile(dir.path(), "12345678.___");
        // Inserts all records in one call at the start and removes none, which fills the new file.
        ASSERT_EQ(file.rewrite({.position = 0, .removeCount = 0, .insert = spans}), store::Err::Ok);
        // Comes after the file is written, so that the account is picked up together with its
        // bookings.
        accounts::makeAccountCurrent(ctx, 0);
        ASSERT_TRUE(ctx.currentAccount.exists);
    }

    // `count` bookings of +1.00 whose texts are "b0", "b1", ...
    void writeNumbered(std::size_t count)
    {
        // The text carries the index in the file, so "b777" can be recognised on whatever page it
        // is shown.
        std::vector<BookingRecord> records;
        for (std::size_t k = 0; k < count; ++k)
            records.push_back(entry("+1.00", "GIRO", "b" + std::to_string(k), 1, 1, 2005));
        write(records);
    }

    // Opens the view on `code` and runs `script` in it.
    std::optional<std::size_t> view(std::int16_t code, const std::function<void(HeadlessDialog&)>& script)
    {
        // Sets the code alone; a test that searches by text, amount, type or statement has to fill
        // in the other search fields before. The result is the index of the booking chosen with
        // the go-to button, or empty.
        ctx.search.code = code;
        host.onDialog("AUSART", script);
        return bookings::runSearchView(ctx);
    }

    // The overview, with `script` run in it.
    void overview(const std::function<void(HeadlessDialog&)>& script)
    {
        // A script for the view or the search dialog must already be registered if this script
        // presses a button that opens one.
        host.onDialog("AUSUEB", script);
        bookings::runStatementOverview(ctx);
    }

    test_support::TempDir dir;
    HeadlessHost host;
    // Built from host and dir, so it has to stay behind them.
    session::Context ctx{host, dir.path()};
};

TEST_F(SearchDialogs, SearchRefusesAnAmountThatIsNoNumberOrZero)
{
    // A text search left from before; the refused input must change neither the text nor the code.
    ctx.searchText = "Miete";
    ctx.search.code = bookings::kCreditsOnly;
    for (const char* typed : {"0", "abc", "0.00", "12,34", ""}) {
        SCOPED_TRACE(typed);
        host.clearMessages();
        // The dialog opens on text search with the previous text. After a refused amount it stays
        // open with the focus back in the field, so the script ends without a search and the
        // dialog returns 0.
        host.onDialog("SUCHEN", [&](HeadlessDialog& d) {
            EXPECT_TRUE(d.isChecked(s::kText));
            EXPECT_EQ(d.text(s::kSearchText), "Miete");
            EXPECT_EQ(d.focus(), s::kSearchText);
            // The kind has to be chosen before searching, because "0" or "abc" would be accepted
            // as a text.
            d.press(s::kAmountAtLeast);
            d.type(s::kSearchText, typed);
            d.press(s::kSearch);
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.focus(), s::kSearchText);
        });
        EXPECT_EQ(bookings::runSearchDialog(ctx), 0);
        EXPECT_EQ(host.messageIds(), std::vector<int>{244});
        EXPECT_EQ(ctx.searchText, "Miete");
        EXPECT_EQ(ctx.search.code, bookings::kCreditsOnly);
    }
}

TEST_F(SearchDialogs, SearchTakesTheKindTheTextAndTheValue)
{
    struct Case {
        platform::ControlId radio;
        const char* typed;
        std::int16_t code;
        const char* text;
        double value;
    };
    // A text is cut to 19 characters, "Stadtwerke Köln Abs", and leaves the amount alone: 0.5 is
    // still there afterwards. An amount keeps the text as typed and stores its value next to it.
    const Case cases[] = {
        {s::kText, "Stadtwerke Köln Abschlag", bookings::kTextSearch, "Stadtwerke Köln Abs", 0.5},
        {s::kText, "0", bookings::kTextSearch, "0", 0.5},
        {s::kAmountEqual, "12.34", bookings::kAmountEqual, "12.34", 12.34},
        {s::kAmountAtLeast, "100", bookings::kAmountAtLeast, "100", 100.0},
        {s::kAmountAtMost, "1.14", bookings::kAmountAtMost, "1.14", 1.14},
        // An amount is read from all 25 typed characters, so all of them are what was searched.
        {s::kAmountEqual, "0000000000000000000012.34", bookings::kAmountEqual, "0000000000000000000012.34", 12.34},
        {s::kAmountAtLeast, "100.000000000000000000001", bookings::kAmountAtLeast, "100.000000000000000000001",
         100.000000000000000000001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set again for every case, so that a value left by the case before cannot pass for an
        // untouched one.
        ctx.search.value = 0.5;
        host.onDialog("SUCHEN", [&](HeadlessDialog& d) {
            d.press(c.radio);
            d.type(s::kSearchText, c.typed);
            // Enter has the same effect here as the search button, so the other way of starting a
            // search is covered too.
            d.key(platform::DialogKey::Enter);
        });
        EXPECT_EQ(bookings::runSearchDialog(ctx), 1);
        EXPECT_EQ(ctx.search.code, c.code);
        EXPECT_EQ(ctx.searchText, c.text);
        EXPECT_EQ(ctx.search.value, c.value);
    }
    // None of the accepted inputs may bring up a message on the way.
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(SearchDialogs, ViewShowsTheMatchesTheirSumsAndTheBand)
{
    // The debit must show up neither in the list nor in the sums. Both credits make 30.00 with a
    // mean of 15.00, and the debit side stays at 0.00.
    write({entry("+10.00", "GIRO", "Gehalt", 1, 2, 2005), entry("+20.00", "GIRO", "Bonus", 2, 2, 2005),
           entry("-5.00", "BAR", "Kaffee", 3, 2, 2005)});
    view(bookings::kCreditsOnly, [](HeadlessDialog& d) {
        EXPECT_EQ(d.listCount(a::kBookings), 2);
        EXPECT_EQ(d.listSelection(a::kBookings), 0);
        EXPECT_EQ(d.text(a::kCount), "2");
        EXPECT_EQ(d.text(a::kCreditSum), " + 30.00");
        EXPECT_EQ(d.text(a::kCreditMean), " + 15.00");
        EXPECT_EQ(d.text(a::kDebitSum), " - 0.00");
        EXPECT_EQ(d.text(a::kDebitMean), " - 0.00");
        EXPECT_EQ(d.text(a::kDifference), " + 30.00");
        EXPECT_TRUE(d.isEnabled(a::kGoTo));
        EXPECT_TRUE(d.isEnabled(a::kPrint));
        // The band is painted and not held in controls, so its texts are read from the drawing
        // operations: first the criterion, then the period, here the one that applies when a test
        // sets none.
        const auto surface = d.paint();
        std::vector<std::string> texts;
        for (const auto* op : surface.texts())
            texts.push_back(op->text);
        EXPECT_EQ(texts, (std::vector<std::string>{"Suchkriterium: Nur Zugänge",
                                                   "Auswertungszeitraum: 01.01.1980 - 31.12.2049"}));
    });
}

TEST_F(SearchDialogs, TheBandShowsTheWholeAmountThatWasSearched)
{
    // The second booking lies four cents below the first, so it is left out only if the digits
    // behind the point took part in the search.
    write({entry("+12.34", "GIRO", "rein", 1, 2, 2005), entry("+12.30", "GIRO", "daneben", 2, 2, 2005)});
    const std::string typed = "00000000000000000012.3400";   // 25 characters; 19 would read 12
    host.onDialog("SUCHEN", [&](HeadlessDialog& d) {
        d.press(s::kAmountEqual);
        d.type(s::kSearchText, typed);
        d.press(s::kSearch);
    });
    ASSERT_EQ(bookings::runSearchDialog(ctx), 1);
    // Runs on what the search dialog has just stored in ctx; the code passed here is the same one
    // again.
    view(bookings::kAmountEqual, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.listCount(a::kBookings), 1);
        EXPECT_EQ(d.paint().texts().front()->text, "Suchkriterium: Umsatz = " + typed);
    });
}

TEST_F(SearchDialogs, TextSearchFindsCapitalsAndLeavesTheSearchTextInLowerCase)
{
    write({entry("-700.00", "GIRO", "Miete Februar", 1, 2, 2005), entry("-20.00", "GIRO", "Strom", 2, 2, 2005)});
    // Written to the context in capitals without the search dialog. The view turns it into lower
    // case itself and leaves it that way in the context, as the last check shows.
    ctx.searchText = "MIETE";
    view(bookings::kTextSearch, [](HeadlessDialog& d) {
        ASSERT_EQ(d.listCount(a::kBookings), 1);
        EXPECT_EQ(textOf(d.listText(a::kBookings, 0)), "miete februar");
        EXPECT_EQ(d.paint().texts().front()->text, "Suchkriterium: String = miete");
    });
    EXPECT_EQ(ctx.searchText, "miete");
}

TEST_F(SearchDialogs, AmountSearchFindsCreditsAndDebits)
{
    // The bookings lie on both sides of 12.34 by sign and by one cent, and 1.14 checks the
    // rounding of the typed value to cents.
    write({entry("+12.34", "GIRO", "rein", 1, 2, 2005), entry("-12.34", "GIRO", "raus", 2, 2, 2005),
           entry("-12.35", "GIRO", "daneben", 3, 2, 2005), entry("+1.14", "GIRO", "klein", 4, 2, 2005)});
    struct Case {
        std::int16_t code;
        double value;
        std::vector<std::string> texts;
    };
    // Matches keep the order of the file. One cent more, "daneben", meets only ">=", and "klein"
    // with 1.14 meets "<=" as well as its own equality.
    const Case cases[] = {
        {bookings::kAmountEqual, 12.34, {"rein", "raus"}},
        {bookings::kAmountEqual, 1.14, {"klein"}},
        {bookings::kAmountAtLeast, 12.34, {"rein", "raus", "daneben"}},
        {bookings::kAmountAtMost, 12.34, {"rein", "raus", "klein"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.value));
        ctx.search.value = c.value;
        view(c.code, [&](HeadlessDialog& d) {
            std::vector<std::string> texts;
            for (const std::string& line : d.lines(a::kBookings))
                texts.push_back(textOf(line));
            EXPECT_EQ(texts, c.texts);
        });
    }
}

TEST_F(SearchDialogs, BookingsOutsideThePeriodAreNeverListed)
{
    // Every booking meets every criterion but for its sign and date; the period is 2005 alone.
    write({entry("+12.34", "GIRO", "miete weg", 31, 12, 2004, 3), entry("-12.34", "GIRO", "miete weg", 31, 12, 2004, 3),
           entry("+12.34", "GIRO", "miete drin", 1, 1, 2005, 3), entry("-12.34", "GIRO", "miete drin", 1, 1, 2005, 3),
           entry("+12.34", "GIRO", "miete weg", 1, 1, 2006, 3), entry("-12.34", "GIRO", "miete weg", 1, 1, 2006, 3)});
    // The end of a period is the first day outside it: 1.1.2006 as the end keeps 2005 and leaves
    // out the bookings of 1.1.2006.
    session::setPeriod(ctx.settings, {{1, 1, 2005}, {1, 1, 2006}});
    // All search fields are filled at once, so that the loop can run through all ten codes without
    // preparing each one.
    ctx.search.statementType = "GIRO";
    ctx.search.statementNumber = "3";
    ctx.search.statementYear = 2005;
    ctx.search.value = 12.34;
    ctx.searchText = "miete";
    for (std::int16_t code = 500; code <= 509; ++code) {
        SCOPED_TRACE(code);
        view(code, [&](HeadlessDialog& d) {
            // One credit and one debit lie inside the period. The searches for a single sign find
            // one of them, the others both.
            const bool oneSign = code == bookings::kCreditsOnly || code == bookings::kDebitsOnly;
            EXPECT_EQ(d.text(a::kCount), oneSign ? "1" : "2");
            for (const std::string& line : d.lines(a::kBookings))
                EXPECT_EQ(line.find("weg"), std::string::npos) << line;
        });
    }
}

TEST_F(SearchDialogs, NoMatchOrGroupedListDisablesGoTo)
{
    write({entry("+1.00", "GIRO", "x", 1, 1, 2005)});
    struct Case {
        std::int16_t code;
        bool goTo;
        bool print;
    };
    // Without a match both buttons are off. The grouped list can be printed, but its lines start
    // with the type and not with a booking number, so there is nothing to go to.
    const Case cases[] = {
        {bookings::kDebitsOnly, false, false},
        {bookings::kByStatementType, false, true},
        {bookings::kCreditsOnly, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto chosen = view(c.code, [&](HeadlessDialog& d) {
            EXPECT_EQ(d.isEnabled(a::kGoTo), c.goTo);
            EXPECT_EQ(d.isEnabled(a::kPrint), c.print);
            // Enter on a disabled default button must do nothing, so the dialog stays open and no
            // booking is returned.
            d.key(platform::DialogKey::Enter);   // the default button, "&Gehezu"
            EXPECT_EQ(d.ended(), c.goTo);
        });
        EXPECT_EQ(chosen.has_value(), c.goTo);
    }
}

TEST_F(SearchDialogs, UnreadableBookingFileGivesAnEmptyList)
{
    write({entry("+1.00", "GIRO", "x", 1, 1, 2005)});
    const auto path = dir.path() / "12345678.___";
    // A directory under the file's name cannot be read as a file by any user, whereas taking away
    // permissions would not stop root. The view then has to open with an empty list and zero sums.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    view(bookings::kCreditsAndDebits, [](HeadlessDialog& d) {
        EXPECT_EQ(d.listCount(a::kBookings), 0);
        EXPECT_EQ(d.text(a::kCount), "0");
        EXPECT_FALSE(d.isEnabled(a::kGoTo));
        EXPECT_FALSE(d.isEnabled(a::kPrint));
        EXPECT_EQ(d.text(a::kDifference), " + 0.00");
    });
}

TEST_F(SearchDialogs, PrintRunsJob815AndHelpIsTopic202)
{
    write({entry("+1.00", "GIRO", "x", 1, 1, 2005)});
    std::vector<std::int16_t> jobs;
    // Stands in for the print job and records the function number that is set while it runs. The
    // view has to pass its own dialog as the caller.
    ctx.runPrintJob = [&](platform::Dialog* caller) {
        EXPECT_NE(caller, nullptr);
        jobs.push_back(ctx.currentFunction);
    };
    // The number 815 may be set only for the duration of the job; 42 has to be back afterwards.
    ctx.currentFunction = 42;
    view(bookings::kCreditsAndDebits, [](HeadlessDialog& d) {
        d.press(a::kPrint);
        d.press(a::kHelp);
    });
    EXPECT_EQ(jobs, std::vector<std::int16_t>{815});
    EXPECT_EQ(ctx.currentFunction, 42);
    ASSERT_EQ(host.helpCalls().size(), 1u);
    EXPECT_EQ(host.helpCalls()[0].context, 202);
}

TEST_F(SearchDialogs, GoToShowsTheBookingInTheOverviewOnItsPage)
{
    // Gives the overview three pages, of which the last holds 200 bookings.
    writeNumbered(1200);
    struct Case {
        const char* name;
        int line;           // in the view, which lists every booking
        const char* range;  // the overview's page afterwards
        int selected;
    };
    const Case cases[] = {
        {"first page", 3, "1 - 500", 3},
        {"middle page", 777, "501 - 1000", 277},
        {"the page shown", 1100, "1001 - 1200", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered before the overview opens, because the button pressed there runs the view at
        // once.
        host.onDialog("AUSART", [&](HeadlessDialog& d) {
            ASSERT_EQ(d.listCount(a::kBookings), 1200);
            d.select(a::kBookings, c.line);
            d.press(a::kGoTo);
        });
        overview([&](HeadlessDialog& d) {
            // Returns when the view has closed, so the checks that follow already see the page the
            // overview has moved to.
            d.press(o::kAllView);
            EXPECT_EQ(d.text(o::kRange), c.range);
            const auto selected = d.listSelection(o::kBookings);
            ASSERT_TRUE(selected);
            EXPECT_EQ(*selected, c.selected);
            // The text confirms that the selected row is the booking itself and not just a row at
            // the expected place.
            EXPECT_EQ(textOf(d.listText(o::kBookings, *selected)), "b" + std::to_string(c.line));
        });
    }
}

TEST_F(SearchDialogs, OverviewButtonsSetTheCriterionFromTheSelectedLine)
{
    // Statement 7 in 1999 and in 2005; the selected line's year decides.
    write({entry("+1.00", "GIRO", "a", 1, 1, 1999), entry("+2.00", "BAR", "b", 1, 1, 2005),
           entry("+3.00", "GIRO", "c", 2, 1, 2005), entry("-4.00", "GIRO", "d", 3, 1, 2005, 8)});
    struct Case {
        int button;
        int line;
        std::int16_t code;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {o::kStatementView, 2, 501, {"b", "c"}},
        {o::kStatementView, 0, 501, {"a"}},
        {o::kStatementTypeView, 0, 500, {"a", "c", "d"}},
        {o::kStatementTypeView, 1, 500, {"b"}},
        {o::kCreditsView, 0, 503, {"a", "b", "c"}},
        {o::kDebitsView, 0, 504, {"d"}},
        {o::kAllView, 0, 505, {"a", "b", "c", "d"}},
        {o::kTypeTableView, 0, 502, {"b", "BAR=", "a", "c", "d", "GIRO="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " on line " + std::to_string(c.line));
        std::vector<std::string> texts;
        host.onDialog("AUSART", [&](HeadlessDialog& d) {
            for (const std::string& line : d.lines(a::kBookings)) {
                // Must come first, as textOf cannot take a separator apart. What is kept is the
                // type with the first '=', such as "BAR="; subtotals are dropped, so the list
                // shows the order of groups and bookings.
                if (bookings::isSeparatorLine(line))
                    texts.push_back(line.substr(0, line.find('=') + 1));
                else if (!bookings::isSubtotalLine(line))
                    texts.push_back(textOf(line));
            }
        });
        overview([&](HeadlessDialog& d) {
            d.select(o::kBookings, c.line);
            d.press(c.button);
        });
        // The criterion stays in the context after both dialogs have closed, so it can be checked
        // here.
        EXPECT_EQ(ctx.search.code, c.code);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(SearchDialogs, OverviewSearchOpensTheViewOnlyAfterSearching)
{
    write({entry("+1.00", "GIRO", "Miete", 1, 1, 2005)});
    // Leaves without searching, so the view must not appear among the dialogs run.
    host.onDialog("SUCHEN", [](HeadlessDialog& d) { d.press(s::kBack); });
    overview([](HeadlessDialog& d) { d.press(o::kSearch); });
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"AUSUEB", "SUCHEN"}));

    host.onDialog("SUCHEN", [](HeadlessDialog& d) {
        // No kind is chosen, so the search runs as a text search; the capitals still find "Miete".
        d.type(s::kSearchText, "MIETE");
        d.press(s::kSearch);
    });
    // Stays at -1 if the view never opens, which keeps that case apart from an empty list.
    int lines = -1;
    host.onDialog("AUSART", [&](HeadlessDialog& d) { lines = d.listCount(a::kBookings); });
    overview([](HeadlessDialog& d) { d.press(o::kSearch); });
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(ctx.search.code, bookings::kTextSearch);
}

TEST_F(SearchDialogs, WithoutASelectionNothingOpens)
{
    write({entry("+1.00", "GIRO", "x", 1, 1, 2005)});
    overview([](HeadlessDialog& d) {
        // -1 clears the selection. Both buttons take their criterion from the selected line, so
        // without one neither may open the view, and the overview remains the sole dialog run.
        d.listSelect(o::kBookings, -1);
        d.press(o::kStatementView);
        d.press(o::kStatementTypeView);
    });
    EXPECT_EQ(host.dialogsRun(), std::vector<std::string>{"AUSUEB"});
}

}  // namespace
