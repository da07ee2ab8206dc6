/*
 * Runs the whole program on a headless host and drives the address commands through keys and
 * command numbers. The fixture owns a temporary directory and the host; a test first stores
 * addresses in that directory, then passes a script to run, which hands it to the host and starts
 * the program there. Results are read afterwards from the host's recorded messages and help calls
 * and from the mail merge file on disk.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addresses/address_file.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/druadar.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::Icon;
using platform::Key;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using platform::headless::HeadlessMainWindow;

// First name and the addition stay unset, which shows up as two empty fields in the mail merge
// line.
addresses::AddressRecord address(std::string_view name)
{
    addresses::AddressRecord r;
    r.salutation = addresses::AddressText<15>::from("Frau").value();
    r.name = addresses::AddressText<25>::from(name).value();
    r.street = addresses::AddressText<25>::from("Weg 2").value();
    r.postcode = addresses::AddressText<5>::from("12345").value();
    r.town = addresses::AddressText<25>::from("Jülich").value();
    return r;
}

class AddressCommandsTest : public ::testing::Test {
protected:
    int run(std::function<void(HeadlessMainWindow&)> script)
    {
        host.setMainScript(std::move(script));
        return shell::runProgram(host, dir.path() / "zarvello");
    }
    std::string mailMergeFile() const
    {
        const auto bytes = test_support::readFile(dir.path() / "A0000000.STE");
        return std::string(bytes.begin(), bytes.end());
    }

    shell_test::TempDir dir;
    HeadlessHost host;
};

TEST_F(AddressCommandsTest, WithoutAddressesTheOverviewAndTheMailMergeReport911)
{
    run([&](HeadlessMainWindow& w) {
        // Messages from the program's start must not count among the two expected ones.
        host.clearMessages();
        w.key(Key::F7, platform::kShift);
        w.key(Key::F9, platform::kShift);
    });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{911, 911}));
    // The heading line is written even when there is no address to follow it.
    EXPECT_EQ(mailMergeFile(), "anrede;name;vorname;zusatz;plz;ort;strasse\r\n");
}

TEST_F(AddressCommandsTest, TheMailMergeReportsItsFileAlsoWithConfirmationsOff)
{
    // The addresses must be in the directory before the program starts on it.
    addresses::AddressFile file(dir.path());
    ASSERT_EQ(file.append(address("Abel")), store::Err::Ok);
    ASSERT_EQ(file.append(address("Zander")), store::Err::Ok);
    run([&](HeadlessMainWindow& w) {
        w.command(4450);   // confirmations off
        // Clearing comes after switching the confirmations off, so that the single message left
        // can only stem from the mail merge.
        host.clearMessages();
        w.command(4040);
    });
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].request.text, "Steuerdatei Serienbriefdatei A0000000.STE wurde erstellt");
    EXPECT_EQ(host.messages()[0].request.icon, Icon::Exclamation);
    // The file is cp1252, so the ü is the single byte FC. The l after it is no hex digit and ends
    // the escape.
    EXPECT_EQ(mailMergeFile(), "anrede;name;vorname;zusatz;plz;ort;strasse\r\n"
                               "Frau;Abel;;;12345;J\xFClich;Weg 2\r\n"
                               "Frau;Zander;;;12345;J\xFClich;Weg 2\r\n");
}

TEST_F(AddressCommandsTest, ThePrintSelectionListsEveryAddressAndMarksThemAll)
{
    addresses::AddressFile file(dir.path());
    ASSERT_EQ(file.append(address("Zander")), store::Err::Ok);
    ASSERT_EQ(file.append(address("Abel")), store::Err::Ok);
    namespace d = resources::druadar;
    host.onDialog("DRUADAR", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.title(), "Adressen auswählen und drucken ...");
        // The list is sorted by name, while the number after \x05 follows the order of appending:
        // Abel was stored second and carries 2. The literal is split because "\x052" would be read
        // as one longer escape.
        EXPECT_EQ(dlg.lines(d::kAddresses),
                  (std::vector<std::string>{"Abel\t| 12345 Jülich\t\x05" "2", "Zander\t| 12345 Jülich\t\x05" "1"}));
        const auto band = dlg.paint();
        // back() on an empty list would be undefined; the ASSERT leaves only this dialog script,
        // not the test.
        ASSERT_FALSE(band.texts().empty());
        EXPECT_EQ(band.texts().back()->text, "bitte markieren...   ");
        dlg.press(d::kMarkAll);
        EXPECT_TRUE(dlg.listIsMarked(d::kAddresses, 0) && dlg.listIsMarked(d::kAddresses, 1));
        dlg.press(d::kUnmarkAll);
        EXPECT_FALSE(dlg.listIsMarked(d::kAddresses, 0) || dlg.listIsMarked(d::kAddresses, 1));
        dlg.press(d::kHelp);
        dlg.press(d::kBack);
    });
    run([](HeadlessMainWindow& w) { w.key(Key::F8, platform::kShift); });
    // Help is pressed only inside the dialog script, so a recorded call also shows that the dialog
    // opened.
    ASSERT_FALSE(host.helpCalls().empty());
    EXPECT_EQ(host.helpCalls().front().context, 602);
    EXPECT_TRUE(host.stuckDialogs().empty());
}

}  // namespace
