/*
 * Drives the main window on a headless host and checks what a user would notice: message boxes,
 * dialogs, menu states, help calls and painted output. A test queues answers and dialog scripts on
 * the host, starts the program with a script that presses keys and picks commands, and afterwards
 * reads what the host recorded. The script runs inside the program run, so whatever it triggers
 * must be prepared beforehand. A few tests work directly on the window procedure, the accelerator
 * table or the figure lookup instead, and some place data files in the temporary directory first.
 */
#include "shell/main_window.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "resources/bitmaps.h"
#include "resources/dialogs/dauauf.h"
#include "resources/dialogs/dauwahl.h"
#include "resources/dialogs/laufwerk.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "shell/instance_lock.h"
#include "shell/startup.h"
#include "store/migration.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace {

using platform::Button;
using platform::Key;
using platform::headless::HeadlessHost;
using platform::headless::HeadlessMainWindow;

class MainWindowTest : public ::testing::Test {
protected:
    // Runs the program on the headless host; the script plays the user.
    int run(std::function<void(HeadlessMainWindow&)> script)
    {
        // The script has to be installed before the program starts, because control comes back
        // here only when the run is over.
        host.setMainScript(std::move(script));
        return shell::runProgram(host, dir.path() / "zarvello");
    }

    // Declared before the host, so it is destroyed after it; data files that tests put here are
    // found by the program because its path lies in the same directory.
    shell_test::TempDir dir;
    HeadlessHost host;
};

TEST_F(MainWindowTest, EndsOnlyWhenTheEndQuestionIsAnsweredWithOk)
{
    // One queued answer is used up per question 950, in this order, so each line belongs to one of
    // the three attempts to end in the script below.
    host.answer(950, Button::Cancel);   // Alt+F4
    host.answer(950, Button::Cancel);   // closing the window
    host.answer(950, Button::Ok);       // menu "Programmende"
    const int code = run([](HeadlessMainWindow& w) {
        EXPECT_TRUE(w.key(Key::F4, platform::kAlt));
        EXPECT_FALSE(w.closed());
        w.requestClose();
        EXPECT_FALSE(w.closed());
        w.command(1600);
        EXPECT_TRUE(w.closed());
    });
    EXPECT_EQ(code, 0);
    // 203 comes from the start without a password; the three 950s show that both refused attempts
    // and the accepted one each asked exactly once.
    EXPECT_EQ(host.messageIds(), (std::vector<int>{203, 950, 950, 950}));
    // Index 1 is the first end question, since index 0 holds message 203.
    EXPECT_EQ(host.messages()[1].request.text, "Wollen Sie wirklich beenden?");
    ASSERT_FALSE(host.helpCalls().empty());
    EXPECT_EQ(host.helpCalls().back().context, -2) << "the help viewer is told to quit";
}

TEST_F(MainWindowTest, FirstStartWithoutPasswordShows203)
{
    run([](HeadlessMainWindow&) {});
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.messages()[0].request.messageId, 203);
    EXPECT_EQ(host.messages()[0].request.text,
              "Sie haben noch kein Passwort vergeben. Bitte definieren Sie Ihr persönliches Passwort!");
}

TEST_F(MainWindowTest, InitialMenuStatesAndGrayedAccelerators)
{
    run([](HeadlessMainWindow& w) {
        // Without any data files these four start grayed; PaintsBackgroundBandsAndTexts finds the
        // same four enabled once accounts exist.
        for (const int id : {1050, 1150, 1250, 1300})
            EXPECT_FALSE(w.isMenuEnabled(id)) << id;
        for (const int id : {4550, 4450, 4455})
            EXPECT_TRUE(w.isMenuChecked(id)) << id;
        EXPECT_FALSE(w.key(Key::F2)) << "grayed 1050 swallows F2";
        // A grayed item also refuses a command sent directly, not just its accelerator key.
        EXPECT_FALSE(w.command(1150));
        for (const int id : {6050, 6100, 7100})
            EXPECT_TRUE(w.isMenuEnabled(id)) << id;
    });
}

