/*
 * Installs menu groups and program items through ProgramManager and reads the resulting files
 * back. A CreateGroup command comes first; the AddItem commands after it carry no group name and
 * go into that group. Menu, entries and icons all lie below the two folders given to the
 * constructor, so temporary folders keep a test away from the user's own menu. File names contain
 * a key of the installation folder, by which items are told apart, replaced and removed. Some
 * helpers run external programs to check the entries from outside.
 */
#include "platform/program_manager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& file)
{
    const auto bytes = test_support::readFile(file);
    return {bytes.begin(), bytes.end()};
}

// Walks the colon-separated folders of PATH and asks for execute permission on the program in
// each. With "/usr/bin:/bin" it tries the first folder, cuts off nine characters with the colon,
// then tries the second. A PATH that is not set counts as empty and finds nothing.
bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // Without a colon, find gives npos and substr takes the whole rest, which is the last
        // folder.
        if (::access((fs::path(rest.substr(0, colon)) / program).c_str(), X_OK) == 0)
            return true;
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
    return false;
}

// Runs a program of PATH with its arguments; its exit status and what it wrote (both outputs).
std::pair<int, std::string> runProgram(const std::vector<std::string>& argv)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {-1, {}};
    const pid_t child = ::fork();
    // In the child, both outputs go into the pipe. If execvp returns, the start has failed, and
    // _exit leaves at once without running the test program's exit handlers or flushing its copied
    // buffers.
    if (child == 0) {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        // Holds pointers into the strings of argv, which live until execvp replaces the process.
        // The const_cast is needed because execvp takes pointers to non-const char.
        std::vector<char*> args;
        for (const auto& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        // execvp finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    // Reads up to the end of the pipe before waiting: a child that fills the pipe would otherwise
    // block while the parent waits for it. The end comes once each process holding the write end
    // has closed it, which is why the parent closed its own first.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Waits until the file exists, at most 30 seconds.
bool appears(const fs::path& file)
{
    // The steady clock is not moved by changes of the system time, so the limit holds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asks once more, so a file that turns up just at the deadline still counts.
    return fs::exists(file);
}

TEST(ProgramManager, ExecQuotesThePathSoItStartsExactlyThatProgram)
{
    struct Case {
        const char* path;
        const char* exec;
    };
    // Two layers of escaping lie on top of each other. Quoting puts a backslash before a double
    // quote, backtick, dollar sign or backslash, and the string rules of the file then double
    // every backslash. So a"b becomes a\"b and then a\\"b, while a single backslash ends up as
    // four. A percent sign is doubled because it introduces a field code. Characters such as ; | &
    // need nothing more inside the quotes.
    const Case cases[] = {
        {"/home/anna/ZARVELLO/zarvello", R"("/home/anna/ZARVELLO/zarvello")"},
        {"/home/anna/Meine Programme/zarvello", R"("/home/anna/Meine Programme/zarvello")"},
        {"/x/a\"b", R"("/x/a\\"b")"},
        {"/x/$HOME`id`", R"("/x/\\$HOME\\`id\\`")"},
        {"/x/a\\b", R"("/x/a\\\\b")"},
        {"/x/100%", R"(env "/x/100%%")"},   // GLib looks for the program before it undoes "%%"
        {"/x/a;b|c&d", R"("/x/a;b|c&d")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::desktopExec(c.path), c.exec);
    }
    // A leading blank becomes \s, since a reader would drop it after the equals sign.
    EXPECT_EQ(platform::desktopString(" a\nb\\c\td"), "\\sa\\nb\\\\c\\td");
    // Each argument is quoted separately, so the blank in "a b$" does not split it.
    EXPECT_EQ(platform::desktopExec("/x/SETUP", {"entfernen", "a b$"}), R"("/x/SETUP" "entfernen" "a b\\$")");
}

TEST(ProgramManager, GroupBecomesAMenuWithItsEntries)
{
    const test_support::TempDir temp;
    platform::ProgramManager manager(temp.path() / "share", temp.path() / "config");
    using Kind = platform::GroupCommand::Kind;
    const platform::GroupCommand create{Kind::CreateGroup, "Konten & <Co>", {}, {}};
    // Names no group: the item goes into the one created before it on the same manager. The line
    // break in the title tests the escaping in the entry file.
    const platform::GroupCommand add{Kind::AddItem, {}, "/opt/z/zarvello", "Konto\nauszüge"};
    const std::string key = platform::ProgramManager::installationKey("/opt/z");
    // The command text takes names over unescaped; escaping is done when the files are written.
    EXPECT_EQ(create.text(), "[CreateGroup(Konten & <Co>)]");
    EXPECT_EQ(add.text(), "[AddItem(/opt/z/zarvello,Konto\nauszüge)]");
    EXPECT_EQ(platform::GroupCommand({Kind::AddItem, {}, "/opt/z/SETUP", "Weg", {"entfernen"}}).text(),
              "[AddItem(/opt/z/SETUP entfernen,Weg)]");
    EXPECT_EQ(platform::GroupCommand({Kind::ShowGroup, "G", {}, {}}).text(), "[ShowGroup(G,1)]");

    EXPECT_FALSE(manager.groupHolds("Konten & <Co>", "/opt/z/zarvello"));
    ASSERT_EQ(manager.execute(create), store::Err::Ok);
    ASSERT_EQ(manager.execute(add), store::Err::Ok);
    EXPECT_TRUE(manager.groupHolds("Konten & <Co>", "/opt/z/zarvello"));
    EXPECT_FALSE(manager.groupHolds("Konten & <Co>", "/woanders/zarvello"));   // another installation
    EXPECT_FALSE(manager.groupHolds("Konten & <Co>", "/opt/z/andere"));

    // The group name is reduced for use in file names: "Konten & <Co>" loses its blanks and signs
    // and becomes "kontenco" in lower case.
    const fs::path menu = temp.path() / "config/menus/applications-merged/setup-kontenco.menu";
    EXPECT_EQ(manager.groupFile("Konten & <Co>"), menu);
    // The menu file is XML, so the group name is escaped here, while the .directory file below
    // carries it unchanged.
    EXPECT_EQ(fileText(menu), "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                              "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>Konten &amp; &lt;Co&gt;</Name>\n"
                              "    <Directory>setup-kontenco.directory</Directory>\n    <Include>\n"
                              "      <Filename>setup-kontenco-" + key + "-zarvello.desktop</Filename>\n"
                              "    </Include>\n  </Menu>\n</Menu>\n");
    EXPECT_EQ(fileText(temp.path() / "share/desktop-directories/setup-kontenco.directory"),
              "[Desktop Entry]\nType=Directory\nName=Konten & <Co>\n");
    EXPECT_EQ(fileText(temp.path() / ("share/applications/setup-kontenco-" + key + "-zarvello.desktop")),
              "[Desktop Entry]\nType=Application\nName=Konto\\nauszüge\nExec=\"/opt/z/zarvello\"\nTerminal=false\n");

    // Made again, the group keeps its items; a second item joins them.
    platform::ProgramManager again(temp.path() / "share", temp.path() / "config");
    ASSERT_EQ(again.execute(create), store::Err::Ok);
    ASSERT_EQ(again.execute({Kind::AddItem, {}, "/opt/z/hilfe", "Hilfe"}), store::Err::Ok);
    const std::string text = fileText(menu);
    // Searches for both lines as one piece, which also fixes their order: the old item first, the
    // new one directly after it.
    EXPECT_NE(text.find("<Filename>setup-kontenco-" + key + "-zarvello.desktop</Filename>\n      <Filename>setup-kontenco-" +
                        key + "-hilfe.desktop"),
              std::string::npos)
        << text;
}

TEST(ProgramManager, InstallationKeyTellsFoldersApartByTheirRealPath)
{
    const test_support::TempDir temp;
    fs::create_directories(temp.path() / "echt");
    fs::create_directory_symlink(temp.path() / "echt", temp.path() / "verweis");
    using platform::ProgramManager;
    // One folder reached by two paths must give one key. Otherwise an installation started through
    // a link would be taken for a different one.
    EXPECT_EQ(ProgramManager::installationKey(temp.path() / "verweis"), ProgramManager::installationKey(temp.path() / "echt"));
    EXPECT_EQ(ProgramManager::installationKey(temp.path() / "echt" / ".." / "echt"),
              ProgramManager::installationKey(temp.path() / "echt"));
    // This folder was not created, so a key does not depend on the folder being there.
    EXPECT_NE(ProgramManager::installationKey(temp.path() / "andere"), ProgramManager::installationKey(temp.path() / "echt"));
    // The length is fixed and does not follow the length of the path, which keeps the file names
    // built from it short.
    EXPECT_EQ(ProgramManager::installationKey("/x").size(), 8u);
}

// A second installation of the same program takes the group's item over: the menu starts the
// program installed last, and the first one's entry and icon are gone. Other items stay.
TEST(ProgramManager, ItemOfAnotherFolderTakesThePlaceOfTheSameProgram)
{
    const test_support::TempDir temp;
    const fs::path share = temp.path() / "share";
    platform::ProgramManager manager(share, temp.path() / "config");
    using Kind = platform::GroupCommand::Kind;
    const fs::path icon = temp.path() / "icon.png";
    // Only the beginning of a PNG without any picture data, which is enough for the icon to be
    // accepted and sorted into the 32x32 folder.
    std::vector<char> png{'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                          0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0};
    test_support::writeFile(icon, png);
    const std::string first = platform::ProgramManager::installationKey("/erst");
    const std::string second = platform::ProgramManager::installationKey("/zweit");
    const fs::path applications = share / "applications";

    // The group as this layer wrote it before installations had keys.
    const fs::path menu = manager.groupFile("ZARVELLO");
    const std::string legacy = "<Menu><Menu><Include><Filename>setup-zarvello-zarvello.desktop</Filename></Include></Menu></Menu>";
    fs::create_directories(menu.parent_path());
    fs::create_directories(applications);
    test_support::writeFile(menu, std::vector<char>(legacy.begin(), legacy.end()));
    test_support::writeFile(applications / "setup-zarvello-zarvello.desktop", {'a'});
    // The menu file is already there, so this takes up the existing group. It has to come before
    // the items, which do not name a group.
    ASSERT_EQ(manager.execute({Kind::CreateGroup, "ZARVELLO", {}, {}}), store::Err::Ok);

    // Has the same program name as the entry without a key, so it takes that one's place, and the
    // old entry file is deleted.
    ASSERT_EQ(manager.execute({Kind::AddItem, {}, "/erst/zarvello", "ZARVELLO", {}, icon}), store::Err::Ok);
    ASSERT_EQ(manager.execute({Kind::AddItem, {}, "/erst/hilfe", "Hilfe"}), store::Err::Ok);
    const fs::path firstIcon = share / "icons/hicolor/32x32/apps" / ("setup-zarvello-" + first + "-zarvello.png");
    // The icon is copied byte for byte and named after the entry, so two installations do not
    // overwrite each other's.
    EXPECT_EQ(test_support::readFile(firstIcon), png);
    // The entry names the icon without folder or extension, which is how icon themes are searched.
    EXPECT_NE(fileText(applications / ("setup-zarvello-" + first + "-zarvello.desktop"))
                  .find("\nIcon=setup-zarvello-" + first + "-zarvello\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(applications / "setup-zarvello-zarvello.desktop"));

    ASSERT_EQ(manager.execute({Kind::AddItem, {}, "/zweit/zarvello", "ZARVELLO", {}, icon}), store::Err::Ok);
    const std::string text = fileText(menu);
    // The first and last match are the same, so there is no second item. That would also hold
    // without any match, which the next check excludes.
    EXPECT_EQ(text.find("-zarvello.desktop"), text.rfind("-zarvello.desktop")) << text;   // one ZARVELLO item
    EXPECT_NE(text.find("setup-zarvello-" + second + "-zarvello.desktop"), std::string::npos) << text;
    // Still carries the key of the first folder: replacement goes by program name, and the second
    // installation brought no "hilfe".
    EXPECT_NE(text.find("setup-zarvello-" + first + "-hilfe.desktop"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(applications / ("setup-zarvello-" + first + "-zarvello.desktop")));
    EXPECT_FALSE(fs::exists(firstIcon));
    EXPECT_NE(fileText(applications / ("setup-zarvello-" + second + "-zarvello.desktop")).find("Exec=\"/zweit/zarvello\"\n"),
              std::string::npos);
}

TEST(ProgramManager, IconNeedsASquarePng)
{
    const test_support::TempDir temp;
    platform::ProgramManager manager(temp.path() / "share", temp.path() / "config");
    using Kind = platform::GroupCommand::Kind;
    ASSERT_EQ(manager.execute({Kind::CreateGroup, "G", {}, {}}), store::Err::Ok);
    struct Case {
        const char* name;
        std::vector<char> bytes;
    };
    const std::vector<char> header{'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    auto wide = header;
    // Adds a width of 64 and a height of 32 to the header, while the plain header ends before both
    // and serves as the file that is cut short.
    wide.insert(wide.end(), {0, 0, 0, 64, 0, 0, 0, 32});
    const Case cases[] = {{"no PNG", {'G', 'I', 'F', '8'}}, {"not square", wide}, {"cut short", header}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::writeFile(temp.path() / "icon", c.bytes);
        // An unusable icon does not fail the command: the item is installed without one. Every
        // round adds the same program again, so its entry is rewritten each time.
        ASSERT_EQ(manager.execute({Kind::AddItem, {}, "/p/prog", "P", {}, temp.path() / "icon"}), store::Err::Ok);
        EXPECT_EQ(fileText(manager.itemFile("G", "/p/prog")).find("Icon="), std::string::npos);
        // The icon folders are not even created for a refused picture.
        EXPECT_FALSE(fs::exists(temp.path() / "share/icons"));
    }
}

TEST(ProgramManager, RemovingAnInstallationTakesOnlyItsOwnItems)
{
    const test_support::TempDir temp;
    platform::ProgramManager manager(temp.path() / "share", temp.path() / "config");
    using Kind = platform::GroupCommand::Kind;
    ASSERT_EQ(manager.execute({Kind::CreateGroup, "ZARVELLO", {}, {}}), store::Err::Ok);
    ASSERT_EQ(manager.execute({Kind::AddItem, {}, "/eins/zarvello", "ZARVELLO"}), store::Err::Ok);
    // The second item from the same folder, this one with an argument. Removal has to find both by
    // their folder, not by program name.
    ASSERT_EQ(manager.execute({Kind::AddItem, {}, "/eins/SETUP", "ZARVELLO entfernen", {"entfernen"}}), store::Err::Ok);
    ASSERT_EQ(manager.execute({Kind::AddItem, {}, "/zwei/hilfe", "Hilfe"}), store::Err::Ok);

    // A folder without items in the group is no error, so removing twice does no harm.
    EXPECT_EQ(manager.removeInstallation("ZARVELLO", "/nirgends"), store::Err::Ok);
    ASSERT_EQ(manager.removeInstallation("ZARVELLO", "/eins"), store::Err::Ok);
    EXPECT_FALSE(fs::exists(manager.itemFile("ZARVELLO", "/eins/zarvello")));
    EXPECT_FALSE(fs::exists(manager.itemFile("ZARVELLO", "/eins/SETUP")));
    EXPECT_TRUE(manager.groupHolds("ZARVELLO", "/zwei/hilfe"));
    EXPECT_TRUE(fs::exists(manager.itemFile("ZARVELLO", "/zwei/hilfe")));

    // The last item gone, the group goes too.
    ASSERT_EQ(manager.removeInstallation("ZARVELLO", "/zwei"), store::Err::Ok);
    EXPECT_FALSE(fs::exists(manager.groupFile("ZARVELLO")));
    EXPECT_FALSE(fs::exists(manager.directoryFile("ZARVELLO")));
    EXPECT_FALSE(fs::exists(manager.itemFile("ZARVELLO", "/zwei/hilfe")));
}

// Folder names with "%", blanks, umlauts and the characters the desktop rules reserve: the entries
// pass desktop-file-validate, and GLib (gio launch, as GLib-based menus start them) runs
// exactly the installed program with exactly its arguments.
TEST(ProgramManager, EntriesFollowTheDesktopRulesForAnyFolderName)
{
    if (!onPath("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    const test_support::TempDir temp;
    const fs::path started = temp.path() / "gestartet";
    // The names attack different layers: blanks, a percent sign, "&" and umlauts in the first,
    // shell and quoting characters in the second, and text that looks like field codes in the
    // third.
    const char* folders[] = {"Konten 100% Müller & Söhne", "a'b \"c\" $HOME `id` \\ ;|<>~*?#()=x", "%u %% 50%"};
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        const fs::path folder = temp.path() / name;
        fs::create_directories(folder);
        // The script writes its own path, a bar and its arguments, so one comparison shows both
        // which program ran and what it was given. The output file lies outside the oddly named
        // folder, so its path does not depend on those characters.
        const std::string script = "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$*\" > '" + started.string() + "'\n";
        for (const char* program : {"zarvello", "SETUP"})
            test_support::writeFile(folder / program, std::vector<char>(script.begin(), script.end()));
        // Uses the same menu folders in each round, so items from the previous folder are already
        // there and are replaced by the new ones.
        platform::ProgramManager manager(temp.path() / "share", temp.path() / "config");
        using Kind = platform::GroupCommand::Kind;
        ASSERT_EQ(manager.execute({Kind::CreateGroup, "ZARVELLO", {}, {}}), store::Err::Ok);
        const std::string program = (folder / "zarvello").string();
        const std::string remover = (folder / "SETUP").string();
        ASSERT_EQ(manager.execute({Kind::AddItem, {}, program, "ZARVELLO"}), store::Err::Ok);
        ASSERT_EQ(manager.execute({Kind::AddItem, {}, remover, "ZARVELLO entfernen", {"entfernen"}}), store::Err::Ok);

        for (const fs::path& file : {manager.itemFile("ZARVELLO", program), manager.itemFile("ZARVELLO", remover),
                                     manager.directoryFile("ZARVELLO")}) {
            const auto [status, output] = runProgram({"desktop-file-validate", file.string()});
            EXPECT_EQ(status, 0) << fileText(file) << output;
            // Checked besides the exit status. Mere warnings are accepted.
            EXPECT_EQ(output.find("error"), std::string::npos) << fileText(file) << output;
        }
        if (!onPath("gio"))
            continue;   // GLib's tool (Debian package libglib2.0-bin) is not there
        // Without arguments nothing follows the bar; the remover must receive exactly "entfernen".
        for (const auto& [entry, expected] : {std::pair{program, program + "|"}, std::pair{remover, remover + "|entfernen"}}) {
            // The result of the previous start would otherwise satisfy the wait below before the
            // new program has run.
            fs::remove(started);
            const auto [status, output] = runProgram({"gio", "launch", manager.itemFile("ZARVELLO", entry).string()});
            EXPECT_EQ(status, 0) << output;
            // After a failed start no file will come, and waiting for it would cost the full 30
            // seconds.
            if (status != 0)
                continue;
            ASSERT_TRUE(appears(started)) << fileText(manager.itemFile("ZARVELLO", entry));
            // The script writes its output in one go; wait for it to be whole.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // The shell creates the file when it opens the redirection, before printf has written
            // to it, so its existence alone does not mean the text is there. On a timeout the
            // comparison below fails and shows what arrived.
            while (fileText(started) != expected && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(fileText(started), expected);
        }
    }
}

TEST(ProgramManager, UnwritableMenuFolderIsAFailure)
{
    const test_support::TempDir temp;
    // Blocks the folder by a file instead of by permissions, which would not stop a test run as
    // root.
    test_support::writeFile(temp.path() / "config", {});   // a file where the folder belongs
    platform::ProgramManager manager(temp.path() / "share", temp.path() / "config");
    // The failure comes back as an error code from execute and not as an exception.
    EXPECT_EQ(manager.execute({platform::GroupCommand::Kind::CreateGroup, "G", {}, {}}), store::Err::WriteFailed);
}

}  // namespace
