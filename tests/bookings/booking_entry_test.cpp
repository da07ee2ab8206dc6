/*
 * Drives the booking entry dialog AUSEIN through scripted key presses and checks its fields, its
 * messages and the files it leaves behind. The Entry fixture writes one account with a chain of
 * bookings; `run` then selects the mode through the context's current function, installs the
 * script and starts the dialog. The script acts while the dialog is open, and the test looks at
 * return code, message numbers and booking file afterwards. Field validation is also tested on its
 * own, without a dialog. The modes are 801 new, 802 show, 803 change, 816 insert, and 815, 804 and
 * 805 for deleting.
 */
#include "bookings/booking_entry.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "booking_fixture.h"
#include "bookings/booking_rules.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/ausein.h"
#include "resources/dialogs/dauwahl.h"
#include "session/context.h"
#include "standingorders/standing_order_file.h"
#include "support/fixed_text.h"

namespace {

using namespace booking_test;
using platform::Button;
using platform::Icon;
using platform::headless::HeadlessDialog;
namespace a = resources::ausein;

// The texts are dereferenced without a check, so a number passed in has to fit FixedText<16>.
accounts::AccountRecord account(std::string_view number, std::string_view balance)
{
    accounts::AccountRecord r;
    r.bankName = *store::FixedText<41>::from("Stadtsparkasse Köln");
    r.bankTown = *store::FixedText<41>::from("Köln");
    r.blz = *store::FixedText<16>::from("37050198");
    r.description = *store::FixedText<31>::from("Girokonto");
    r.holderName = *store::FixedText<41>::from("Erika Müller");
    r.accountNumber = *store::FixedText<16>::from(number);
    r.day = 1;
    r.month = 1;
    r.year = 126;
    r.balance = amount(balance);
    return r;
}

// One current account "12345678" with bookings from `opening` on; its record agrees with them.
class Entry : public ::testing::Test {
protected:
    using HeadlessHost = platform::headless::HeadlessHost;

    // Must run before `run`. It appends the account and makes position 0 current, so a test that
    // calls it again has to empty the directory first. Confirmations are switched on and today is
    // 5 March 2026, which the expected message numbers and the prefilled date rely on. Messages of
    // the set-up are dropped at the end, so a test sees those of its dialog alone.
    void open(const char* opening, std::initializer_list<const char*> amounts)
    {
        accounts::AccountFile accountFile(dir.path());
        auto record = account("12345678", opening);
        auto file = bookingFileIn(dir.path());
        writeChain(file, opening, amounts);
        // The stored balance must match the chain: +100.00 with +10.00 and +1.00 gives +111.00. An
        // empty chain leaves the opening balance.
        if (const auto count = bookings::bookingCount(file); count > 0) {
            const auto last = bookings::lastBookingOf(*bookings::readBooking(file, count - 1));
            record.balance = last.newBalance;
        }
        ASSERT_EQ(accountFile.append(record), store::Err::Ok);
        accounts::makeAccountCurrent(ctx, 0);
        ctx.settings.showConfirmations = 1;
        host.setToday({5, 3, 2026});
        host.clearMessages();
    }

    // Opens the dialog in `function` on booking k (modes other than 801).
    int run(std::int16_t function, const HeadlessHost::DialogScript& script, std::size_t k = 0)
    {
        ctx.currentFunction = function;
        // The other modes work on a selected booking, so index and record go into the context
        // beforehand, and booking k must exist. Mode 801 starts without a selection.
        if (function != 801) {
            ctx.bookingIndex = static_cast<std::int32_t>(k);
            ctx.bookingRecord = *bookings::readBooking(file(), k);
        }
        // The script has to be installed before the dialog opens, because it runs inside the call
        // below. The result is 0 when something was carried out and 1 when the dialog was left
        // without a change.
        host.onDialog("AUSEIN", script);
        return bookings::runBookingEntry(ctx);
    }

    // A fresh RecordFile for each call, so the tests look at what is on disk and not at an object
    // the dialog has used.
    store::RecordFile file() const { return bookingFileIn(dir.path()); }

