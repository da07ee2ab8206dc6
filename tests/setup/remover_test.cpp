/*
 * Installs a small diskette folder through the headless setup dialog, runs the remover on the
 * result and checks which files, menu entries and messages are left. The fixture keeps the folders
 * and the program manager for the whole test, so the remover meets what the installer wrote. A
 * test calls install first, then remove with the button to answer with, and then reads the
 * messages through shown. The test of the file list parser stands apart and needs no fixture.
 */
#include "setup/remover.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "setup/setup_dialog.h"
#include "setup/setup_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using test_support::readFile;
using test_support::writeFile;

// Copies the characters without a terminating zero, so the result compares directly with what
// readFile returns.
std::vector<char> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Reports that nothing was started and nothing is running, so an installation here launches no
// process.
struct NoPrograms : setup::ProgramRunner {
    std::optional<int> start(const std::vector<std::string>&) override { return std::nullopt; }
    bool running(int) override { return false; }
};

// Installs through the installer's window as a user would, then removes the installation with
// the copy of the installer that the installation left in the program directory.
class SetupRemover : public ::testing::Test {
protected:
    SetupRemover()
    {
        fs::create_directories(disk);
        fs::create_directories(home);
        writeFile(disk / "zarvello", bytes("programm"));
        writeFile(disk / "ZARVELLO.HLP", bytes("Hilfe"));
        writeFile(disk / "SETUP", bytes("das Installationsprogramm"));
    }

    // An id missing from the table yields an empty string, as '5' and '9' do here.
    setup::Config config() const
    {
        return setup::configFrom([](char id) -> std::string {
            const std::map<char, std::string> values{{'1', "01"}, {'2', "t"}, {'3', "ZARVELLO-Setup"}, {'4', "Fertig."},
                                                    {'6', "ZARVELLO"}, {'7', "zarvello(ZARVELLO)"}, {'8', "ZARVELLO"}};
            const auto found = values.find(id);
            return found == values.end() ? std::string() : found->second;
        });
    }

    // ASSERT_EQ returns from the function it stands in, so this helper has to be void. Drive C is
    // mapped to home: C:\ZARVELLO ends up in home/ZARVELLO, which is the value of folder.
    void install(const std::string& typed)
    {
        HeadlessHost host;
        setup::FolderDrives drives('A', {disk}, {{'C', home}});
        NoPrograms runner;
        // The handler is called repeatedly while setup processes events, so it decides from the
        // state of the dialog. While the directory field is enabled it types the path; once the
        // field is disabled it just presses OK, which also closes the final page.
        host.onProcessEvents([&](HeadlessHost& h) {
            namespace d = setup::dialog;
            HeadlessDialog* dialog = h.modelessDialog();
            if (!dialog || !dialog->isVisible(d::kOk))
                return;
            if (dialog->isEnabled(d::kDirectory))
                dialog->setText(d::kDirectory, typed);
            dialog->press(d::kOk);
        });
        // The true turns on test mode, so the size of the source drive cannot end the run.
        ASSERT_EQ(setup::runSetup(host, {config(), drives, programManager, runner, "SETUP", true, std::chrono::milliseconds(0),
                                         disk / "SETUP"}),
                  0);
    }

    // Runs the remover of `folder`; `answer` to its question.
    int remove(const fs::path& folder, platform::Button answer)
    {
        // A fresh host drops the messages of the previous run, so shown describes the latest one
        // alone. The answer must be set before runRemover, because the question is asked inside
        // that call.
        host = std::make_unique<HeadlessHost>();
        host->answer(0, answer);
        return setup::runRemover(*host, {config(), programManager, folder, "SETUP"});
    }