TEST_F(MainWindowTest, F9AndCtrlSOpenTheBackup)
{
    // The first start opens the password dialog before the main script gets its turn, so it needs
    // a script of its own that closes it.
    host.onDialog("PASSWORD", [](platform::headless::HeadlessDialog& d) { d.close(); });
    // A script serves one opening of its dialog. Two are registered, one for F9 and one for
    // Ctrl+S.
    for (int k = 0; k < 2; ++k)
        host.onDialog("LAUFWERK", [](platform::headless::HeadlessDialog& d) {
            EXPECT_EQ(d.title(), "Datensicherung durchführen");
            d.press(resources::laufwerk::kBack);
        });
    run([](HeadlessMainWindow& w) {
        EXPECT_TRUE(w.key(Key::F9));
        EXPECT_TRUE(w.key(Key::S, platform::kCtrl));
    });
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"PASSWORD", "LAUFWERK", "LAUFWERK"}));
}

TEST_F(MainWindowTest, CommandsCheckTheirDataFilesFirst)
{
    run([&](HeadlessMainWindow& w) {
        // Drops the start-up message 203, so that the list checked at the end holds only what the
        // commands below report.
        host.clearMessages();
        w.key(Key::F1, platform::kAlt);    // account overview needs the account file
        w.key(Key::F4);                    // account selection as well
        w.command(3100);                   // Quick-Info
        // 1050 is grayed without data and would swallow F2; enabling it by hand lets the key
        // through to the check for the booking file, which then reports 251.
        w.setMenuEnabled(1050, true);
        w.key(Key::F2);                    // overview needs the booking file
        w.command(4010);                   // address dialog needs nothing
    });
    // Five commands but four messages: the three that need the account file give 202, the overview
    // gives 251, and 4010 adds nothing.
    EXPECT_EQ(host.messageIds(), (std::vector<int>{202, 202, 202, 251}));
}

TEST_F(MainWindowTest, EveryAcceleratorReachesItsCommand)
{
    // Stands in for the real window procedure and only notes command ids, so the test sees the
    // routing from key to command without running what the command does.
    struct Spy : platform::WindowProcedure {
        std::vector<int> commands;
        void onCreate(platform::MainWindow&) override {}
        void onStarted() override {}
        void onCommand(int id) override { commands.push_back(id); }
        void onPaint(platform::Surface&) override {}
        void onCloseRequest() override {}
    } spy;
    HeadlessMainWindow window(shell::mainWindowSpec(), spy, {0, 0, 800, 600});
    // Grayed items swallow their accelerators, so these two must be enabled or their keys would
    // never arrive at the spy.
    for (const int id : {1050, 1150})
        window.setMenuEnabled(id, true);
    for (const auto& entry : resources::mainAccelerators().entries) {
        SCOPED_TRACE(entry.command);
        // Cleared for each entry, so the comparison below proves that one key press delivers
        // exactly one command and no other.
        spy.commands.clear();
        EXPECT_TRUE(window.key(entry.key, entry.modifiers));
        EXPECT_EQ(spy.commands, std::vector<int>{entry.command});
        // An accelerator's command must also exist in the menu and in the command table; a new
        // shortcut has to be entered in all of these places.
        EXPECT_NE(platform::findMenuItem(resources::mainMenu(), entry.command), nullptr);
        EXPECT_NE(shell::findCommand(entry.command), nullptr);
    }
}

TEST_F(MainWindowTest, TogglesFlipTheirCheckMarkAndSetting)
{
    run([](HeadlessMainWindow& w) {
        // Taken before the first toggle, so that the later comparison shows 4455 asking for a
        // repaint rather than only changing its mark.
        const int before = w.invalidations();
        w.command(4455);
        EXPECT_FALSE(w.isMenuChecked(4455));
        EXPECT_GT(w.invalidations(), before);
        // Switched twice to show that the toggle returns to its initial checked state.
        w.command(4450);
        EXPECT_FALSE(w.isMenuChecked(4450));
        w.command(4450);
        EXPECT_TRUE(w.isMenuChecked(4450));
        w.command(4550);
        EXPECT_FALSE(w.isMenuChecked(4550));
        const auto surface = w.paint();
        const auto texts = surface.texts();
        // The total is the last text painted. With 4455 and 4550 switched off it appears as
        // asterisks, while tests that leave both toggles alone read an amount there.
        EXPECT_EQ(texts.back()->text, "Gesamtkontostand:  ********************");
    });
}