    // `dir` and `host` come before `ctx`, whose initialiser uses both.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx{host, dir.path()};
};

// Leaves date and sign alone: in mode 801 the date is the prefilled one, and a test that needs a
// certain sign presses credit or debit itself.
void fillValid(HeadlessDialog& d, const char* whole = "10", const char* hundredths = "00")
{
    d.type(a::kStatementNo, "12");
    d.type(a::kStatementType, "GIRO");
    d.type(a::kText, "Miete");
    d.type(a::kWhole, whole);
    d.type(a::kHundredths, hundredths);
}

// Puts sign button, whole part and hundredths together in the notation of `shown`, for example
// "-50.25". A credit button that is not checked counts as minus.
std::string shownOld(const HeadlessDialog& d)
{
    return std::string(d.isChecked(a::kOldCredit) ? "+" : "-") + d.text(a::kOldWhole) + "." +
           d.text(a::kOldHundredths);
}

std::string shownNew(const HeadlessDialog& d)
{
    return std::string(d.isChecked(a::kNewCredit) ? "+" : "-") + d.text(a::kNewWhole) + "." +
           d.text(a::kNewHundredths);
}

// Starting from a valid input, a case spoils a single field and names the field and message number
// expected for it. The last case leaves everything empty and must report the statement number, the
// first field checked.
TEST(BookingValidation, FirstFailingFieldWins)
{
    // 29.02. is accepted although 97 is not a leap year: February has 29 days here whatever the
    // year. The final `true` makes the amount a credit.
    const bookings::BookingInput good{"12", "GIRO", "Miete", "29", "02", "97", "10", "05", true};
    struct Case {
        const char* name;
        bookings::BookingInput input;
        std::optional<bookings::BookingFieldError> expected;
    };
    // Changes a copy, so the cases do not influence one another.
    const auto with = [&good](auto change) {
        bookings::BookingInput input = good;
        change(input);
        return input;
    };
    using E = bookings::BookingFieldError;
    // 65536 is one more than an unsigned 16-bit number holds. Hundredths need two digits: "5"
    // gives 246, while a letter gives 245. For 31.02. changing the day is enough, since the month
    // is already "02"; this case also sets the third member of the error, which separates an
    // impossible date from an unreadable one.
    const Case cases[] = {
        {"all fine, 29.02.97", good, std::nullopt},
        {"year 49 is 2049", with([](auto& i) { i.year = "49"; }), std::nullopt},
        {"amount 0.00", with([](auto& i) { i.whole = "0", i.hundredths = "00"; }), std::nullopt},
        {"statement number blank", with([](auto& i) { i.statementNo = "  "; }), E{a::kStatementNo, 240}},
        {"statement number letters", with([](auto& i) { i.statementNo = "1a"; }), E{a::kStatementNo, 241}},
        {"statement number 65536", with([](auto& i) { i.statementNo = "65536"; }), E{a::kStatementNo, 241}},
        {"statement number signed", with([](auto& i) { i.statementNo = "-1"; }), E{a::kStatementNo, 241}},
        {"type of five blanks", with([](auto& i) { i.statementType = "     "; }), E{a::kStatementType, 242}},
        {"text empty", with([](auto& i) { i.text = ""; }), E{a::kText, 243}},
        {"day letters", with([](auto& i) { i.day = "x"; }), E{a::kDay, 220}},
        {"month empty", with([](auto& i) { i.month = ""; }), E{a::kMonth, 220}},
        {"year blank", with([](auto& i) { i.year = " 7"; }), E{a::kYear, 220}},
        {"31.02. impossible", with([](auto& i) { i.day = "31"; }), E{a::kDay, 220, true}},
        {"amount with a letter", with([](auto& i) { i.whole = "1O"; }), E{a::kWhole, 244}},
        {"amount empty", with([](auto& i) { i.whole = ""; }), E{a::kWhole, 244}},
        {"hundredths letters", with([](auto& i) { i.hundredths = "5x"; }), E{a::kHundredths, 245}},
        {"hundredths one digit", with([](auto& i) { i.hundredths = "5"; }), E{a::kHundredths, 246}},
        {"all bad: number first", bookings::BookingInput{}, E{a::kStatementNo, 240}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = bookings::validateBooking(c.input, amount("-3.50"));
        if (c.expected) {
            // Fatal, because std::get on the wrong alternative would throw.
            ASSERT_TRUE(std::holds_alternative<E>(result));
            EXPECT_EQ(std::get<E>(result), *c.expected);
        } else {
            ASSERT_TRUE(std::holds_alternative<bookings::BookingRecord>(result));
        }
    }
    // The old balance is handed through unchanged; 10 and 05 with the credit flag become +10.05.
    const auto record = std::get<bookings::BookingRecord>(bookings::validateBooking(good, amount("-3.50")));
    EXPECT_EQ(record.year, 97);
    EXPECT_EQ(shown(record.amount), "+10.05");
    EXPECT_EQ(shown(record.oldBalance), "-3.50");
}

// The refusals follow one another in the same open dialog: the second attempt gets past the
// statement type and then fails on the date.
TEST_F(Entry, RefusalShowsItsMessageAndFocusesTheField)
{
    open("+100.00", {});
    run(801, [](HeadlessDialog& d) {
        fillValid(d);
        d.type(a::kStatementType, "     ");
        d.press(a::kNewBooking);
        EXPECT_EQ(d.focus(), a::kStatementType);
        d.type(a::kStatementType, "GIRO");
        d.type(a::kDay, "31");
        d.type(a::kMonth, "02");
        d.press(a::kNewBooking);
        EXPECT_EQ(d.focus(), a::kDay);
        EXPECT_FALSE(d.ended());
    });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{242, 220}));
    EXPECT_EQ(host.messages()[0].request.icon, Icon::Exclamation);
    // An impossible date is reported with the Information icon and a caption of its own, unlike
    // the blank statement type before it.
    EXPECT_EQ(host.messages()[1].request.icon, Icon::Information);
    EXPECT_EQ(host.messages()[1].request.caption, "Meldung an den Benutzer von ZARVELLO...");
    EXPECT_EQ(bookings::bookingCount(file()), 0u);
}

