/*
 * Checks the print layout dialog: how it fills its lists, shows stored settings, assigns the
 * sample font to roles, and what reaches the program file. Most tests prepare a program file with
 * chosen settings, load it into a context and run the dialog with a script. They then compare two
 * places, the context's settings that last for the run and the block in the file that lasts beyond
 * it. The final test goes through two complete program starts, and one test covers the filter for
 * font names alone.
 */
#include "shell/print_layout.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "resources/dialogs.h"
#include "resources/dialogs/drumenu.h"
#include "session/context.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "session/write_setting.h"
#include "shell/startup.h"
#include "support/program_file.h"

namespace {

using platform::FontSpec;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using platform::headless::HeadlessMainWindow;
using session::PrintFont;
namespace ids = resources::drumenu;

constexpr int kPrintLayoutCommand = 4400;

// One program run on a program file of its own whose block holds the changed settings.
struct Program {
    // Applies the change to decoded defaults, writes them into a program file and loads the
    // context from that file, so the dialog starts from values that have passed through the stored
    // format and not from values set directly.
    explicit Program(const std::function<void(session::Settings&)>& change = {}) : ctx(host, dir.path())
    {
        auto block = test_support::defaultSettingsBlock();
        auto settings = session::decodeSettings(block);
        if (change)
            change(settings);
        session::encodeSettings(settings, block);
        ctx.programFile = dir.path() / "zarvello";
        test_support::writeFile(ctx.programFile, test_support::programBytes(block));
        const auto loaded = session::readSettingsBlock(ctx.programFile);
        EXPECT_TRUE(loaded.has_value());
        // A failed read is already noted above; the check only avoids dereferencing an empty
        // optional.
        if (loaded)
            session::loadSettings(ctx, *loaded);
    }
    // Queues the script for one opening and returns the dialog's end code: 1 after saving, 0 after
    // leaving by the back button or closing. Call it once for each opening.
    int run(std::function<void(HeadlessDialog&)> script)
    {
        host.onDialog("DRUMENU", std::move(script));
        return shell::runPrintLayoutDialog(ctx);
    }
    // Reads the file and not the context, which lets tests tell a saved value from one kept only
    // for the run.
    session::Settings stored() const
    {
        const auto block = session::readSettingsBlock(ctx.programFile);
        EXPECT_TRUE(block.has_value());
        return block ? session::decodeSettings(*block) : session::Settings{};
    }

