/*
 * Runs the total overview dialog in its three modes, 210, 211 and 212, over accounts and bookings
 * written to a temporary directory. The mode goes in through the context's currentFunction and
 * decides the title, the headings, the fourth list line of an account and the help page. Expected
 * figures come from two sources: turnover is summed from the bookings, while closing balances are
 * taken from the account records. A script registered before the start reads the panel and the
 * list and then ends the dialog.
 */
#include "evaluations/total_overview.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluations/overview_figures.h"
#include "platform/dialog_keys.h"
#include "platform/headless/headless_host.h"
#include "quickinfo/quickinfo_fixture.h"
#include "resources/dialogs/gesueb.h"
#include "session/context.h"
#include "support/temp_dir.h"

namespace {

using namespace quickinfo_test;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
namespace ids = resources::gesueb;

class TotalOverviewTest : public ::testing::Test {
protected:
    TotalOverviewTest() : ctx(host, dir.path())
    {
        // Keeps the function number seen by each print job, so tests can check both that printing
        // happened and under which mode.
        ctx.runPrintJob = [this](platform::Dialog*) { printedJobs.push_back(ctx.currentFunction); };
    }

    void addAccount(const accounts::AccountRecord& account, std::initializer_list<Row> rows)
    {
        ASSERT_EQ(accounts::AccountFile(dir.path()).append(account), store::Err::Ok);
        writeBookings(dir.path(), account, rows);
    }
    void run(int mode, HeadlessHost::DialogScript script)
    {
        ctx.currentFunction = static_cast<std::int16_t>(mode);
        host.onDialog("GESUEB", std::move(script));
        evaluations::runTotalOverview(ctx);
    }

    // The directory and the host must be declared before ctx, which is constructed from them.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    std::vector<int> printedJobs;
};

TEST_F(TotalOverviewTest, PanelSumsBalancesAndShowsCountsWithTwoDecimals)
{
    // Turnover comes from the rows, 100.00 against 10.00 + 20.00 = 30.00, and balances from the
    // records, +100.00 against -30.00. The third account has no bookings but still counts, so 3
    // bookings over 3 accounts give 1.00.
    addAccount(accountOf("11111111", "37050198", "Girokonto", "+100.00"), {{"+100.00"}});
    addAccount(accountOf("22222222", "37050198", "Sparbuch", "-30.00"), {{"-10.00"}, {"-20.00"}});
    addAccount(accountOf("33333333", "37050198", "Leer"), {});
    run(211, [](HeadlessDialog& d) {
        EXPECT_EQ(d.title(), "Gesamtübersicht mit Umsatz-Eckdaten");
        EXPECT_EQ(d.text(ids::kAccounts), "3.00");
        EXPECT_EQ(d.text(ids::kBookings), "3.00");
        EXPECT_EQ(d.text(ids::kBookingsPerAccount), "1.00");
        EXPECT_EQ(d.text(ids::kCreditTurnover), "100.00 H");
        EXPECT_EQ(d.text(ids::kDebitTurnover), "30.00 S");
        EXPECT_EQ(d.text(ids::kTurnoverDifference), "70.00 H");
        EXPECT_EQ(d.text(ids::kCreditBalances), "100.00 H");
        EXPECT_EQ(d.text(ids::kDebitBalances), "30.00 S");
        EXPECT_EQ(d.text(ids::kBalanceDifference), "70.00 H");
        EXPECT_EQ(d.text(ids::kHeading1), "Umsatz Haben");
        EXPECT_EQ(d.text(ids::kHeading2), "Umsatz Soll");
        d.press(ids::kBack);
    });
}

TEST_F(TotalOverviewTest, DebitDifferencesAreMarkedS)
{
    // The turnover difference is 0.95 - 131.00 = -130.05, shown without a minus and marked S
    // instead.
    addAccount(accountOf("11111111", "37050198", "Girokonto", "-130.05"), {{"+0.95"}, {"-131.00"}});
    run(211, [](HeadlessDialog& d) {
        EXPECT_EQ(d.text(ids::kTurnoverDifference), "130.05 S");
        EXPECT_EQ(d.text(ids::kBalanceDifference), "130.05 S");
        EXPECT_EQ(d.lines(ids::kList).at(3), "11111111\t| 0.95\t| 131.00\t| 130.05 S");
        d.press(ids::kBack);
    });
}

TEST_F(TotalOverviewTest, ListHasFiveLinesPerAccountInEachMode)
{
    auto account = accountOf("1234567890__", "37050198", "Girokonto", "+20.00");
    account.bankTown = *store::FixedText<41>::from("Köln");
    // The third value of a row is the balance before that booking: -50.00 + 30.00 = -20.00, then +
    // 40.00 = +20.00, which is the balance in the account record. Mode 212 therefore shows 50.00
    // S, 20.00 H and a rise of 70.00. Year 105 stands for 2005 and is listed as "05".
    addAccount(account, {{"+30.00", "1.3.97", "-50.00"}, {"+40.00", "31.12.105", "-20.00"}});
    addAccount(accountOf("22222222"), {});
    const std::string separator(150, '-');
    struct Case {
        int mode;
        std::string fourth;
    };
    const Case cases[] = {
        {210, "1234567890"},
        {211, "1234567890\t| 70.00\t| 0.00\t| 70.00 H"},
        {212, "1234567890\t| 50.00 S\t| 20.00 H\t|  + 70.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        run(c.mode, [&](HeadlessDialog& d) {
            const auto lines = d.lines(ids::kList);
            ASSERT_EQ(lines.size(), 10u);
            EXPECT_EQ(lines[0], "Stadtsparkasse, Köln");
            EXPECT_EQ(lines[1], "Erika Mustermann, Girokonto");
            EXPECT_EQ(lines[2], "37050198\t| 1.3.97\t| 31.12.05\t| 2.00 / 2.00 / 0.00");
            EXPECT_EQ(lines[3], c.fourth);
            EXPECT_EQ(lines[4], separator);
            // Without bookings there is no first or last date, and both appear as 0.0.0.
            EXPECT_EQ(lines[7], "37050198\t| 0.0.0\t| 0.0.0\t| 0.00 / 0.00 / 0.00");
            d.press(ids::kBack);
        });
    }
}