TEST_F(MainWindowTest, HelpCommandsOpenTheirContexts)
{
    run([](HeadlessMainWindow& w) {
        w.key(Key::F1);
        // The order matters: F1 gives the leading -1 in the expected list, then each id gives the
        // context at the matching place, for example 5250 gives 1 and 5700 gives 500.
        for (const int id : {5250, 5350, 5450, 5500, 5550, 5560, 5520, 5530, 5600, 5650, 5700})
            w.command(id);
    });
    std::vector<int> contexts;
    for (const auto& call : host.helpCalls())
        contexts.push_back(call.context);
    // No -2 closes the list, unlike after a confirmed program end, since this script returns
    // without asking to end.
    EXPECT_EQ(contexts, (std::vector<int>{-1, 1, 12, 21, 22, 23, 27, 301, 26, 24, 25, 500}));
    EXPECT_EQ(host.helpCalls()[0].file, dir.path() / "ZARVELLO.HLP");
}

TEST_F(MainWindowTest, CalculatorTriesTheDesktopCalculatorsSilently)
{
    // Makes program starts fail, so the command has to move on from its first candidate to the
    // next.
    host.setProgramsStart(false);
    run([](HeadlessMainWindow& w) {
        w.key(Key::R, platform::kCtrl);
    });
    // Only a lower bound, so a longer list of calculators still passes.
    EXPECT_GE(host.programsStarted().size(), 2u);
    EXPECT_EQ(host.messageIds(), std::vector<int>{203}) << "a failed start is not reported";
}

// Checks the lookup alone, without a program run. Figures do not rise with the command ids: 3302
// has 308 and 3700 continues with 309, while 3400 already has 312. An id without a figure yields
// nullopt, as 3103 does.
TEST_F(MainWindowTest, QuickInfoItemsSetTheirFigureNumber)
{
    EXPECT_EQ(shell::quickInfoFigure(3100), 300);
    EXPECT_EQ(shell::quickInfoFigure(3302), 308);
    EXPECT_EQ(shell::quickInfoFigure(3400), 312);
    EXPECT_EQ(shell::quickInfoFigure(3501), 316);
    EXPECT_EQ(shell::quickInfoFigure(3602), 320);
    EXPECT_EQ(shell::quickInfoFigure(3700), 309);
    EXPECT_EQ(shell::quickInfoFigure(3701), 310);
    EXPECT_EQ(shell::quickInfoFigure(3702), 311);
    EXPECT_EQ(shell::quickInfoFigure(3103), std::nullopt);
    EXPECT_EQ(shell::quickInfoFigure(2050), std::nullopt);
}