    // The order of these members matters: the context is built from the host and the directory, so
    // both must be declared before it.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
};

// The stored record keeps italic and underline as numbers, while the dialog's font uses booleans;
// any value other than 0 counts as set.
FontSpec asSpec(const PrintFont& f)
{
    return {f.face, f.height, f.width, f.weight, f.italic != 0, f.underline != 0};
}

// Lists are selected by position, so this looks up the position of a text. A missing text is noted
// as a failure and gives the position just past the end.
int indexOf(const HeadlessDialog& d, platform::ControlId combo, const std::string& text)
{
    const auto lines = d.lines(combo);
    const auto at = std::ranges::find(lines, text);
    EXPECT_NE(at, lines.end()) << text;
    return static_cast<int>(at - lines.begin());
}

TEST(PrintLayoutDialog, OpeningFillsTheListsAndStartsTheSampleAtTwelveTenFourHundred)
{
    Program p;
    // Neither name is "Roman", yet the list below has three faces, because the dialog adds it.
    p.host.setFontFaces({"Zapf", "DejaVu Sans"});
    p.run([](HeadlessDialog& d) {
        const struct {
            platform::ControlId combo;
            int count;
            const char* first;
            const char* last;
            const char* shown;
        } lists[] = {
            {ids::kPrintLines, 80, "20", "99", "60"},   {ids::kLeftMargin, 101, "0", "100", "5"},
            {ids::kTopMargin, 101, "0", "100", "5"},    {ids::kLabelCount, 500, "1", "500", "5"},
            {ids::kLabelLength, 96, "5", "100", "40"},  {ids::kLetterFormat, 2, "C4", "A5", "C4"},
            {ids::kHeight, 27, "4", "30", "12"},        {ids::kWidth, 27, "4", "30", "10"},
            {ids::kWeight, 999, "1", "999", "400"},     {ids::kFaces, 3, "DejaVu Sans", "Zapf", "DejaVu Sans"},
        };
        for (const auto& list : lists) {
            SCOPED_TRACE(list.combo);
            const auto lines = d.lines(list.combo);
            // Stops the test when the size is wrong, since taking the first or last line of an
            // empty list is undefined.
            ASSERT_EQ(static_cast<int>(lines.size()), list.count);
            EXPECT_EQ(lines.front(), list.first);
            EXPECT_EQ(lines.back(), list.last);
            EXPECT_EQ(d.text(list.combo), list.shown);
        }
        EXPECT_FALSE(d.isChecked(ids::kItalic));
        EXPECT_FALSE(d.isChecked(ids::kUnderline));
        // The sample has to agree with the four font lists and the two unchecked boxes from the
        // moment the dialog opens.
        EXPECT_EQ(d.font(ids::kSample), (FontSpec{"DejaVu Sans", 12, 10, 400, false, false}));

        const auto painted = d.paint();
        ASSERT_FALSE(painted.texts().empty());
        EXPECT_EQ(painted.texts().back()->text, "Druckereinstellung, Schriftarten, Schriftgrößen...");
        EXPECT_EQ(painted.texts().back()->points.at(0), (platform::Point{5, 5}));
        d.press(ids::kHelp);
        d.press(ids::kBack);
    });
    ASSERT_EQ(p.host.helpCalls().size(), 1u);
    EXPECT_EQ(p.host.helpCalls()[0].context, 90);
}

// Each stored value is shown selected when it is one of the choices; "Alles &Sichern" stores
// what is shown, 0 for an empty number box and "A5" (1) for an empty letter format.
TEST(PrintLayoutDialog, OpeningSelectsStoredValuesAndSavingStoresTheShownOnes)
{
    using Field = std::int16_t session::Settings::*;
    // The named values lie on or just outside the limits: 101 is one above the largest margin, 4
    // one below the shortest label. Margin 0 and an empty box both save 0, so only the shown text
    // tells them apart.
    const struct {
        const char* name;
        platform::ControlId combo;
        Field field;
        std::int16_t value;
        const char* shown;
        std::int16_t saved;
    } cases[] = {
        {"60 lines", ids::kPrintLines, &session::Settings::printLines, 60, "60", 60},
        {"10 lines: none", ids::kPrintLines, &session::Settings::printLines, 10, "", 0},
        {"margin 0", ids::kLeftMargin, &session::Settings::leftMargin, 0, "0", 0},
        {"top margin 101: none", ids::kTopMargin, &session::Settings::topMargin, 101, "", 0},
        {"500 labels", ids::kLabelCount, &session::Settings::labelCount, 500, "500", 500},
        {"label length 4: none", ids::kLabelLength, &session::Settings::labelLength, 4, "", 0},
        {"A5", ids::kLetterFormat, &session::Settings::letterFormat, 1, "A5", 1},
        {"format 7: none", ids::kLetterFormat, &session::Settings::letterFormat, 7, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new program for each case, so that no saved value carries over into the next one.
        Program p([&](session::Settings& s) { s.*c.field = c.value; });
        const int code = p.run([&](HeadlessDialog& d) {
            EXPECT_EQ(d.text(c.combo), c.shown);
            d.press(ids::kSaveAll);
        });
        EXPECT_EQ(code, 1);
        EXPECT_EQ(p.host.messageIds(), std::vector<int>{601});
        EXPECT_EQ(p.ctx.settings.*c.field, c.saved);
        EXPECT_EQ(p.stored().*c.field, c.saved);
    }
}

TEST(PrintLayoutDialog, SavingStoresEveryLayoutSettingAndTheFonts)
{
    Program p;
    const int code = p.run([](HeadlessDialog& d) {
        d.select(ids::kPrintLines, indexOf(d, ids::kPrintLines, "72"));
        d.select(ids::kLeftMargin, indexOf(d, ids::kLeftMargin, "20"));
        d.select(ids::kTopMargin, indexOf(d, ids::kTopMargin, "15"));
        d.select(ids::kLabelCount, indexOf(d, ids::kLabelCount, "250"));
        d.select(ids::kLabelLength, indexOf(d, ids::kLabelLength, "35"));
        // Position 1 is "A5", and the same number is stored as the letter format.
        d.select(ids::kLetterFormat, 1);
        d.select(ids::kFaces, indexOf(d, ids::kFaces, "DejaVu Sans"));
        d.press(ids::kUnderline);
        // The role takes over the sample as it is at this moment, so face and underline have to be
        // chosen before the button is pressed.
        d.press(ids::kCoordinatesFont);
        d.press(ids::kSaveAll);
    });
    EXPECT_EQ(code, 1);
    // Starts from the default settings and changes only what the script touched. Comparing the
    // whole structure also shows that saving altered nothing else.
    auto expected = session::Settings{};
    expected.printLines = 72, expected.leftMargin = 20, expected.topMargin = 15;
    expected.labelCount = 250, expected.labelLength = 35, expected.letterFormat = 1;
    // Record 3 belongs to the coordinates button. Height 12, width 10 and weight 400 were not
    // selected and come from the sample's starting values.
    expected.printFonts[3] = PrintFont{"DejaVu Sans", 12, 10, 400, 0, 1};
    EXPECT_EQ(p.stored(), expected);
    EXPECT_EQ(p.ctx.settings, expected);
}

// The role keeps the new font for the rest of the run; nothing reaches the program file.
TEST(PrintLayoutDialog, RoleButtonTakesTheSampleAndLeavingKeepsItForTheRun)
{
    // Both ways out must behave alike, so the same steps run once for each.
    const struct {
        const char* name;
        std::function<void(HeadlessDialog&)> leave;
    } exits[] = {
        {"Zurück", [](HeadlessDialog& d) { d.press(ids::kBack); }},
        {"closing", [](HeadlessDialog& d) { d.close(); }},
    };
    for (const auto& exit : exits) {
        SCOPED_TRACE(exit.name);
        Program p;
        const FontSpec chosen{"DejaVu Serif", 20, 9, 700, true, false};
        const int code = p.run([&](HeadlessDialog& d) {
            d.select(ids::kFaces, indexOf(d, ids::kFaces, "DejaVu Serif"));
            d.select(ids::kHeight, indexOf(d, ids::kHeight, "20"));
            d.select(ids::kWidth, indexOf(d, ids::kWidth, "9"));
            d.select(ids::kWeight, indexOf(d, ids::kWeight, "700"));
            d.press(ids::kItalic);
            EXPECT_EQ(d.font(ids::kSample), chosen);
            // Changed without saving: the later check for 60 shows that leaving discards a list
            // selection, whereas a font already given to a role is kept.
            d.select(ids::kPrintLines, indexOf(d, ids::kPrintLines, "30"));
            d.press(ids::kLabelFont);
            EXPECT_EQ(d.font(ids::kLabelFont), chosen);
            // Only the role whose button was pressed changes; the normal font still has its
            // standard record.
            EXPECT_EQ(d.font(ids::kNormalFont), asSpec(session::standardPrintFonts()[0]));
            exit.leave(d);
        });
        EXPECT_EQ(code, 0);
        ASSERT_EQ(p.host.messageIds(), std::vector<int>{604});
        const auto& box = p.host.messages()[0].request;
        EXPECT_EQ(box.caption, "Information an den Benutzer von ZARVELLO...");
        EXPECT_EQ(box.icon, platform::Icon::Information);
        // Record 4 belongs to the label button; italic arrives as 1 and underline as 0.
        EXPECT_EQ(p.ctx.settings.printFonts[4], (PrintFont{"DejaVu Serif", 20, 9, 700, 1, 0}));
        EXPECT_EQ(p.ctx.settings.printLines, 60);
        EXPECT_EQ(p.stored(), session::Settings{});
    }
}

// 603 is an information, shown even with confirmations off; the defaults come from the block.
TEST(PrintLayoutDialog, StandardFontsThenSaveAllStoresTheFiveDefaultRecords)
{
    // Differs from the opening values in each number and both flags, so a role that was not reset
    // would be noticed.
    const PrintFont own{"DejaVu Sans", 25, 15, 900, 1, 1};
    Program p([&](session::Settings& s) {
        s.printFonts.fill(own);
        s.showConfirmations = 0;
    });
    const int code = p.run([&](HeadlessDialog& d) {
        // On opening, the role buttons already appear in the fonts loaded from the file.
        for (const auto button : ids::kRoleButton)
            EXPECT_EQ(d.font(button), asSpec(own));
        d.press(ids::kStandardFonts);
        // Restoring the standard fonts leaves the dialog open; only saving afterwards writes them
        // to the file.
        EXPECT_FALSE(d.ended());
        EXPECT_GT(d.repaintCount(), 0);
        // The buttons stand in the same order as the font records, so one index serves both.
        for (std::size_t role = 0; role < ids::kRoleButton.size(); ++role)
            EXPECT_EQ(d.font(ids::kRoleButton[role]), asSpec(session::standardPrintFonts()[role]));
        d.press(ids::kSaveAll);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(p.host.messageIds(), (std::vector<int>{603, 601}));
    EXPECT_EQ(p.host.messages()[0].request.icon, platform::Icon::Information);
    EXPECT_EQ(p.stored().printFonts, session::standardPrintFonts());
}

TEST(PrintLayoutDialog, UnwritableProgramFileShows905ThenKeepsTheValuesForTheRun)
{
    Program p;
    // Removed only after the constructor has loaded the settings, so that opening works and saving
    // is what fails.
    std::filesystem::remove(p.ctx.programFile);
    const int code = p.run([](HeadlessDialog& d) {
        d.select(ids::kPrintLines, indexOf(d, ids::kPrintLines, "30"));
        d.press(ids::kSaveAll);
    });
    EXPECT_EQ(code, 1);
    // The failure 905 comes first, and 601 still follows; the end code is 1 as after a successful
    // save.
    EXPECT_EQ(p.host.messageIds(), (std::vector<int>{905, 601}));
    EXPECT_EQ(p.ctx.settings.printLines, 30);
}

TEST(PrintableFaces, SortedDistinctWithRomanAndOnlyNamesThatFitAFontRecord)
{
    const std::string fits23 = "Abcdefghijklmnopqrstuvw";              // 23 bytes
    // The limit applies to the length in cp1252, where the umlaut takes one byte instead of two,
    // so this name just fits.
    const std::string umlaut23 = "Äbcdefghijklmnopqrstuvw";            // 24 in UTF-8, 23 in cp1252
    const std::string over23 = "Abcdefghijklmnopqrstuvwx";             // 24 bytes
    const auto faces = shell::printableFaces(
        {"Zapf", "arial", "DejaVu Sans", "Arial", "DejaVu Sans", over23, umlaut23, fits23, "文泉驿", ""});
    // Ten names go in. The second "DejaVu Sans", the name that is too long, the one cp1252 cannot
    // express and the empty one drop out, and "Roman" is added, which makes seven. Case is ignored
    // in sorting but not in comparing, so "Arial" and "arial" both stay, and the umlaut sorts
    // after "Z".
    EXPECT_EQ(faces, (std::vector<std::string>{fits23, "Arial", "arial", "DejaVu Sans", "Roman", "Zapf", umlaut23}));
    // "Roman" is not added a second time when the host already supplies it.
    EXPECT_EQ(shell::printableFaces({"Roman", "C059"}), (std::vector<std::string>{"C059", "Roman"}));
}

TEST(PrintLayoutDialog, FacesAreListedOncePerRun)
{
    Program p;
    p.host.setFontFaces({"Zapf"});
    // Both openings use the same host and context; the second must show the same list without
    // asking the host for its fonts again.
    for (int run = 0; run < 2; ++run)
        p.run([](HeadlessDialog& d) {
            EXPECT_EQ(d.lines(ids::kFaces), (std::vector<std::string>{"Roman", "Zapf"}));
            d.press(ids::kBack);
        });
    EXPECT_EQ(p.host.fontFaceQueries(), 1);
}

// Menu 4400 opens the dialog; what "Alles &Sichern" stored is there after a restart.
TEST(PrintLayoutDialog, SavedLayoutAndFontsSurviveARestart)
{
    test_support::TempDir dir;
    const auto programFile = dir.path() / "zarvello";
    test_support::writeFreshProgramFile(programFile);
    const FontSpec chosen{"DejaVu Sans", 16, 8, 400, false, false};

    HeadlessHost first;
    // The new program file holds no password, so the first start has to define one before the main
    // script can open the layout dialog.
    first.onDialog("PASSWORD", [](HeadlessDialog& d) {
        d.type(resources::password::kNewPassword, "abc");
        d.press(resources::password::kSet);
    });
    first.onDialog("DRUMENU", [](HeadlessDialog& d) {
        d.select(ids::kPrintLines, indexOf(d, ids::kPrintLines, "45"));
        d.select(ids::kFaces, indexOf(d, ids::kFaces, "DejaVu Sans"));
        d.select(ids::kHeight, indexOf(d, ids::kHeight, "16"));
        d.select(ids::kWidth, indexOf(d, ids::kWidth, "8"));
        d.press(ids::kHeadingFont);
        d.press(ids::kSaveAll);
    });
    first.setMainScript([](HeadlessMainWindow& w) { EXPECT_TRUE(w.command(kPrintLayoutCommand)); });
    shell::runProgram(first, programFile, shell::SettingsSource::ProgramFile);
    EXPECT_EQ(first.dialogsRun(), (std::vector<std::string>{"PASSWORD", "DRUMENU"}));

    // A new host shares nothing with the first run, so the values checked below can only come from
    // the program file.
    HeadlessHost second;
    second.onDialog("PWABFRAG", [](HeadlessDialog& d) {
        d.type(resources::pwabfrag::kPassword, "abc");
        d.press(resources::pwabfrag::kOk);
    });
    // The checks sit inside the dialog script and would be skipped unnoticed if the dialog never
    // opened; this flag makes that case fail.
    bool shown = false;
    second.onDialog("DRUMENU", [&](HeadlessDialog& d) {
        shown = true;
        EXPECT_EQ(d.text(ids::kPrintLines), "45");
        EXPECT_EQ(d.font(ids::kHeadingFont), chosen);
        d.press(ids::kBack);
    });
    second.setMainScript([](HeadlessMainWindow& w) { w.command(kPrintLayoutCommand); });
    shell::runProgram(second, programFile, shell::SettingsSource::ProgramFile);
    EXPECT_TRUE(shown);
}

}  // namespace
