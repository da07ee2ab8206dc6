/*
 * Drives a dialog without a screen, by calling the actions a user would take and reading back the
 * control state. Each dialog is built from one shared template and a procedure, must be started,
 * and then sends its events to that procedure, which may end it. The last case checks separately
 * how a key with its modifiers becomes a command id.
 */
#include "platform/headless/headless_dialog.h"

#include <gtest/gtest.h>

#include "platform/menu.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDialog;

// Returns a reference to a static, so the template outlives every dialog built on it. The radio
// buttons form two runs, 201 to 203 and 204 to 205, because kGroupStart stands at 201 and 204. The
// edit field has a limit of 5.
const DialogTemplate& sampleTemplate()
{
    static const DialogTemplate dialog{
        "SAMPLE",
        1,
        "Beispiel",
        200,
        100,
        {
            {ControlKind::Edit, 101, "", {10, 10, 100, 22}, 5},
            {ControlKind::Radio, 201, "A", {10, 30, 50, 40}, 0, kGroupStart},
            {ControlKind::Radio, 202, "B", {10, 40, 50, 50}},
            {ControlKind::Radio, 203, "C", {10, 50, 50, 60}},
            {ControlKind::Radio, 204, "X", {60, 30, 90, 40}, 0, kGroupStart},
            {ControlKind::Radio, 205, "Y", {60, 40, 90, 50}},
            {ControlKind::ListBox, 301, "", {100, 30, 190, 90}, 0, kSorted},
            {ControlKind::PushButton, 1, "&OK", {10, 80, 50, 94}, 0, kInitiallyDisabled},
        }};
    return dialog;
}

TEST(HeadlessDialog, TypingStopsAtTheLimitAndRefusesCharactersOutsideCp1252)
{
    HeadlessDialog dialog(sampleTemplate(), [](Dialog&, const DialogEvent&) {});
    dialog.start();
    // The limit counts characters, not UTF-8 bytes: "Bäcker" has 6 characters in 7 bytes, and 5
    // characters in 6 bytes remain.
    EXPECT_TRUE(dialog.type(101, "Bäcker"));
    EXPECT_EQ(dialog.text(101), "Bäcke");
    // Typing replaces the earlier text. The refused character is dropped by itself, and the z
    // behind it still arrives.
    EXPECT_TRUE(dialog.type(101, "a€\xE2\x82\xB9z"));   // the rupee sign has no cp1252 byte
    EXPECT_EQ(dialog.text(101), "a€z");
    // Text the program sets is not cut (limits restrict typing only).
    dialog.setText(101, "länger als fünf");
    EXPECT_EQ(dialog.text(101), "länger als fünf");
}

TEST(HeadlessDialog, RadioGroupsAreRunsSplitAtGroupStarts)
{
    HeadlessDialog dialog(sampleTemplate(), [](Dialog&, const DialogEvent&) {});
    dialog.start();
    dialog.setChecked(204, true);
    dialog.press(202);
    EXPECT_TRUE(dialog.isChecked(202));
    EXPECT_FALSE(dialog.isChecked(201));
    EXPECT_TRUE(dialog.isChecked(204)) << "the other group is untouched";
    dialog.press(203);
    EXPECT_FALSE(dialog.isChecked(202));
    EXPECT_TRUE(dialog.isChecked(203));
}

TEST(HeadlessDialog, SortedListsOrderAsTextWithoutRegardToCase)
{
    HeadlessDialog dialog(sampleTemplate(), [](Dialog&, const DialogEvent&) {});
    dialog.start();
    for (const char* line : {"2", "NO", "10", "b", "A"})
        dialog.listAdd(301, line);
    // Digits compare as text, so "10" comes before "2". Ignoring case puts "b" before "NO", where
    // plain byte order would put the capitals first.
    EXPECT_EQ(dialog.lines(301), (std::vector<std::string>{"10", "2", "A", "b", "NO"}));
}

TEST(HeadlessDialog, DisabledOrHiddenControlsTakeNoClicksAndEventsReachTheProcedure)
{
    std::vector<ControlId> commands;
    HeadlessDialog dialog(sampleTemplate(), [&](Dialog& d, const DialogEvent& e) {
        if (e.kind == EventKind::Command)
            commands.push_back(e.control);
        if (e.kind == EventKind::Command && e.control == 1)
            d.end(7);
    });
    dialog.start();
    EXPECT_FALSE(dialog.press(1));
    dialog.setEnabled(1, true);
    dialog.setVisible(1, false);
    EXPECT_FALSE(dialog.press(1));
    dialog.setVisible(1, true);
    EXPECT_TRUE(dialog.press(1));
    EXPECT_TRUE(dialog.ended());
    EXPECT_EQ(dialog.endCode(), 7);
    // One entry for four presses: the refused ones, before and after the end, did not reach the
    // procedure.
    EXPECT_EQ(commands, std::vector<ControlId>{1});
    EXPECT_FALSE(dialog.press(1)) << "an ended dialog takes nothing";
}

TEST(Accelerators, GrayedItemsSwallowTheirKeys)
{
    const AcceleratorTable table{"T", {{Key::F2, kNoModifier, 1050}, {Key::F4, kAlt, 1600}}};
    bool grayed = false;
    const auto enabled = [&](int id) { return !(grayed && id == 1050); };
    EXPECT_EQ(translateAccelerator(table, Key::F2, kNoModifier, enabled), 1050);
    EXPECT_EQ(translateAccelerator(table, Key::F4, kAlt, enabled), 1600);
    // Modifiers must match exactly: F4 is bound with Alt, so F4 alone finds nothing.
    EXPECT_EQ(translateAccelerator(table, Key::F4, kNoModifier, enabled), std::nullopt);
    grayed = true;
    EXPECT_EQ(translateAccelerator(table, Key::F2, kNoModifier, enabled), std::nullopt);
}

}  // namespace
