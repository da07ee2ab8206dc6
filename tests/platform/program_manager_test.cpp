#include "platform/program_manager.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& file)
{
    const auto bytes = test_support::readFile(file);
    return {bytes.begin(), bytes.end()};
}

TEST(ProgramManager, ExecQuotesThePathSoItStartsExactlyThatProgram)
{
    struct Case {
        const char* path;
        const char* exec;
    };
    const Case cases[] = {
        {"/home/anna/ZARVELLO/zarvello", R"("/home/anna/ZARVELLO/zarvello")"},
        {"/home/anna/Meine Programme/zarvello", R"("/home/anna/Meine Programme/zarvello")"},
        {"/x/a\"b", R"("/x/a\\"b")"},
        {"/x/$HOME`id`", R"("/x/\\$HOME\\`id\\`")"},
        {"/x/a\\b", R"("/x/a\\\\b")"},
        {"/x/100%", R"("/x/100%%")"},
        {"/x/a;b|c&d", R"("/x/a;b|c&d")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::desktopExec(c.path), c.exec);
    }
    EXPECT_EQ(platform::desktopString(" a\nb\\c\td"), "\\sa\\nb\\\\c\\td");
}

TEST(ProgramManager, GroupBecomesAMenuWithItsEntries)
{
    const test_support::TempDir temp;
    platform::ProgramManager manager(temp.path() / "share", temp.path() / "config");
    using Kind = platform::GroupCommand::Kind;
    const platform::GroupCommand create{Kind::CreateGroup, "Konten & <Co>", {}, {}};
    const platform::GroupCommand add{Kind::AddItem, {}, "/opt/z/zarvello", "Konto\nauszüge"};
    EXPECT_EQ(create.text(), "[CreateGroup(Konten & <Co>)]");
    EXPECT_EQ(add.text(), "[AddItem(/opt/z/zarvello,Konto\nauszüge)]");
    EXPECT_EQ(platform::GroupCommand({Kind::ShowGroup, "G", {}, {}}).text(), "[ShowGroup(G,1)]");

    EXPECT_FALSE(manager.groupHolds("Konten & <Co>", "/opt/z/zarvello"));
    ASSERT_EQ(manager.execute(create), store::Err::Ok);
    ASSERT_EQ(manager.execute(add), store::Err::Ok);
    EXPECT_TRUE(manager.groupHolds("Konten & <Co>", "/opt/z/zarvello"));
    EXPECT_TRUE(manager.groupHolds("Konten & <Co>", "/woanders/ZARVELLO"));   // same entry name
    EXPECT_FALSE(manager.groupHolds("Konten & <Co>", "/opt/z/andere"));

    const fs::path menu = temp.path() / "config/menus/applications-merged/setup-kontenco.menu";
    EXPECT_EQ(manager.groupFile("Konten & <Co>"), menu);
    EXPECT_EQ(fileText(menu), "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                              "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>Konten &amp; &lt;Co&gt;</Name>\n"
                              "    <Directory>setup-kontenco.directory</Directory>\n    <Include>\n"
                              "      <Filename>setup-kontenco-zarvello.desktop</Filename>\n"
                              "    </Include>\n  </Menu>\n</Menu>\n");
    EXPECT_EQ(fileText(temp.path() / "share/desktop-directories/setup-kontenco.directory"),
              "[Desktop Entry]\nType=Directory\nName=Konten & <Co>\n");
    EXPECT_EQ(fileText(temp.path() / "share/applications/setup-kontenco-zarvello.desktop"),
              "[Desktop Entry]\nType=Application\nName=Konto\\nauszüge\nExec=\"/opt/z/zarvello\"\nTerminal=false\n");

    // Made again, the group keeps its items; a second item joins them.
    platform::ProgramManager again(temp.path() / "share", temp.path() / "config");
    ASSERT_EQ(again.execute(create), store::Err::Ok);
    ASSERT_EQ(again.execute({Kind::AddItem, {}, "/opt/z/hilfe", "Hilfe"}), store::Err::Ok);
    const std::string text = fileText(menu);
    EXPECT_NE(text.find("<Filename>setup-kontenco-zarvello.desktop</Filename>\n      <Filename>setup-kontenco-hilfe.desktop"),
              std::string::npos)
        << text;
}

TEST(ProgramManager, UnwritableMenuFolderIsAFailure)
{
    const test_support::TempDir temp;
    test_support::writeFile(temp.path() / "config", {});   // a file where the folder belongs
    platform::ProgramManager manager(temp.path() / "share", temp.path() / "config");
    EXPECT_EQ(manager.execute({platform::GroupCommand::Kind::CreateGroup, "G", {}, {}}), store::Err::WriteFailed);
}

}  // namespace
