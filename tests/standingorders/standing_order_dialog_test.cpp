/*
 * Drives the standing order form and its selection list through a headless host, with the entries
 * kept in a file in a temporary directory. Typically a test puts entries into the file, registers
 * a script for a dialog name and starts the dialog; the script types, presses buttons and reads
 * the controls. Afterwards the test compares places that must agree: the file, the session context
 * with its count, current number and current entry, and the messages the host recorded. Entries
 * are numbered from 1 in the dialogs and the context, but from 0 in the file and the list boxes.
 */
#include "standingorders/standing_order_dialog.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "resources/dialogs/dauauf.h"
#include "resources/dialogs/dauwahl.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "standingorders/standing_order_file.h"
#include "standingorders/standing_order_list.h"
#include "support/fixed_text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace d = resources::dauauf;
using platform::Button;
using platform::ControlId;
using platform::Icon;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using standingorders::StandingOrderFile;
using standingorders::StandingOrderRecord;
using test_support::text;

// The sign '-' shows as debit and '+' as credit. The text carries the mark, so order("B") has the
// text "Miete B" and a test can tell entries apart by either field.
StandingOrderRecord order(std::string_view mark, std::string_view day = "3", char sign = '-')
{
    return {text<3>(mark), text<6>("Giro"), text<98>(std::string("Miete ") + std::string(mark)), text<3>(day),
            text<10>("850"), text<3>("00"), sign};
}

// Every field of the form valid, with a mark not in the test files; rows then change one.
void typeValidForm(HeadlessDialog& dlg)
{
    dlg.type(d::kMark, "NE");
    dlg.type(d::kDay, "15");
    dlg.type(d::kStatementType, "Spar");
    dlg.type(d::kText, "Sparplan Bausparkasse");
    dlg.type(d::kWhole, "50");
    dlg.type(d::kHundredths, "25");
    dlg.press(d::kCredit);
}

// Gives a test an empty directory, a recording host and a session over both. GoogleTest builds a
// new fixture for each test, so entries, messages and the copied entry do not pass from one test
// to the next, though they do pass between several runs inside one test.
class DauaufTest : public ::testing::Test {
protected:
    DauaufTest() : ctx(host, dir.path()) { ctx.settings.showConfirmations = 1; }

    // The script is registered before the dialog starts, because the host runs it from inside
    // runStandingOrderDialog. The function number is set anew, so a run does not depend on what an
    // earlier list left in the context.
    int run(HeadlessHost::DialogScript script)
    {
        ctx.currentFunction = standingorders::kEditStandingOrdersFunction;
        host.onDialog("DAUAUF", std::move(script));
        return standingorders::runStandingOrderDialog(ctx);
    }
    void addOrders(std::initializer_list<std::string_view> marks)
    {
        for (const auto mark : marks)
            ASSERT_EQ(file.append(order(mark)), store::Err::Ok);
    }
    // Lists the marks in file order, with "damaged" for an entry that cannot be decoded, so one
    // comparison covers both number and order. The check is EXPECT_EQ because GoogleTest's fatal
    // assertions need a function that returns void.
    std::vector<std::string> marksInFile() const
    {
        std::vector<std::string> marks;
        EXPECT_EQ(file.scan([&](std::size_t, const std::optional<StandingOrderRecord>& r) {
            marks.emplace_back(r ? r->mark.bytes() : "damaged");
            return true;
        }), store::Err::Ok);
        return marks;
    }
    // `count` entries written straight into the file, all "AA" but the last, "ZZ".
    void writeOrders(std::size_t count)
    {
        // The file must be empty at this point: the two appended entries are patterns whose stored
        // bytes are then repeated. This spares thousands of appends and also gets past the limit
        // of append, which answers Full at 32767 entries.
        ASSERT_EQ(file.append(order("AA")), store::Err::Ok);
        ASSERT_EQ(file.append(order("ZZ")), store::Err::Ok);
        const auto two = test_support::readFile(file.path());
        ASSERT_EQ(two.size(), 2 * kStored);
        std::vector<char> bytes;
        bytes.reserve(count * kStored);
        // Starts at 1 because the last place belongs to "ZZ": a count of 32766 gives 32765 times
        // "AA" and then "ZZ" as entry 32766.
        for (std::size_t i = 1; i < count; ++i)
            bytes.insert(bytes.end(), two.begin(), two.begin() + kStored);
        bytes.insert(bytes.end(), two.begin() + kStored, two.end());
        test_support::writeFile(file.path(), bytes, fs::perms(0600));
    }
    // A record byte takes two characters in the file. The field sizes 3, 6, 98, 3, 10 and 3 with
    // the sign make 124, so an entry fills 248 characters and the second one starts at index 248.
    static constexpr std::size_t kStored = 2 * StandingOrderRecord::kSize;

