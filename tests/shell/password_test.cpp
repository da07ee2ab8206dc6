/*
 * Follows the password through whole program starts: defining it, being asked for it, changing it
 * and resetting it to the standard one. The starts within a test share one program file, which
 * carries the password from one to the next, while each start gets a new host and therefore an
 * empty record of messages and dialogs. Results are checked both on the host of the latest start
 * and by reading the settings block back from the file.
 */
#include "shell/password.h"

#include <gtest/gtest.h>

#include "resources/dialogs.h"
#include "session/context.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "shell/password_hash.h"
#include "shell/startup.h"
#include "shell_fixture.h"

namespace {

using platform::Button;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using platform::headless::HeadlessMainWindow;
namespace pw = resources::password;
namespace query = resources::pwabfrag;

// Runs the installed program on a program file of its own, start after start.
class PasswordTest : public ::testing::Test {
protected:
    // The temporary directory is a member and so exists before this body runs; the program file
    // has to be there before the first start, which reads its settings from it.
    PasswordTest() { test_support::writeFreshProgramFile(programFile()); }

    std::filesystem::path programFile() const { return dir.path() / "zarvello"; }
    // Replaces the host, lets the caller queue answers and dialog scripts, and only then runs the
    // program. The host stays available afterwards, but the messages of the previous start are
    // gone with the old one.
    int start(std::function<void(HeadlessHost&)> prepare, std::function<void(HeadlessMainWindow&)> script = {})
    {
        host = std::make_unique<HeadlessHost>();
        prepare(*host);
        // A caller that passes no script gets one that does nothing, so an empty function is never
        // handed to the host.
        host->setMainScript(script ? std::move(script) : [](HeadlessMainWindow&) {});
        return shell::runProgram(*host, programFile(), shell::SettingsSource::ProgramFile);
    }
    // Reads the file anew and not the state of a run. ASSERT cannot be used in a function that
    // returns a value, so an unreadable block is noted as a failure and an unset password
    // returned.
    shell::StoredPassword storedPassword() const
    {
        const auto block = session::readSettingsBlock(programFile());
        EXPECT_TRUE(block.has_value());
        return block ? session::decodeSettings(*block).password : shell::StoredPassword{};
    }

