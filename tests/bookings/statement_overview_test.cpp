/*
 * Drives the statement overview, the dialog named "AUSUEB", through a headless host and checks the
 * text of its list lines separately. A dialog test writes an account file and a booking file into
 * a temporary directory, makes the account current, registers a script under the dialog's name and
 * then starts the overview, which runs that script. The script presses buttons and reads the
 * controls; what outlasts the dialog is read afterwards from the session context, the host's logs
 * and the booking file. Scripts and answers for nested dialogs and questions therefore have to be
 * registered before the button that opens them is pressed.
 */
#include "bookings/statement_overview.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "booking_fixture.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/ausueb.h"
#include "resources/dialogs/zeitraum.h"
#include "session/context.h"

namespace {

using namespace booking_test;
using platform::Button;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
namespace ids = resources::ausueb;

// Takes the record by value, so the caller's record stays as it was. The year is stored as an
// offset from 1900, so 2005 becomes 105; the parameter has to be the full year, because a
// two-digit 99 would go negative before the cast to an unsigned field.
BookingRecord dated(BookingRecord r, std::int32_t statementNo, std::string_view type, int day, int month, int year)
{
    r.statementNo = statementNo;
    // from() is dereferenced without a check, so pass only types that it accepts for a
    // FixedText<6>; the longest used here is "ABCDE".
    r.statementType = *store::FixedText<6>::from(type);
    r.day = static_cast<std::uint16_t>(day);
    r.month = static_cast<std::uint16_t>(month);
    r.year = static_cast<std::uint16_t>(year - 1900);
    return r;
}

TEST(StatementOverviewLine, ColumnsByteForByte)
{
    struct Case {
        const char* name;
        BookingRecord booking;
        std::string expected;
    };
    // booking() takes the amount, then the old balance, then the text. In the last case the kept
    // text has 20 characters but 22 bytes in UTF-8, because Ü and ä take two each; a cut by bytes
    // would end two letters earlier.
    const Case cases[] = {
        {"credit, long text cut to 20 characters",
         dated(booking("+1234.56", "+100.00", "Gehalt Dezember 2005 und Weihnachtsgeld"), 12, "GIRO", 3, 1, 2005),
         "12\t| 05/01/03\t| _____1234.56  +\t| ______100.00  +\t| _____1334.56 +\t| * GIRO\t| Gehalt Dezember 2005"},
        {"debit turning the balance negative, umlaut in the text",
         dated(booking("-50.05", "+20.00", "Müllabfuhr"), 7, "BAR", 31, 12, 1999),
         "7\t| 99/12/31\t| _______50.05  -\t| _______20.00  +\t| _______30.05 -\t| * BAR\t| Müllabfuhr"},
        {"balance reaching zero is '+', the cut counts characters, not bytes",
         dated(booking("+10.00", "-10.00", "Überweisung an Bäcker Schmidt"), 65535, "ABCDE", 1, 2, 2000),
         "65535\t| 00/02/01\t| _______10.00  +\t| _______10.00  -\t| ________0.00 +\t| * ABCDE\t| Überweisung an Bäcke"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bookings::overviewLine(c.booking), c.expected);
    }
}

// The text of booking k in the fixtures: "b<k>".
std::string nameOf(std::size_t k)
{
    std::string text = "b";
    text += std::to_string(k);
    return text;
}

// Only the account number varies. The header band test compares against the bank, holder and
// description texts set here, so a change to them has to be made there as well.
accounts::AccountRecord account(std::string_view number)
{
    accounts::AccountRecord r;
    r.bankName = *store::FixedText<41>::from("Stadtsparkasse Köln");
    r.blz = *store::FixedText<16>::from("37050198");
    r.holderName = *store::FixedText<41>::from("Erika Müller");
    r.accountNumber = *store::FixedText<16>::from(number);
    r.description = *store::FixedText<31>::from("Girokonto");
    r.day = 1;
    r.month = 1;
    r.year = 126;
    return r;
}

// One account, "12345678__", current, with `count` bookings of +1.00 each from 0.00 on; booking k
// has the text "b<k>". The file is written in one go.
void writeAccount(session::Context& ctx, std::size_t count)
{
    // A failing ASSERT leaves only this helper, not the test that called it, so a test may run on
    // after a failed setup and report further errors.
    ASSERT_EQ(accounts::AccountFile(ctx.programDir).append(account("12345678__")), store::Err::Ok);
    std::vector<std::array<char, BookingRecord::kSize>> records;
    for (std::size_t k = 0; k < count; ++k) {
        BookingRecord r = booking("+1.00", "+0.00", nameOf(k));
        // The old balance grows with k so that the bookings form an unbroken chain: booking 2
        // starts at 2.00 and, with its +1.00, ends at 3.00, where booking 3 starts.
        r.oldBalance.whole = static_cast<std::uint32_t>(k);
        records.push_back(bookings::encode(r));
    }
    // The spans point into `records`, so they are built only once the loop is done; a later
    // push_back could move the arrays and leave them dangling.
    const std::vector<std::span<const char>> spans(records.begin(), records.end());
    auto file = bookings::bookingFile(ctx.programDir, "12345678.___");
    // Nothing is removed and everything is inserted at position 0, which fills the new file in a
    // single call. With a count of 0 the insert list is empty.
    ASSERT_EQ(file.rewrite({.position = 0, .removeCount = 0, .insert = spans}), store::Err::Ok);
    // Index 0 is the account appended above, which holds because the directory was empty before.
    // The call comes last, when both the account and its bookings are on disk.
    accounts::makeAccountCurrent(ctx, 0);
    ASSERT_TRUE(ctx.currentAccount.exists);
}

// Gives a test its own directory, host and context. Tests that loop over several accounts create
// local ones instead, because a second writeAccount in the same directory would append another
// account while index 0 still named the first.
class Overview : public ::testing::Test {
protected:
    void makeAccount(std::size_t count) { writeAccount(ctx, count); }