    // Returns the texts the dialog paints, in drawing order. In the editing dialog index 0 is the
    // heading, 1 the number of entries and 2 the current number; in the list 0 is the heading and
    // 1 the total.
    static std::vector<std::string> bandTexts(HeadlessDialog& dlg)
    {
        const auto surface = dlg.paint();
        std::vector<std::string> texts;
        for (const auto* t : surface.texts())
            texts.push_back(t->text);
        return texts;
    }

    // The order of these members matters: C++ constructs them from top to bottom, and ctx needs
    // host and dir, while file needs dir.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    StandingOrderFile file{dir.path()};
};

TEST_F(DauaufTest, OpensOnTheFirstEntry)
{
    addOrders({"MI", "GE"});
    // The day is stored as "07" but shown as "7", while the context still holds "07": showing an
    // entry must not rewrite its record.
    ASSERT_EQ(file.replace(0, order("MI", "07", '+')), store::Err::Ok);
    ctx.standingOrderNumber = 2;   // opening starts again at the first
    run([](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.text(d::kMark), "MI");
        EXPECT_EQ(dlg.text(d::kDay), "7");
        EXPECT_EQ(dlg.text(d::kStatementType), "Giro");
        EXPECT_EQ(dlg.text(d::kText), "Miete MI");
        EXPECT_EQ(dlg.text(d::kWhole), "850");
        EXPECT_EQ(dlg.text(d::kHundredths), "00");
        EXPECT_TRUE(dlg.isChecked(d::kCredit));
        EXPECT_FALSE(dlg.isChecked(d::kDebit));
        EXPECT_EQ(dlg.focus(), d::kMark);
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Daueraufträge bearbeiten...", "Anzahl Einträge: 2",
                                                            "Aktueller Dauerauftrag: 1"}));
        for (const auto& [id, limit] : {std::pair{d::kMark, 2}, {d::kStatementType, 5}, {d::kText, 97},
                                        {d::kDay, 2}, {d::kWhole, 9}, {d::kHundredths, 2}})
            EXPECT_EQ(dlg.dialogTemplate().control(id)->limit, limit) << id;
        dlg.press(d::kBack);
    });
    EXPECT_EQ(ctx.standingOrderCount, 2);
    EXPECT_EQ(ctx.standingOrderNumber, 1);
    EXPECT_EQ(ctx.currentStandingOrder, order("MI", "07", '+'));
}

TEST_F(DauaufTest, WithoutEntriesTheFormIsEmptyAndChangeAndDeleteDoNothing)
{
    // The missing file comes first because nothing in the loop deletes the file once it is
    // written. Both cases must behave alike: current number 0, credit checked, and no message from
    // the buttons.
    for (const bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile ? "empty file" : "no file");
        if (emptyFile)
            test_support::writeFile(file.path(), {}, fs::perms(0600));
        run([](HeadlessDialog& dlg) {
            EXPECT_EQ(dlg.text(d::kMark), "");
            EXPECT_EQ(dlg.text(d::kDay), "0");
            EXPECT_TRUE(dlg.isChecked(d::kCredit));
            EXPECT_EQ(bandTexts(dlg)[1], "Anzahl Einträge: 0");
            EXPECT_EQ(bandTexts(dlg)[2], "Aktueller Dauerauftrag: 0");
            typeValidForm(dlg);
            dlg.press(d::kChange);
            dlg.press(d::kDelete);
            dlg.press(d::kChoose);
            for (const ControlId button : {d::kNext, d::kPrevious, d::kFirst, d::kLast})
                dlg.press(button);
            EXPECT_EQ(dlg.text(d::kMark), "NE");
        });
        EXPECT_TRUE(host.messageIds().empty());
        EXPECT_EQ(file.count(), 0u);
    }
}

