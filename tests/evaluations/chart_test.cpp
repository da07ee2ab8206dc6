/*
 * Checks the charts from their numbers to the finished drawing and the dialogs around them. The
 * chart kind and the source data sit in the session context; prepareChart turns them into titles
 * and values, and drawChart paints these onto a recording surface whose operations the tests
 * search by kind, brush and pen. The dialog tests run scripts against the headless host instead.
 * Positions are computed from chartGeometry for a 640 × 450 screen, so the size of the surface and
 * the size passed to the geometry have to agree.
 */
#include "evaluations/chart.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluations/chart_data.h"
#include "evaluations/chart_dialog.h"
#include "platform/dialog_keys.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/recording_surface.h"
#include "quickinfo/quickinfo_fixture.h"
#include "resources/dialogs/grafik.h"
#include "session/context.h"
#include "session/draw_label.h"
#include "session/period.h"
#include "support/temp_dir.h"

namespace {

using namespace quickinfo_test;
using evaluations::ChartData;
using evaluations::PreparedChart;
using platform::headless::DrawOp;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using platform::headless::RecordingSurface;
namespace ids = resources::grafik;
namespace layout = resources::grlayout;

// These two brushes are how barsOf tells bars from the other rectangles of a chart, so they have
// to match the colours the drawing code uses.
constexpr platform::Color kRising{0, 128, 0};
constexpr platform::Color kFalling{128, 0, 0};

// The top is the next multiple of 500 strictly above the value: 1234.56 holds two full steps and
// gets a third, 1500, and exactly 500 already gets 1000. From 10000000 on the scale stays at
// 10000500, however large the value.
TEST(ChartScale, RunsInSteps0f500AboveTheLargestValue)
{
    struct Case {
        double largest;
        double top;
    };
    const Case cases[] = {{0, 500},          {499.99, 500},      {500, 1000},        {1000, 1500},
                          {1234.56, 1500},   {9999999, 10000000}, {10000000, 10000500}, {1e12, 10000500}};
    for (const Case& c : cases)
        EXPECT_EQ(evaluations::scaleTop(c.largest), c.top) << c.largest;
}

TEST(ChartTopList, KeepsTheTwentyLargestAndTheOrderOfEqualOnes)
{
    evaluations::TopList top;
    // Entry 7 gets the value 15 and so ties with entry 15. Entries 21 down to 16 take places 0 to
    // 5, then T7 comes before T15 because it was inserted first. Of the 21 values the 1 finds no
    // place, which leaves 2 at index 19.
    for (int i = 1; i <= 21; ++i)
        evaluations::insertTop(top, i == 7 ? 15.0 : static_cast<double>(i), std::string("T").append(std::to_string(i)));
    EXPECT_EQ(top.values[0], 21.0);
    EXPECT_EQ(top.texts[5], "T16");
    EXPECT_EQ(top.texts[6], "T7") << "equal amounts keep the order of the file";
    EXPECT_EQ(top.texts[7], "T15");
    EXPECT_EQ(top.values[19], 2.0) << "the smallest of 21 falls off";
    // Read from the back, the list has to rise, which means it falls from the front.
    EXPECT_TRUE(std::is_sorted(top.values.rbegin(), top.values.rend()));
}

TEST(ChartPeriodOfLine, ReadsYearAndMonthOfTheOverviewLine)
{
    // The period comes from the date column of an overview line, with 97 read as 1997 and 05 as
    // 2005. A line without that column, or with a letter in the year, gives no period, so callers
    // have to test the result before using it.
    EXPECT_EQ(evaluations::chartPeriodOfLine("12\t| 97/03/31\t| ...")->fullYear, 1997);
    EXPECT_EQ(evaluations::chartPeriodOfLine("12\t| 05/12/01\t| ...")->fullYear, 2005);
    EXPECT_EQ(evaluations::chartPeriodOfLine("12\t| 05/12/01\t| ...")->month, 12);
    EXPECT_FALSE(evaluations::chartPeriodOfLine("12"));
    EXPECT_FALSE(evaluations::chartPeriodOfLine("12\t| x5/12/01"));
}

// Sets up a context whose period runs from 1.1.1997 to 1.1.1998 and a print job that only takes
// notes.
class ChartTest : public ::testing::Test {
protected:
    ChartTest() : ctx(host, dir.path())
    {
        session::setPeriod(ctx.settings, {{1, 1, 1997}, {1, 1, 1998}});
        ctx.runPrintJob = [this](platform::Dialog* caller) {
            printedJobs.push_back(ctx.currentFunction);
            // The caption is copied during the job because the dialog changes it again once
            // printing is done.
            textBoxWhenPrinted = caller->text(ids::kText);
        };
    }