// Two bookings in one dialog: +100.00 - 150.25 = -50.25, which becomes the old balance of the
// second, and -50.25 + 60.25 = +10.00.
TEST_F(Entry, NewBookingsFollowOneAnotherAndKeepStatementAndDate)
{
    open("+100.00", {});
    const int code = run(801, [](HeadlessDialog& d) {
        // Prefilled from the date set in `open`, with two digits in each field.
        EXPECT_EQ(d.text(a::kDay), "05");
        EXPECT_EQ(d.text(a::kMonth), "03");
        EXPECT_EQ(d.text(a::kYear), "26");
        EXPECT_EQ(d.text(a::kRunningNo), "1");
        EXPECT_EQ(shownOld(d), "+100.00");
        EXPECT_EQ(d.focus(), a::kStatementNo);
        fillValid(d, "150", "25");
        d.press(a::kDebit);
        d.press(a::kNewBooking);

        // Saving does not close the dialog. It moves on to the next number and clears text and
        // amount, while statement number, type and date stay for the next booking of the same
        // statement.
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.text(a::kRunningNo), "2");
        EXPECT_EQ(shownOld(d), "-50.25");
        EXPECT_EQ(d.text(a::kStatementNo), "12");
        EXPECT_EQ(d.text(a::kStatementType), "GIRO");
        EXPECT_EQ(d.text(a::kDay) + d.text(a::kMonth) + d.text(a::kYear), "050326");
        EXPECT_EQ(d.text(a::kText), "");
        EXPECT_EQ(d.text(a::kWhole), "");
        EXPECT_EQ(d.text(a::kHundredths), "");
        EXPECT_EQ(d.focus(), a::kStatementNo);

        d.type(a::kText, "Gehalt");
        d.type(a::kWhole, "60");
        d.type(a::kHundredths, "25");
        // Pressed explicitly, since the booking before was a debit.
        d.press(a::kCredit);
        d.press(a::kNewBooking);
        EXPECT_EQ(shownOld(d), "+10.00");
        d.press(a::kBack);
    });
    EXPECT_EQ(code, 0);
    // One confirmation for each saved booking.
    EXPECT_EQ(host.messageIds(), (std::vector<int>{230, 230}));
    EXPECT_EQ(listed(file()), (std::vector<std::string>{"-150.25 @ +100.00 (Miete)", "+60.25 @ -50.25 (Gehalt)"}));
    EXPECT_EQ(ctx.currentAccount.bookingCount, 2);
    EXPECT_EQ(shown(ctx.currentAccount.balance), "+10.00");
}

// Leaving without a saved booking gives 1, in contrast to the 0 of the test above.
TEST_F(Entry, NothingEnteredEndsWithOne)
{
    open("+100.00", {});
    EXPECT_EQ(run(801, [](HeadlessDialog& d) { d.press(a::kBack); }), 1);
}

