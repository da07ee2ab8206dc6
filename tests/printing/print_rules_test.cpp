/*
 * Checks the print primitives on two levels. The PrintRules tests call plain functions with tables
 * of input and expected result: margins, scale, list fields, sign letters, page breaks and
 * wrapping. The Primitives tests draw through a PrintState onto a recording device and compare the
 * recorded operations, so expected positions are device dots: report coordinates plus an offset of
 * 234 each way, except for printRule. The state carries alignment, line height and the current y
 * from one call to the next, so the order of calls within a test matters.
 */
#include "printing/print_state.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/headless/recording_print_device.h"

namespace {

using namespace printing;
using platform::Align;
using platform::headless::DrawOp;
using platform::headless::RecordedPrinter;
using platform::headless::RecordingPrintDevice;

// The margin is divided by ten and the remainder dropped before it is multiplied by the 117 dots
// of a centimetre: 25 gives 2 × 117 = 234, 19 gives no more than 10 does, and 9 gives 0.
TEST(PrintRules, OnlyWholeTensOfAMarginMoveThePrint)
{
    struct Case { int margin; int offset; };
    const Case cases[] = {{0, 0}, {9, 0}, {10, 117}, {19, 117}, {25, 234}, {100, 1170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.margin);
        EXPECT_EQ(marginOffset(c.margin, dotsPerCentimetre(300)), c.offset);
    }
}

TEST(PrintRules, ScaleIsPrinterWidthOverScreenWidthAtLeastOne)
{
    // Whole-number division: 2400 / 640 is 3.75 and gives 3. 2400 / 2560 would give 0 and shrink
    // everything to nothing, so the result is raised to 1; a screen width of 0 gives 1 as well.
    EXPECT_EQ(printScale(2400, 640), 3);
    EXPECT_EQ(printScale(2400, 1024), 2);
    EXPECT_EQ(printScale(2400, 2560), 1);
    EXPECT_EQ(printScale(2400, 0), 1);
    // Height and width are multiplied by the scale, 10 × 3 = 30 and 7 × 3 = 21. The weight stays
    // as it is, and the last two numbers become flags.
    EXPECT_EQ(roleFont({"Roman", 10, 7, 400, 0, 0}, 3), (platform::FontSpec{"Roman", 30, 21, 400, false, false}));
    EXPECT_EQ(roleFont({"Courier", 12, 8, 900, 1, 1}, 2), (platform::FontSpec{"Courier", 24, 16, 900, true, true}));
}

TEST(PrintRules, ListFieldsSplitAtTabAndBar)
{
    // The cases below keep views into this string, so it has to outlive them.
    const std::string line = "37050198\t| K12_7\t| ___1234.56  +\t| 03.04.05\t| Girokonto";
    struct Case { std::string_view line; int n; std::string_view field; };
    // Fields count from 0. The blank after the bar belongs to the separator, while blanks inside a
    // field stay. A number past the last field gives an empty text, and a line without a separator
    // is field 0 as a whole.
    const Case cases[] = {
        {line, 0, "37050198"},
        {line, 1, "K12_7"},
        {line, 2, "___1234.56  +"},
        {line, 4, "Girokonto"},
        {line, 5, ""},
        {"ohne Trenner", 0, "ohne Trenner"},
        {"ohne Trenner", 1, ""},
        {"a\t|", 1, ""},   // the line ends at the separator
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " #" + std::to_string(c.n));
        EXPECT_EQ(listField(c.line, c.n), c.field);
    }
    // Only the first 300 characters are looked at.
    const std::string longLine = std::string(290, 'x') + "\t| abcdefghijklmn";
    // 290 letters and the three characters of the separator make 293, which leaves 7 characters of
    // the field within the 300.
    EXPECT_EQ(listField(longLine, 1), "abcdefg");
    // Here the separator itself lies past the 300 characters, so there is no field 1 to find.
    EXPECT_EQ(listField(std::string(310, 'x') + "\t| y", 1), "");
}