    // Fills the current account by hand instead of reading it back through makeAccountCurrent. The
    // signs in the bank code and the underscores in the number let the title test see them
    // replaced: - by S, + by H, _ by a space.
    void useAccount(std::initializer_list<Row> rows)
    {
        const auto account = accountOf("11111111");
        ASSERT_EQ(accounts::AccountFile(dir.path()).append(account), store::Err::Ok);
        writeBookings(dir.path(), account, rows);
        ctx.currentAccount.exists = true;
        ctx.currentAccount.bookingFileName = *store::bookingFileName("11111111");
        ctx.currentAccount.blz = "370-501+98";
        ctx.currentAccount.accountNumber = "11111111__";
    }

    PreparedChart prepare(int kind)
    {
        // The kind travels through the context, not as an argument, so it stays set after the call
        // and the next prepare overwrites it.
        ctx.subMode = static_cast<std::int16_t>(kind);
        return evaluations::prepareChart(ctx);
    }

    // The chart drawn on a 640 × 450 screen: plot from (64, 67), 544 × 315.
    RecordingSurface draw(const PreparedChart& chart, int type, bool grid = true, bool textBox = false)
    {
        RecordingSurface surface({0, 0, 640, 450});
        evaluations::ChartView view;
        view.geometry = evaluations::chartGeometry(640, 450);
        view.chartType = type;
        view.grid = grid;
        view.textBox = textBox;
        // The writer holds on to the surface it is given, so titles and labels land among the same
        // recorded operations as the plot.
        evaluations::ScreenChartWriter writer(surface);
        evaluations::drawChart(surface, writer, view, chart);
        return surface;
    }

