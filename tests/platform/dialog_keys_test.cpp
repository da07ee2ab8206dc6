/*
 * Checks how a dialog answers the keyboard: initial focus, Tab order, arrows in radio groups, text
 * entry, Enter and mnemonics. The tests share one form template and mostly drive a headless dialog
 * directly, sending keys and then reading focus, check marks and text. Where it matters which
 * control was pressed, a recorder serves as the dialog procedure and collects the clicks in order.
 * The last test runs the form through a host instead, because it needs a message box on top of it.
 */
#include "platform/dialog_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_dialog.h"
#include "platform/headless/headless_host.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDialog;

constexpr ControlId kRunningNo = 101, kAmount = 102, kCredit = 201, kDebit = 202, kOther = 203, kText = 301,
                    kChange = 401, kShow = 402, kBack = 403, kCopy = 501;

// A form as the booking dialogs have it: a read-only number, an edit, a radio group with a
// disabled member, a multi-line text, buttons (two share a mnemonic) and a check box.
const DialogTemplate& formTemplate()
{
    // Static, so the returned reference stays valid for the dialogs built from it. The order of
    // the entries is also the Tab order the tests expect, and the number after the rectangle of an
    // edit limits its text length.
    static const DialogTemplate dialog{
        "FORM",
        1,
        "Formular",
        300,
        200,
        {
            {ControlKind::Static, -1, "Laufende Nr.", {4, 4, 50, 14}},
            {ControlKind::Edit, kRunningNo, "", {52, 4, 90, 16}, 0, kReadOnly},
            {ControlKind::Edit, kAmount, "", {52, 20, 90, 32}, 9},
            {ControlKind::Radio, kCredit, "&Haben", {100, 20, 150, 30}, 0, kGroupStart},
            {ControlKind::Radio, kDebit, "&Soll", {100, 30, 150, 40}},
            {ControlKind::Radio, kOther, "&Offen", {100, 40, 150, 50}, 0, kInitiallyDisabled},
            {ControlKind::GroupBox, -1, "Text", {2, 50, 298, 120}},
            {ControlKind::MultiLineEdit, kText, "", {4, 60, 290, 110}, 10},
            {ControlKind::PushButton, kChange, "Buchung &Ändern", {4, 130, 80, 144}, 0, kInitiallyDisabled},
            {ControlKind::DefaultButton, kShow, "&Anzeigen", {84, 130, 160, 144}},
            {ControlKind::PushButton, kBack, "&Abbrechen", {164, 130, 240, 144}},
            {ControlKind::CheckBox, kCopy, "&Kopie", {4, 150, 80, 160}},
        }};
    return dialog;
}

// Records the commands the procedure receives.
struct Recorder {
    // Clicks in the order received; tests clear it to leave out those caused by their own
    // preparation.
    std::vector<ControlId> clicks;
    // The returned procedure holds a pointer to this recorder, so the recorder must outlive the
    // dialog. The tests declare it first, which means it is destroyed last.
    DialogProc procedure()
    {
        return [this](Dialog&, const DialogEvent& e) {
            // Other notifications are ignored, so moving the focus or editing text does not show
            // up among the clicks.
            if (e.kind == EventKind::Command && e.notify == Notify::Clicked)
                clicks.push_back(e.control);
        };
    }
};

TEST(DialogKeys, FocusStartsAtTheFirstTabStopUnlessTheProcedureSetsIt)
{
    HeadlessDialog plain(formTemplate(), [](Dialog&, const DialogEvent&) {});
    plain.start();
    EXPECT_EQ(plain.focus(), kAmount) << "labels and read-only edits are no tab stops";

    // The procedure sets the focus while handling Init, and start() must not put it back on the
    // first tab stop afterwards.
    HeadlessDialog chosen(formTemplate(), [](Dialog& d, const DialogEvent& e) {
        if (e.kind == EventKind::Init)
            d.setFocus(kText);
    });
    chosen.start();
    EXPECT_EQ(chosen.focus(), kText);
}