    // Opens the overview and runs `script` in it.
    void run(const std::function<void(HeadlessDialog&)>& script)
    {
        // The script is stored first and runs inside the call below, so `run` returns only when
        // the dialog is over. A script may simply end without pressing a closing button. Whatever
        // it captures by reference can be checked after `run`.
        host.onDialog("AUSUEB", script);
        bookings::runStatementOverview(ctx);
    }

    // The booking text is the last column, so it starts behind the last separator; the 3 skips the
    // tab, the bar and the space. `line` counts from 0 within the visible page, not within the
    // file, and at() throws if the page has no such line.
    static std::string shownText(const HeadlessDialog& d, int line)
    {
        const std::string text = d.lines(ids::kBookings).at(static_cast<std::size_t>(line));
        return text.substr(text.rfind("\t| ") + 3);
    }

    // Members are built in the order of declaration, and the context takes both the host and the
    // directory's path, so it has to stay behind them.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx{host, dir.path()};
};

// Paging starts at exactly 500 bookings, even though these still fit on one page. The overview
// opens on the last page with the last booking selected: 1200 bookings leave 200 lines from 1001
// on, and the last is "b1199" because the names count from 0 while the range counts from 1.
TEST_F(Overview, PagingButtonsFrom500BookingsOnAndTheRangeShown)
{
    struct Case {
        std::size_t count;
        bool paging;
        const char* range;
        int lines;
        const char* selected;
    };
    const Case cases[] = {
        {499, false, "1 - 499", 499, "b498"},
        {500, true, "1 - 500", 500, "b499"},
        {1200, true, "1001 - 1200", 200, "b1199"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        test_support::TempDir own;
        HeadlessHost h;
        session::Context cx(h, own.path());
        writeAccount(cx, c.count);
        h.onDialog("AUSUEB", [&](HeadlessDialog& d) {
            for (const int id : {ids::kNextPage, ids::kPreviousPage, ids::kFirstPage, ids::kLastPage})
                EXPECT_EQ(d.isEnabled(id), c.paging) << id;
            EXPECT_EQ(d.text(ids::kRange), c.range);
            EXPECT_EQ(d.text(ids::kCount), std::to_string(c.count));
            EXPECT_EQ(d.listCount(ids::kBookings), c.lines);
            const auto line = d.listSelection(ids::kBookings);
            // The selection is optional, and this check keeps the dereference below from running
            // on an empty one. It leaves only the script, not the test.
            ASSERT_TRUE(line);
            EXPECT_EQ(shownText(d, *line), c.selected);
        });
        bookings::runStatementOverview(cx);
    }
}

TEST_F(Overview, PagesThrough1200Bookings)
{
    makeAccount(1200);
    run([&](HeadlessDialog& d) {
        struct Step {
            int button;
            const char* range;
            const char* firstLine;
            int selected;
        };
        const Step steps[] = {
            {ids::kNextPage, "1001 - 1200", "b1000", 199},   // already on the last page: nothing
            {ids::kFirstPage, "1 - 500", "b0", 0},
            {ids::kPreviousPage, "1 - 500", "b0", 0},
            {ids::kNextPage, "501 - 1000", "b500", 0},
            {ids::kLastPage, "1001 - 1200", "b1000", 0},
            {ids::kPreviousPage, "501 - 1000", "b500", 0},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.button);
            d.press(s.button);
            EXPECT_EQ(d.text(ids::kRange), s.range);
            EXPECT_EQ(shownText(d, 0), s.firstLine);
            EXPECT_EQ(d.listSelection(ids::kBookings), s.selected);
        }
    });
}

TEST_F(Overview, HeaderBandNamesTheAccountAndThePeriodIsShown)
{
    makeAccount(3);
    run([&](HeadlessDialog& d) {
        // The header band is drawn, not held in a control, so its texts come from a recorded
        // paint. The account number is stored as "12345678__" and appears without its padding.
        const auto surface = d.paint();
        std::vector<std::string> texts;
        for (const auto* op : surface.texts())
            texts.push_back(op->text);
        EXPECT_EQ(texts, (std::vector<std::string>{"Stadtsparkasse Köln, Erika Müller",
                                                   "BLZ/Kz.: 37050198, Kto: 12345678, Girokonto"}));
        // No test step sets a period, so these are the dates a new context starts with.
        EXPECT_EQ(d.text(ids::kPeriodStart), "01.01.1980");
        EXPECT_EQ(d.text(ids::kPeriodEnd), "31.12.2049");
    });
}

// A refusal shows message 252 and never opens the entry dialog "AUSEIN". Refused are deleting the
// only booking and deleting a range that starts or ends at the first line. Deleting just the first
// of three is passed on with mode 815, unlike the other cases.
TEST_F(Overview, FirstBookingIsNeverDeleted)
{
    struct Case {
        const char* name;
        std::size_t count;
        int line;
        int button;
        std::optional<std::int16_t> mode;   // nullopt: refused with 252
    };
    const Case cases[] = {
        {"delete the only booking", 1, 0, ids::kDelete, std::nullopt},
        {"delete from the first", 3, 0, ids::kDeleteFrom, std::nullopt},
        {"delete up to the first", 3, 0, ids::kDeleteUpTo, std::nullopt},
        {"delete the first of three", 3, 0, ids::kDelete, 815},
        {"delete from the second", 3, 1, ids::kDeleteFrom, 804},
        {"delete up to the second", 3, 1, ids::kDeleteUpTo, 805},
        {"show the first", 1, 0, ids::kShow, 802},
        {"change", 3, 2, ids::kChange, 803},
        {"insert before the first", 1, 0, ids::kInsert, 816},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir own;
        HeadlessHost h;
        session::Context cx(h, own.path());
        writeAccount(cx, c.count);
        const auto file = bookings::bookingFile(own.path(), "12345678.___");
        h.onDialog("AUSUEB", [&](HeadlessDialog& d) {
            d.select(ids::kBookings, c.line);
            d.press(c.button);
        });
        bookings::runStatementOverview(cx);
        const bool entryRan = std::ranges::find(h.dialogsRun(), "AUSEIN") != h.dialogsRun().end();
        if (!c.mode) {
            EXPECT_EQ(h.messageIds(), std::vector<int>{252});
            EXPECT_FALSE(entryRan);
        } else {
            EXPECT_TRUE(h.messageIds().empty());
            EXPECT_TRUE(entryRan);
            EXPECT_EQ(cx.currentFunction, *c.mode);
            // The index counts from 0 over the whole file. It equals the line here only because
            // these accounts fit on the first page.
            EXPECT_EQ(cx.bookingIndex, c.line);
            EXPECT_EQ(cx.bookingRecord.text.text(), nameOf(static_cast<std::size_t>(c.line)));
        }
        // "AUSEIN" has no script in this test and so deletes nothing; the overview itself must not
        // touch the file either, whichever button was pressed.
        EXPECT_EQ(bookings::bookingCount(file), c.count);
    }
}

// What the booking entry does when it opens in a delete mode: delete, after the question.
void confirmDeletion(HeadlessHost& host, int question)
{
    // The question differs by mode: 234 when deleting from a booking on, 235 when deleting up to
    // one. Both the answer and the script have to be in place before the overview's delete button
    // is pressed.
    host.answer(question, Button::Ok);
    host.onDialog("AUSEIN", [](HeadlessDialog& d) { d.press(134); });
}

TEST_F(Overview, DeletingFromBooking1001Of1200ShowsTheNewLastPage)
{
    makeAccount(1200);
    confirmDeletion(host, 234);
    run([&](HeadlessDialog& d) {
        d.select(ids::kBookings, 0);
        d.press(ids::kDeleteFrom);
        EXPECT_EQ(d.text(ids::kCount), "1000");
        EXPECT_EQ(d.text(ids::kRange), "501 - 1000");
        EXPECT_EQ(d.listCount(ids::kBookings), 500);
        EXPECT_EQ(shownText(d, 0), "b500");
        EXPECT_EQ(d.listSelection(ids::kBookings), 0);
    });
    EXPECT_EQ(ctx.currentAccount.bookingCount, 1000);
}

TEST_F(Overview, DeletingUpToBooking1400Of1500ShowsTheFirstPage)
{
    makeAccount(1500);
    confirmDeletion(host, 235);
    run([&](HeadlessDialog& d) {
        d.press(ids::kPreviousPage);   // 501 - 1000
        d.press(ids::kNextPage);       // 1001 - 1500
        d.select(ids::kBookings, 399);
        d.press(ids::kDeleteUpTo);
        EXPECT_EQ(d.text(ids::kCount), "100");
        EXPECT_EQ(d.text(ids::kRange), "1 - 100");
        EXPECT_EQ(shownText(d, 0), "b1400");
        for (const int id : {ids::kNextPage, ids::kPreviousPage, ids::kFirstPage, ids::kLastPage})
            EXPECT_FALSE(d.isEnabled(id)) << id;
    });
    EXPECT_EQ(ctx.currentAccount.bookingCount, 100);
}

TEST_F(Overview, WithoutASelectedLineNothingHappens)
{
    makeAccount(3);
    bool printed = false;
    ctx.runPrintJob = [&](platform::Dialog*) { printed = true; };
    run([&](HeadlessDialog& d) {
        // Index -1 clears the selection that the overview sets on opening; without this the
        // buttons would act on the last booking.
        d.listSelect(ids::kBookings, -1);
        for (const int id : {ids::kShow, ids::kChange, ids::kInsert, ids::kDelete, ids::kDeleteFrom,
                             ids::kDeleteUpTo, ids::kPrintBooking, ids::kPrintStatement})
            d.press(id);
    });
    EXPECT_EQ(host.dialogsRun(), std::vector<std::string>{"AUSUEB"});
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(printed);
}

TEST_F(Overview, PrintsRunTheirJobAndRestoreTheFunction)
{
    makeAccount(3);
    struct Printed {
        std::int16_t job;
        std::int32_t index;
        std::string title;
    };
    // The job, index and title are copied while the job runs, because the overview puts the
    // function number back as soon as the job returns.
    std::vector<Printed> printed;
    ctx.runPrintJob = [&](platform::Dialog* caller) {
        EXPECT_NE(caller, nullptr);
        printed.push_back({ctx.currentFunction, ctx.bookingIndex, ctx.listTitle});
    };
    // 42 stands for whatever function was active before. It has to be back after a print job and
    // also after the refused one, where message 251 replaces the fourth job.
    ctx.currentFunction = 42;
    run([&](HeadlessDialog& d) {
        d.select(ids::kBookings, 1);
        d.press(ids::kPrintBooking);
        EXPECT_EQ(ctx.currentFunction, 42);
        d.press(ids::kPrintStatement);
        d.press(ids::kPrintList);
        std::filesystem::remove(dir.path() / "12345678.___");
        d.press(ids::kPrintList);   // the file is gone: 251 instead
    });
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].job, 806);
    EXPECT_EQ(printed[0].index, 1);
    EXPECT_EQ(printed[1].job, 807);
    EXPECT_EQ(printed[2].job, 810);
    EXPECT_EQ(printed[2].title, "Alle Buchungen");
    EXPECT_EQ(host.messageIds(), std::vector<int>{251});
    EXPECT_EQ(ctx.currentFunction, 42);
}