    // Returns pointers into the surface's list of operations. The surface has to be a named
    // variable that outlives the result; passing the return value of draw directly would leave
    // them dangling.
    static std::vector<const DrawOp*> barsOf(const RecordingSurface& s)
    {
        std::vector<const DrawOp*> bars;
        for (const auto& op : s.ops())
            if (op.kind == DrawOp::Kind::Rectangle && (op.brush == kRising || op.brush == kFalling))
                bars.push_back(&op);
        return bars;
    }
    // Copies the strings, so unlike barsOf it may be given a temporary surface.
    static std::vector<std::string> textsOf(const RecordingSurface& s)
    {
        std::vector<std::string> texts;
        for (const auto* op : s.texts())
            texts.push_back(op->text);
        return texts;
    }

    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    std::vector<int> printedJobs;
    std::string textBoxWhenPrinted;
};

TEST_F(ChartTest, HighestCreditsOfThePeriodWithTitles)
{
    // The last row lies on the end date of the period and is left out: its 99.00 would otherwise
    // lead the credits. The end day is thus exclusive, although the title names it. The two
    // credits of 9.00 keep the order of the file.
    useAccount({{"+5.00", "2.1.97"}, {"+9.00", "3.1.97", "+5.00"}, {"-50.00", "4.1.97", "+14.00"},
                {"+9.00", "5.1.97", "-36.00"}, {"+99.00", "1.1.98", "-27.00"}});
    const PreparedChart chart = prepare(600);
    EXPECT_EQ(chart.title, "Höchste Haben-Umsätze - 01.01.1997 - 01.01.1998");
    EXPECT_EQ(chart.secondLine, "BLZ/Kz.: 370S501H98, KTO: 11111111  ");
    EXPECT_EQ(chart.data.top.values[0], 9.0);
    EXPECT_EQ(chart.data.top.texts[0], "03.01.97");
    EXPECT_EQ(chart.data.top.texts[1], "05.01.97");
    EXPECT_EQ(chart.data.top.values[2], 5.0);
    EXPECT_EQ(chart.data.top.values[3], 0.0);
    // Debits are ranked by size without their sign, and so are the lowest balances below: -36 and
    // -27 appear as 36 and 27.
    EXPECT_EQ(prepare(601).data.top.values[0], 50.0);
    // Balances after each booking: 5, 14, -36, -27 in the period.
    EXPECT_EQ(prepare(602).data.top.values[0], 14.0);
    EXPECT_EQ(prepare(603).data.top.values[0], 36.0);
    EXPECT_EQ(prepare(603).data.top.values[1], 27.0);
}

TEST_F(ChartTest, BalancePerDayOfYearAndMonth)
{
    // The rows are out of date order on purpose of the check below: the balance of a day comes
    // from the last row for that day in the file, so 1.3. ends at 6.00, not 5.00.
    useAccount({{"+5.00", "1.3.97"}, {"+1.00", "1.3.97", "+5.00"}, {"-100.00", "31.12.97", "+6.00"},
                {"+2.00", "31.3.97", "-94.00"}, {"+7.00", "1.13.97", "-92.00"}, {"+3.00", "4.3.98", "-85.00"}});
    ctx.chartPeriod = {1997, 3};
    const PreparedChart year = prepare(604);
    EXPECT_EQ(year.title, "Kontostand Jährlich - 1997");
    // The year table gives February 29 days in every year: 1 March is 31 + 29 + 1 = 61 even in
    // 1997, 31 March is 91 and 31 December is 366. The row with month 13 must not disturb that
    // last entry.
    EXPECT_EQ(year.data.days[61], 6.0) << "a later booking of the day overwrites";
    EXPECT_EQ(year.data.days[91], -92.0);
    EXPECT_EQ(year.data.days[366], -94.0);
    const PreparedChart month = prepare(605);
    EXPECT_EQ(month.title, "Kontostand Monatlich - 03 / 1997");
    EXPECT_EQ(month.data.days[1], 6.0);
    EXPECT_EQ(month.data.days[31], -92.0);
    EXPECT_EQ(month.data.days[4], 0.0) << "1998 is another year";

    // The last bar of the month chart belongs to day 31; day 2 has none.
    const auto monthSurface = draw(month, 0);
    const auto bars = barsOf(monthSurface);
    ASSERT_EQ(bars.size(), 2u);
    const auto& g = evaluations::chartGeometry(640, 450);
    // Day 31 takes the last of 31 columns. In whole numbers that is 64 + 30 × 544 / 31 = 64 + 526
    // = 590.
    EXPECT_EQ(bars[1]->rect.left, g.x0 + 30 * g.w / 31);
    EXPECT_EQ(bars[1]->brush, kFalling);
    // A negative bar hangs from the baseline in the middle of the plot, at 67 + 315 / 2 = 224, so
    // its top edge is the baseline itself.
    EXPECT_EQ(bars[1]->rect.top, g.y0 + g.h / 2);
    // -92.00 on a scale of 500: trunc(-92 × 315 / 500 / 2) = -28 pixels.
    EXPECT_EQ(bars[1]->rect.bottom, g.y0 + g.h / 2 + 28);
    // 6.00 truncates to no height and still shows one pixel.
    EXPECT_EQ(bars[0]->rect.top, g.y0 + g.h / 2 - 1);
}

TEST_F(ChartTest, EmptyDayTableDrawsAxesAndLabelsOnly)
{
    // Kind 900 takes its values and its title from the context rather than from an account, so no
    // booking file is needed.
    ctx.statisticsTable.fill(0.0);
    ctx.chartTitle = "Gesamt-Umsatz 1997 - Alle Jahrestage";
    for (const int type : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        const auto surface = draw(prepare(900), type);
        EXPECT_TRUE(barsOf(surface).empty());
        for (const auto& op : surface.ops())
            EXPECT_NE(op.kind, DrawOp::Kind::Polygon);
        const auto texts = textsOf(surface);
        // A table of zeros still gets the smallest scale, 500, which is why the axis has labels
        // even though there is nothing to plot.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "500"), 2);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 2);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "12"), 1);
        EXPECT_EQ(texts.front(), "Gesamt-Umsatz 1997 - Alle Jahrestage");
    }
}

TEST_F(ChartTest, LineKeepsTheHeightOverDaysWithoutBookingAndChangesPenBelowTheBaseline)
{
    ctx.statisticsTable.fill(0.0);
    // The largest value, 500, puts the scale top at 1000, since the top lies strictly above it.
    // The height is then 500 × 315 / 1000 / 2, in whole numbers 157 / 2 = 78 pixels above the
    // baseline at 224.
    ctx.statisticsTable[2] = 500;
    ctx.statisticsTable[5] = -250;
    const auto surface = draw(prepare(902), 3);
    std::vector<const DrawOp*> segments;
    // A pen width of 2 singles out the curve from the other lines of the chart.
    for (const auto& op : surface.ops())
        if (op.kind == DrawOp::Kind::Line && op.penWidth == 2)
            segments.push_back(&op);
    // Three segments join the values at 2 and 5: two level ones, because an empty day does not
    // pull the curve to zero, and one that drops below the baseline and changes colour.
    ASSERT_EQ(segments.size(), 3u);
    const auto g = evaluations::chartGeometry(640, 450);
    const int baseline = g.y0 + g.h / 2;
    const int high = baseline - 500 * g.h / 1000 / 2;
    EXPECT_EQ(segments[0]->points[1].y, high);
    EXPECT_EQ(segments[1]->points[1].y, high) << "day 4 keeps the height of day 3";
    EXPECT_EQ(segments[1]->pen, (platform::Color{0, 0, 128}));
    EXPECT_GT(segments[2]->points[1].y, baseline);
    EXPECT_EQ(segments[2]->pen, kFalling);
}

TEST_F(ChartTest, HugeValuesStayInsideThePlot)
{
    ctx.statisticsTable.fill(0.0);
    // Both values lie far beyond the capped scale of 10000500, so a height that was merely scaled
    // would leave the plot in either direction.
    ctx.statisticsTable[1] = 9e11;
    ctx.statisticsTable[2] = -9e11;
    const auto g = evaluations::chartGeometry(640, 450);
    for (const int type : {0, 3, 4}) {
        SCOPED_TRACE(type);
        const auto surface = draw(prepare(901), type);
        for (const auto& op : surface.ops()) {
            if (op.kind == DrawOp::Kind::Text)
                continue;
            for (const auto& p : op.points)
                EXPECT_TRUE(p.y >= g.y0 && p.y <= g.y0 + g.h) << op.describe();
            // Rectangles are checked through their own bounds, not through points. Those filled
            // with one of these two brushes are not held to the plot, and texts are skipped above
            // because labels stand outside it.
            if (op.kind == DrawOp::Kind::Rectangle && op.brush != platform::Color{127, 127, 0} &&
                op.brush != platform::Color{27, 127, 128}) {
                EXPECT_TRUE(op.rect.top >= g.y0 && op.rect.bottom <= g.y0 + g.h) << op.describe();
            }
        }
    }
}

// The capped scale top 10 000 500 and the 31 days of a month: every label is whole and apart.
TEST_F(ChartTest, LabelsAreWholeAndApart)
{
    ctx.statisticsTable.fill(0.0);
    ctx.statisticsTable[3] = 9e11;
    for (const int kind : {901, 902}) {
        SCOPED_TRACE(kind);
        const auto surface = draw(prepare(kind), 1);
        const int perCharacter = session::screenFont(13).width;
        int axis = 0;
        // The first vertical line drawn is taken as the value axis; zero means that none has been
        // found yet.
        for (const auto& op : surface.ops())
            if (op.kind == DrawOp::Kind::Line && op.points[0].x == op.points[1].x && axis == 0)
                axis = op.points[0].x;
        std::vector<const DrawOp*> categories;
        for (const auto* op : surface.texts()) {
            // Estimates the width as characters times the font's width, which works because the
            // labels measured are plain ASCII, one byte per character.
            const int width = perCharacter * static_cast<int>(op->text.size());
            // A right-aligned text ends at its point, so it starts `width` pixels further left,
            // and that start must not be negative. These are the scale labels, which also have to
            // keep 10 pixels from the axis. The remaining texts below y = 300 are the labels along
            // the bottom.
            if (op->align == platform::Align::Right) {
                EXPECT_GE(op->points[0].x - width, 0) << op->text << " starts left of the window";
                EXPECT_LE(op->points[0].x, axis - 10) << op->text;
            } else if (op->points[0].y > 300) {
                categories.push_back(op);
            }
        }
        EXPECT_EQ(std::count_if(categories.begin(), categories.end(), [](auto* op) { return op->text == "10000500"; }), 0);
        // Compares neighbours in drawing order, so it relies on the labels being drawn from left
        // to right.
        for (std::size_t i = 1; i < categories.size(); ++i)
            EXPECT_GT(categories[i]->points[0].x,
                      categories[i - 1]->points[0].x + perCharacter * static_cast<int>(categories[i - 1]->text.size()))
                << categories[i - 1]->text << " runs into " << categories[i]->text;
        EXPECT_EQ(categories.front()->text, "1");
        EXPECT_EQ(categories.back()->text, kind == 901 ? "12" : "31");
    }
}

// The polygon's later points carry the bar width; at the right end they stop at the plot's edge.
// A line of one value still shows it.
TEST_F(ChartTest, PolygonAndLineStayInThePlotAndShowASingleValue)
{
    for (const int kind : {901, 902}) {
        SCOPED_TRACE(kind);
        ctx.statisticsTable.fill(0.0);
        // The value goes into the last slot, month 12 or day 31, because only there could a point
        // shifted by the bar width pass the right edge at 64 + 544 = 608.
        ctx.statisticsTable[kind == 901 ? 12 : 31] = 300;
        const auto g = evaluations::chartGeometry(640, 450);
        const auto polygon = draw(prepare(kind), 4);
        for (const auto& op : polygon.ops()) {
            if (op.kind == DrawOp::Kind::Polygon) {
                for (const auto& point : op.points)
                    EXPECT_LE(point.x, g.x0 + g.w);
            }
        }

        const auto line = draw(prepare(kind), 3);
        const auto segments = std::count_if(line.ops().begin(), line.ops().end(),
                                             [](const DrawOp& op) { return op.kind == DrawOp::Kind::Line && op.penWidth == 2; });
        // With no neighbour to connect to, the curve still needs one segment, or a single value
        // would be invisible.
        EXPECT_EQ(segments, 1);
    }
}

// Titles that take more room than their lines (large print fonts, a wrapped title) push the plot
// down instead of running into it or under the text box.
TEST_F(ChartTest, TallTitlesPushThePlotDown)
{
    // Draws the title as usual but reports its lower edge 90 pixels below its start. drawChart has
    // to lay out what follows by this return value and not by the fixed positions in the geometry.
    struct TallTitles : evaluations::ScreenChartWriter {
        using ScreenChartWriter::ScreenChartWriter;
        int title(std::string_view text, int x, int y) override
        {
            (void)ScreenChartWriter::title(text, x, y);
            return y + 90;
        }
    };
    useAccount({{"+1234.50", "2.1.97"}});
    RecordingSurface surface({0, 0, 640, 450});
    evaluations::ChartView view;
    view.geometry = evaluations::chartGeometry(640, 450);
    view.textBox = true;
    TallTitles writer(surface);
    evaluations::drawChart(surface, writer, view, prepare(600));
    // The second title ends lowest, so its lower edge is the limit for the plot's rectangles and
    // lines.
    const int secondTitleBottom = view.geometry.secondTitleY + 90;
    for (const auto& op : surface.ops()) {
        if (op.kind == DrawOp::Kind::Rectangle && op.brush != platform::Color{127, 127, 0} &&
            op.brush != platform::Color{27, 127, 128}) {
            EXPECT_GE(op.rect.top, secondTitleBottom) << op.describe();
        }
        if (op.kind == DrawOp::Kind::Line) {
            // A line may be recorded in either direction, so the upper of its two ends is
            // compared.
            EXPECT_GE(std::min(op.points[0].y, op.points[1].y), secondTitleBottom) << op.describe();
        }
    }
}

TEST_F(ChartTest, TextBoxListsTheRanksWithTheirDates)
{
    useAccount({{"+1234.50", "2.1.97"}, {"+9.00", "3.1.97"}});
    const auto surface = draw(prepare(600), 1, true, true);
    const auto texts = textsOf(surface);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "_____1234.50  +"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "02.01.97"), texts.end());
    // The box numbers the ranks up to 20 even though only two are filled.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "20"), texts.end());
    // The dates show up only with the text box, which is why their absence proves that it is off.
    const auto withoutBox = textsOf(draw(prepare(600), 1, true, false));
    EXPECT_EQ(std::find(withoutBox.begin(), withoutBox.end(), "02.01.97"), withoutBox.end());
}