    // Needs an earlier call of remove, since host is null until then.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (const auto& m : host->messages())
            texts.push_back(m.request.text);
        return texts;
    }

    // Members are initialised in the order of declaration, so temp must stay ahead of the paths
    // built from it, and home ahead of folder.
    test_support::TempDir temp;
    fs::path disk = temp.path() / "DISK1";
    fs::path home = temp.path() / "home";
    fs::path folder = home / "ZARVELLO";
    platform::ProgramManager programManager{temp.path() / "share", temp.path() / "config"};
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(SetupRemover, RemovesProgramFilesAndMenuItemsAfterAskingAndLeavesEveryOtherFile)
{
    fs::create_directories(disk / "BEISPIEL");
    writeFile(disk / "BEISPIEL" / "MUSTER.TXT", bytes("muster"));
    install("C:\\ZARVELLO");
    const std::string program = (folder / "zarvello").string();
    ASSERT_TRUE(programManager.groupHolds("ZARVELLO", program));
    ASSERT_TRUE(programManager.groupHolds("ZARVELLO", (folder / "SETUP").string()));
    // What the user and the program made meanwhile.
    const std::vector<std::string> theirs{"k0000000.000", "WIN.INI", "zarvello.alt", "zarvello.lock", "Notizen.txt"};
    // Each file holds its own name, so the check after the removal notices a changed file as well
    // as a missing one. Names that begin like the program's, such as zarvello.alt, must survive
    // too.
    for (const auto& name : theirs)
        writeFile(folder / name, bytes(name));
    fs::create_directories(folder / "Druckausgabe");
    // Lies beside the installed MUSTER.TXT, so the remover has to take one file out of BEISPIEL
    // and leave the directory standing.
    writeFile(folder / "BEISPIEL" / "EIGENES.TXT", bytes("eigenes"));

    // No: nothing happens.
    EXPECT_EQ(remove(folder, platform::Button::No), 1);
    ASSERT_EQ(host->messages().size(), 1u);
    EXPECT_EQ(host->messages()[0].request.icon, platform::Icon::Question);
    EXPECT_EQ(host->messages()[0].request.caption, "ZARVELLO-Setup");
    EXPECT_EQ(shown()[0], "Soll ZARVELLO aus dem Ordner " + folder.string() +
                              " entfernt werden?\n\nEntfernt werden die Programmdateien (BEISPIEL/MUSTER.TXT, "
                              "ZARVELLO.HLP, zarvello, SETUP) und die Einträge im Anwendungsmenü.\n\nIhre Daten (Konten, "
                              "Buchungen, Adressen und alle anderen Dateien) bleiben im Ordner " +
                              folder.string() + ".");
    EXPECT_TRUE(fs::exists(folder / "zarvello"));
    EXPECT_TRUE(programManager.groupHolds("ZARVELLO", program));

    EXPECT_EQ(remove(folder, platform::Button::Yes), 0);
    EXPECT_EQ(shown().back(), "ZARVELLO wurde entfernt. Ihre Daten (Konten, Buchungen, Adressen und alle anderen Dateien) "
                              "bleiben im Ordner " + folder.string() + ".");
    // SETUP.LST goes as well, although the question does not name it.
    for (const auto& gone : {"zarvello", "ZARVELLO.HLP", "SETUP", "SETUP.LST", "BEISPIEL/MUSTER.TXT"})
        EXPECT_FALSE(fs::exists(folder / gone)) << gone;
    for (const auto& name : theirs)
        EXPECT_EQ(readFile(folder / name), bytes(name)) << name;
    EXPECT_EQ(readFile(folder / "BEISPIEL" / "EIGENES.TXT"), bytes("eigenes"));
    EXPECT_TRUE(fs::is_directory(folder / "Druckausgabe"));
    EXPECT_FALSE(fs::exists(programManager.groupFile("ZARVELLO")));
    EXPECT_FALSE(fs::exists(programManager.itemFile("ZARVELLO", program)));

    // Run again, there is nothing left to remove.
    EXPECT_EQ(remove(folder, platform::Button::Yes), 1);
    // Comparing the whole list shows that the remover gives this message without asking its
    // question first.
    EXPECT_EQ(shown(), std::vector<std::string>{"Im Ordner " + folder.string() +
                                                " ist keine Installation verzeichnet (die Liste SETUP.LST fehlt oder ist "
                                                "beschädigt). Es wird nichts entfernt."});
}

TEST_F(SetupRemover, RunningProgramIsNotRemoved)
{
    install("C:\\ZARVELLO");
    {
        // A flock lock belongs to the open file description, so a second open in this same process
        // conflicts with it just as another process would. LOCK_NB makes a lock held elsewhere
        // fail the assertion instead of blocking, and a failed open fails there too.
        const int fd = ::open((folder / "zarvello.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(remove(folder, platform::Button::Yes), 1);
        ::close(fd);
    }
    EXPECT_EQ(shown().back(), "ZARVELLO läuft noch aus dem Ordner " + folder.string() +
                                  ". Bitte beenden Sie ZARVELLO zuerst. Es wurde nichts entfernt.");
    EXPECT_EQ(readFile(folder / "zarvello"), bytes("programm"));
    EXPECT_TRUE(fs::exists(folder / "SETUP.LST"));
    EXPECT_TRUE(programManager.groupHolds("ZARVELLO", (folder / "zarvello").string()));
}

TEST_F(SetupRemover, RemovingAnEarlierInstallationLeavesTheMenuOfTheLaterOne)
{
    // Both installations enter their items in the same menu group, ZARVELLO, so removing the first
    // must not take the group away from the second.
    install("C:\\ERST");
    install("C:\\ZWEIT");
    const std::string second = (home / "ZWEIT" / "zarvello").string();
    EXPECT_EQ(remove(home / "ERST", platform::Button::Yes), 0);
    EXPECT_FALSE(fs::exists(home / "ERST" / "zarvello"));
    EXPECT_TRUE(programManager.groupHolds("ZARVELLO", second));
    EXPECT_TRUE(fs::exists(programManager.itemFile("ZARVELLO", second)));
    EXPECT_EQ(readFile(home / "ZWEIT" / "zarvello"), bytes("programm"));
}

TEST(SetupFileList, PathsStayInsideTheFolder)
{
    struct Case {
        const char* text;
        // No value means that the whole list is refused, not just one line: "a\n../b\n" gives
        // nothing although "a" alone would pass. An empty line is skipped, and the last line may
        // lack its line end.
        std::optional<std::vector<std::string>> files;
    };
    const Case cases[] = {
        {"zarvello\nSUB/X.TXT\n\n", std::vector<std::string>{"zarvello", "SUB/X.TXT"}},
        {"ohne Zeilenende", std::vector<std::string>{"ohne Zeilenende"}},
        {"a\n../b\n", std::nullopt},
        {"/etc/passwd\n", std::nullopt},
        {"SUB//X\n", std::nullopt},
        {"SUB/./X\n", std::nullopt},
        {"SUB/\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(setup::parseFileList(c.text), c.files);
    }
}

}  // namespace