TEST_F(DauaufTest, FirstFailingFieldGivesItsMessageAndFocus)
{
    // A row gives what is typed over the valid form, the message expected and the control that
    // must then have the focus. Without a message the entry must be stored, and the focus is not
    // checked. Rows with two wrong fields pin the order of the checks: a whole part "x" with day 0
    // gives 244 for the amount, not 250 for the day.
    struct Case {
        const char* name;
        std::vector<std::pair<ControlId, std::string>> typed;   // over a valid form
        std::optional<int> message;                             // nullopt: stored
        ControlId focus = d::kMark;
    };
    const Case cases[] = {
        {"valid", {}, std::nullopt},
        {"empty mark", {{d::kMark, ""}}, 247},
        {"mark of two blanks is input", {{d::kMark, "  "}}, std::nullopt},
        {"mark taken", {{d::kMark, "MI"}}, 248},
        {"mark taken differs in case", {{d::kMark, "mi"}}, std::nullopt},
        {"mark of one letter is not the two-letter one", {{d::kMark, "M"}}, std::nullopt},
        {"one blank mark taken", {{d::kMark, " "}}, 248},
        {"taken mark before empty statement type", {{d::kMark, "MI"}, {d::kStatementType, ""}}, 248},
        {"empty mark before empty statement type", {{d::kMark, ""}, {d::kStatementType, ""}}, 247},
        {"empty statement type", {{d::kStatementType, ""}}, 242, d::kStatementType},
        {"blank statement type is input", {{d::kStatementType, " "}}, std::nullopt},
        {"empty text", {{d::kText, ""}}, 243, d::kText},
        {"empty whole part", {{d::kWhole, ""}}, 244, d::kWhole},
        {"whole part with a blank", {{d::kWhole, " 50"}}, 244, d::kWhole},
        {"whole part with a sign", {{d::kWhole, "-50"}}, 244, d::kWhole},
        {"empty hundredths", {{d::kHundredths, ""}}, 245, d::kHundredths},
        {"hundredths not digits", {{d::kHundredths, "5x"}}, 245, d::kHundredths},
        {"one hundredths digit", {{d::kHundredths, "5"}}, 246, d::kHundredths},
        {"amount before day", {{d::kWhole, "x"}, {d::kDay, "0"}}, 244, d::kWhole},
        {"day 0", {{d::kDay, "0"}}, 250, d::kDay},
        {"day 32", {{d::kDay, "32"}}, 250, d::kDay},
        {"day 31", {{d::kDay, "31"}}, std::nullopt},
        {"day 1 with a zero", {{d::kDay, "01"}}, std::nullopt},
        {"empty day", {{d::kDay, ""}}, 250, d::kDay},
        {"day with a blank", {{d::kDay, " 5"}}, 250, d::kDay},
    };
    // The mark of one blank makes the row " " fail with 248, while two blanks count as a different
    // mark and pass. Marks are compared exactly, so "mi" and "M" do not collide with "MI" either.
    addOrders({"MI", " "});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = file.count();
        // The host keeps its messages across the rows, so a row counts from here; the press must
        // add just one, either the refusal or the confirmation 236.
        const std::size_t shownBefore = host.messages().size();
        run([&](HeadlessDialog& dlg) {
            typeValidForm(dlg);
            for (const auto& [id, typed] : c.typed)
                dlg.type(id, typed);
            // Puts the focus on the hundredths, so that finding it on another field proves the
            // failed check moved it there.
            dlg.setFocus(d::kHundredths);
            dlg.press(d::kNewEntry);
            if (c.message) {
                EXPECT_EQ(dlg.focus(), c.focus);
            }
            dlg.press(d::kBack);
        });
        ASSERT_EQ(host.messages().size(), shownBefore + 1);
        const auto& shown = host.messages().back().request;
        if (c.message) {
            EXPECT_EQ(shown.messageId, *c.message);
            EXPECT_EQ(shown.icon, Icon::Exclamation);
            EXPECT_EQ(shown.caption, "Meldung an den Benutzer von ZARVELLO...");
            EXPECT_EQ(file.count(), before);
        } else {
            EXPECT_EQ(shown.messageId, 236);
            EXPECT_EQ(file.count(), before + 1);
            // The old count is the index of the new entry: with two entries before, index 2. It
            // has to go, or the next row that leaves "NE" as the mark would get 248.
            ASSERT_EQ(file.remove(before), store::Err::Ok);
        }
    }
}

// The day stays "05" and the mark stays two blanks, but a line break in the text is stored as
// "\r\n". The new entry becomes the current one, number 3, in the form as well as in the context.
TEST_F(DauaufTest, NewEntryStoresTheTextsAsTypedAndBecomesCurrent)
{
    addOrders({"MI", "GE"});
    run([&](HeadlessDialog& dlg) {
        typeValidForm(dlg);
        dlg.type(d::kDay, "05");
        dlg.type(d::kMark, "  ");
        dlg.type(d::kText, "Zeile 1\nZeile 2");
        dlg.press(d::kDebit);
        dlg.setFocus(d::kWhole);
        dlg.press(d::kNewEntry);
        EXPECT_EQ(dlg.focus(), d::kMark);
        EXPECT_EQ(dlg.text(d::kMark), "  ") << "the form keeps its contents";
        EXPECT_EQ(bandTexts(dlg)[1], "Anzahl Einträge: 3");
        EXPECT_EQ(bandTexts(dlg)[2], "Aktueller Dauerauftrag: 3");
    });
    const StandingOrderRecord expected{text<3>("  "), text<6>("Spar"), text<98>("Zeile 1\r\nZeile 2"), text<3>("05"),
                                       text<10>("50"), text<3>("25"), '-'};
    EXPECT_EQ(file.read(2), expected);
    EXPECT_EQ(ctx.currentStandingOrder, expected);
    EXPECT_EQ(ctx.standingOrderCount, 3);
    EXPECT_EQ(ctx.standingOrderNumber, 3);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].request.messageId, 236);
    EXPECT_EQ(host.messages()[0].request.icon, Icon::Information);
    EXPECT_EQ(host.messages()[0].request.caption, "Information an den Benutzer von ZARVELLO...");
}