TEST(DialogKeys, TabVisitsEachStopOnceSkippingDisabledAndWraps)
{
    HeadlessDialog dialog(formTemplate(), [](Dialog&, const DialogEvent&) {});
    dialog.start();
    std::vector<ControlId> forward;
    // The form has six usable stops, so the sixth Tab wraps back to the amount where the focus
    // started.
    for (int i = 0; i < 6; ++i) {
        dialog.key(DialogKey::Tab);
        forward.push_back(dialog.focus());
    }
    // The radio group is one stop (its first button while none is checked); the disabled
    // "Buchung &Ändern" is skipped; the multi-line edit is left with Tab like any other.
    EXPECT_EQ(forward, (std::vector<ControlId>{kCredit, kText, kShow, kBack, kCopy, kAmount}));

    dialog.key(DialogKey::BackTab);
    EXPECT_EQ(dialog.focus(), kCopy);

    dialog.setChecked(kDebit, true);
    dialog.setFocus(kAmount);
    dialog.key(DialogKey::Tab);
    EXPECT_EQ(dialog.focus(), kDebit) << "a group is entered at its checked button";
    // Tab leaves the group as a whole: from Soll it goes on to the text and not to another radio
    // button.
    dialog.key(DialogKey::Tab);
    EXPECT_EQ(dialog.focus(), kText);
    // Going backwards, the group is also entered at its checked button, not at its last member.
    dialog.key(DialogKey::BackTab);
    EXPECT_EQ(dialog.focus(), kDebit);
}

TEST(DialogKeys, ArrowsChooseInsideTheRadioGroupAndReportTheClick)
{
    Recorder recorder;
    HeadlessDialog dialog(formTemplate(), recorder.procedure());
    dialog.start();
    // Gives the arrows a defined start with Haben focused and checked; the click this causes is
    // dropped on the next line.
    dialog.press(kCredit);
    recorder.clicks.clear();

    EXPECT_TRUE(dialog.key(DialogKey::Down));
    EXPECT_EQ(dialog.focus(), kDebit);
    EXPECT_TRUE(dialog.isChecked(kDebit));
    EXPECT_FALSE(dialog.isChecked(kCredit));
    EXPECT_TRUE(dialog.key(DialogKey::Right)) << "the disabled button is skipped, the choice wraps";
    EXPECT_TRUE(dialog.isChecked(kCredit));
    // Up from the first button wraps backwards, passes over the disabled Offen and ends on Soll.
    EXPECT_TRUE(dialog.key(DialogKey::Up));
    EXPECT_TRUE(dialog.isChecked(kDebit));
    EXPECT_EQ(recorder.clicks, (std::vector<ControlId>{kDebit, kCredit, kDebit}));

    dialog.setFocus(kAmount);
    EXPECT_FALSE(dialog.key(DialogKey::Down)) << "arrows belong to the edit itself";
    EXPECT_TRUE(dialog.isChecked(kDebit));
}

TEST(DialogKeys, MultiLineTextsStoreLineBreaksAsCrLfAndNeverTakeTabs)
{
    HeadlessDialog dialog(formTemplate(), [](Dialog&, const DialogEvent&) {});
    dialog.start();
    // The tab is dropped and the break is stored as two characters, which makes 8 of the 10
    // allowed.
    EXPECT_TRUE(dialog.type(kText, "ab\ncd\tef"));
    EXPECT_EQ(dialog.text(kText), "ab\r\ncdef");
    // A line break counts two characters toward the limit of 10.
    dialog.type(kText, "12345678\n9");
    EXPECT_EQ(dialog.text(kText), "12345678\r\n");
    // Nine digits leave room for one character, but the break needs two. The x would fit, yet it
    // is not taken either, because input ends at the break.
    dialog.type(kText, "123456789\nx");
    EXPECT_EQ(dialog.text(kText), "123456789") << "a break that does not fit whole is not taken";
    // A single-line edit drops both the break and the tab and keeps the characters around them.
    dialog.type(kAmount, "12\n34\t5");
    EXPECT_EQ(dialog.text(kAmount), "12345");
}

TEST(DialogKeys, EnterPressesTheFocusedButtonElseTheDefaultButtonElseNothing)
{
    Recorder recorder;
    HeadlessDialog dialog(formTemplate(), recorder.procedure());
    dialog.start();
    // Enter in the multi-line text presses the default button and does not insert a line break.
    dialog.setFocus(kText);
    EXPECT_TRUE(dialog.key(DialogKey::Enter));
    EXPECT_EQ(dialog.focus(), kText) << "the default button does not take the focus";
    dialog.setFocus(kBack);
    dialog.key(DialogKey::Enter);
    EXPECT_EQ(recorder.clicks, (std::vector<ControlId>{kShow, kBack}));

    // With the default button disabled, Enter reports the key as unhandled and the click count
    // stays at two.
    dialog.setEnabled(kShow, false);
    dialog.setFocus(kAmount);
    EXPECT_FALSE(dialog.key(DialogKey::Enter)) << "without a usable default button Enter does nothing";
    EXPECT_EQ(recorder.clicks.size(), 2u);
}

