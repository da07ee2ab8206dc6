/*
 * Runs the account list QUIUEB and the single-account detail QUIEIN on a headless host and
 * compares what they show with figures worked out by hand. The fixture writes account and booking
 * files into a temporary directory, a test queues scripts for the dialogs it expects, and results
 * gathered by the scripts are checked once the run has returned. Expectations inside a script are
 * skipped if its dialog never opens, which is why several tests also compare the dialogs run. The
 * panel tests at the end need neither files nor dialogs: they fill a figures struct and look at
 * the computed bars or the recorded drawing.
 */
#include "quickinfo/quickinfo_dialogs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/current_account.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/recording_surface.h"
#include "quickinfo/bar_panel.h"
#include "quickinfo_fixture.h"
#include "resources/dialogs/quiein.h"
#include "resources/dialogs/quiueb.h"
#include "session/context.h"
#include "support/temp_dir.h"

namespace {

using namespace quickinfo_test;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
namespace list = resources::quiueb;
namespace detail = resources::quiein;

class QuickInfoDialogTest : public ::testing::Test {
protected:
    QuickInfoDialogTest() : ctx(host, dir.path())
    {
        // The expected figures depend on this period: a booking dated 1.7.126 already falls
        // outside it.
        session::setPeriod(ctx.settings, kHalfYear);
        // Replaces printing by noting which function number is current when the job runs, so a
        // test can tell a list print from a detail print.
        ctx.runPrintJob = [this](platform::Dialog*) { printedJobs.push_back(ctx.currentFunction); };
    }

    // The order of calls gives the order of the list rows. ASSERT_EQ returns from this helper
    // only, which must therefore be void; after a failed append the calling test is marked failed
    // but runs on.
    void addAccount(const accounts::AccountRecord& account, std::initializer_list<Row> rows)
    {
        ASSERT_EQ(accounts::AccountFile(dir.path()).append(account), store::Err::Ok);
        writeBookings(dir.path(), account, rows);
    }
    // Opens the list for `figure` and runs `script` on it.
    void runList(int figure, HeadlessHost::DialogScript script)
    {
        // The list takes its figure from currentFunction. Number and script both have to be in
        // place before the run, because the dialog is played inside runQuickInfo.
        ctx.currentFunction = static_cast<std::int16_t>(figure);
        host.onDialog("QUIUEB", std::move(script));
        quickinfo::runQuickInfo(ctx);
    }