TEST(PrintRules, SignLettersOnlyInTheFirstCharacters)
{
    struct Case { std::string_view text; std::size_t n; std::string_view result; };
    // Within the first n characters + becomes H, - becomes S and _ becomes a blank; the rest of
    // the text is copied unchanged. An umlaut takes two bytes in UTF-8, so a count in bytes would
    // end the conversion too early: with n = 2 the minus in the second place must still turn into
    // S.
    const Case cases[] = {
        {"12.50 +", 7, "12.50 H"},
        {"12.50 -", 7, "12.50 S"},
        {"12_345_6", 8, "12 345 6"},
        {"+-_+-_", 3, "HS +-_"},
        {"Ä-ö+", 4, "ÄSöH"},   // characters, not bytes
        {"Ä-ö+", 2, "ÄSö+"},
        {"+", 0, "+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(signLetters(c.text, c.n), c.result);
    }
}

TEST(PrintRules, SixtyLinesHoldEighteenThreeLineRecords)
{
    // A counter of 0 begins a page in any case, or the first record would have none. After that
    // the records already on the page count three lines each, plus 8: 17 × 3 + 8 = 59 still fits
    // into 60, 18 × 3 + 8 = 62 does not.
    EXPECT_TRUE(beginsNewPage(0, 3, 8, 60));
    EXPECT_FALSE(beginsNewPage(17, 3, 8, 60));   // 59
    EXPECT_TRUE(beginsNewPage(18, 3, 8, 60));    // 62
    int pages = 0;
    std::int32_t counter = 0;
    // The counter holds the records on the current page, so it is reset before the record that
    // opens the new page is counted. Forty records fall into pages of 18, 18 and 4.
    for (int record = 0; record < 40; ++record) {
        if (beginsNewPage(counter, 3, 8, 60)) {
            ++pages;
            counter = 0;
        }
        ++counter;
    }
    EXPECT_EQ(pages, 3);
}

// Primitives on a recording printer of 2400 × 3300 dots at 300 dpi, screen 640 wide.
class Primitives : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, not of this list. The device is
    // given the record here, so record has to stay declared above it.
    Primitives() : device({2400, 3300, 300, 300, {48, 38, 20, 0}}, record, platform::headless::PrintFailure::None, 1)
    {
        // Both margins come to two whole centimetres, 2 × 117 = 234 dots; the 5 left over from 25
        // is dropped. They have to be set before makePrintState, which works out the offsets.
        settings.topMargin = 20;
        settings.leftMargin = 25;
        p = makePrintState(device, host, settings, 640);
        // An ASSERT macro returns from its function, which a constructor does not allow, hence
        // EXPECT.
        EXPECT_TRUE(device.startDocument("Test"));
        beginPrinting(p);
    }
    // Needs a page to exist, since front() on an empty vector is undefined: a test has to draw
    // something before it asks for the operations. It stays with the first page even after an
    // eject, so later pages are read from the record directly.
    const std::vector<DrawOp>& ops() const { return record.documents.front().pages.front().ops(); }

    platform::headless::HeadlessHost host;
    RecordedPrinter record;
    RecordingPrintDevice device;
    session::Settings settings;
    PrintState p;
};

TEST_F(Primitives, StateComesFromTheDeviceAndTheMargins)
{
    // 2400 / 640, rounded down. The screen width reaches the state through the last argument of
    // makePrintState.
    EXPECT_EQ(p.scale, 3);
    EXPECT_EQ(p.pageWidth, 2400);
    // Three quarters of the page height of 3300.
    EXPECT_EQ(p.chartPageHeight, 2475);
    EXPECT_EQ(p.dotsPerCmX, 117);
    EXPECT_EQ(p.offsetX, 234);
    EXPECT_EQ(p.offsetY, 234);
    EXPECT_EQ(p.leftX, 60);
    EXPECT_EQ(p.lineHeight, 48);
    // Printing starts two lines of 48 down, and the 0 in recordCounter is the value for which
    // beginsNewPage answers yes.
    EXPECT_EQ(p.y, 96);
    EXPECT_EQ(p.recordCounter, 0);
    EXPECT_TRUE(p.continueFlag);
}