// The button's caption names what the next press will do: "&Text ein" while the box is hidden,
// "&Text aus" while it shows. Printing sees the box as it stands, then the dialog hides it again.
TEST_F(ChartTest, DialogTogglesTheTextBoxAndPrintsWithIt)
{
    useAccount({{"+5.00", "2.1.97"}});
    ctx.currentFunction = 1050;
    ctx.subMode = 600;
    host.onDialog("GRAFIK", [&](HeadlessDialog& d) {
        EXPECT_TRUE(d.isVisible(ids::kText));
        EXPECT_EQ(d.text(ids::kText), "&Text ein");
        EXPECT_TRUE(d.alt(U't')) << "the toggle keeps its mnemonic";
        EXPECT_EQ(d.text(ids::kText), "&Text aus");
        EXPECT_NE(d.paint().dump().find("02.01.97"), std::string::npos) << "the box shows at once";
        d.press(ids::kPrint);
        EXPECT_EQ(d.text(ids::kText), "&Text ein");
        d.press(ids::kHelp);
        d.press(ids::kBack);
    });
    evaluations::runChart(ctx);
    EXPECT_EQ(printedJobs, std::vector<int>{809});
    EXPECT_EQ(textBoxWhenPrinted, "&Text aus");
    // Job 809 is set only for the duration of the print; the caller's function number has to be
    // back afterwards.
    EXPECT_EQ(ctx.currentFunction, 1050);
    EXPECT_EQ(host.helpCalls().back().context, 303);
}