    // The constructor builds ctx from host and the path of dir, so both must stay declared before
    // it; they are then also destroyed after it.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    std::vector<int> printedJobs;
};

// Figure 303 is the sum of the bookings per account. The rows carry the absolute amount with S for
// a negative and H for a positive or zero sum, while the two totals below the list show a minus
// sign instead.
TEST_F(QuickInfoDialogTest, ListShowsEveryAccountWithSumAndMean)
{
    addAccount(accountOf("11111111", "37050198", "Girokonto"), {{"+10.50"}, {"-10.70"}});
    // The second booking lies on the excluded end of the period, so the row shows 0.05 and not
    // 0.10.
    addAccount(accountOf("22222222__", "DE1", "Sparbuch"), {{"+0.05"}, {"+0.05", "1.7.126"}});
    // An account without bookings still gets a row with 0.00 H and still counts in the mean.
    addAccount(accountOf("33333333", "ABC", ""), {});
    runList(303, [](HeadlessDialog& d) {
        EXPECT_EQ(d.title(), "Buchungssumme");
        EXPECT_EQ(d.lines(list::kList), (std::vector<std::string>{
                                            "37050198\t| 11111111\t| \t| ________0.20  S\t| Girokonto",
                                            "DE1\t| 22222222__\t| \t| ________0.05  H\t| Sparbuch",
                                            "ABC\t| 33333333\t| \t| ________0.00  H\t| ",
                                        }));
        // -0.20 + 0.05 + 0.00 = -0.15, and divided by the three accounts that is -0.05.
        EXPECT_EQ(d.text(list::kListSum), "- 0.15");
        EXPECT_EQ(d.text(list::kListMean), "- 0.05");
        EXPECT_EQ(d.listSelection(list::kList), 0);
        EXPECT_TRUE(d.isEnabled(list::kPrint));
        EXPECT_FALSE(d.isEnabled(list::kChart)) << "no chart dialog to show it in";
        d.press(list::kBack);
    });
    // Proves that the script above ran and that pressing Back did not open the list again.
    EXPECT_EQ(host.dialogsRun(), std::vector<std::string>{"QUIUEB"});
}

// Figure 309 takes the highest old balance of each account, not the balance after the booking:
// 3.07 + 0.93 + 0.01 = 4.01. The hundredths have to carry into the whole part, and 4.01 / 3 =
// 1.336... is rounded to 1.34.
TEST_F(QuickInfoDialogTest, BalanceListSumsTheHundredths)
{
    addAccount(accountOf("11111111"), {{"+1.00", "2.2.126", "+3.07"}});
    addAccount(accountOf("22222222"), {{"+1.00", "2.2.126", "+0.93"}});
    // Of the two old balances -0.01 and +0.01 the positive one is taken, so the third account adds
    // 0.01.
    addAccount(accountOf("33333333"), {{"+1.00", "2.2.126", "-0.01"}, {"+1.00", "2.2.126", "+0.01"}});
    runList(309, [](HeadlessDialog& d) {
        EXPECT_EQ(d.text(list::kListSum), "4.01");
        EXPECT_EQ(d.text(list::kListMean), "1.34");
        d.press(list::kBack);
    });
}

TEST_F(QuickInfoDialogTest, EmptyAccountFileShowsMeanZeroAndDetailDoesNothing)
{
    // A file of zero bytes exists but holds no account. That opens an empty list, unlike a missing
    // file, which gives message 202.
    test_support::writeFile(dir.path() / "k0000000.000", {});
    runList(306, [](HeadlessDialog& d) {
        EXPECT_EQ(d.listCount(list::kList), 0);
        EXPECT_EQ(d.text(list::kListSum), "0.00");
        // With no rows there is nothing to divide by, and the mean has to come out as zero.
        EXPECT_EQ(d.text(list::kListMean), "0.00");
        // No row can be selected, so no QUIEIN may appear among the dialogs run.
        d.press(list::kDetail);
        d.press(list::kBack);
    });
    EXPECT_EQ(host.dialogsRun(), std::vector<std::string>{"QUIUEB"});
}

TEST_F(QuickInfoDialogTest, NoAccountFileGives202)
{
    // The script is queued only to fail the test should the list open after all.
    runList(300, [](HeadlessDialog&) { ADD_FAILURE() << "no list without accounts"; });
    EXPECT_EQ(host.messageIds(), std::vector<int>{202});
}

// A figure button ends the list, and runQuickInfo opens it again for the new figure. Four scripts
// are therefore queued for one run, and only the last of them presses Back.
TEST_F(QuickInfoDialogTest, FigureButtonsReopenTheListAndHelpFollowsTheGroup)
{
    addAccount(accountOf("11111111"), {{"+1.00"}});
    std::vector<std::string> titles;
    const auto pressing = [&](platform::ControlId button) {
        // The inner lambda runs long after pressing has returned, so it copies button and keeps a
        // reference only to titles, which lives as long as the test.
        return [&titles, button](HeadlessDialog& d) {
            titles.push_back(d.title());
            // Help comes before the figure button because that button ends the dialog; the topic
            // thus belongs to the title just noted.
            d.press(list::kHelp);
            d.press(button);
        };
    };
    host.onDialog("QUIUEB", pressing(list::kLargestDebit));
    host.onDialog("QUIUEB", pressing(list::kCurrentBalance));
    host.onDialog("QUIUEB", pressing(list::kMeanCredit));
    host.onDialog("QUIUEB", pressing(list::kBack));
    ctx.currentFunction = 300;
    quickinfo::runQuickInfo(ctx);
    EXPECT_EQ(titles, (std::vector<std::string>{"Anzahl Buchungen ", "Höchste Soll-Buchung", "Letzter Kontostand",
                                                 "Durchschnittliche Haben-Buchungshöhe "}));
    std::vector<int> topics;
    for (const auto& call : host.helpCalls())
        topics.push_back(call.context);
    EXPECT_EQ(topics, (std::vector<int>{45, 48, 51, 47}));
    // The last button pressed before Back was the mean of the credits, and its number 307 stays
    // set after the run.
    EXPECT_EQ(ctx.currentFunction, 307);
}

// The period dialog runs under function number 405. The list's own number has to be put back
// afterwards, or the reopened list would no longer show figure 301.
TEST_F(QuickInfoDialogTest, PeriodButtonRunsThePeriodDialogAndKeepsTheFigure)
{
    addAccount(accountOf("11111111"), {{"+1.00", "15.8.126"}});
    int functionInPeriodDialog = 0;
    host.onDialog("ZEITRAUM", [&](HeadlessDialog& d) {
        functionInPeriodDialog = ctx.currentFunction;
        // Closing the period dialog does not end the run: the list comes up once more and needs
        // the second QUIUEB script.
        d.close();
    });
    host.onDialog("QUIUEB", [](HeadlessDialog& d) { d.press(list::kPeriod); });
    host.onDialog("QUIUEB", [](HeadlessDialog& d) { d.press(list::kBack); });
    ctx.currentFunction = 301;
    quickinfo::runQuickInfo(ctx);
    EXPECT_EQ(functionInPeriodDialog, 405);
    EXPECT_EQ(ctx.currentFunction, 301);
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"QUIUEB", "ZEITRAUM", "QUIUEB"}));
}