// The account stands at +999999999.50; another 0.50 would make exactly +1000000000.00, which is
// already too much. The input stays in the fields so that it can be corrected, and the running
// number stays at 2 because nothing was added.
TEST_F(Entry, BalanceLimitKeepsTheDialogOpenAndTheFileUnchanged)
{
    open("+999999999.00", {"+0.50"});
    const auto before = bytesOf(file());
    run(801, [](HeadlessDialog& d) {
        fillValid(d, "0", "50");
        d.press(a::kNewBooking);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.text(a::kWhole), "0");
        EXPECT_EQ(d.text(a::kRunningNo), "2");
    });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{904}));
    EXPECT_EQ(bytesOf(file()), before);
}

// The first booking drops from +10.00 to -5.00, so its new balance becomes +95.00 instead of
// +110.00. The second keeps its amount and ends at +96.00, which is also the account's balance.
TEST_F(Entry, ChangingACreditIntoADebitMovesTheLaterBalances)
{
    open("+100.00", {"+10.00", "+1.00"});
    const int code = run(
        803,
        [](HeadlessDialog& d) {
            EXPECT_EQ(d.text(a::kChange), "Buchung Ändern");
            EXPECT_EQ(d.text(a::kWhole), "10");
            // Before the change: +100.00 + 10.00.
            EXPECT_EQ(shownNew(d), "+110.00");
            d.type(a::kWhole, "5");
            d.press(a::kDebit);
            d.press(a::kChange);
        },
        0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(host.messageIds(), (std::vector<int>{231}));
    EXPECT_EQ(listed(file()), (std::vector<std::string>{"-5.00 @ +100.00 (b0)", "+1.00 @ +95.00 (b1)"}));
    EXPECT_EQ(shown(ctx.currentAccount.balance), "+96.00");
}

// The new booking goes in front of booking 1 and starts from that one's old balance, +110.00. It
// ends at +112.00, where the displaced booking now starts.
TEST_F(Entry, InsertTakesOverTheOldBalanceOfTheSelectedBooking)
{
    open("+100.00", {"+10.00", "+1.00"});
    // Has to come after `open`, which switches confirmations on.
    ctx.settings.showConfirmations = 0;
    const int code = run(
        816,
        [](HeadlessDialog& d) {
            // The change button serves for inserting too, under another caption. Statement number,
            // date and sign are not typed here; the dialog already holds usable values for them.
            EXPECT_EQ(d.text(a::kChange), "Buchung Einfügen");
            d.type(a::kText, "neu");
            d.type(a::kWhole, "2");
            d.press(a::kChange);
        },
        1);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(host.messageIds().empty());   // confirmations are off
    EXPECT_EQ(listed(file()),
              (std::vector<std::string>{"+10.00 @ +100.00 (b0)", "+2.00 @ +110.00 (neu)", "+1.00 @ +112.00 (b1)"}));
}

// Each mode deletes a different range around booking 1: 815 that booking alone, 804 it and the
// later ones, 805 it and the earlier ones.
TEST_F(Entry, DeleteAsksAndCarriesOutOnOk)
{
    struct Case {
        std::int16_t function;
        int question;
        std::vector<std::string> left;
    };
    // The balances behind the chain are +110.00, +112.00 and +115.00. After 815 the last booking
    // is recalculated from +110.00. After 805 it keeps its old balance of +112.00, because what
    // was cut off in front of it stays contained in the opening balance.
    const Case cases[] = {
        {815, 260, {"+10.00 @ +100.00 (b0)", "+3.00 @ +110.00 (b2)"}},
        {804, 234, {"+10.00 @ +100.00 (b0)"}},
        {805, 235, {"+3.00 @ +112.00 (b2)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        // Each case starts from an empty directory; otherwise `open` would append a second account
        // and the position 0 made current would be that of the previous case.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        open("+100.00", {"+10.00", "+2.00", "+3.00"});
        host.answer(c.question, Button::Ok);
        EXPECT_EQ(run(c.function, [](HeadlessDialog& d) { d.press(a::kDelete); }, 1), 0);
        // The question comes first and the confirmation 232 after the deletion.
        EXPECT_EQ(host.messageIds(), (std::vector<int>{c.question, 232}));
        EXPECT_EQ(host.messages()[0].request.icon, Icon::Question);
        EXPECT_EQ(host.messages()[0].request.buttons, platform::Buttons::OkCancel);
        EXPECT_EQ(listed(file()), c.left);
    }
}

// Cancelling counts as leaving without a change, hence the 1.
TEST_F(Entry, DeleteCancelledChangesNothing)
{
    open("+100.00", {"+10.00", "+2.00"});
    const auto before = bytesOf(file());
    host.answer(260, Button::Cancel);
    EXPECT_EQ(run(815, [](HeadlessDialog& d) { d.press(a::kDelete); }, 0), 1);
    EXPECT_EQ(host.messageIds(), (std::vector<int>{260}));
    EXPECT_EQ(bytesOf(file()), before);
}

TEST_F(Entry, DeleteRefusedByTheLimitKeepsTheDialogOpen)
{
    // Removing the debit would lift the last balance beyond the limit.
    open("+999999999.50", {"-1.00", "+0.99"});
    const auto before = bytesOf(file());
    // The question is still asked; the limit is checked after the Ok. Without the debit the chain
    // would end at +999999999.50 + 0.99 = +1000000000.49.
    host.answer(260, Button::Ok);
    run(815, [](HeadlessDialog& d) {
        d.press(a::kDelete);
        EXPECT_FALSE(d.ended());
    });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{260, 904}));
    EXPECT_EQ(bytesOf(file()), before);
}

// The old balances are +100.00, +110.00 and +108.00. Paging stops at both ends: Next on the last
// booking and Previous on the first one stay where they are, without a message.
TEST_F(Entry, ShowModePagesThroughTheBookings)
{
    open("+100.00", {"+10.00", "-2.00", "+3.00"});
    run(
        802,
        [this](HeadlessDialog& d) {
            const auto at = [&d] { return d.text(a::kRunningNo) + " " + d.text(a::kText) + " " + shownOld(d); };
            EXPECT_EQ(at(), "2 b1 +110.00");
            d.press(a::kNext);
            EXPECT_EQ(at(), "3 b2 +108.00");
            d.press(a::kNext);
            EXPECT_EQ(at(), "3 b2 +108.00");
            d.press(a::kFirst);
            EXPECT_EQ(at(), "1 b0 +100.00");
            d.press(a::kPrevious);
            EXPECT_EQ(at(), "1 b0 +100.00");
            d.press(a::kLast);
            EXPECT_EQ(at(), "3 b2 +108.00");
            EXPECT_EQ(shownNew(d), "+111.00");
            // The context follows the paging; its index counts from 0, so running number 3 is
            // index 2.
            EXPECT_EQ(ctx.bookingIndex, 2);
            EXPECT_EQ(d.text(a::kYear), "26");
        },
        1);
    EXPECT_TRUE(host.messageIds().empty());
}

// Pressing Change afterwards shows that the text really counts as empty: 243 is reported and the
// confirmation 231 does not appear.
TEST_F(Entry, ClearTextEmptiesOnlyTheText)
{
    open("+100.00", {"+10.00"});
    run(
        803,
        [](HeadlessDialog& d) {
            d.press(a::kClearText);
            EXPECT_EQ(d.text(a::kText), "");
            EXPECT_EQ(d.text(a::kWhole), "10");
            d.press(a::kChange);
            EXPECT_EQ(d.focus(), a::kText);
        },
        0);
    EXPECT_EQ(host.messageIds(), (std::vector<int>{243}));
}

// Goes through the modes on the same bookings without saving anything, so one `open` is enough for
// the whole table.
TEST_F(Entry, OnlyModeNewShowsTheImportArea)
{
    open("+100.00", {"+10.00"});
    struct Case {
        std::int16_t function;
        std::vector<int> enabledButtons;
        bool fieldsEditable;
    };
    // The two standing order buttons are missing even for 801: the directory holds no standing
    // orders, so there is nothing to take over.
    const Case cases[] = {
        {801, {a::kNewBooking, a::kClearText, a::kDisketteRead, a::kHelp, a::kBack}, true},
        {802, {a::kPrint, a::kNext, a::kPrevious, a::kFirst, a::kLast, a::kHelp, a::kBack}, false},
        {803, {a::kChange, a::kPrint, a::kClearText, a::kHelp, a::kBack}, true},
        {816, {a::kChange, a::kPrint, a::kClearText, a::kHelp, a::kBack}, true},
        {815, {a::kDelete, a::kPrint, a::kHelp, a::kBack}, false},
        {804, {a::kDelete, a::kPrint, a::kHelp, a::kBack}, false},
        {805, {a::kDelete, a::kPrint, a::kHelp, a::kBack}, false},
    };
    // Checked in full against `enabledButtons`, so a button that is enabled by mistake is found as
    // well.
    const int buttons[] = {a::kNewBooking, a::kChange, a::kDelete,   a::kPrint, a::kClearText, a::kNext,
                           a::kPrevious,   a::kFirst,  a::kLast,     a::kHelp,  a::kBack,      a::kDisketteRead,
                           a::kStandingOrderList, a::kStandingOrderTake};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        run(c.function, [&c, &buttons](HeadlessDialog& d) {
            const bool full = c.function == 801;
            EXPECT_EQ(d.isVisible(a::kStandingOrders), full);
            EXPECT_EQ(d.isVisible(a::kDisketteAll), full);
            EXPECT_EQ(d.windowRect().top, full ? 100 : 170) << "moved 70 pixels down";
            // The short form ends 12 pixels below the new balance, so the expected height is
            // derived from that control's position in the template.
            const int newBalanceBottom = platform::toPixels(d.dialogTemplate().control(a::kNewWhole)->rect).bottom;
            EXPECT_EQ(d.clientRect().height(),
                      full ? d.dialogTemplate().height * platform::kPixelsPerDialogUnit : newBalanceBottom + 12)
                << "cut below the new balance";
            for (const int id : buttons)
                EXPECT_EQ(d.isEnabled(id), std::ranges::find(c.enabledButtons, id) != c.enabledButtons.end()) << id;
            EXPECT_EQ(d.isEnabled(a::kWhole), c.fieldsEditable);
            EXPECT_EQ(d.isEnabled(a::kCredit), c.fieldsEditable);
            // Show mode is the exception: the text stays enabled while amount and sign are locked.
            // The delete modes lock the text too.
            EXPECT_EQ(d.isEnabled(a::kText), c.fieldsEditable || c.function == 802);
            EXPECT_FALSE(d.isEnabled(a::kOldCredit));
        });
    }
}