// A new entry may not take a used mark, but a change may, so two entries end up with "MI". The
// changed entry keeps its place at index 1. The file is rewritten by way of "tmp.tmp", which must
// be gone afterwards.
TEST_F(DauaufTest, ChangeReplacesTheShownEntryWithoutTheMarkCheck)
{
    addOrders({"MI", "GE", "ST"});
    run([&](HeadlessDialog& dlg) {
        dlg.press(d::kNext);
        dlg.type(d::kMark, "MI");   // another entry's mark: only a new entry is checked
        dlg.type(d::kText, "Gehalt neu");
        dlg.press(d::kChange);
    });
    EXPECT_EQ(marksInFile(), (std::vector<std::string>{"MI", "MI", "ST"}));
    EXPECT_EQ(file.read(1)->text, text<98>("Gehalt neu"));
    EXPECT_EQ(host.messageIds(), (std::vector<int>{237}));
    EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));
}

// After a deletion the current number goes back by one, but not below 1 while entries remain.
// Deleting 2 of three shows entry 1, "MI"; deleting 1 keeps number 1, which is now "GE"; deleting
// 3 shows entry 2. With nothing left the number is 0 and the form is empty, with credit checked
// and day 0.
TEST_F(DauaufTest, DeleteAsksThenShowsTheEntryThatFollows)
{
    struct Case {
        const char* name;
        std::vector<std::string_view> marks;
        int pagesForward;
        Button answer;
        std::vector<std::string> left;
        std::string shownMark;
        std::int16_t current;
    };
    const Case cases[] = {
        {"the only entry", {"MI"}, 0, Button::Ok, {}, "", 0},
        {"the first of three", {"MI", "GE", "ST"}, 0, Button::Ok, {"GE", "ST"}, "GE", 1},
        {"the middle of three", {"MI", "GE", "ST"}, 1, Button::Ok, {"MI", "ST"}, "MI", 1},
        {"the last of three", {"MI", "GE", "ST"}, 2, Button::Ok, {"MI", "GE"}, "GE", 2},
        {"cancelled", {"MI", "GE"}, 1, Button::Cancel, {"MI", "GE"}, "GE", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file.path());
        for (const auto mark : c.marks)
            ASSERT_EQ(file.append(order(mark)), store::Err::Ok);
        // The answer to question 239 is set before the run, since the dialog asks while the script
        // is still inside press.
        host.answer(239, c.answer);
        run([&](HeadlessDialog& dlg) {
            for (int i = 0; i < c.pagesForward; ++i)
                dlg.press(d::kNext);
            dlg.press(d::kDelete);
            EXPECT_EQ(dlg.text(d::kMark), c.shownMark);
            EXPECT_EQ(bandTexts(dlg)[2], "Aktueller Dauerauftrag: " + std::to_string(c.current));
            if (c.left.empty()) {
                EXPECT_TRUE(dlg.isChecked(d::kCredit));
                EXPECT_EQ(dlg.text(d::kDay), "0");
            }
        });
        EXPECT_EQ(marksInFile(), c.left);
        EXPECT_EQ(file.exists(), !c.left.empty()) << "a file without entries counts as missing";
        EXPECT_EQ(ctx.standingOrderCount, static_cast<std::int16_t>(c.left.size()));
        EXPECT_EQ(ctx.standingOrderNumber, c.current);
        EXPECT_EQ(host.messages().back().request.messageId, c.answer == Button::Ok ? 238 : 239);
    }
    EXPECT_EQ(host.messages()[0].request.icon, Icon::Question);
    EXPECT_EQ(host.messages()[0].request.caption, "Abfrage an den Benutzer von ZARVELLO...");
}