// The list prints under its own number 314 and the detail under 814. The number must be back at
// 314 when the detail returns, since the list is still open and uses it.
TEST_F(QuickInfoDialogTest, PrintsTheFigureAndTheDetailWithTheFunctionRestored)
{
    addAccount(accountOf("11111111"), {{"+1.00"}});
    host.onDialog("QUIEIN", [](HeadlessDialog& d) {
        d.press(detail::kPrint);
        d.press(detail::kBack);
    });
    runList(314, [](HeadlessDialog& d) {
        d.press(list::kPrint);
        d.press(list::kDetail);
        d.press(list::kBack);
    });
    EXPECT_EQ(printedJobs, (std::vector<int>{314, 814}));
    EXPECT_EQ(ctx.currentFunction, 314);
}

// The detail opens on "Anz. Buchungen": that button is drawn as the default one and Enter
// presses it; the frame follows the focus to the next button.
TEST_F(QuickInfoDialogTest, TheDetailDrawsAsDefaultTheButtonEnterPresses)
{
    addAccount(accountOf("11111111"), {{"+1.00"}});
    std::vector<std::optional<platform::ControlId>> drawn;
    // No control is expected to have this value, so the check below fails if the detail script
    // never runs.
    platform::ControlId focusAfterEnter = -1;
    host.onDialog("QUIEIN", [&](HeadlessDialog& d) {
        drawn.push_back(d.drawnDefault());
        // Enter opens the count panel without moving the focus, so the same button is still drawn
        // as default in the second sample; only Tab moves the frame on.
        d.key(platform::DialogKey::Enter);
        focusAfterEnter = d.focus();
        drawn.push_back(d.drawnDefault());
        d.key(platform::DialogKey::Tab);
        drawn.push_back(d.drawnDefault());
        d.press(detail::kBack);
    });
    runList(311, [](HeadlessDialog& d) {
        d.press(list::kDetail);
        d.press(list::kBack);
    });
    EXPECT_EQ(focusAfterEnter, detail::kCountPanel);
    EXPECT_EQ(drawn, (std::vector<std::optional<platform::ControlId>>{detail::kCountPanel, detail::kCountPanel,
                                                                       detail::kCreditPanel}));
}

// The detail is opened for row 1 while account 0 is current. Whatever the dialogs load for their
// own use must not be left behind in currentAccount or accountRecord.
TEST_F(QuickInfoDialogTest, CurrentAccountStaysAsItWas)
{
    addAccount(accountOf("11111111"), {{"+1.00"}});
    addAccount(accountOf("22222222"), {{"-2.00"}});
    accounts::makeAccountCurrent(ctx, 0);
    ASSERT_TRUE(ctx.currentAccount.exists);
    // Both values are copies, so changes made during the run cannot alter what is compared at the
    // end.
    const auto before = ctx.currentAccount;
    const auto shared = ctx.accountRecord;
    // Text ends the detail with a panel open and it is started anew, which is why a second QUIEIN
    // script is needed.
    host.onDialog("QUIEIN", [](HeadlessDialog& d) { d.press(detail::kCountPanel); d.press(detail::kText); });
    host.onDialog("QUIEIN", [](HeadlessDialog& d) { d.press(detail::kBack); });
    runList(311, [](HeadlessDialog& d) {
        d.select(list::kList, 1);
        d.press(list::kDetail);
        // Reopens the list for the sum figure. No script is left for that list, so the host closes
        // it and the first run ends.
        d.press(list::kSumAll);
    });
    host.onDialog("QUIUEB", [](HeadlessDialog& d) { d.press(list::kBack); });
    quickinfo::runQuickInfo(ctx);
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"QUIUEB", "QUIEIN", "QUIEIN", "QUIUEB", "QUIUEB"}));
    EXPECT_EQ(ctx.currentAccount.position, before.position);
    EXPECT_EQ(ctx.currentAccount.accountNumber, before.accountNumber);
    EXPECT_EQ(ctx.currentAccount.bookingFileName, before.bookingFileName);
    EXPECT_EQ(ctx.currentAccount.balance, before.balance);
    EXPECT_EQ(ctx.accountRecord, shared);
}