TEST(DialogKeys, TheButtonDrawnAsDefaultIsTheOneEnterPresses)
{
    Recorder recorder;
    HeadlessDialog dialog(formTemplate(), recorder.procedure());
    dialog.start();
    // drawn is optional to match drawnDefault(), which returns nothing when no button qualifies.
    // Each case below has a value, which the dereference after Enter relies on.
    struct Case { const char* name; ControlId focus; std::optional<ControlId> drawn; };
    const Case cases[] = {
        {"edit: the template's default", kAmount, kShow},
        {"radio: the template's default", kCredit, kShow},
        {"check box: the template's default", kCopy, kShow},
        {"focused push button", kBack, kBack},
        {"focused default button", kShow, kShow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.setFocus(c.focus);
        EXPECT_EQ(dialog.drawnDefault(), c.drawn);
        // Enter adds one click per case, so the list has to start empty for the comparison with a
        // single id.
        recorder.clicks.clear();
        dialog.key(DialogKey::Enter);
        EXPECT_EQ(recorder.clicks, (std::vector<ControlId>{*c.drawn}));
    }
    dialog.setEnabled(kShow, false);
    dialog.setFocus(kAmount);
    EXPECT_EQ(dialog.drawnDefault(), std::nullopt) << "a disabled default button is not drawn as default";
}

TEST(DialogKeys, MnemonicsPressOneTargetAndCycleTheFocusAmongSeveral)
{
    Recorder recorder;
    HeadlessDialog dialog(formTemplate(), recorder.procedure());
    dialog.start();

    // Two enabled buttons share the a. The search starts behind the focused control, so from the
    // amount it reaches Anzeigen, then Abbrechen, and then wraps around to Anzeigen.
    EXPECT_TRUE(dialog.alt('a'));
    EXPECT_EQ(dialog.focus(), kShow);
    EXPECT_TRUE(dialog.alt('A'));
    EXPECT_EQ(dialog.focus(), kBack);
    EXPECT_TRUE(dialog.alt('a'));
    EXPECT_EQ(dialog.focus(), kShow);
    EXPECT_TRUE(recorder.clicks.empty()) << "shared mnemonics only move the focus";

    // Ä is a mnemonic of its own and does not count as A, otherwise Buchung Ändern would have
    // joined the cycle above once enabled.
    EXPECT_FALSE(dialog.alt(U'ä')) << "the only target is disabled";
    dialog.setEnabled(kChange, true);
    EXPECT_TRUE(dialog.alt(U'ä'));
    // With a single target the mnemonic acts at once: it checks the radio button or the check box
    // and reports the click.
    EXPECT_TRUE(dialog.alt('s'));
    EXPECT_TRUE(dialog.isChecked(kDebit));
    EXPECT_TRUE(dialog.alt('k'));
    EXPECT_TRUE(dialog.isChecked(kCopy));
    EXPECT_EQ(recorder.clicks, (std::vector<ControlId>{kChange, kDebit, kCopy}));
}

TEST(DialogKeys, TheOwnerKeepsItsFocusedControlAcrossAMessageBox)
{
    headless::HeadlessHost host;
    // No control has this id, so the final comparison also fails if the script never ran.
    ControlId focusAfter = -1;
    host.onDialog("FORM", [&](HeadlessDialog& d) {
        d.setFocus(kText);
        // Enter presses the default button, whose handler shows the message box before this call
        // returns.
        d.key(DialogKey::Enter);
        focusAfter = d.focus();
    });
    host.runDialog(formTemplate(), [&](Dialog& d, const DialogEvent& e) {
        if (e.kind == EventKind::Command && e.control == kShow)
            host.messageBox({"Gezeigt.", "Meldung", Icon::Information});
        // The script presses nothing that ends the dialog, so the answer to Close is the only
        // place that does.
        if (e.kind == EventKind::Close)
            d.end(0);
    });
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(focusAfter, kText);
}

}  // namespace