// Taking a standing order over fills type, text and amount with its sign; statement number and
// date stay as typed, the day in the month is not used.
TEST_F(Entry, StandingOrdersAreTakenOverFromTheListAndFromDauwahl)
{
    using test_support::text;
    open("+100.00", {});
    standingorders::StandingOrderFile orders(dir.path());
    const standingorders::StandingOrderRecord rent{text<3>("MI"), text<6>("Dauer"), text<98>("Miete Januar"),
                                                   text<3>("01"), text<10>("850"), text<3>("00"), '-'};
    const standingorders::StandingOrderRecord pay{text<3>("GE"), text<6>("Lohn"), text<98>("Gehalt\r\nFirma"),
                                                  text<3>("28"), text<10>("2100"), text<3>("50"), '+'};
    // The same order twice gives two list entries; entries are told apart by position, not by
    // content.
    for (const auto& order : {rent, pay, rent})
        ASSERT_EQ(orders.append(order), store::Err::Ok);

    // Installed before `run`, because this dialog opens from within the AUSEIN script. The current
    // function is 811 while it is open and must be 801 again afterwards.
    host.onDialog("DAUWAHL", [this](HeadlessDialog& w) {
        EXPECT_EQ(ctx.currentFunction, 811);
        w.select(resources::dauwahl::kEntries, 1);
        w.press(resources::dauwahl::kChoose);
    });
    run(801, [this](HeadlessDialog& d) {
        EXPECT_TRUE(d.isEnabled(a::kStandingOrderTake));
        EXPECT_TRUE(d.isEnabled(a::kStandingOrderList));
        ASSERT_EQ(d.listCount(a::kStandingOrders), 3);
        EXPECT_EQ(d.listSelection(a::kStandingOrders), 0);
        EXPECT_NE(d.listText(a::kStandingOrders, 1).find("Lohn"), std::string::npos);

        d.type(a::kStatementNo, "7");
        d.type(a::kDay, "09");
        // List positions count from 0 and the standing order number from 1, so position 1 becomes
        // number 2.
        d.select(a::kStandingOrders, 1);
        d.press(a::kStandingOrderTake);
        EXPECT_EQ(d.text(a::kStatementType), "Lohn");
        EXPECT_EQ(d.text(a::kText), "Gehalt\r\nFirma");
        EXPECT_EQ(d.text(a::kWhole) + "," + d.text(a::kHundredths), "2100,50");
        EXPECT_TRUE(d.isChecked(a::kCredit));
        EXPECT_FALSE(d.isChecked(a::kDebit));
        // The order's own day is 28; the typed 09 stays, and 03 is today's month.
        EXPECT_EQ(d.text(a::kStatementNo) + " " + d.text(a::kDay) + d.text(a::kMonth), "7 0903");
        EXPECT_EQ(ctx.standingOrderNumber, 2);
        d.press(a::kNewBooking);

        // The list selection is moved away first, so that "Lohn" has to come from the choice in
        // DAUWAHL and not from the selected line.
        d.select(a::kStandingOrders, 0);
        d.press(a::kStandingOrderList);   // DAUWAHL chooses entry 2 again
        EXPECT_EQ(ctx.currentFunction, 801);
        EXPECT_EQ(d.text(a::kStatementType), "Lohn");
        // This replaces the order taken just before, which was never saved. The file therefore
        // ends up with two bookings: +100.00 + 2100.50 = +2200.50, from which the 850.00 are then
        // taken.
        d.select(a::kStandingOrders, 2);
        d.press(a::kStandingOrderTake);
        EXPECT_EQ(d.text(a::kText), "Miete Januar");
        EXPECT_TRUE(d.isChecked(a::kDebit));
        EXPECT_EQ(ctx.standingOrderNumber, 3);
        d.press(a::kNewBooking);
        d.press(a::kBack);
    });
    EXPECT_EQ(listed(file()), (std::vector<std::string>{"+2100.50 @ +100.00 (Gehalt\r\nFirma)",
                                                        "-850.00 @ +2200.50 (Miete Januar)"}));
}