TEST_F(Primitives, TextAndLinesShareTheOffsetsAndRulesFollowTheAlignment)
{
    printText(p, 100, 500, "links", Role::Normal, Rule::With);
    // The alignment is state, not an argument: it holds for the texts that follow until it is set
    // again.
    p.align = Align::Right;
    printText(p, 900, 500, "rechts", Role::Normal, Rule::With);
    printLine(p, 0, 500, 50, 500);
    printRule(p, 100, 300, 500);
    // An empty text records no operation and leaves the line height alone, so six operations
    // remain from the four calls above: two texts with a rule each, one line and one horizontal
    // rule.
    printText(p, 0, 0, "", Role::Heading);   // nothing

    ASSERT_EQ(ops().size(), 6u);
    EXPECT_EQ(ops()[0].describe(), "text 334,734 left font(Roman,30,21,400) colour(0,0,0) \"links\"");
    // In numbers: 117 / 8 = 14 dots left of 334 is 320. With a line of 30 the rule runs from 734 −
    // 15 = 719 to 734 + 45 = 779.
    EXPECT_EQ(ops()[1].describe(), "line 320,719-320,779 pen(0,0,0)w1");   // 1/8 cm left, −½ to +1½ lines
    EXPECT_EQ(ops()[2].describe(), "text 1134,734 right font(Roman,30,21,400) colour(0,0,0) \"rechts\"");
    // For right-aligned text the rule stands on the other side, 1134 + 14 = 1148.
    EXPECT_EQ(ops()[3].describe(), "line 1148,719-1148,779 pen(0,0,0)w1");
    EXPECT_EQ(ops()[4].describe(), "line 234,734-284,734 pen(0,0,0)w1") << "same height as the text";
    // The left end moves out by the same 14 dots, 100 − 14 = 86, which is where a vertical rule
    // beside a text at 100 would stand if neither had an offset.
    EXPECT_EQ(ops()[5].describe(), "line 86,500-300,500 pen(0,0,0)w1") << "a rule has no offsets";
    // printText leaves the height of its font in the state, 10 × 3 = 30 in place of the 48 from
    // the start. The device font, by contrast, is put back after each text.
    EXPECT_EQ(p.lineHeight, 30);
    EXPECT_EQ(device.font(), platform::FontSpec{}) << "the font in force before";
}

TEST_F(Primitives, LabelAndTextLinesAdvanceByTheirFontsLines)
{
    // The fourth argument is the number of lines to move down afterwards, each as high as the font
    // just used: 2 × 36 = 72.
    printTextLine(p, "Kopf", p.leftX, 2, Role::SubHeading);   // 12 × 3 = 36 high
    EXPECT_EQ(p.y, 96 + 72);
    // The value is cut to 5 characters and the position moves on by one normal line of 30. Cut by
    // bytes, it would lose the blank after the n, as ö takes two.
    printLabelLine(p, "Ort", "Köln am Rhein", 5, 1);
    EXPECT_EQ(p.y, 168 + 30);
    ASSERT_EQ(ops().size(), 3u);
    EXPECT_EQ(ops()[2].text, "Köln ");
    // The value starts six centimetres right of the label, 60 + 6 × 117, and the offset is added
    // last. Its y is the position before the advance.
    EXPECT_EQ(ops()[2].points[0], (platform::Point{60 + 6 * 117 + 234, 168 + 234}));
    EXPECT_EQ(ops()[0].font, (platform::FontSpec{"Roman", 36, 24, 900, false, false}));
}