TEST_F(Overview, PeriodDialogRefreshesThePeriodTexts)
{
    makeAccount(3);
    // The two-digit years typed here come back as 2005 and 2010, and single digits are padded in
    // the overview's texts. "ZEITRAUM" opens while the overview's own script is still running, so
    // its script is registered first.
    host.onDialog("ZEITRAUM", [](HeadlessDialog& d) {
        namespace z = resources::zeitraum;
        d.type(z::kStartDay, "1");
        d.type(z::kStartMonth, "2");
        d.type(z::kStartYear, "05");
        d.type(z::kEndDay, "3");
        d.type(z::kEndMonth, "4");
        d.type(z::kEndYear, "10");
        d.press(z::kSet);
    });
    run([&](HeadlessDialog& d) {
        d.press(ids::kPeriod);
        EXPECT_EQ(d.text(ids::kPeriodStart), "01.02.2005");
        EXPECT_EQ(d.text(ids::kPeriodEnd), "03.04.2010");
    });
}

TEST_F(Overview, WithoutBookingFileItDoesNotOpen)
{
    // Only the account is written, not its booking file. The single 251 in the log covers both
    // calls below, so making the account current must not report the missing file a second time.
    ASSERT_EQ(accounts::AccountFile(dir.path()).append(account("12345678__")), store::Err::Ok);
    accounts::makeAccountCurrent(ctx, 0);
    bookings::runStatementOverview(ctx);
    EXPECT_TRUE(host.dialogsRun().empty());
    EXPECT_EQ(host.messageIds(), std::vector<int>{251});
}

}  // namespace