// The chart gets the rows visible from the scroll position on, not the top of the list. With 25
// accounts and top index 4, the 18 ranks are filled from rows 4 to 21.
TEST_F(QuickInfoDialogTest, ChartTakesTheVisibleAccountsAndTheListStaysScrolledThere)
{
    for (int i = 0; i < 25; ++i)
        addAccount(accountOf(std::to_string(10000000 + i)), {{i % 2 == 0 ? "+1.00" : "-1.00"}, {"+2.00"}});
    std::vector<quickinfo::TopList> charts;
    const quickinfo::ChartRunner chart = [&](session::Context&, platform::Dialog&, const quickinfo::TopList& top) {
        // Keeps a copy, because the list is looked at only after the run.
        charts.push_back(top);
    };
    host.onDialog("QUIUEB", [](HeadlessDialog& d) {
        // The button is enabled here because a chart runner is passed to runQuickInfo; without one
        // it stays disabled.
        EXPECT_TRUE(d.isEnabled(list::kChart));
        d.listSetTopIndex(list::kList, 4);
        d.press(list::kChart);
        // Choosing another figure reopens the list, which must come back at the same scroll
        // position with the selection on its first visible row.
        d.press(list::kCountCredit);
    });
    host.onDialog("QUIUEB", [](HeadlessDialog& d) {
        EXPECT_EQ(d.listTopIndex(list::kList), 4);
        EXPECT_EQ(d.listSelection(list::kList), 4);
        d.press(list::kBack);
    });
    ctx.currentFunction = 300;
    quickinfo::runQuickInfo(ctx, chart);
    ASSERT_EQ(charts.size(), 1u);
    const auto& top = charts[0];
    // Ranks count from 1; slot 0 stays empty, as does slot 19 behind the last visible row.
    EXPECT_EQ(top.texts[0], "");
    EXPECT_EQ(top.values[0], 0.0);
    for (std::size_t rank = 1; rank <= 18; ++rank) {
        SCOPED_TRACE(rank);
        EXPECT_EQ(top.texts[rank], "Gesamt");
        EXPECT_EQ(top.values[rank], 2.0);
    }
    EXPECT_EQ(top.texts[19], "");
}