TEST_F(Primitives, TextsAreCutAtTheirColumnAndThePageAfterAWholeCharacterAndSaySo)
{
    // Normal text is 21 dots a character here, "…" too; the offsets are 234 and the page 2400
    // wide, so report x 2165 is the last dot of the page.
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    struct Case {
        const char* name;
        int x;
        Align align;
        Rule rule;
        Column column;
        std::string text;
        std::string printed;
        int printedX;   // on the device
    };
    // The room ends at the column or at the page, whichever comes first, and the mark must fit
    // into it as well. At x 1800 the text starts on dot 2034: 17 characters of 21 dots end at
    // 2391, an 18th would end at 2412, so 16 letters and the mark remain. In the column from 100
    // to 400, 14 characters take 294 of 300 dots, so 13 letters and the mark remain.
    const Case cases[] = {
        {"left, at the right edge", 1800, Align::Left, Rule::Without, {}, thirty, thirty.substr(0, 16) + "…", 2034},
        {"left, in its column", 100, Align::Left, Rule::Without, {100, 400}, thirty, thirty.substr(0, 13) + "…", 334},
        {"right, in its column: keeps its beginning", 500, Align::Right, Rule::Without, {100, 500}, thirty,
         thirty.substr(0, 18) + "…", 734},
        {"right, never left of the page", -100, Align::Right, Rule::Without, {}, thirty, thirty.substr(0, 5) + "…", 134},
        {"no blank before the mark", 100, Align::Left, Rule::Without, {100, 100 + 21 * 7}, "Erika Müller",
         "Erika…", 334},
        {"right, meant beyond the edge: ends at it, its rule too", 2300, Align::Right, Rule::With, {}, "1001.05 H",
         "1001.05 H", 2399 - 14},
        {"right, too wide: the padding goes first", 500, Align::Right, Rule::Without, {290, 500}, "     1000.00 H",
         "1000.00 H", 734},
        {"whole characters, not bytes", 2000, Align::Left, Rule::Without, {}, "ÜBERWEISUNG", "ÜBERWE…", 2234},
        {"fitting exactly", 100, Align::Left, Rule::Without, {100, 121 * 3}, "ÄÖÜ", "ÄÖÜ", 334},
    };
    printLine(p, 0, 0, 10, 0);   // begins the page
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = ops().size();
        p.align = c.align;
        printText(p, c.x, 500, c.text, Role::Normal, c.rule, c.column);
        ASSERT_GT(ops().size(), before);
        // The text is recorded before its rule, so the operation at before is the text and the
        // next one its rule.
        const DrawOp& op = ops()[before];
        EXPECT_EQ(op.text, c.printed);
        EXPECT_EQ(op.points[0].x, c.printedX);
        EXPECT_EQ(op.font.width, 21) << "a text is never condensed";
        if (c.rule == Rule::With) {
            EXPECT_EQ(ops()[before + 1].points[0].x, 2399) << "the rule on the last dot";
        }
    }
    const std::size_t before = ops().size();
    p.align = Align::Right;
    // The column is 10 dots wide and the mark alone needs 21.
    printText(p, 100, 500, "Zu breit", Role::Normal, Rule::With, {90, 100});
    ASSERT_EQ(ops().size(), before + 1) << "no room even for the mark: only the rule";
    EXPECT_EQ(ops()[before].kind, DrawOp::Kind::Line);
}