TEST_F(ChartTest, DayChartsHaveNoTextButton)
{
    // These kinds plot values by day or month rather than a ranking, so there is no list of ranks
    // to switch on.
    for (const int kind : {604, 605, 900, 901, 902}) {
        SCOPED_TRACE(kind);
        ctx.subMode = static_cast<std::int16_t>(kind);
        host.onDialog("GRAFIK", [](HeadlessDialog& d) {
            EXPECT_FALSE(d.isVisible(ids::kText));
            EXPECT_FALSE(d.isEnabled(ids::kText));
            (void)d.paint();
            d.key(platform::DialogKey::Enter);
            EXPECT_TRUE(d.ended());
        });
        evaluations::runChart(ctx);
    }
    EXPECT_TRUE(printedJobs.empty()) << "Enter closes, it does not print";
}

TEST_F(ChartTest, BalanceChartsNeedASelectedLine)
{
    useAccount({{"+5.00", "2.1.97"}});
    host.onDialog("GRAFIK", [&](HeadlessDialog& d) {
        EXPECT_EQ(ctx.subMode, 605);
        d.close();
    });
    // Without a selected line there is no year to plot, and the dialog must stay closed. The
    // script above expects 605 and would fail if this call opened the chart.
    evaluations::runAccountChart(ctx, 604, std::nullopt);
    EXPECT_TRUE(host.dialogsRun().empty());
    // The line supplies year and month, 97/01, which end up in chartPeriod. The kind is visible in
    // subMode only while the chart runs and is 0 again after it.
    evaluations::runAccountChart(ctx, 605, "7\t| 97/01/02\t| ");
    EXPECT_EQ(host.dialogsRun(), std::vector<std::string>{"GRAFIK"});
    EXPECT_EQ(ctx.chartPeriod.fullYear, 1997);
    EXPECT_EQ(ctx.chartPeriod.month, 1);
    EXPECT_EQ(ctx.subMode, 0);
}