TEST_F(MainWindowTest, PaintsBackgroundBandsAndTexts)
{
    // The remembered position 0 is the current account; trailing '_' leave the band.
    shell_test::addAccount(dir.path() / "k0000000.000", {10, 50, '+'}, "37050198", "12345678__");
    // Both accounts go into the same file and count towards the total: 10.50 credit less 10.70
    // debit leaves 0.20 debit, painted as "0.20 Soll".
    shell_test::addAccount(dir.path() / "k0000000.000", {10, 70, '-'}, "37050198", "87654321");
    run([](HeadlessMainWindow& w) {
        for (const int id : {1050, 1150, 1250, 1300})
            EXPECT_TRUE(w.isMenuEnabled(id)) << id;
        const auto surface = w.paint();
        const auto client = w.clientRect();   // 1024 x 740
        const auto& ops = surface.ops();
        using Kind = platform::headless::DrawOp::Kind;
        const auto tiles = std::count_if(ops.begin(), ops.end(), [](const auto& op) {
            return op.kind == Kind::Bitmap && op.bitmap == &resources::backgroundBitmap(2);
        });
        EXPECT_EQ(tiles, 32 * 24);   // ceil(1024/32) columns, ceil(740/32) rows of the default BANK
        // The first operations are tiles, so the background lies beneath all that is painted
        // later.
        EXPECT_EQ(ops[0].points[0], (platform::Point{0, 0}));
        EXPECT_EQ(ops[1].points[0], (platform::Point{0, 32})) << "tiled column by column";
        const auto icon = std::find_if(ops.begin(), ops.end(),
                                       [](const auto& op) { return op.bitmap == &resources::programIcon(); });
        ASSERT_NE(icon, ops.end());
        // 610 is 130 above the client's bottom edge at 740, which puts the icon's top 5 above the
        // first band.
        EXPECT_EQ(icon->points[0], (platform::Point{10, 610}));

        std::vector<std::string> rects;
        std::vector<std::string> texts;
        for (const auto& op : ops) {
            if (op.kind == Kind::Rectangle)
                rects.push_back(op.describe());
            if (op.kind == Kind::Text)
                texts.push_back(op.describe());
        }
        // Measured from the bottom edge at 740, the bands run from 125 to 75, from 75 to 50 and
        // from 25 to 0. Between the last two a strip 25 high keeps the background.
        EXPECT_EQ(rects, (std::vector<std::string>{
                             "rect 0,615-1024,665 brush(0,127,127) pen(0,0,0)w1",
                             "rect 0,665-1024,690 brush(127,127,0) pen(0,0,0)w1",
                             "rect 0,715-1024,740 brush(127,127,0) pen(0,0,0)w1",
                         }));
        // Each text starts 5 below the top of its band (615 gives 620) and is right-aligned at
        // 994, which is 30 short of the client width of 1024.
        EXPECT_EQ(texts, (std::vector<std::string>{
                             "text 994,620 right font(Roman,20,15,900,i) colour(0,0,0) \" ZARVELLO,  Version 5.0\"",
                             "text 994,670 right font(Roman,14,8,900,i) colour(0,0,0) "
                             "\"Aktuelles Konto:  Bankleitzahl/Kz.:  37050198, Kontonummer:  12345678\"",
                             "text 994,720 right font(Roman,14,8,900,i) colour(0,0,0) "
                             "\"Gesamtkontostand: 0.20 Soll\"",
                         }));
        // The coordinates above hold only for this client height; if it changes, they have to be
        // worked out again.
        EXPECT_EQ(client.bottom, 740);
    });
}

// 5.00 credit and 5.00 debit cancel out, and a sum of exactly zero takes the word for credit, not
// "Soll".
TEST_F(MainWindowTest, TotalBandShowsZeroAsCredit)
{
    shell_test::addAccount(dir.path() / "k0000000.000", {5, 0, '+'});
    shell_test::addAccount(dir.path() / "k0000000.000", {5, 0, '-'});
    run([](HeadlessMainWindow& w) {
        EXPECT_EQ(w.paint().texts().back()->text, "Gesamtkontostand: 0.00 Guthaben");
    });
}

TEST_F(MainWindowTest, TheTotalFollowsTheConversionOfAnOldAccountFile)
{
    const auto account = dir.path() / "k0000000.000";
    for (const char* number : {"11111111", "22222222", "33333333"}) {
        // Builds a record in the old layout by hand: zeros throughout, eight digits of the account
        // number at offset 304 and the signed amount at offset 326.
        std::vector<char> plain(store::kOldAccountRecordSize, 0);
        std::copy_n(number, 8, plain.begin() + 304);
        store::encode(store::SignedAmount{100, 0, '+'},
                      std::span<char, store::kSignedAmountSize>(plain.data() + 326, store::kSignedAmountSize));
        ASSERT_EQ(store::RecordFile(account, store::kOldAccountRecordSize).append(plain), store::Err::Ok);
    }
    // The window paints once it is created, before the start-up questions.
    session::Context ctx(host, dir.path());
    shell::MainWindowProcedure procedure(ctx);
    HeadlessMainWindow window(shell::mainWindowSpec(), procedure, {0, 0, 1024, 740});
    // The conversion has to be finished when onCreate returns, because the painted total is
    // already checked right after it.
    procedure.onCreate(window);
    // Counting with the new record size gives 3 only if the file was rewritten in the new layout
    // with all three accounts; their 100.00 each make up the total of 300.00.
    EXPECT_EQ(store::RecordFile(account, store::kAccountRecordSize).count(), 3u) << "converted";
    EXPECT_EQ(window.paint().texts().back()->text, "Gesamtkontostand: 300.00 Guthaben");

    // A second start meets the file already converted and must leave the total as it is.
    run([&](HeadlessMainWindow& w) {
        EXPECT_EQ(w.paint().texts().back()->text, "Gesamtkontostand: 300.00 Guthaben");
    });
    // The host also recorded the direct onCreate call above, so 203 in front means that nothing
    // was reported before the start-up question.
    EXPECT_EQ(host.messageIds().front(), 203) << "no conversion failure";
}