// A number too wide for its room prints whole in a narrower font that just fits, inside its
// column and the page; one that fits keeps its font.
TEST_F(Primitives, NumbersAreCondensedWholeIntoTheirColumn)
{
    // Normal text is 21 dots a character, sub-headings 24; offsets 234, the last dot at 2399.
    struct Case {
        const char* name;
        int x;
        Align align;
        Rule rule;
        Column column;
        Role role;
        std::string text;
        std::string printed;
        int room;    // dots the text may take
        int width;   // of the font printed in: the widest whose characters fit the room
    };
    // The expected width is the room divided by the characters, rounded down: 150 / 10 = 15, 300 /
    // 15 = 20, 100 / 8 = 12. At the page edge the room is 2399 − (2100 + 234) = 65 dots, so five
    // digits get 13. With a rule beyond the edge the text has to end at 2399 − 14 = 2385 and
    // begins no further left than 2234: 151 / 14 = 10.
    const Case cases[] = {
        {"fits: unchanged", 400, Align::Right, Rule::With, {100, 400}, Role::Normal, "1235.56 H", "1235.56 H", 300, 21},
        {"account number in its cell", 400, Align::Right, Rule::With, {250, 400}, Role::Normal, "1234567000",
         "1234567000", 150, 15},
        {"amount with its letter", 400, Align::Right, Rule::Without, {100, 400}, Role::Normal, "2000000230.68 H",
         "2000000230.68 H", 300, 20},
        {"padding gives way first", 400, Align::Right, Rule::Without, {250, 400}, Role::Normal, "      1000.00 H",
         "1000.00 H", 150, 16},
        {"left-aligned date", 100, Align::Left, Rule::Without, {100, 200}, Role::Normal, "31.12.49", "31.12.49", 100, 12},
        {"at the page edge", 2100, Align::Left, Rule::Without, {}, Role::Normal, "12500", "12500", 65, 13},
        {"meant beyond the edge, right-aligned", 2300, Align::Right, Rule::With, {2000, 2300}, Role::Normal,
         "999999999.99 S", "999999999.99 S", 151, 10},
        {"sub-heading font", 400, Align::Right, Rule::Without, {250, 400}, Role::SubHeading, "9999.00", "9999.00",
         150, 21},
    };
    printLine(p, 0, 0, 10, 0);   // begins the page
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = ops().size();
        p.align = c.align;
        printText(p, c.x, 500, c.text, c.role, c.rule, c.column, Fit::Condense);
        ASSERT_GT(ops().size(), before);
        const DrawOp& op = ops()[before];
        EXPECT_EQ(op.text, c.printed);
        EXPECT_EQ(op.font.width, c.width);
        const platform::FontSpec role = roleFont(settings.printFonts[static_cast<std::size_t>(c.role)], 3);
        EXPECT_EQ(op.font.height, role.height) << "only narrower, never lower";
        // The printed texts here are plain ASCII, so the bytes counted by size() are characters.
        const int characters = static_cast<int>(c.printed.size());
        // Checked only for condensed texts: one dot more per character would overflow the room, as
        // 16 × 10 = 160 does with 150. A text that fits in its normal font may leave plenty of
        // room.
        if (c.width < role.width) {
            EXPECT_GT((c.width + 1) * characters, c.room) << "no narrower than it must be";
        }
        // The recording device gives every character the font's width.
        const int extent = c.width * characters;
        // The recorded point of a right-aligned text is its right end, so the start lies one
        // extent to the left.
        const int start = c.align == Align::Right ? op.points[0].x - extent : op.points[0].x;
        const int ruleRoom = c.rule == Rule::With ? 117 / 8 : 0;
        EXPECT_GE(start, std::max(ruleRoom, c.column.left + 234)) << "inside its column";
        EXPECT_LE(start + extent, std::min(2399 - ruleRoom, c.column.right + 234)) << "inside its column and the page";
    }
    EXPECT_EQ(device.font(), platform::FontSpec{}) << "the font in force before";
}

TEST_F(Primitives, ANumberWithoutRoomForADotPerCharacterStopsAtItsColumn)
{
    printLine(p, 0, 0, 10, 0);
    const std::size_t before = ops().size();
    p.align = Align::Right;
    // Ten digits need at least ten dots even at a width of 1, and the column has five. Without a
    // rule nothing is left to draw.
    printText(p, 100, 500, "1234567890", Role::Normal, Rule::Without, {95, 100}, Fit::Condense);
    EXPECT_EQ(ops().size(), before) << "nothing past the column";
}