TEST_F(ChartTest, LayoutMapsRadioButtonsByTableAndKeepsTheChoiceWhenItCannotBeWritten)
{
    // Chart type 2 belongs to the ellipses button and 3 to the lines button, so the settings
    // follow a table and not the order of pressing. The grid button flips the stored 1 to 0.
    ctx.settings.chartType = 2;
    ctx.settings.chartGrid = 1;
    host.onDialog("GRLAYOUT", [](HeadlessDialog& d) {
        EXPECT_TRUE(d.isChecked(layout::kEllipses));
        EXPECT_TRUE(d.isChecked(layout::kGrid));
        d.press(layout::kHelp);
        d.press(layout::kLines);
        d.press(layout::kGrid);
        d.press(layout::kSet);
    });
    // Setting returns 1 and keeps the new choice in memory even though message 905 reports that it
    // could not be written.
    EXPECT_EQ(evaluations::runChartLayout(ctx), 1);
    EXPECT_EQ(ctx.settings.chartType, 3);
    EXPECT_EQ(ctx.settings.chartGrid, 0);
    const auto shown = host.messageIds();
    EXPECT_NE(std::find(shown.begin(), shown.end(), 905), shown.end()) << "no program file in a test";
    EXPECT_EQ(host.helpCalls().back().context, 91);

    // Leaving with the back button returns 0 and discards the polygon choice, so the type stays at
    // 3 from the first run.
    host.onDialog("GRLAYOUT", [](HeadlessDialog& d) {
        d.press(layout::kPolygon);
        d.press(layout::kBack);
    });
    EXPECT_EQ(evaluations::runChartLayout(ctx), 0);
    EXPECT_EQ(ctx.settings.chartType, 3);
}

}  // namespace