TEST_F(DauaufTest, PagingStaysInsideTheEntries)
{
    addOrders({"A", "B", "C"});
    run([&](HeadlessDialog& dlg) {
        struct Step { ControlId button; const char* mark; };
        // Previous on the first entry and next on the last stay where they are, instead of
        // wrapping round.
        const Step steps[] = {{d::kPrevious, "A"}, {d::kNext, "B"}, {d::kNext, "C"}, {d::kNext, "C"},
                              {d::kFirst, "A"},    {d::kLast, "C"}, {d::kPrevious, "B"}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.mark);
            dlg.press(step.button);
            EXPECT_EQ(dlg.text(d::kMark), step.mark);
        }
        EXPECT_EQ(bandTexts(dlg)[2], "Aktueller Dauerauftrag: 2");
    });
    EXPECT_EQ(ctx.currentStandingOrder, order("B"));
}

TEST_F(DauaufTest, DamagedEntryShowsAnEmptyFormAndIsNotPrinted)
{
    addOrders({"A", "B"});
    auto stored = test_support::readFile(file.path());
    // Index 247 is the last of the 248 characters of entry 1. An 'x' there spoils this entry
    // alone, since entry 2 starts at 248.
    stored[247] = 'x';   // the sign of the first entry
    test_support::writeFile(file.path(), stored, fs::perms(0600));
    std::vector<std::string> printed;
    // The job finds its entry in the context, so the mark recorded here shows which entry would be
    // printed.
    ctx.runPrintJob = [&](platform::Dialog*) { printed.emplace_back(ctx.currentStandingOrder.mark.bytes()); };
    run([&](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.text(d::kMark), "");
        EXPECT_TRUE(host.messages().empty());
        dlg.press(d::kPrint);
        EXPECT_EQ(host.messages().size(), 1u) << "refused with the text booking entry shows for it";
        dlg.press(d::kNext);
        EXPECT_EQ(dlg.text(d::kMark), "B");
        dlg.press(d::kPrint);
    });
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].request.text, resources::ownText(resources::OwnText::StandingOrderFileUnreadable));
    EXPECT_EQ(printed, std::vector<std::string>{"B"});
    EXPECT_EQ(ctx.currentFunction, 811);
}

// The copied entry lives in the context, not in the dialog, so a second run can fetch what the
// first one copied. The expected messages follow the presses: 914 for fetching from an empty
// buffer, 915 for the copy, and 247 because the emptied form has no mark.
TEST_F(DauaufTest, CopyBufferOutlivesTheDialog)
{
    addOrders({"MI"});
    run([&](HeadlessDialog& dlg) {
        dlg.press(d::kFetch);   // nothing copied yet
        dlg.press(d::kCopy);    // the shown entry's own mark is no obstacle to copying
        // Reset empties the sign too, and without a '+' debit is checked; a dialog opened without
        // entries shows credit instead.
        dlg.press(d::kReset);
        EXPECT_EQ(dlg.text(d::kMark), "");
        EXPECT_EQ(dlg.text(d::kWhole), "");
        EXPECT_EQ(dlg.text(d::kDay), "0");
        EXPECT_TRUE(dlg.isChecked(d::kDebit)) << "the empty sign is not '+'";
        dlg.press(d::kCopy);   // an emptied form is not copied
    });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{914, 915, 247}));
    EXPECT_EQ(host.messages()[1].request.icon, Icon::Exclamation);
    ASSERT_TRUE(ctx.standingOrderClipboard);

    ctx.settings.showConfirmations = 0;
    ASSERT_EQ(file.append(order("GE")), store::Err::Ok);
    run([&](HeadlessDialog& dlg) {
        dlg.press(d::kLast);
        EXPECT_EQ(dlg.text(d::kMark), "GE");
        dlg.press(d::kFetch);
        EXPECT_EQ(dlg.text(d::kMark), "MI");
        EXPECT_EQ(dlg.text(d::kText), "Miete MI");
        dlg.type(d::kText, "Miete neu");
        dlg.press(d::kCopy);   // no confirmation while they are off
    });
    EXPECT_EQ(host.messageIds().size(), 3u);
    EXPECT_EQ(ctx.standingOrderClipboard->text, text<98>("Miete neu"));
    EXPECT_EQ(marksInFile(), (std::vector<std::string>{"MI", "GE"})) << "fetching stores nothing";
}