TEST(PrintRules, TextsWrapAfterABlankAndTheLastLineTakesTheRest)
{
    platform::headless::RecordingSurface surface;
    surface.setFont({"Roman", 20, 10, 400, false, false});   // ten dots a character
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::size_t maxLines;
        std::vector<std::string> lines;
    };
    const std::string w100(100, 'W');
    // A line breaks after the last blank that fits, and the blank is dropped. If the text fills
    // the width exactly and the next character is a blank, the last word stays: "AAAAA BBBBB" is
    // 11 characters in 110 dots. A word without a blank is cut at the width. Each line takes at
    // least one character, or a width of 5 would make no progress. The last permitted line takes
    // the whole rest, even if that is wider than the width.
    const Case cases[] = {
        {"fits", "Miete Januar", 120, 2, {"Miete Januar"}},
        {"after the last blank that fits", "Miete Januar Hausverwaltung", 130, 2, {"Miete Januar", "Hausverwaltung"}},
        {"a line ending at a blank keeps its last word", "AAAAA BBBBB CCCCC", 110, 3, {"AAAAA BBBBB", "CCCCC"}},
        {"a word wider than a line", "ABCDEFGHIJKLMNOP QR", 100, 3, {"ABCDEFGHIJ", "KLMNOP QR"}},
        {"100 capitals over two lines", w100, 500, 2, {w100.substr(0, 50), w100.substr(50)}},
        {"the last line holds the rest", "AA BB CC DD", 20, 2, {"AA", "BB CC DD"}},
        {"umlauts are characters", "ÄÖÜ ÄÖÜ", 50, 2, {"ÄÖÜ", "ÄÖÜ"}},
        {"empty", "", 100, 2, {}},
        {"no room at all: a character a line", "ABC", 5, 5, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrappedLines(surface, c.text, c.width, c.maxLines), c.lines);
    }
}

TEST_F(Primitives, LinesAreCutAtThePage)
{
    // With the offset of 234 this would run to dot 3234; it is cut at 2399, the last of 2400.
    printLine(p, 0, 100, 3000, 100);      // runs off the right edge
    printLine(p, 50, 3000, 50, 3500);     // runs off the bottom (3300 − 234 = 3066 is the last line)
    printLine(p, 0, 3100, 500, 3100);     // below the page: nothing
    // The left end still moves out by 14 dots, 2000 − 14 = 1986, and the right end is cut from
    // 2600 to 2399.
    printRule(p, 2000, 2600, 700);        // no offsets; off the right edge
    ASSERT_EQ(ops().size(), 3u);
    EXPECT_EQ(ops()[0].describe(), "line 234,334-2399,334 pen(0,0,0)w1");
    EXPECT_EQ(ops()[1].describe(), "line 284,3234-284,3299 pen(0,0,0)w1");
    EXPECT_EQ(ops()[2].describe(), "line 1986,700-2399,700 pen(0,0,0)w1");
}

TEST_F(Primitives, ALineThatWouldCrossTheBottomGoesToTheNextPage)
{
    // The page ends at report y 3066: a 30-dot line at 3036 fits, at 3037 it does not.
    p.y = 3036;
    printLabelLine(p, "Ort", "Köln", 41, 1);
    EXPECT_EQ(record.documents.front().ejects, 0);
    EXPECT_EQ(p.y, 3066);
    p.y = 3037;
    printLabelLine(p, "Straße", "Ring 1", 41, 1);
    EXPECT_EQ(record.documents.front().ejects, 1);
    ASSERT_EQ(record.documents.front().pages.size(), 2u);
    // The label and its value have to land on the new page together, so the break is decided
    // before either is drawn.
    const auto texts = record.documents.front().pages[1].texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "Straße");
    EXPECT_EQ(texts[0]->points[0].y, 3 * 30 + 234) << "three lines down the new page";
}

}  // namespace