// Sums: 2 x 10.05 = 20.10 credit, 12.05 + 0.01 + 300.00 = 312.06 debit, together 291.96 S. The
// overall mean adds absolute amounts, (20.10 + 312.06) / 5 = 66.43, hence its mark S/H.
TEST_F(QuickInfoDialogTest, DetailShowsEveryFigure)
{
    // The current balance of 100.50 comes from the account record and is not derived from the
    // bookings.
    auto account = accountOf("12345678__", "37050198", "Girokonto", "+100.50");
    addAccount(account, {{"+10.05", "2.2.126", "+100.20"},
                         {"-12.05", "3.2.126", "+110.25"},
                         {"+10.05", "4.2.126", "+98.20"},
                         {"-0.01", "5.2.126", "+108.25"},
                         {"-300.00", "6.2.126", "+108.24"}});
    std::vector<std::string> band;
    host.onDialog("QUIEIN", [&](HeadlessDialog& d) {
        EXPECT_FALSE(d.isEnabled(detail::kText));
        EXPECT_TRUE(d.isEnabled(detail::kPrint));
        const std::vector<std::pair<platform::ControlId, const char*>> expected{
            {detail::kCurrentBalance, "100.50 H"},
            {detail::kCountAll, "5"},
            {detail::kCountCredit, "2"},
            {detail::kCountDebit, "3"},
            {detail::kSumCredit, "20.10 H"},
            {detail::kSumDebit, "312.06 S"},
            {detail::kSumAll, "291.96 S"},
            {detail::kMeanCredit, "10.05 H"},
            {detail::kMeanDebit, "104.02 S"},
            {detail::kMeanAll, "66.43 S/H"},
            {detail::kHighestCreditBalance, "110.25 H"},
            {detail::kHighestCreditBalanceDate, "am 03.02.26"},
            {detail::kHighestDebitBalance, "0.00 S"},
            {detail::kHighestDebitBalanceDate, "am 00.00.00"},
            {detail::kLastBalance, "191.76 S"},
            {detail::kLastBalanceDate, "am 06.02.26"},
            {detail::kLargestDebit, "300.00 S"},
            {detail::kLargestDebitDate, "am 06.02.26"},
            {detail::kSmallestDebit, "0.01 S"},
            {detail::kSmallestDebitDate, "am 05.02.26"},
            {detail::kLargestCredit, "10.05 H"},
            {detail::kLargestCreditDate, "am 02.02.26"},
            {detail::kSmallestCredit, "10.05 H"},
            {detail::kSmallestCreditDate, "am 02.02.26"},
            {detail::kLastCredit, "10.05 H"},
            {detail::kLastCreditDate, "am 04.02.26"},
            {detail::kLastDebit, "300.00 S"},
            {detail::kLastDebitDate, "am 06.02.26"},
        };
        for (const auto& [id, text] : expected)
            EXPECT_EQ(d.text(id), text) << id;
        const auto painted = d.paint();
        for (const auto* op : painted.texts())
            band.push_back(op->text);
        d.press(detail::kHelp);
        d.press(detail::kBack);
    });
    // Called directly, the detail takes its account from accountRecord, which the list would
    // otherwise set.
    ctx.accountRecord = account;
    EXPECT_EQ(quickinfo::runQuickInfoDetail(ctx), 0);
    // The header drops the underscores that pad the account number, and shows the period's end
    // date although that day is not counted.
    EXPECT_EQ(band, (std::vector<std::string>{"Stadtsparkasse", "Girokonto, Erika Mustermann",
                                              "BLZ/Kz.: 37050198. KontoNr.: 12345678",
                                              "Auswertungszeitraum: 01.01.2026 - 01.07.2026"}));
    ASSERT_EQ(host.helpCalls().size(), 1u);
    EXPECT_EQ(host.helpCalls()[0].context, 62);
}

// A panel hides the figures and their labels and blocks printing until Text is pressed. Text ends
// the dialog with 1, where Back from the figures gives 0; the caller uses this to open the detail
// again.
TEST_F(QuickInfoDialogTest, PanelsTakeThePlaceOfTheFiguresUntilTextComesBack)
{
    const auto account = accountOf("12345678");
    addAccount(account, {{"+4.00"}, {"-1.00"}});
    host.onDialog("QUIEIN", [](HeadlessDialog& d) {
        d.press(detail::kCountPanel);
        EXPECT_TRUE(d.isEnabled(detail::kText));
        EXPECT_FALSE(d.isEnabled(detail::kPrint));
        EXPECT_FALSE(d.isVisible(detail::kCountAll));
        EXPECT_FALSE(d.isVisible(detail::kFirstLabel));
        std::vector<std::string> texts;
        const auto painted = d.paint();
        for (const auto* op : painted.texts())
            texts.push_back(op->text);
        // The first four texts are the header band, which is painted with a panel too. Title,
        // legends and values follow, then the numbers under the bars.
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 4, texts.end()),
                  (std::vector<std::string>{"Anzahl Kontobewegungen", "<1> Gesamt:", "2", "<2> Haben:", "1",
                                            "<3> Soll:", "1", "1", "2", "3"}));
        d.press(detail::kText);
    });
    ctx.accountRecord = account;
    EXPECT_EQ(quickinfo::runQuickInfoDetail(ctx), 1);
}