    test_support::TempDir dir;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(PasswordTest, FirstStartDefinesThePasswordAndTheNextStartAsksForIt)
{
    start([](HeadlessHost& h) {
        h.onDialog("PASSWORD", [](HeadlessDialog& d) {
            EXPECT_EQ(d.title(), "Passwort neu definieren");
            EXPECT_FALSE(d.isVisible(pw::kOldLabel));
            EXPECT_FALSE(d.isVisible(pw::kOldPassword));
            EXPECT_FALSE(d.isEnabled(pw::kBack));
            EXPECT_EQ(d.text(pw::kNewLabel), "Bitte neues Passwort eingeben");
            // An empty password is refused with 970; the dialog stays open and puts the focus back
            // on the field.
            d.press(pw::kSet);   // empty
            EXPECT_EQ(d.focus(), pw::kNewPassword);
            d.type(pw::kNewPassword, "GeheimerSchlüssel-1234567890");   // 28 characters, 25 arrive
            d.press(pw::kSet);
        });
    });
    EXPECT_EQ(host->messageIds(), (std::vector<int>{203, 970, 980}));
    EXPECT_EQ(host->dialogsRun(), std::vector<std::string>{"PASSWORD"});
    // Of the 28 characters typed, 25 get into the field and 24 count, so the match ends at
    // "-123456": 18 characters up to the hyphen and 6 digits.
    EXPECT_TRUE(shell::passwordMatches(storedPassword(), "GeheimerSchlüssel-123456"));

    // Counts the runs of the main script, to prove that the window is reached once the right
    // password has been given.
    int mainScriptRan = 0;
    const int code = start(
        [](HeadlessHost& h) {
            h.onDialog("PWABFRAG", [](HeadlessDialog& d) {
                d.close();   // closing does nothing
                EXPECT_FALSE(d.ended());
                d.type(query::kPassword, "geheimerSchlüssel-123456");   // case matters
                d.press(query::kOk);
                EXPECT_FALSE(d.ended());
                d.type(query::kPassword, "GeheimerSchlüssel-123456");   // the first 24 count
                d.press(query::kOk);
            });
            // Needed for command 1600 in the main script, which asks question 950 before it ends
            // the program.
            h.answer(950, Button::Ok);
        },
        [&](HeadlessMainWindow& w) {
            ++mainScriptRan;
            w.command(1600);
        });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(mainScriptRan, 1);
    // 972 belongs to the attempt with the wrong case. 203 is absent because a password now exists.
    EXPECT_EQ(host->messageIds(), (std::vector<int>{972, 950}));
    EXPECT_EQ(host->messages()[0].request.text, "Das aktuelle Passwort wurde nicht korrekt angegeben!");
}

TEST_F(PasswordTest, ProgramEndInTheQueryEndsTheProgram)
{
    start([](HeadlessHost& h) {
        h.onDialog("PASSWORD", [](HeadlessDialog& d) {
            d.type(pw::kNewPassword, "abc");
            d.press(pw::kSet);
        });
    });
    int mainScriptRan = 0;
    const int code = start(
        [](HeadlessHost& h) {
            h.onDialog("PWABFRAG", [](HeadlessDialog& d) {
                d.press(query::kHelp);
                d.press(query::kProgramEnd);
            });
        },
        [&](HeadlessMainWindow&) { ++mainScriptRan; });
    EXPECT_EQ(code, 0);
    // Leaving through the query ends the program normally with code 0, but the main window's
    // script must never get to run.
    EXPECT_EQ(mainScriptRan, 0);
    // The only help call is the one from the query's help button.
    ASSERT_EQ(host->helpCalls().size(), 1u);
    EXPECT_EQ(host->helpCalls()[0].context, 13);
}

TEST_F(PasswordTest, ClosingTheDefinitionLeavesNoPasswordAndTheNextStartAsksAgain)
{
    start([](HeadlessHost& h) { h.onDialog("PASSWORD", [](HeadlessDialog& d) { d.close(); }); });
    EXPECT_FALSE(shell::isPasswordSet(storedPassword()));
    // No script is queued for this start; the host still records that the dialog was opened, which
    // is all the test needs.
    start([](HeadlessHost&) {});
    EXPECT_EQ(host->messageIds(), std::vector<int>{203});
    EXPECT_EQ(host->dialogsRun(), std::vector<std::string>{"PASSWORD"});
}

// The first start only sets the password "alt". The second passes the query with it and then opens
// the change dialog with Ctrl+F2.
TEST_F(PasswordTest, ChangeModeChecksTheOldPassword)
{
    start([](HeadlessHost& h) {
        h.onDialog("PASSWORD", [](HeadlessDialog& d) {
            d.type(pw::kNewPassword, "alt");
            d.press(pw::kSet);
        });
    });
    start(
        [](HeadlessHost& h) {
            h.onDialog("PWABFRAG", [](HeadlessDialog& d) {
                d.type(query::kPassword, "alt");
                d.press(query::kOk);
            });
            h.onDialog("PASSWORD", [](HeadlessDialog& d) {
                EXPECT_EQ(d.title(), "Passwort ändern");
                EXPECT_EQ(d.text(pw::kOldLabel), "Bitte altes Passwort eingeben");
                EXPECT_TRUE(d.isEnabled(pw::kBack));
                d.press(pw::kHelp);
                d.type(pw::kOldPassword, "falsch");
                d.type(pw::kNewPassword, "neu");
                d.press(pw::kSet);
                EXPECT_EQ(d.focus(), pw::kOldPassword);
                // Only the old password is typed again after the refusal; "neu" must still be in
                // its field, since the next press succeeds with it.
                d.type(pw::kOldPassword, "alt");
                d.press(pw::kSet);
                EXPECT_EQ(d.endCode(), 1);
            });
        },
        [](HeadlessMainWindow& w) {
            w.key(platform::Key::F2, platform::kCtrl);
        });
    // 902: the test's program directory has no help file.
    EXPECT_EQ(host->messageIds(), (std::vector<int>{902, 971, 980}));
    EXPECT_EQ(host->helpCalls().at(0).context, 72);
    EXPECT_TRUE(shell::passwordMatches(storedPassword(), "neu"));
}

TEST_F(PasswordTest, StandardPasswordIsAnnouncedEvenWithoutConfirmations)
{
    start([](HeadlessHost& h) {
        h.onDialog("PASSWORD", [](HeadlessDialog& d) {
            d.type(pw::kNewPassword, "erstes");
            d.press(pw::kSet);
        });
    });
    start(
        [](HeadlessHost& h) {
            h.onDialog("PWABFRAG", [](HeadlessDialog& d) {
                d.type(query::kPassword, "erstes");
                d.press(query::kOk);
            });
        },
        [](HeadlessMainWindow& w) {
            // 4450 is checked at the start, so a single command turns it off.
            w.command(4450);   // confirmations off
            w.command(4200);
        });
    // 982 must be the only message and must appear although confirmations are off.
    ASSERT_EQ(host->messageIds(), std::vector<int>{982});
    EXPECT_EQ(host->messages()[0].request.text, "Das Standard-Passwort <TAVRIN> wurde generiert!");
    EXPECT_EQ(host->messages()[0].request.icon, platform::Icon::Information);
    EXPECT_TRUE(shell::passwordMatches(storedPassword(), "TAVRIN"));
}

TEST_F(PasswordTest, AnUnusableProgramFileKeepsThePasswordForTheRunOnly)
{
    // The host is created within the argument, so it exists before the context refers to it, and
    // as a fixture member it outlives the context.
    session::Context ctx(*(host = std::make_unique<HeadlessHost>()), dir.path());
    ctx.currentFunction = 402;
    host->onDialog("PASSWORD", [](HeadlessDialog& d) {
        d.type(pw::kNewPassword, "nurjetzt");
        d.press(pw::kSet);
    });
    EXPECT_EQ(shell::runPasswordDialog(ctx), 1);
    // 980 reports the new password first, then 905 the failure to store it. The dialog still
    // returns 1, and the password is kept in the context's settings.
    EXPECT_EQ(host->messageIds(), (std::vector<int>{980, 905}));
    EXPECT_TRUE(shell::passwordMatches(ctx.settings.password, "nurjetzt"));
}

}  // namespace
