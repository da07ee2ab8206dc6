/*
 * Runs the account overview dialog without a screen. A test stores accounts, registers handlers
 * for the dialog KONUEB and, where needed, for KONEIN, and then calls runAccountOverview, which
 * runs them. A handler plays the user and checks the list while the dialog is open; the checks
 * after the call look at the account file, the booking files and the shared context. Pressing
 * Change, Show or Delete runs the KONEIN handler before the press returns, so the lines after it
 * already see the result. Handlers and message answers therefore have to be registered before the
 * call.
 */
#include "accounts/account_overview.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixed_text.h"

#include "support/stub_main_window.h"

#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/konein.h"
#include "resources/dialogs/konueb.h"
#include "session/context.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "session/write_setting.h"
#include "support/program_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using accounts::AccountFile;
using accounts::AccountRecord;
using platform::Button;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using store::SignedAmount;
namespace ids = resources::konueb;
namespace konein = resources::konein;

using test_support::text;

// A complete account, as the account dialog accepts it.
AccountRecord account(std::string_view blz, std::string_view number, SignedAmount balance,
                      std::string_view description = "Girokonto", std::uint16_t day = 1, std::uint16_t month = 1,
                      std::uint16_t year = 126)
{
    AccountRecord r;
    r.bankName = text<41>("Sparkasse");
    r.bankTown = text<41>("Köln");
    r.bankStreet = text<41>("Ring 1");
    r.blz = text<16>(blz);
    r.holderName = text<41>("Erika Müller");
    r.holderTown = text<41>("Bonn");
    r.holderStreet = text<41>("Weg 2");
    r.accountNumber = text<16>(number);
    r.day = day;
    r.month = month;
    r.year = year;
    r.balance = balance;
    r.description = text<31>(description);
    return r;
}

// Gives each test its own directory, settings and account file. ctx and file work on the same
// directory, so accounts added through file are the ones the dialog lists.
class AccountOverviewTest : public ::testing::Test {
protected:
    AccountOverviewTest() : ctx(host, dir.path()), file(dir.path())
    {
        ctx.programFile = dir.path() / "zarvello";
        // The program file has to be written before the settings are read, because the result of
        // readSettingsBlock is dereferenced without a check.
        test_support::writeFreshProgramFile(ctx.programFile);
        session::loadSettings(ctx, *session::readSettingsBlock(ctx.programFile));
        ctx.mainWindow = &window;
    }

    // A failed ASSERT leaves this helper but not the calling test, which then goes on with fewer
    // accounts.
    void add(const std::vector<AccountRecord>& records)
    {
        for (const auto& r : records)
            ASSERT_EQ(file.append(r), store::Err::Ok);
    }
    // Three accounts; the last is current and has bookings.
    void addThreeWithCurrentLast()
    {
        // The balances add up to 10 + 20 - 30 = 0. Later totals follow from this: -10 without the
        // first account, 30 without the last.
        add({account("37050198", "11111111", {10, 0, '+'}), account("37050198", "22222222", {20, 0, '+'}),
             account("37050198", "33333333", {30, 0, '-'})});
        // A booking file is named after the account number: eight characters, a dot, then three
        // more, filled up with underscores. So 33333333 gives 33333333.___ and 3333333399 gives
        // 33333333.99_.
        test_support::writeFile(dir.path() / "33333333.___", bookings);
        accounts::makeAccountCurrent(ctx, 2);
        ASSERT_TRUE(ctx.currentAccount.exists);
    }
    // Reads the program file afresh instead of asking ctx, so it shows what was really saved.
    std::int16_t storedPosition() const
    {
        return session::decodeSettings(*session::readSettingsBlock(ctx.programFile)).currentAccountPosition;
    }

    // Members are built in the order of declaration: dir and host have to come before ctx, and dir
    // before file, because their constructors use them.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    AccountFile file;
    test_support::StubMainWindow window;
    // 524 bytes, which count as two bookings of 262 bytes each.
    const std::vector<char> bookings = std::vector<char>(2 * 262, 'b');
};