TEST_F(MainWindowTest, CountsTheStandingOrdersWhenCreated)
{
    // An empty optional means no file at all, 0 an empty file. The last case has 2 * 248 + 100 =
    // 596 bytes, two whole records and a remainder that does not count.
    struct Case { const char* name; std::optional<std::size_t> storedBytes; std::int16_t expected; };
    const Case cases[] = {{"missing", std::nullopt, 0}, {"empty", 0, 0}, {"two and a torn tail", 2 * 248 + 100, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / "d0000000.000";
        // Removes the file of the previous case, so that "missing" really finds none and no old
        // length is left behind.
        std::filesystem::remove(file);
        if (c.storedBytes)
            test_support::writeFile(file, std::vector<char>(*c.storedBytes, '\0'));
        session::Context ctx(host, dir.path());
        // A value that no case expects: a result of 0 proves that the count was set and not just
        // left alone.
        ctx.standingOrderCount = 7;
        shell::MainWindowProcedure procedure(ctx);
        HeadlessMainWindow window(shell::mainWindowSpec(), procedure, {0, 0, 1024, 740});
        procedure.onCreate(window);
        EXPECT_EQ(ctx.standingOrderCount, c.expected);
    }
}

TEST_F(MainWindowTest, F5AndF6OpenTheStandingOrders)
{
    host.onDialog("PASSWORD", [](platform::headless::HeadlessDialog& d) { d.close(); });
    host.onDialog("DAUAUF", [](platform::headless::HeadlessDialog& d) {
        d.type(resources::dauauf::kMark, "MI");
        d.type(resources::dauauf::kDay, "1");
        d.type(resources::dauauf::kStatementType, "Giro");
        d.type(resources::dauauf::kText, "Miete");
        d.type(resources::dauauf::kWhole, "850");
        d.type(resources::dauauf::kHundredths, "00");
        d.press(resources::dauauf::kNewEntry);
        d.press(resources::dauauf::kBack);
    });
    // Expects one line in the list, so this single script is meant for the second F6. The first F6
    // finds no orders and reports 249, though its opening is recorded as well.
    host.onDialog("DAUWAHL", [](platform::headless::HeadlessDialog& d) {
        EXPECT_EQ(d.lines(resources::dauwahl::kSorted).size(), 1u);
        d.press(resources::dauwahl::kBack);
    });
    run([](HeadlessMainWindow& w) {
        EXPECT_TRUE(w.key(Key::F6));   // no standing orders yet: 249
        EXPECT_TRUE(w.key(Key::F5));
        EXPECT_TRUE(w.key(Key::F6));
    });
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"PASSWORD", "DAUWAHL", "DAUAUF", "DAUWAHL"}));
    // One new entry makes exactly one record of 248 bytes.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "d0000000.000"), 248u);
    // Other messages appear in this run too, so the test looks for 249 anywhere in the list
    // instead of comparing the whole.
    const auto shown = host.messageIds();
    EXPECT_NE(std::ranges::find(shown, 249), shown.end());
}

TEST_F(MainWindowTest, ASecondCopyOnTheSameDirectoryIsRefused)
{
    // Held until the test ends, so the program started below finds its directory already taken.
    const shell::InstanceLock first(dir.path());
    ASSERT_TRUE(first.acquired());
    EXPECT_EQ(run([](HeadlessMainWindow&) { ADD_FAILURE() << "no window for a second copy"; }), 1);
    // The refusal is the only message: the program returns 1 before it gets to the password
    // question 203.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].request.icon, platform::Icon::Exclamation);
    EXPECT_NE(host.messages()[0].request.text.find("bereits gestartet"), std::string::npos);
}

}  // namespace