TEST_F(DauaufTest, AFailedWriteIsShownAndLeavesTheFile)
{
    addOrders({"MI", "GE"});
    const auto before = test_support::readFile(file.path());
    // A directory named "tmp.tmp" stands where change and delete write the new version of the
    // file, so both fail and the old file keeps its bytes.
    fs::create_directory(dir.path() / "tmp.tmp");
    host.answer(239, Button::Ok);
    run([&](HeadlessDialog& dlg) {
        dlg.type(d::kText, "anders");
        dlg.press(d::kChange);
        dlg.press(d::kDelete);
        EXPECT_EQ(dlg.text(d::kText), "anders");
        EXPECT_EQ(bandTexts(dlg)[1], "Anzahl Einträge: 2");
    });
    EXPECT_EQ(test_support::readFile(file.path()), before);
    ASSERT_EQ(host.messages().size(), 3u);
    // Message 1 is question 239 about the deletion; 0 and 2 come from the failed change and the
    // failed deletion.
    for (const std::size_t i : {0u, 2u}) {
        EXPECT_EQ(host.messages()[i].request.text,
                  "Die Datei der Daueraufträge konnte nicht geschrieben werden! Sie bleibt unverändert.");
        EXPECT_EQ(host.messages()[i].request.icon, Icon::Exclamation);
    }
    EXPECT_EQ(ctx.standingOrderCount, 2);
}

TEST_F(DauaufTest, PrintRunsJob816OnTheShownEntryOnlyWhenThereAreEntries)
{
    std::vector<std::pair<std::int16_t, std::string>> printed;   // job, mark
    // The number 816 is in the context only while the job runs, so it is recorded from inside the
    // job; after the dialog it is 811 again.
    ctx.runPrintJob = [&](platform::Dialog*) {
        printed.emplace_back(ctx.currentFunction, ctx.currentStandingOrder.mark.bytes());
    };
    run([](HeadlessDialog& dlg) { dlg.press(d::kPrint); });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{249}));
    EXPECT_TRUE(printed.empty());

    addOrders({"A", "B"});
    run([](HeadlessDialog& dlg) {
        dlg.press(d::kNext);
        dlg.press(d::kPrint);
    });
    EXPECT_EQ(printed, (std::vector<std::pair<std::int16_t, std::string>>{{816, "B"}}));
    EXPECT_EQ(ctx.currentFunction, 811);
}

// The dialogs keep count and current number in 16 bits: the entry that would pass 32767 is
// refused, so "&Ändern" and "L&öschen" always reach the entry shown.
TEST_F(DauaufTest, TheEntryPastTheLargestCountIsRefusedAndNoneChanged)
{
    // Leaves room for one entry: the first press fills number 32767, the largest value of a signed
    // 16-bit number, and the second must be refused.
    writeOrders(32766);
    const std::string full = "Es sind bereits 32767 Daueraufträge gespeichert: mehr kann ZARVELLO nicht führen! "
                             "Der Dauerauftrag wurde nicht aufgenommen.";
    std::vector<char> before;
    run([&](HeadlessDialog& dlg) {
        typeValidForm(dlg);
        dlg.press(d::kNewEntry);
        EXPECT_EQ(bandTexts(dlg)[1], "Anzahl Einträge: 32767");
        EXPECT_EQ(bandTexts(dlg)[2], "Aktueller Dauerauftrag: 32767");
        dlg.setText(d::kText, "geändert");
        dlg.press(d::kChange);   // the entry just made
        // Read after the change and before the refused entry, so that the comparison after the run
        // shows the refusal wrote nothing.
        before = test_support::readFile(file.path());

        host.clearMessages();
        dlg.setText(d::kMark, "N2");
        dlg.press(d::kNewEntry);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].request.text, full);
        EXPECT_EQ(host.messages()[0].request.icon, Icon::Exclamation);
        EXPECT_EQ(bandTexts(dlg)[1], "Anzahl Einträge: 32767");
        EXPECT_EQ(bandTexts(dlg)[2], "Aktueller Dauerauftrag: 32767");
        EXPECT_EQ(dlg.text(d::kMark), "N2");   // the typing stays
        // Goes from 32767 to 32766, the "ZZ" that writeOrders put last: the refusal has not moved
        // the current number.
        dlg.press(d::kPrevious);
        EXPECT_EQ(dlg.text(d::kMark), "ZZ");
        dlg.press(d::kBack);
    });
    EXPECT_EQ(test_support::readFile(file.path()), before);
    EXPECT_EQ(file.count(), 32767u);
    EXPECT_EQ(file.read(32765)->mark.text(), "ZZ");
    EXPECT_EQ(file.read(32766)->mark.text(), "NE");
    EXPECT_EQ(file.read(32766)->text.text(), "geändert");
    EXPECT_EQ(file.append(order("XX")), store::Err::Full);
}