TEST_F(AccountOverviewTest, ListsEveryAccountInItsColumns)
{
    // The values cover the edges of the columns. Trailing underscores of a number are dropped
    // while inner ones stay, hundredths get two digits (5 becomes 05), and years show their last
    // two digits, so 126 becomes 26 and 100 becomes 00. The whole part of an amount is filled with
    // underscores to nine places; the ten digits of 1234567890 are still shown in full.
    add({account("37050198", "12345678__", {1234, 5, '+'}, "Girokonto", 3, 4, 126),
         account("DE1", "1234567890", {1234567890, 99, '-'}, "Sparbuch", 31, 12, 99),
         account("ABC", "A_B_C_D_E", {0, 0, '+'}, "Null", 1, 1, 100)});
    host.onDialog("KONUEB", [](HeadlessDialog& d) {
        EXPECT_EQ(d.lines(ids::kAccounts), (std::vector<std::string>{
                                               "37050198\t| 12345678\t| _____1234.05  +\t| 03.04.26\t| Girokonto",
                                               "DE1\t| 1234567890\t| 1234567890.99  -\t| 31.12.99\t| Sparbuch",
                                               "ABC\t| A_B_C_D_E\t| ________0.00  +\t| 01.01.00\t| Null",
                                           }));
        // The text of the list is its selected line, so the first account is selected when the
        // dialog opens.
        EXPECT_EQ(d.text(ids::kAccounts), d.lines(ids::kAccounts)[0]);
        d.press(ids::kOk);
    });
    // Leaving with Ok gives 1; the tests that press Back expect 0.
    EXPECT_EQ(accounts::runAccountOverview(ctx), 1);
    EXPECT_EQ(ctx.accountCount, 3);
}

