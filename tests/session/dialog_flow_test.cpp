/*
 * Plays two nested dialogs on the headless host to check that events, messages and return values
 * work together. The outer form validates its edit field and opens the inner dialog from its own
 * event handler; the inner one asks before it ends with 1. Queued scripts press the buttons and
 * queued answers reply to the questions, both in the order they were added. The remaining tests
 * cover suppressed confirmations, closing a window, and help without a help file.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "session/context.h"
#include "session/messages.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;

// A small form: a name that must not be empty, and a button that asks in a nested dialog.
const DialogTemplate kOuter{"OUTER",
                            1,
                            "Außen",
                            200,
                            80,
                            {{ControlKind::Edit, 101, "", {10, 10, 190, 22}, 25},
                             {ControlKind::DefaultButton, 1, "&OK", {10, 60, 60, 74}},
                             {ControlKind::PushButton, 102, "&Weiter...", {70, 60, 130, 74}},
                             {ControlKind::PushButton, 103, "&Zurück", {140, 60, 190, 74}}}};
// Control ids count per dialog: 1 is OK in the outer form and the delete button here, and each
// procedure sees only its own events.
const DialogTemplate kInner{"INNER",
                            2,
                            "Innen",
                            120,
                            60,
                            {{ControlKind::PushButton, 1, "&Löschen", {10, 40, 60, 54}},
                             {ControlKind::PushButton, 2, "&Zurück", {70, 40, 110, 54}}}};

// Cancel at the question leaves the dialog open, because end is called only after OK. The lambda
// refers to ctx, which has to live until the dialog has ended.
DialogProc innerProc(session::Context& ctx)
{
    return [&ctx](Dialog& dlg, const DialogEvent& e) {
        if (e.kind == EventKind::Command && e.control == 1) {
            if (session::askOkCancel(ctx, 707)) {
                // The confirmation comes before end, so it is shown while the dialog is still
                // open.
                session::confirm(ctx, 708);
                dlg.end(1);
            }
        } else if ((e.kind == EventKind::Command && e.control == 2) || e.kind == EventKind::Close) {
            dlg.end(0);
        }
    };
}

// The returned lambda outlives this call but refers to the objects behind both parameters, so the
// caller has to keep them alive while the dialog runs. Return values are 5 for OK and 0 for back
// or close.
DialogProc outerProc(session::Context& ctx, int& innerResult)
{
    return [&](Dialog& dlg, const DialogEvent& e) {
        if (e.kind == EventKind::Init) {
            // Runs before the script gets the dialog, so the script can already read this text.
            dlg.setText(101, "vorbelegt");
            return;
        }
        if (e.kind == EventKind::Close || (e.kind == EventKind::Command && e.control == 103)) {
            dlg.end(0);
            return;
        }
        if (e.kind != EventKind::Command)
            return;
        if (e.control == 1) {
            // An empty name is refused: warning, focus back on the field, and a return without
            // end, so the form stays open for another try.
            if (dlg.text(101).empty()) {
                session::showWarning(ctx, 970);
                dlg.setFocus(101);
                return;
            }
            dlg.end(5);
        } else if (e.control == 102) {
            // Runs the inner dialog to its end before returning. Each run overwrites innerResult,
            // so the last one counts.
            innerResult = ctx.host.runDialog(kInner, innerProc(ctx));
        }
    };
}

class DialogFlow : public ::testing::Test {
protected:
    HeadlessHost host;
    // The directory does not exist, which is enough here because these dialogs read no files; the
    // help test relies on it. host has to be declared before ctx, which is built from it.
    session::Context ctx{host, "/nonexistent"};
    // Neither dialog procedure returns this value, so it shows whether the inner dialog ran at
    // all.
    int innerResult = -99;
};

TEST_F(DialogFlow, NestedDialogWithQuestionAndConfirmationEndToEnd)
{
    host.onDialog("OUTER", [](HeadlessDialog& d) {
        EXPECT_EQ(d.text(101), "vorbelegt");
        d.type(101, "");
        d.press(1);                       // empty: refused with 970, focus back on the edit
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.focus(), 101);
        d.press(102);                     // nested dialog: first Cancel, so it stays open and closes
        d.press(102);                     // second time: OK
        d.type(101, "Kunde");
        d.press(1);
    });
    // In the first run the question is cancelled and the script ends with the dialog still open,
    // so the host closes it and the result is 0. The second run gets OK and returns 1.
    host.onDialog("INNER", [](HeadlessDialog& d) { d.press(1); });
    host.answer(707, Button::Cancel);
    host.onDialog("INNER", [](HeadlessDialog& d) { d.press(1); });
    host.answer(707, Button::Ok);

    EXPECT_EQ(host.runDialog(kOuter, outerProc(ctx, innerResult)), 5);
    // The result of the second inner run, which replaced the 0 of the first.
    EXPECT_EQ(innerResult, 1);
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"OUTER", "INNER", "INNER"}));
    // One warning, a question for each inner run, and one confirmation, as only the second
    // question was answered with OK. The indexes 0, 1 and 3 below pick one message of each kind.
    EXPECT_EQ(host.messageIds(), (std::vector<int>{970, 707, 707, 708}));
    EXPECT_TRUE(host.stuckDialogs().empty());

    const auto& warning = host.messages()[0].request;
    EXPECT_EQ(warning.text, "Eingabe ist fehlerhaft!");
    EXPECT_EQ(warning.caption, "Meldung an den Benutzer von ZARVELLO...");
    EXPECT_EQ(warning.icon, Icon::Exclamation);
    EXPECT_TRUE(warning.systemModal);
    const auto& question = host.messages()[1].request;
    EXPECT_EQ(question.caption, "Abfrage an den Benutzer von ZARVELLO...");
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.buttons, Buttons::OkCancel);
    const auto& info = host.messages()[3].request;
    EXPECT_EQ(info.caption, "Information an den Benutzer von ZARVELLO...");
    EXPECT_EQ(info.icon, Icon::Information);
}

TEST_F(DialogFlow, ConfirmationsFollowTheSettingButQuestionsAlwaysAsk)
{
    // Switches off confirmations such as 708. Question 707 must still appear, since its answer
    // decides whether the dialog ends with 1.
    ctx.settings.showConfirmations = 0;
    host.onDialog("INNER", [](HeadlessDialog& d) { d.press(1); });
    host.answer(707, Button::Ok);
    EXPECT_EQ(host.runDialog(kInner, innerProc(ctx)), 1);
    EXPECT_EQ(host.messageIds(), std::vector<int>{707});
}

TEST_F(DialogFlow, ClosingTheWindowActsLikeBack)
{
    host.onDialog("OUTER", [](HeadlessDialog& d) { d.close(); });
    EXPECT_EQ(host.runDialog(kOuter, outerProc(ctx, innerResult)), 0);
    // Without a script the host closes the dialog too.
    EXPECT_EQ(host.runDialog(kOuter, outerProc(ctx, innerResult)), 0);
    EXPECT_TRUE(host.stuckDialogs().empty());
}

// The call is passed to the host even though the help file is missing, and message 902 follows.
// The context is kept in ctx as well.
TEST_F(DialogFlow, HelpRemembersTheContextAndReportsAMissingViewer)
{
    session::showHelp(ctx, 13);
    EXPECT_EQ(ctx.helpContext, 13);
    ASSERT_EQ(host.helpCalls().size(), 1u);
    EXPECT_EQ(host.helpCalls()[0].context, 13);
    EXPECT_EQ(host.helpCalls()[0].file, std::filesystem::path("/nonexistent/ZARVELLO.HLP"));
    EXPECT_EQ(host.messageIds(), std::vector<int>{902}) << "the help file does not exist";
    EXPECT_EQ(host.messages()[0].request.text, "Standard-WINDOWS-Applikation WINHELP kann nicht gestartet werden!");
}

}  // namespace