TEST_F(DauaufTest, HelpAndClosing)
{
    run([](HeadlessDialog& dlg) {
        // Help context 200 belongs to this dialog; the lists use 201 and 204.
        dlg.press(d::kHelp);
        dlg.close();
        EXPECT_EQ(dlg.endCode(), 0);
    });
    ASSERT_EQ(host.helpCalls().size(), 1u);
    EXPECT_EQ(host.helpCalls()[0].context, 200);
}

}  // namespace

namespace {

namespace w = resources::dauwahl;

// Adds the list dialog to the same fixture, so that run can still open the editing dialog on the
// same file and session.
class DauwahlTest : public DauaufTest {
protected:
    // Function 811 lists the entries in order of entry and returns 1 when one is chosen; 812 shows
    // them sorted by day, with the choose button disabled. The number is set first because the
    // dialog picks its list box and help context by it.
    int runList(std::int16_t function, HeadlessHost::DialogScript script)
    {
        ctx.currentFunction = function;
        host.onDialog("DAUWAHL", std::move(script));
        return standingorders::runStandingOrderList(ctx);
    }
};

TEST_F(DauwahlTest, WithoutEntriesSays249AndCloses)
{
    for (const std::int16_t function : {811, 812}) {
        SCOPED_TRACE(function);
        test_support::writeFile(file.path(), {}, fs::perms(0600));   // empty counts as missing
        EXPECT_EQ(runList(function, [](HeadlessDialog&) { ADD_FAILURE() << "the list stays closed"; }), 0);
        EXPECT_EQ(host.messageIds().back(), 249);
    }
}

TEST_F(DauwahlTest, InOrderOfEntryChoosesTheSelectedEntry)
{
    addOrders({"A", "B", "C"});
    const int code = runList(811, [&](HeadlessDialog& dlg) {
        EXPECT_TRUE(dlg.isVisible(w::kEntries));
        EXPECT_FALSE(dlg.isVisible(w::kSorted));
        EXPECT_EQ(dlg.lines(w::kEntries).size(), 3u);
        // The day "3" is padded to two digits, and the whole part is padded with underscores to
        // nine places, the most the form accepts: six of them before 850.
        EXPECT_EQ(dlg.lines(w::kEntries)[1], "03\t| 2\t| B\t| Giro\t| ______850.00 -\t| Miete B");
        EXPECT_EQ(dlg.listSelection(w::kEntries), 0);
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Daueraufträge in Reihenfolge der Eingabe...",
                                                            "3 Einträge gesamt"}));
        dlg.press(w::kHelp);
        dlg.listSelect(w::kEntries, -1);
        dlg.press(w::kChoose);   // no line, no choice
        EXPECT_FALSE(dlg.ended());
        dlg.select(w::kEntries, 2);
        dlg.press(w::kChoose);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ctx.currentStandingOrder, order("C"));
    EXPECT_EQ(ctx.standingOrderNumber, 3);
    EXPECT_EQ(host.helpCalls().at(0).context, 201);
}

