/*
 * Checks the ways into the charts: the buttons of the statement overview, the button of the quick
 * info dialog and the command for the chart layout. The fixture writes one account with three
 * bookings and makes it current. Chart scripts are registered from inside the script of the dialog
 * that opens them, and they note the chart kind from the context while the chart is open, since it
 * is reset afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/current_account.h"
#include "bookings/statement_overview.h"
#include "evaluations/chart_data.h"
#include "platform/headless/headless_host.h"
#include "quickinfo/quickinfo_fixture.h"
#include "resources/dialogs/ausueb.h"
#include "resources/dialogs/grafik.h"
#include "resources/dialogs/quiueb.h"
#include "session/context.h"
#include "session/period.h"
#include "shell/commands.h"
#include "support/temp_dir.h"

namespace {

using namespace quickinfo_test;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
namespace overview = resources::ausueb;

class ChartButtons : public ::testing::Test {
protected:
    // Uses EXPECT because a failing ASSERT returns, which GoogleTest does not allow in a
    // constructor. A row gives amount, date and old balance; the first leaves out the balance and
    // starts from nothing.
    ChartButtons() : ctx(host, dir.path())
    {
        const auto account = accountOf("11111111");
        EXPECT_EQ(accounts::AccountFile(dir.path()).append(account), store::Err::Ok);
        writeBookings(dir.path(), account,
                      {{"+5.00", "2.1.97"}, {"-1.00", "31.3.05", "+5.00"}, {"+2.00", "9.4.05", "+4.00"}});
        accounts::makeAccountCurrent(ctx, 0);
    }

    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
};

TEST_F(ChartButtons, StatementOverviewOpensEachChartWithItsKind)
{
    struct Case {
        platform::ControlId button;
        int kind;
    };
    const Case cases[] = {{overview::kCreditsChart, 600}, {overview::kDebitsChart, 601},
                          {overview::kHighsChart, 602},   {overview::kLowsChart, 603},
                          {overview::kYearChart, 604},    {overview::kMonthChart, 605}};
    std::vector<int> kinds;
    std::vector<std::string> titles;
    host.onDialog("AUSUEB", [&](HeadlessDialog& d) {
        d.select(overview::kBookings, 1);
        for (const Case& c : cases) {
            // Registered anew for each button, just before the press that opens the chart.
            host.onDialog("GRAFIK", [&](HeadlessDialog& chart) {
                kinds.push_back(ctx.subMode);
                const auto surface = chart.paint();
                titles.push_back(surface.texts().front()->text);
                chart.press(resources::grafik::kBack);
            });
            EXPECT_TRUE(d.isEnabled(c.button)) << c.button;
            d.press(c.button);
        }
        EXPECT_EQ(ctx.subMode, 0) << "the chart kind is reset afterwards";
        d.press(overview::kBack);
    });
    bookings::runStatementOverview(ctx);
    EXPECT_EQ(kinds, (std::vector<int>{600, 601, 602, 603, 604, 605}));
    ASSERT_EQ(titles.size(), 6u);
    EXPECT_EQ(titles[4], "Kontostand Jährlich - 2005");
    EXPECT_EQ(titles[5], "Kontostand Monatlich - 03 / 2005");
}

TEST_F(ChartButtons, QuickInfoChartShowsTheVisibleAccounts)
{
    int kind = 0;
    evaluations::TopList top;
    host.onDialog("QUIUEB", [&](HeadlessDialog& d) {
        EXPECT_TRUE(d.isEnabled(resources::quiueb::kChart));
        host.onDialog("GRAFIK", [&](HeadlessDialog& chart) {
            kind = ctx.subMode;
            top = ctx.chartTopList;
            EXPECT_TRUE(chart.isVisible(resources::grafik::kText));
            const auto surface = chart.paint();
            // rfind with position 0 can match only at the start, so this tests that the chart's
            // title begins with the dialog's title.
            EXPECT_EQ(surface.texts().front()->text.rfind(d.title(), 0), 0u) << surface.texts().front()->text;
            chart.close();
        });
        d.press(resources::quiueb::kChart);
        d.press(resources::quiueb::kBack);
    });
    // Set before the command runs, and wide enough to take in the bookings of 1997 and 2005.
    session::setPeriod(ctx.settings, {{1, 1, 1990}, {1, 1, 2010}});
    shell::runCommand(ctx, 3100);
    EXPECT_EQ(kind, 606);
    // The ranks start at index 1 here, whereas the account charts put their largest value at index
    // 0.
    EXPECT_EQ(top.values[0], 0.0) << "rank 1 stays empty";
    EXPECT_EQ(top.values[1], 3.0);
    EXPECT_EQ(top.texts[1], "Gesamt");
}

TEST_F(ChartButtons, CtrlF6OpensTheChartLayout)
{
    // Closes the layout at once; the test only needs to see that command 4600 opens this dialog
    // and no other.
    host.onDialog("GRLAYOUT", [](HeadlessDialog& d) { d.close(); });
    shell::runCommand(ctx, 4600);
    EXPECT_EQ(host.dialogsRun(), std::vector<std::string>{"GRLAYOUT"});
}

}  // namespace