TEST_F(AccountOverviewTest, CountsSumsMeansAndTotal)
{
    struct Case {
        const char* name;
        std::vector<SignedAmount> balances;
        std::vector<std::string> figures;   // 106, 103, 108, 107, 104, 109
        std::string band;
    };
    const Case cases[] = {
        {"hundredths carry, debits win",
         {{1234, 5, '+'}, {0, 0, '+'}, {0, 60, '+'}, {10, 70, '+'}, {2000, 99, '-'}, {0, 2, '-'}},
         {"4", "1245.35", "311.34", "2", "2001.01", "1000.51"},
         "6 Konten, Gesamtstand: 755.66 SOLL"},
        {"no debit account", {{0, 99, '+'}, {0, 2, '+'}}, {"2", "1.01", "0.51", "0", "0.00", "0.00"},
         "2 Konten, Gesamtstand: 1.01 GUTHABEN"},
        {"nothing either way", {{0, 0, '+'}}, {"1", "0.00", "0.00", "0", "0.00", "0.00"},
         "1 Konten, Gesamtstand: 0.00 GUTHABEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory and context per case keep the accounts of one case out of the sums of the
        // next.
        test_support::TempDir own;
        session::Context local(host, own.path());
        AccountFile there(own.path());
        int n = 0;
        for (const auto& balance : c.balances)
            ASSERT_EQ(there.append(account("37050198", "1000000" + std::to_string(n++), balance)), store::Err::Ok);
        host.onDialog("KONUEB", [&](HeadlessDialog& d) {
            EXPECT_EQ((std::vector<std::string>{d.text(ids::kCreditCount), d.text(ids::kCreditSum),
                                                d.text(ids::kCreditMean), d.text(ids::kDebitCount),
                                                d.text(ids::kDebitSum), d.text(ids::kDebitMean)}),
                      c.figures);
            const auto surface = d.paint();
            const auto texts = surface.texts();
            ASSERT_FALSE(texts.empty());
            // The total is expected as the last text painted, so anything drawn after it would
            // fail here.
            EXPECT_EQ(texts.back()->text, c.band);
            EXPECT_EQ(texts.back()->points.front(), (platform::Point{5, 20}));
        });
        EXPECT_EQ(accounts::runAccountOverview(local), 0);
    }
}

TEST_F(AccountOverviewTest, ChangedNumberMovesTheBookingsAndTheCurrentAccount)
{
    addThreeWithCurrentLast();
    // The first account's bookings serve as a control: renaming the third account's file has to
    // leave them alone.
    test_support::writeFile(dir.path() / "11111111.___", {'o', 't', 'h', 'e', 'r'});
    const int invalidationsBefore = window.invalidations;
    host.onDialog("KONUEB", [](HeadlessDialog& d) {
        d.select(ids::kAccounts, 2);
        d.press(ids::kChange);
        // The changed line is rebuilt in place and stays selected, without the dialog being opened
        // again.
        EXPECT_EQ(d.lines(ids::kAccounts)[2], "37050198\t| 3333333399\t| _______30.00  -\t| 01.01.26\t| Girokonto");
        EXPECT_EQ(d.text(ids::kAccounts), d.lines(ids::kAccounts)[2]);
        d.press(ids::kOk);
    });
    host.onDialog("KONEIN", [](HeadlessDialog& d) {
        d.type(konein::kAccountNumber, "3333333399");
        d.press(konein::kChange);
    });
    EXPECT_EQ(accounts::runAccountOverview(ctx), 1);

    EXPECT_FALSE(fs::exists(dir.path() / "33333333.___"));
    EXPECT_EQ(test_support::readFile(dir.path() / "33333333.99_"), bookings);
    EXPECT_EQ(test_support::readFile(dir.path() / "11111111.___"), (std::vector<char>{'o', 't', 'h', 'e', 'r'}));
    // The account keeps its position; its number and booking file name in the context have to
    // follow the change, or later work would look for the old file.
    EXPECT_EQ(ctx.currentAccount.position, 2);
    EXPECT_EQ(ctx.currentAccount.accountNumber, "3333333399");
    EXPECT_EQ(ctx.currentAccount.bookingFileName, "33333333.99_");
    EXPECT_EQ(ctx.currentAccount.bookingCount, 2);
    EXPECT_EQ(ctx.accountRecord.accountNumber.text(), "3333333399");
    EXPECT_GT(window.invalidations, invalidationsBefore);
}

TEST_F(AccountOverviewTest, ChangingOnlyTheCaseKeepsTheOwnBookings)
{
    add({account("37050198", "abcdefgh", {1, 0, '+'})});
    test_support::writeFile(dir.path() / "abcdefgh.___", bookings);
    // The single account is already selected, so Change needs no select before it.
    host.onDialog("KONUEB", [](HeadlessDialog& d) { d.press(ids::kChange); });
    host.onDialog("KONEIN", [](HeadlessDialog& d) {
        d.type(konein::kAccountNumber, "ABCDEFGH");
        d.press(konein::kChange);
    });
    accounts::runAccountOverview(ctx);

    // The two names differ in case alone, so the account's own file must not be taken for another
    // account's. The checks for the new and the old name can both hold just on a case-sensitive
    // file system.
    EXPECT_EQ(file.read(0)->accountNumber.text(), "ABCDEFGH");
    EXPECT_EQ(test_support::readFile(dir.path() / "ABCDEFGH.___"), bookings);
    EXPECT_FALSE(fs::exists(dir.path() / "abcdefgh.___"));
}

// Moving bookings to a name that is already taken would destroy the other account's file. The
// rename has to give way, keep the bookings under the old name and tell the user.
TEST_F(AccountOverviewTest, RenameNeverRemovesAnotherAccountsBookings)
{
    addThreeWithCurrentLast();
    const std::vector<char> others{'o', 't', 'h', 'e', 'r'};
    host.onDialog("KONUEB", [](HeadlessDialog& d) {
        d.select(ids::kAccounts, 2);
        d.press(ids::kChange);
    });
    host.onDialog("KONEIN", [&](HeadlessDialog& d) {
        d.type(konein::kAccountNumber, "3333333399");
        d.press(konein::kChange);
        // Meanwhile another account whose number gives the same name got bookings.
        ASSERT_EQ(file.append(account("37050198", "3333333399_", {1, 0, '+'})), store::Err::Ok);
        test_support::writeFile(dir.path() / "33333333.99_", others);
    });
    accounts::runAccountOverview(ctx);

    EXPECT_EQ(test_support::readFile(dir.path() / "33333333.99_"), others);
    EXPECT_EQ(test_support::readFile(dir.path() / "33333333.___"), bookings);
    EXPECT_EQ(host.messages().back().request.text,
              "Die Auszüge des Kontos konnten nicht auf die neue Kontonummer umbenannt werden!");
}

TEST_F(AccountOverviewTest, DeletingAnEarlierAccountKeepsTheCurrentOne)
{
    addThreeWithCurrentLast();
    // The answer to message 706 has to be in place before the deletion is started from the
    // handler.
    host.answer(706, Button::Ok);
    host.onDialog("KONUEB", [](HeadlessDialog& d) {
        d.select(ids::kAccounts, 0);
        d.press(ids::kDelete);
        EXPECT_EQ(d.lines(ids::kAccounts).size(), 2u);
        // The selection stays at index 0, which now holds the former second account.
        EXPECT_EQ(d.text(ids::kAccounts), d.lines(ids::kAccounts)[0]);
        // The figures leave the deleted account out as well.
        EXPECT_NE(d.paint().dump().find("2 Konten, Gesamtstand: 10.00 SOLL"), std::string::npos);
        d.press(ids::kBack);
    });
    host.onDialog("KONEIN", [](HeadlessDialog& d) { d.press(konein::kDelete); });
    EXPECT_EQ(accounts::runAccountOverview(ctx), 0);

    EXPECT_EQ(ctx.accountCount, 2);
    EXPECT_TRUE(ctx.currentAccount.exists);
    // The current account moves from position 2 to 1 when an earlier record goes. Both the context
    // and the stored settings have to follow, or the old position would point behind the end of
    // the file.
    EXPECT_EQ(ctx.currentAccount.position, 1);
    EXPECT_EQ(file.read(1)->accountNumber.text(), "33333333");
    EXPECT_EQ(storedPosition(), 1);
    // 20 - 30 = -10: the value carries the minus itself, and the sign is kept beside it.
    EXPECT_EQ(ctx.total.value, -10.0);
    EXPECT_EQ(ctx.total.sign, '-');
}

TEST_F(AccountOverviewTest, AfterDeletingTheLastLineNoLineIsSelected)
{
    addThreeWithCurrentLast();
    host.answer(706, Button::Ok);
    host.onDialog("KONUEB", [](HeadlessDialog& d) {
        d.select(ids::kAccounts, 2);
        d.press(ids::kDelete);
        EXPECT_EQ(d.lines(ids::kAccounts).size(), 2u);
        // The selected index 2 no longer exists after the deletion, and the selection does not
        // move to another line.
        EXPECT_EQ(d.text(ids::kAccounts), "");
        d.press(ids::kShow);   // no selected line: no account dialog
        d.press(ids::kChange);
        d.press(ids::kBack);
    });
    host.onDialog("KONEIN", [](HeadlessDialog& d) { d.press(konein::kDelete); });
    accounts::runAccountOverview(ctx);

    // KONEIN ran once, for the deletion; Show and Change without a selection opened nothing.
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"KONUEB", "KONEIN"}));
    // The deleted account was the current one, so the context has none afterwards, and its booking
    // file goes with it.
    EXPECT_FALSE(ctx.currentAccount.exists);
    EXPECT_FALSE(fs::exists(dir.path() / "33333333.___"));
    EXPECT_EQ(ctx.total.value, 30.0);
}