TEST_F(DauwahlTest, ADamagedEntrySaysSoInItsLine)
{
    addOrders({"A", "B"});
    auto stored = test_support::readFile(file.path());
    stored[247] = 'x';   // the sign of the first entry
    test_support::writeFile(file.path(), stored, fs::perms(0600));
    for (const std::int16_t function : {811, 812}) {
        SCOPED_TRACE(function);
        runList(function, [&](HeadlessDialog& dlg) {
            const auto lines = dlg.lines(function == 811 ? w::kEntries : w::kSorted);
            ASSERT_EQ(lines.size(), 2u);
            const std::string damaged = "NO\t| 1\t| \t| \t| \t| *** Eintrag beschädigt ***";
            // The damaged entry is number 1, yet it comes last in the sorted list: without a
            // readable day its line starts with "NO", which sorts behind digits.
            EXPECT_EQ(function == 811 ? lines[0] : lines[1], damaged);
            dlg.press(w::kBack);
        });
    }
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(DauwahlTest, SortedByDayWithTenBeforeTwoAndNoDayLast)
{
    // Lines are sorted as text, not by number: among the entries for day 3, numbers 10 and 11 come
    // before 3 because '1' sorts before '3'. B, without a day, gets "NO" and lands behind "15".
    const std::pair<std::string_view, std::string_view> entries[] = {
        {"A", "15"}, {"B", ""}, {"C", "3"}, {"D", "3"}, {"E", "1"}, {"F", "3"}, {"G", "3"}, {"H", "3"},
        {"I", "3"},  {"J", "3"}, {"K", "3"}};
    for (const auto& [mark, day] : entries)
        ASSERT_EQ(file.append(order(mark, day)), store::Err::Ok);
    const int code = runList(812, [&](HeadlessDialog& dlg) {
        EXPECT_FALSE(dlg.isVisible(w::kEntries));
        EXPECT_FALSE(dlg.isEnabled(w::kChoose));
        std::vector<std::string> order;
        for (const auto& line : dlg.lines(w::kSorted))
            order.push_back(line.substr(0, line.find("\t| ", 4)));
        EXPECT_EQ(order, (std::vector<std::string>{"01\t| 5", "03\t| 10", "03\t| 11", "03\t| 3", "03\t| 4",
                                                   "03\t| 6", "03\t| 7", "03\t| 8", "03\t| 9", "15\t| 1",
                                                   "NO\t| 2"}));
        EXPECT_EQ(bandTexts(dlg)[0], "Daueraufträge nach Datum sortiert... ");
        dlg.press(w::kHelp);
        dlg.press(w::kBack);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(host.helpCalls().at(0).context, 204);
}

TEST_F(DauwahlTest, PrintRunsJob813AndRestoresTheMode)
{
    addOrders({"A"});
    std::vector<std::int16_t> jobs;
    // Records the function number during the job: 813 from both lists, while each list must have
    // its own number back afterwards.
    ctx.runPrintJob = [&](platform::Dialog*) { jobs.push_back(ctx.currentFunction); };
    for (const std::int16_t function : {811, 812}) {
        SCOPED_TRACE(function);
        runList(function, [](HeadlessDialog& dlg) {
            dlg.press(w::kPrint);
            dlg.press(w::kBack);
        });
        EXPECT_EQ(ctx.currentFunction, function);
    }
    EXPECT_EQ(jobs, (std::vector<std::int16_t>{813, 813}));
}

// A file of an older version may hold more entries than the dialogs can number: such a line is
// listed, but choosing it is refused and the current number stays.
TEST_F(DauwahlTest, AnEntryPastTheLargestNumberCannotBeChosen)
{
    // Written directly because append would refuse number 32768. Entries 1 to 32767 are "AA" and
    // 32768 is "ZZ".
    writeOrders(32768);
    ctx.standingOrderNumber = 5;
    const int code = runList(811, [&](HeadlessDialog& dlg) {
        ASSERT_EQ(dlg.listCount(w::kEntries), 32768);
        EXPECT_EQ(bandTexts(dlg)[1], "32768 Einträge gesamt");
        EXPECT_EQ(dlg.listText(w::kEntries, 32767), "03\t| 32768\t| ZZ\t| Giro\t| ______850.00 -\t| Miete ZZ");
        dlg.select(w::kEntries, 32767);
        dlg.press(w::kChoose);
        EXPECT_FALSE(dlg.ended());
        EXPECT_EQ(host.messages().back().request.text,
                  "Nur die ersten 32767 Daueraufträge lassen sich auswählen. Werden frühere Daueraufträge "
                  "gelöscht, rücken die späteren nach.");
        EXPECT_EQ(ctx.standingOrderNumber, 5);
        dlg.select(w::kEntries, 32766);
        dlg.press(w::kChoose);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ctx.standingOrderNumber, 32767);

    // Nor does a new entry go in; the one shown last is entry 32767.
    run([&](HeadlessDialog& dlg) {
        EXPECT_EQ(bandTexts(dlg)[1], "Anzahl Einträge: 32767");
        typeValidForm(dlg);
        dlg.press(d::kNewEntry);
        // Last stops at number 32767, an "AA"; the "ZZ" at 32768 stays in the file but cannot be
        // reached from the form.
        dlg.press(d::kLast);
        EXPECT_EQ(dlg.text(d::kMark), "AA");
        EXPECT_EQ(bandTexts(dlg)[2], "Aktueller Dauerauftrag: 32767");
    });
    EXPECT_EQ(file.count(), 32768u);
}

TEST_F(DauwahlTest, ChoosingFromTheEditingDialogShowsTheChosenEntry)
{
    addOrders({"A", "B", "C"});
    // This script has to be registered before the run, since pressing choose opens the list inside
    // the script of the editing dialog. The form then goes on from the chosen number, so the next
    // page is entry 3.
    host.onDialog("DAUWAHL", [](HeadlessDialog& dlg) {
        dlg.select(w::kEntries, 1);
        dlg.press(w::kChoose);
    });
    run([&](HeadlessDialog& dlg) {
        dlg.press(d::kChoose);
        EXPECT_EQ(dlg.text(d::kMark), "B");
        EXPECT_EQ(bandTexts(dlg)[2], "Aktueller Dauerauftrag: 2");
        dlg.press(d::kNext);
        EXPECT_EQ(dlg.text(d::kMark), "C");
    });
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"DAUAUF", "DAUWAHL"}));
}

}  // namespace