// A standing-order file of an older version with more entries than the 16-bit current number
// reaches: the line past 32767 is listed but not taken over.
TEST_F(Entry, AStandingOrderPastTheLargestNumberIsNotTakenOver)
{
    using test_support::text;
    open("+100.00", {});
    standingorders::StandingOrderFile orders(dir.path());
    const standingorders::StandingOrderRecord rent{text<3>("MI"), text<6>("Dauer"), text<98>("Miete"),
                                                   text<3>("01"), text<10>("850"), text<3>("00"), '-'};
    ASSERT_EQ(orders.append(rent), store::Err::Ok);
    // Stored records simply follow one another, so repeating the bytes of one record 32768 times
    // gives a file with that many entries, without 32768 appends.
    const auto one = test_support::readFile(orders.path());
    std::vector<char> many;
    for (int i = 0; i < 32768; ++i)
        many.insert(many.end(), one.begin(), one.end());
    test_support::writeFile(orders.path(), many, std::filesystem::perms(0600));
    // Some other value, so that a refused take-over can be seen to leave the number alone.
    ctx.standingOrderNumber = 4;

    run(801, [this](HeadlessDialog& d) {
        ASSERT_EQ(d.listCount(a::kStandingOrders), 32768);
        // Position 32767 would be number 32768, one more than a signed 16-bit number holds.
        // Position 32766 below gives 32767, the largest that still works.
        d.select(a::kStandingOrders, 32767);
        d.press(a::kStandingOrderTake);
        EXPECT_EQ(d.text(a::kStatementType), "");
        EXPECT_EQ(host.messages().back().request.icon, Icon::Exclamation);
        EXPECT_EQ(ctx.standingOrderNumber, 4);
        d.select(a::kStandingOrders, 32766);
        d.press(a::kStandingOrderTake);
        EXPECT_EQ(d.text(a::kStatementType), "Dauer");
        EXPECT_EQ(ctx.standingOrderNumber, 32767);
        d.press(a::kBack);
    });
}

// The print job learns what to print from the current function, so it is 806 for the duration of
// the call and must be back at 802 for the dialog that stays open.
TEST_F(Entry, PrintRunsJob806AndRestoresTheFunction)
{
    open("+100.00", {"+10.00"});
    // Stays 0 if the print job is never called, which the check for 806 would then report.
    std::int16_t seen = 0;
    ctx.runPrintJob = [&](platform::Dialog*) { seen = ctx.currentFunction; };
    run(802, [](HeadlessDialog& d) { d.press(a::kPrint); });
    EXPECT_EQ(seen, 806);
    EXPECT_EQ(ctx.currentFunction, 802);
}

}  // namespace