TEST_F(AccountOverviewTest, DeletingTheLastAccountRemovesTheAccountFile)
{
    add({account("37050198", "12345678", {5, 50, '+'})});
    // Starts from a total other than zero, so the zero checked below proves that it was reset.
    ctx.total = {5.5, '+'};
    host.answer(706, Button::Ok);
    host.onDialog("KONUEB", [](HeadlessDialog& d) { d.press(ids::kDelete); });
    host.onDialog("KONEIN", [](HeadlessDialog& d) { d.press(konein::kDelete); });
    EXPECT_EQ(accounts::runAccountOverview(ctx), 0);

    EXPECT_FALSE(file.exists());
    EXPECT_EQ(host.messageIds().back(), 202);
    EXPECT_EQ(ctx.accountCount, 0);
    EXPECT_EQ(ctx.total.value, 0.0);
    EXPECT_EQ(ctx.total.sign, '+');
    // The handler presses nothing after Delete, so the overview has to end by itself once no
    // account is left.
    EXPECT_TRUE(host.stuckDialogs().empty());
}

TEST_F(AccountOverviewTest, ShowingAnotherAccountLeavesTheCurrentOne)
{
    addThreeWithCurrentLast();
    // Both are copies taken before the run, so the later comparison does not look at the same
    // object twice.
    const auto before = ctx.currentAccount;
    const AccountRecord shared = ctx.accountRecord;
    host.onDialog("KONUEB", [](HeadlessDialog& d) {
        d.select(ids::kAccounts, 0);
        d.press(ids::kShow);
        d.press(ids::kOk);
    });
    host.onDialog("KONEIN", [](HeadlessDialog& d) {
        // Paging moves the account dialog to another record, which must not reach the shared
        // record or the current account in the context.
        d.press(konein::kNext);
        d.press(konein::kBack);
    });
    EXPECT_EQ(accounts::runAccountOverview(ctx), 1);

    EXPECT_EQ(ctx.currentFunction, 202);
    EXPECT_EQ(ctx.currentAccount.position, before.position);
    EXPECT_EQ(ctx.currentAccount.accountNumber, before.accountNumber);
    EXPECT_EQ(ctx.accountRecord, shared);
}

TEST_F(AccountOverviewTest, PrintButtonsRestoreTheFunction)
{
    add({account("37050198", "12345678", {5, 50, '+'})});
    // A start value that has to be back in place after each print button.
    ctx.currentFunction = 2050;
    host.onDialog("KONUEB", [&](HeadlessDialog& d) {
        d.press(ids::kPrintAccount);
        EXPECT_EQ(ctx.currentFunction, 2050);
        // Removing the file while the dialog is open makes printing the list fail, so the function
        // is also checked after an error. The one message expected at the end belongs to this
        // step; printing the account gave none.
        fs::remove(file.path());
        d.press(ids::kPrintList);
        EXPECT_EQ(ctx.currentFunction, 2050);
    });
    accounts::runAccountOverview(ctx);
    EXPECT_EQ(host.messageIds(), std::vector<int>{202});
}

}  // namespace
