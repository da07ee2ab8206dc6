/*
 * Checks the evaluation period from its arithmetic up to the dialog that edits it. A date becomes
 * a day number, inPeriod compares such numbers, and the period itself lives in six fields of the
 * settings. In the dialog tests a script plays the user: run registers it under ZEITRAUM and then
 * opens the dialog, which returns 1 after a change and 0 otherwise. With no usable program file a
 * change still holds in the context, but message 905 appears; the last test supplies a file and
 * reads the period back from it.
 */
#include "session/period.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "resources/dialogs/zeitraum.h"
#include "session/context.h"
#include "session/period_dialog.h"
#include "session/settings.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "session/write_setting.h"
#include "support/program_file.h"

namespace {

using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using session::Period;
using store::Date;
namespace ids = resources::zeitraum;

// The number is year * 365 + month * 30 + day, so it sorts dates but does not count real days.
// 31.1.1995 adds 30 + 31 = 61 to the year's part and 1.2.1995 adds 60 + 1 = 61 too. The order
// survives a year's end: 31.12.1999 adds 391 to 1999 * 365, 1.1.2000 adds 365 + 31 = 396.
TEST(DayNumber, OrdersDatesOnThirtyDayMonths)
{
    EXPECT_EQ(session::dayNumber(1, 1, 1980), 1980 * 365 + 30 + 1);
    EXPECT_EQ(session::dayNumber(31, 1, 1995), session::dayNumber(1, 2, 1995)) << "the 31st meets the 1st";
    EXPECT_LT(session::dayNumber(31, 12, 1999), session::dayNumber(1, 1, 2000));
    EXPECT_LT(session::dayNumber(30, 12, 2049), session::dayNumber(31, 12, 2049));
}

TEST(InPeriod, StartCountsEndDoesNot)
{
    // Both ends sit on the edge of a month to bring out the shared day numbers. Without the year's
    // part the start is 60 + 1 = 61 and the end 90 + 31 = 121, so 31.1. (61) counts as inside and
    // 1.4. (120 + 1 = 121) is outside like the end date.
    const Period february{{1, 2, 1995}, {31, 3, 1995}};
    struct Case {
        const char* name;
        Period period;
        // The year comes in its stored form, not in full: 95 is 1995, 126 is 2026, and a small
        // value such as 49 is read as 2049.
        int day, month, storedYear;
        bool inside;
    };
    const Case cases[] = {
        {"whole: first day", session::kWholePeriod, 1, 1, 80, true},
        {"whole: 1979", session::kWholePeriod, 31, 12, 79, false},
        {"whole: a booking of 2026", session::kWholePeriod, 16, 12, 126, true},
        {"whole: 30.12.2049", session::kWholePeriod, 30, 12, 149, true},
        {"whole: 31.12.2049, the end itself", session::kWholePeriod, 31, 12, 149, false},
        {"whole: a year field of 49 is 2049 too", session::kWholePeriod, 30, 12, 49, true},
        {"whole: 2050", session::kWholePeriod, 1, 1, 150, false},
        {"start on the 1st", february, 1, 2, 95, true},
        {"31st of the month before a start on the 1st", february, 31, 1, 95, true},
        {"30th of the month before", february, 30, 1, 95, false},
        {"day before the end", february, 30, 3, 95, true},
        {"end date itself", february, 31, 3, 95, false},
        {"1st after an end on the 31st", february, 1, 4, 95, false},
        {"same day a year later", february, 1, 2, 96, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(session::inPeriod(c.period, c.day, c.month, c.storedYear), c.inside);
    }
}

TEST(InPeriod, ReadsThePeriodFromTheSettings)
{
    session::Settings settings;
    EXPECT_EQ(session::period(settings), session::kWholePeriod);
    session::setPeriod(settings, {{1, 1, 2026}, {1, 7, 2026}});
    EXPECT_EQ(settings.periodStartYear, 2026);
    EXPECT_EQ(settings.periodEndMonth, 7);
    EXPECT_TRUE(session::inPeriod(settings, 30, 6, 126));
    EXPECT_FALSE(session::inPeriod(settings, 1, 7, 126));
    EXPECT_FALSE(session::inPeriod(settings, 31, 12, 125));
}

TEST(PeriodDateText, FourDigitYearTwoDigitDayAndMonth)
{
    EXPECT_EQ(session::periodDateText({1, 1, 1980}), "01.01.1980");
    EXPECT_EQ(session::periodDateText({31, 12, 2049}), "31.12.2049");
}

// Gives each test its own directory, host and context. The context starts with the default
// settings, hence with the whole period, and has no program file until a test sets one, so changes
// normally end in message 905.
class PeriodDialogTest : public ::testing::Test {
protected:
    PeriodDialogTest() : ctx(host, dir.path()) {}

    // Runs ZEITRAUM once with the script; returns its end code.
    int run(HeadlessHost::DialogScript script)
    {
        host.onDialog("ZEITRAUM", std::move(script));
        return session::runPeriodDialog(ctx);
    }
    static std::array<std::string, 6> shown(const HeadlessDialog& d)
    {
        return {d.text(ids::kStartDay), d.text(ids::kStartMonth), d.text(ids::kStartYear),
                d.text(ids::kEndDay),   d.text(ids::kEndMonth),   d.text(ids::kEndYear)};
    }
    static void typeDates(HeadlessDialog& d, const std::array<const char*, 6>& fields)
    {
        // Counts up from kStartDay, so the six control ids must be consecutive and in the order of
        // the array: day, month and year of the start, then of the end.
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(d.type(ids::kStartDay + i, fields[static_cast<std::size_t>(i)]));
    }

    // Declared before the context, which is built from the directory and the host; members are
    // initialised in the order of their declaration.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
};

TEST_F(PeriodDialogTest, OpensWithTheStoredPeriodAndTwoDigitYears)
{
    std::array<std::string, 6> texts;
    int code = run([&](HeadlessDialog& d) {
        texts = shown(d);
        EXPECT_EQ(d.focus(), ids::kStartDay);
        d.press(ids::kBack);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(texts, (std::array<std::string, 6>{"1", "1", "80", "31", "12", "49"}));

    // Day and month appear without a leading zero, the year with two digits, so 2005 shows as 05.
    // Closing the window gives 0 just like the back button and leaves the period as it was.
    session::setPeriod(ctx.settings, {{5, 3, 2005}, {10, 11, 2026}});
    code = run([&](HeadlessDialog& d) {
        texts = shown(d);
        d.close();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(texts, (std::array<std::string, 6>{"5", "3", "05", "10", "11", "26"}));
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(session::period(ctx.settings), (Period{{5, 3, 2005}, {10, 11, 2026}}));
}

TEST_F(PeriodDialogTest, RefusesTheFirstBadFieldAndChangesNothing)
{
    struct Case {
        const char* name;
        std::array<const char*, 6> fields;
        int message;
        platform::ControlId focus;
    };
    // Message 921 reports a bad start, 922 a bad end and 933 a start that is not before the end.
    // The focus goes to the day field of the date at fault, whichever of its three parts was
    // wrong, and for 933 to the start day. In the third case the years 05 and 99 become 2005 and
    // 1999, which puts the end first.
    const Case cases[] = {
        {"same day", {"01", "01", "95", "01", "01", "95"}, 933, ids::kStartDay},
        {"31st and the next 1st share a day number", {"31", "01", "95", "01", "02", "95"}, 933, ids::kStartDay},
        {"end before start", {"1", "1", "05", "1", "1", "99"}, 933, ids::kStartDay},
        {"letter in the start day", {"4a", "1", "95", "1", "1", "96"}, 921, ids::kStartDay},
        {"sign in the start month", {"1", "+1", "95", "1", "1", "96"}, 921, ids::kStartDay},
        {"blank in the start year", {"1", "1", " 9", "1", "1", "96"}, 921, ids::kStartDay},
        {"empty start day", {"", "1", "95", "1", "1", "96"}, 921, ids::kStartDay},
        {"31.02. as start", {"31", "02", "95", "1", "1", "96"}, 921, ids::kStartDay},
        {"month 13 as start", {"1", "13", "95", "1", "1", "96"}, 921, ids::kStartDay},
        {"bad start and bad end: start first", {"0", "1", "95", "32", "1", "96"}, 921, ids::kStartDay},
        {"day 32 as end", {"1", "1", "95", "32", "1", "96"}, 922, ids::kEndDay},
        {"letter in the end year", {"1", "1", "95", "1", "1", "9x"}, 922, ids::kEndDay},
        {"empty end month", {"1", "1", "95", "1", "", "96"}, 922, ids::kEndDay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearMessages();
        platform::ControlId focus = -1;
        const int code = run([&](HeadlessDialog& d) {
            typeDates(d, c.fields);
            d.press(ids::kSet);
            // A refused entry leaves the dialog open, so the focus can still be read here; the 0
            // checked below comes from the script ending without a valid entry.
            EXPECT_FALSE(d.ended());
            focus = d.focus();
        });
        EXPECT_EQ(code, 0) << "closed afterwards";
        EXPECT_EQ(host.messageIds(), std::vector<int>{c.message});
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(session::period(ctx.settings), session::kWholePeriod);
    }
    EXPECT_EQ(host.messages().back().request.text,
              "Der Auswertungszeitraum <BIS> ist fehlerhaft!");
}

TEST_F(PeriodDialogTest, SetsValidPeriodsWithWindowedYears)
{
    struct Case {
        const char* name;
        std::array<const char*, 6> fields;
        Period expected;
    };
    // The last case is the smallest step from a 31st into the next month that is accepted: 31.1.
    // is 61 and 2.2. is 60 + 2 = 62, whereas 1.2. would be refused as equal.
    const Case cases[] = {
        {"year 49 is 2049", {"1", "1", "49", "31", "12", "49"}, {{1, 1, 2049}, {31, 12, 2049}}},
        {"across the century", {"31", "12", "99", "1", "1", "00"}, {{31, 12, 1999}, {1, 1, 2000}}},
        {"one digit years and leading zeros", {"05", "3", "5", "29", "02", "26"}, {{5, 3, 2005}, {29, 2, 2026}}},
        {"31st to the 2nd of the next month", {"31", "01", "95", "02", "02", "95"}, {{31, 1, 1995}, {2, 2, 1995}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearMessages();
        // Each case starts again from the defaults, which also have confirmations on and so make
        // 920 appear.
        ctx.settings = {};
        const int code = run([&](HeadlessDialog& d) {
            typeDates(d, c.fields);
            d.press(ids::kSet);
        });
        EXPECT_EQ(code, 1);
        EXPECT_EQ(session::period(ctx.settings), c.expected);
        // No program file behind this context: the change holds for the run only.
        EXPECT_EQ(host.messageIds(), (std::vector<int>{920, 905}));
    }
}

TEST_F(PeriodDialogTest, WholePeriodConfirmsOnlyWhileConfirmationsAreOn)
{
    session::setPeriod(ctx.settings, {{1, 1, 2026}, {1, 2, 2026}});
    int code = run([](HeadlessDialog& d) { d.press(ids::kWholePeriod); });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(session::period(ctx.settings), session::kWholePeriod);
    ASSERT_EQ(host.messageIds(), (std::vector<int>{920, 905}));
    EXPECT_EQ(host.messages()[0].request.text, "Der Auswertungszeitraum wurde geändert!");
    EXPECT_EQ(host.messages()[0].request.icon, platform::Icon::Information);

    host.clearMessages();
    ctx.settings.showConfirmations = 0;
    session::setPeriod(ctx.settings, {{1, 1, 2026}, {1, 2, 2026}});
    code = run([](HeadlessDialog& d) { d.press(ids::kWholePeriod); });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(session::period(ctx.settings), session::kWholePeriod);
    EXPECT_EQ(host.messageIds(), std::vector<int>{905});

    host.clearMessages();
    // Only the end year is typed. The other five fields keep what the dialog filled in, so the
    // result is 1.1.1980 to 31.12.2026. Confirmations are still off, hence no 920.
    code = run([](HeadlessDialog& d) {
        d.type(ids::kEndYear, "26");
        d.press(ids::kSet);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(session::period(ctx.settings), (Period{{1, 1, 1980}, {31, 12, 2026}}));
    EXPECT_EQ(host.messageIds(), std::vector<int>{905});
}

TEST_F(PeriodDialogTest, HelpFrameAndFunctionCode)
{
    // Differs from the dialog's own 405, to show that the code is set while the dialog is open and
    // put back afterwards.
    ctx.currentFunction = 501;
    std::int16_t whileOpen = 0;
    const int code = run([&](HeadlessDialog& d) {
        whileOpen = ctx.currentFunction;
        d.press(ids::kHelp);
        EXPECT_FALSE(d.ended());
        const auto surface = d.paint();
        // The next line reads the second operation, the inner rectangle of the frame, so there
        // must be at least two. A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_GE(surface.ops().size(), 2u);
        EXPECT_EQ(surface.ops()[1].brush, (platform::Color{0, 0, 127}));
        d.type(ids::kStartDay, "2");
        d.press(ids::kBack);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(whileOpen, 405);
    EXPECT_EQ(ctx.currentFunction, 501);
    ASSERT_EQ(host.helpCalls().size(), 1u);
    EXPECT_EQ(host.helpCalls()[0].context, 71);
    EXPECT_EQ(session::period(ctx.settings), session::kWholePeriod);
}

TEST_F(PeriodDialogTest, PeriodIsWrittenIntoTheProgramFile)
{
    ctx.programFile = dir.path() / "zarvello";
    test_support::writeFreshProgramFile(ctx.programFile);
    // The block has to be read from the file and passed to loadSettings before the dialog runs,
    // because that step settles whether the file may be written to.
    const auto loaded = session::readSettingsBlock(ctx.programFile);
    ASSERT_TRUE(loaded.has_value());
    session::loadSettings(ctx, *loaded);
    ASSERT_TRUE(ctx.programFileUsable);

    const int code = run([](HeadlessDialog& d) {
        typeDates(d, {"1", "4", "26", "1", "10", "49"});
        d.press(ids::kSet);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(host.messageIds(), std::vector<int>{920});

    // The next run of this program file starts with the new period.
    const auto written = session::readSettingsBlock(ctx.programFile);
    ASSERT_TRUE(written.has_value());
    const session::Settings next = session::decodeSettings(*written);
    EXPECT_EQ(session::period(next), (Period{{1, 4, 2026}, {1, 10, 2049}}));
    // The fresh file held the defaults, so defaults plus the new period must equal everything read
    // back. Comparing whole settings catches a write that ran into a neighbouring field.
    session::Settings expected;
    session::setPeriod(expected, session::period(next));
    EXPECT_EQ(next, expected) << "only the period changed";

    HeadlessHost nextHost;
    session::Context nextRun(nextHost, dir.path());
    nextRun.programFile = ctx.programFile;
    session::loadSettings(nextRun, *written);
    std::array<std::string, 6> texts;
    nextHost.onDialog("ZEITRAUM", [&](HeadlessDialog& d) { texts = shown(d); });
    EXPECT_EQ(session::runPeriodDialog(nextRun), 0);
    EXPECT_EQ(texts, (std::array<std::string, 6>{"1", "4", "26", "1", "10", "49"}));
}

}  // namespace