TEST_F(TotalOverviewTest, BalanceFormShowsFallAsMinus)
{
    // Opening at +10.00 and closing at -5.00 makes a change of -15.00; the sign stands in front
    // here, in place of an H or S behind.
    addAccount(accountOf("11111111", "37050198", "Girokonto", "-5.00"), {{"-15.00", "1.3.97", "+10.00"}});
    run(212, [](HeadlessDialog& d) {
        EXPECT_EQ(d.title(), "Gesamtübersicht mit Kontostand-Eckdaten");
        EXPECT_EQ(d.text(ids::kHeading1), "Kontostand am");
        EXPECT_EQ(d.lines(ids::kList).at(3), "11111111\t| 10.00 H\t| 5.00 S\t|  - 15.00");
        d.press(ids::kBack);
    });
}

// A balance of 0.00 kept as debit shows (and prints) the sign it is stored with.
TEST_F(TotalOverviewTest, BalanceFormShowsTheStoredSignOfZero)
{
    // The opening zero comes from the first row and the closing zero from the account record, both
    // stored with a minus. Each keeps its S, while the change between them counts as + 0.00.
    addAccount(accountOf("11111111", "37050198", "Girokonto", "-0.00"), {{"+5.00", "1.3.97", "-0.00"},
                                                                           {"-5.00", "2.3.97", "+5.00"}});
    run(212, [](HeadlessDialog& d) {
        EXPECT_EQ(d.lines(ids::kList).at(3), "11111111\t| 0.00 S\t| 0.00 S\t|  + 0.00");
        d.press(ids::kBack);
    });
}

TEST_F(TotalOverviewTest, ShortFormIsNarrowedToThePanel)
{
    addAccount(accountOf("11111111"), {{"+1.00"}});
    run(210, [](HeadlessDialog& d) {
        EXPECT_EQ(d.title(), "Gesamtübersicht");
        EXPECT_FALSE(d.isVisible(ids::kList));
        EXPECT_FALSE(d.isEnabled(ids::kList));
        EXPECT_EQ(d.windowRect().left, 65);
        EXPECT_EQ(d.windowRect().top, 40);
        // The template gives the control's place in dialog units, so it is converted to pixels
        // before being compared with the client area.
        const auto panel = platform::toPixels(d.dialogTemplate().control(ids::kAccounts)->rect);
        EXPECT_EQ(d.clientRect().right - d.clientRect().left, panel.right + 40);
        // These buttons have to end within the narrowed width, or they would be cut off.
        for (const auto id : {ids::kPrint, ids::kHelp, ids::kBack}) {
            const auto button = platform::toPixels(d.dialogTemplate().control(id)->rect);
            EXPECT_LE(button.right, panel.right + 40) << id;
        }
        EXPECT_EQ(d.text(ids::kAccounts), "1.00");
        d.key(platform::DialogKey::Enter);
        EXPECT_TRUE(d.ended()) << "Enter leaves the overview, it does not print";
    });
    EXPECT_TRUE(printedJobs.empty());
}

TEST_F(TotalOverviewTest, PrintHelpAndCloseByMode)
{
    addAccount(accountOf("11111111"), {});
    for (const int mode : {210, 211, 212}) {
        SCOPED_TRACE(mode);
        // The fixture lives through all three rounds, so without this the second would find 210
        // and 211 in the list. Unlike the statistics dialog, the overview prints under its own
        // mode number.
        printedJobs.clear();
        run(mode, [](HeadlessDialog& d) {
            d.press(ids::kPrint);
            d.press(ids::kHelp);
            d.close();
        });
        EXPECT_EQ(printedJobs, std::vector<int>{mode});
        EXPECT_EQ(ctx.currentFunction, mode);
        ASSERT_FALSE(host.helpCalls().empty());
        EXPECT_EQ(host.helpCalls().back().context, mode == 210 ? 76 : mode == 211 ? 77 : 78);
    }
}

TEST_F(TotalOverviewTest, NoAccountsGiveZeroesAndAnEmptyList)
{
    // An empty file stands for an account file without records.
    test_support::writeFile(dir.path() / "k0000000.000", {});
    run(211, [](HeadlessDialog& d) {
        EXPECT_EQ(d.listCount(ids::kList), 0);
        EXPECT_EQ(d.text(ids::kAccounts), "0.00");
        // No bookings over no accounts must come out as 0.00 rather than as a division by zero.
        EXPECT_EQ(d.text(ids::kBookingsPerAccount), "0.00");
        // A computed difference of zero counts as credit and gets an H.
        EXPECT_EQ(d.text(ids::kBalanceDifference), "0.00 H");
        d.press(ids::kBack);
    });
}

}  // namespace