// Each panel scales to its own reference, which gets the full height of 300. For counts that is
// the total: 400 of 500 gives 240 and 100 of 500 gives 60.
TEST(QuickInfoPanels, BarsInProportionToTheirReference)
{
    quickinfo::DetailFigures d;
    d.counts.creditCount = 400;
    d.counts.debitCount = 100;
    EXPECT_EQ(quickinfo::panelContent(quickinfo::Panel::Counts, d, 300).heights, (std::array<int, 3>{300, 240, 60}));

    d.largestCredit.extremeCents[1] = 1205;
    d.smallestCredit.extremeCents[4] = 5;
    d.sums.creditCents = 1210;
    d.sums.creditCount = 2;
    const auto credit = quickinfo::panelContent(quickinfo::Panel::Credit, d, 300);
    EXPECT_EQ(credit.values, (std::array<std::string, 3>{"12.05", "0.05", "6.05"}));
    // The reference is the largest credit, 12.05. The mean 12.10 / 2 = 6.05 gives 605 * 300 / 1205
    // = 150.6, cut to 150, and 5 * 300 / 1205 = 1.2 becomes 1.
    EXPECT_EQ(credit.heights, (std::array<int, 3>{300, 1, 150}));
    EXPECT_EQ(credit.legend[0], "<1> Maximun:");

    // The count of 100 debits set above does not matter here: without debit amounts the panel has
    // no bars.
    EXPECT_FALSE(quickinfo::panelContent(quickinfo::Panel::Debit, d, 300).bars) << "no debit booking";

    d.highestCredit.highestCreditCents = 10000;
    d.highestDebit.highestDebitCents = 40000;
    // A negative balance shows as S in the legend, while its value and bar use the absolute
    // amount.
    d.balance = {200, 0, '-'};
    const auto balances = quickinfo::panelContent(quickinfo::Panel::Balances, d, 300);
    EXPECT_EQ(balances.legend[2], "<3> Akt  (S):");
    EXPECT_EQ(balances.values, (std::array<std::string, 3>{"100.00", "400.00", "200.00"}));
    // The largest of the three, 400.00, is the reference: 100 / 400 * 300 = 75 and 200 / 400 * 300
    // = 150.
    EXPECT_EQ(balances.heights, (std::array<int, 3>{75, 300, 150}));
}

// With the real label font "<1> Maximum:" is wider than the 110 pixels before the values: the
// values move right instead of overprinting the legend.
TEST(QuickInfoPanels, ValuesStandBehindTheWidestLegend)
{
    struct WideText : platform::headless::RecordingSurface {
        using RecordingSurface::RecordingSurface;
        // At 11 pixels per character a legend of 12 characters takes 132 pixels, more than the 110
        // between the legend at 140 and the usual value column at 250.
        int textWidth(std::string_view text) const override { return 11 * static_cast<int>(text.size()); }
    };
    quickinfo::DetailFigures d;
    d.largestCredit.extremeCents[1] = 123456;
    for (const auto panel : {quickinfo::Panel::Credit, quickinfo::Panel::Counts}) {
        WideText surface({0, 0, 800, 580});
        quickinfo::drawPanel(surface, {0, 0, 800, 580}, panel, d, 0);
        const auto content = quickinfo::panelContent(panel, d, 300);
        int widestLegend = 0;
        for (const auto& legend : content.legend)
            widestLegend = std::max(widestLegend, surface.textWidth(legend));
        // Only texts equal to one of the panel's values are measured; title and legends are passed
        // over.
        for (const auto* op : surface.texts())
            if (std::ranges::find(content.values, op->text) != content.values.end()) {
                SCOPED_TRACE(op->text);
                EXPECT_GT(op->points[0].x, 140 + widestLegend);
                EXPECT_GE(op->points[0].x, 250);
            }
    }
}

// The bars are u wide and start 3u = 162 apart, at 238, 400 and 562. Their tops are 450 less the
// heights 300, 240 and 60. The order of drawing counts too, with both frames before the bars.
TEST(QuickInfoPanels, GeometryOfTheCountPanel)
{
    quickinfo::DetailFigures d;
    d.counts.creditCount = 400;
    d.counts.debitCount = 100;
    platform::headless::RecordingSurface surface({0, 0, 800, 580});
    quickinfo::drawPanel(surface, {0, 0, 800, 580}, quickinfo::Panel::Counts, d, 0);
    std::vector<platform::Rect> rectangles;
    for (const auto& op : surface.ops())
        if (op.kind == platform::headless::DrawOp::Kind::Rectangle)
            rectangles.push_back(op.rect);
    // u = (800 - 260) / 10 = 54; full height 580 - 280 = 300 above the axis at 450.
    EXPECT_EQ(rectangles, (std::vector<platform::Rect>{{100, 20, 700, 480},
                                                       {100, 100, 700, 480},
                                                       {238, 150, 292, 450},
                                                       {400, 210, 454, 450},
                                                       {562, 390, 616, 450}}));
}

}  // namespace
