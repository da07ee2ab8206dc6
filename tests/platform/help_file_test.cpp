/*
 * Feeds help texts through the parser and the HTML renderer. Text goes in either as a string,
 * through parseHelpText, or as a file, through loadHelpFile, which also has to turn down
 * unsuitable files. The result holds topics with blocks of spans plus a list of problems, and
 * topicHtml needs that whole result besides the topic, because links are resolved against the
 * other topics. The last case applies the same checks to the real help file.
 */
#include "platform/help_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#ifndef ZARVELLO_HELP_FILE
// Used when the build does not pass the path of the help file itself.
#define ZARVELLO_HELP_FILE "/work/main/resources/help/ZARVELLO.HLP"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

class HelpFileTest : public ::testing::Test {
protected:
    // Writes the bytes unchanged: binary mode keeps line ends as given, and the view's length
    // keeps zero bytes. The stream is closed on return, so the caller can load the file at once.
    // Calls with the same name overwrite the earlier file.
    fs::path write(std::string_view bytes, const char* name = "ZARVELLO.HLP")
    {
        const fs::path path = m_dir / name;
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    test_support::TempDir m_temp;
    // Refers into m_temp, so it must stay declared after it; members are initialised in the order
    // of their declaration.
    const fs::path& m_dir = m_temp.path();
};

// Mixes line ends on purpose: the first line ends in CR LF, the others in LF, and both must parse.
// The topic with context 0 stands before the first @gruppe, so its group stays empty.
constexpr std::string_view kFixture =
    "ZARVELLO-HILFE 1\r\n"
    "# a comment before the first topic\n"
    "@thema 0 Inhalt\n"
    "Willkommen.\n"
    "@themenliste\n"
    "@gruppe Menüs\n"
    "@thema 21 Menü Auszug\n"
    "Erste Zeile mit [[22|Menü\n"
    "Konto]] und **fett**.\n"
    "\n"
    "== Tasten\n"
    "* F2 Buchungs&übersicht\n"
    "  weiter im Punkt\n"
    "* siehe [[22]]\n"
    "Neuer Absatz.\n"
    "1. erster Schritt\n"
    "2. zweiter Schritt\n"
    "\n"
    "| Taste | Funktion |\n"
    "|---|---|\n"
    "| F3 | [[22|Konto]] |\n"
    "@thema 22 Menü Konto\n"
    "Haben  (+) und a<b & \"c\" 'd'\n";

TEST_F(HelpFileTest, ParsesTopicsBlocksAndLinks)
{
    const auto file = loadHelpFile(write(kFixture));
    ASSERT_TRUE(file);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(file->problems.empty()) << file->problems.front();
    ASSERT_EQ(file->topics.size(), 3u);
    EXPECT_EQ(file->contents(), &file->topics[0]);
    EXPECT_EQ(file->find(22)->title, "Menü Konto");
    EXPECT_EQ(file->find(21)->group, "Menüs");
    EXPECT_EQ(file->find(0)->group, "");
    EXPECT_EQ(file->find(99), nullptr);

    const HelpTopic& topic = *file->find(21);
    // The six blocks in order are paragraph, heading, bullet list, paragraph, numbered list and
    // table.
    ASSERT_EQ(topic.blocks.size(), 6u);
    using K = HelpBlock::Kind;
    using S = HelpSpan::Kind;
    // The link wraps over two source lines.
    const HelpLine expectedFirst{{S::Text, "Erste Zeile mit "}, {S::Link, "Menü Konto", 22},
                                 {S::Text, " und "}, {S::Strong, "fett"}, {S::Text, "."}};
    EXPECT_EQ(topic.blocks[0].kind, K::Paragraph);
    EXPECT_EQ(topic.blocks[0].items, std::vector<HelpLine>{expectedFirst});
    EXPECT_EQ(topic.blocks[1].kind, K::Heading);
    EXPECT_EQ(topic.blocks[2].kind, K::BulletList);
    ASSERT_EQ(topic.blocks[2].items.size(), 2u);
    // The indented line joins its item with a single blank. The "&" is still raw here, since
    // escaping is left to topicHtml.
    EXPECT_EQ(topic.blocks[2].items[0], (HelpLine{{S::Text, "F2 Buchungs&übersicht weiter im Punkt"}}));
    EXPECT_EQ(topic.blocks[3].kind, K::Paragraph);  // unindented text ends the list
    EXPECT_EQ(topic.blocks[4].kind, K::NumberedList);
    EXPECT_EQ(topic.blocks[4].items.size(), 2u);
    EXPECT_EQ(topic.blocks[5].kind, K::Table);
    EXPECT_EQ(topic.blocks[5].headerRows, 1);
    // The dashed line is not stored as a row. It marks the row above as header, which leaves the
    // header and one body row.
    ASSERT_EQ(topic.blocks[5].rows.size(), 2u);
    EXPECT_EQ(topic.blocks[5].rows[1][1], (HelpLine{{S::Link, "Konto", 22}}));  // '|' inside a link

    // One entry per link, repeats included: the first paragraph, the second bullet and the table
    // cell each point to 22.
    EXPECT_EQ(linkTargets(topic), (std::vector<int>{22, 22, 22}));
    EXPECT_NE(topic.body.find("weiter im Punkt"), std::string::npos);
}

TEST_F(HelpFileTest, RendersEscapedHtmlWithContextLinks)
{
    const auto file = parseHelpText(kFixture);
    ASSERT_TRUE(file);
    const std::string konto = topicHtml(*file, *file->find(22));
    EXPECT_NE(konto.find("<h1>Menü Konto</h1>"), std::string::npos);
    // Of the two blanks after "Haben" the second becomes &nbsp;, because HTML would otherwise show
    // a run of blanks as one.
    EXPECT_NE(konto.find("Haben &nbsp;(+) und a&lt;b &amp; &quot;c&quot; &#39;d&#39;"), std::string::npos);

    const std::string auszug = topicHtml(*file, *file->find(21));
    EXPECT_NE(auszug.find("<a href=\"ctx:22\">Menü Konto</a>"), std::string::npos);
    EXPECT_NE(auszug.find("siehe <a href=\"ctx:22\">Menü Konto</a>"), std::string::npos);  // title as text
    EXPECT_NE(auszug.find("<b>fett</b>"), std::string::npos);
    EXPECT_NE(auszug.find("Buchungs&amp;übersicht"), std::string::npos);
    EXPECT_NE(auszug.find("<th>Taste</th>"), std::string::npos);
    EXPECT_NE(auszug.find("<ol"), std::string::npos);

    // The topic list names every topic but the contents page, under its group.
    const std::string contents = topicHtml(*file, *file->contents());
    EXPECT_NE(contents.find("<h3>Menüs</h3>"), std::string::npos);
    EXPECT_NE(contents.find("<a href=\"ctx:21\">Menü Auszug</a>"), std::string::npos);
    EXPECT_EQ(contents.find("ctx:0\""), std::string::npos);
}

TEST_F(HelpFileTest, LinkToMissingTopicIsPlainText)
{
    // Two different failures: 7 is a valid number without a topic, so just the label "sieben" is
    // left, while "x" is no number, so the text is not a link at all and keeps its brackets.
    const auto file = parseHelpText("ZARVELLO-HILFE 1\n@thema 1 Eins\nNach [[7|sieben]] und [[x|kein Link]].\n");
    ASSERT_TRUE(file);
    const std::string html = topicHtml(*file, file->topics[0]);
    EXPECT_EQ(html.find("ctx:7"), std::string::npos);
    EXPECT_NE(html.find("Nach sieben und [[x|kein Link]]."), std::string::npos);
    EXPECT_EQ(file->contents(), &file->topics[0]);  // no context 0: the first topic
}

TEST_F(HelpFileTest, RefusesWhatIsNotAHelpFile)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The binary cases give their length explicitly, since a string built from a bare literal
    // would end at the first zero byte. For the first of them that is 17 + 14 bytes of valid lines
    // plus 3 more, 34 in all.
    const Case cases[] = {
        {"empty", ""},
        {"magic only", "ZARVELLO-HILFE 1\n"},
        {"other version", "ZARVELLO-HILFE 2\n@thema 1 Eins\n"},
        {"no magic", "@thema 1 Eins\nText\n"},
        {"binary", std::string("ZARVELLO-HILFE 1\n@thema 1 Eins\n\0\x01\x02", 34)},
        {"windows help", std::string("?_\x03\0\x10\0\0\0", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(loadHelpFile(write(c.bytes)));
    }
    EXPECT_FALSE(loadHelpFile(m_dir / "missing.hlp"));
    EXPECT_FALSE(loadHelpFile(m_dir));  // a directory
    // The link leads to a device that delivers bytes without end, so reading up to the end of the
    // file would not finish.
    fs::create_symlink("/dev/zero", m_dir / "zero.hlp");
    EXPECT_FALSE(loadHelpFile(m_dir / "zero.hlp"));
    ASSERT_EQ(::mkfifo((m_dir / "pipe.hlp").c_str(), 0600), 0);
    EXPECT_FALSE(loadHelpFile(m_dir / "pipe.hlp"));  // refused at once, not waited on
    std::string huge = "ZARVELLO-HILFE 1\n@thema 1 Eins\n";
    // One byte over the limit. The text starts with a valid header and topic, so its size is what
    // gets it refused.
    huge.resize(kMaxHelpFileSize + 1, 'x');
    EXPECT_FALSE(loadHelpFile(write(huge)));
}

// 4 MiB of links and emphasis that are closed only at the end or never: the whole text comes
// through as it was, and only the real link at the end counts.
TEST_F(HelpFileTest, LargeFileOfUnclosedMarkupKeepsItsText)
{
    std::string text = "ZARVELLO-HILFE 1\n@thema 0 Inhalt\n";
    const std::string line = "Siehe [[12] und [[4 offen] *fett*] weiter";
    std::string joined;
    while (text.size() < kMaxHelpFileSize / 2) {
        text += line + "\n";
        // Source lines of a paragraph are joined by one blank, so the expected text has a blank
        // where the file has a line end. The last one stands directly before the link.
        joined += line + " ";
    }
    text += "[[7|am Ende]] **zu**\n\n";
    std::size_t rows = 0;
    // A row is 23 bytes long and the loop stops within 32 bytes of the limit, so the last row
    // cannot push the file over it.
    for (; text.size() < kMaxHelpFileSize - 32; ++rows)
        text += "| [[3] | [[ |] **x*] |\n";
    const auto file = loadHelpFile(write(text));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->topics.size(), 1u);
    const auto& blocks = file->topics[0].blocks;
    ASSERT_EQ(blocks.size(), 2u);
    using S = HelpSpan::Kind;
    ASSERT_EQ(blocks[0].items.size(), 1u);
    // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of text. The link span
    // keeps its target 7 although the file has no such topic; whether it becomes a link is decided
    // when rendering.
    EXPECT_TRUE(blocks[0].items[0]
                == (HelpLine{{S::Text, joined}, {S::Link, "am Ende", 7}, {S::Text, " "}, {S::Strong, "zu"}}));
    ASSERT_EQ(blocks[1].kind, HelpBlock::Kind::Table);
    ASSERT_EQ(blocks[1].rows.size(), rows);
    // A "|" after an unclosed "[[" still separates cells, unlike the one inside a complete link.
    // That gives three cells, the last starting with "]".
    EXPECT_TRUE(blocks[1].rows.back()
                == (std::vector<HelpLine>{{{S::Text, "[[3]"}}, {{S::Text, "[["}}, {{S::Text, "] **x*]"}}}));
}

// Very many small topics that link to each other, and a contents page linking to all of them.
TEST_F(HelpFileTest, ManyLinkedTopicsAreAllFound)
{
    // Large enough to make slow lookups show: resolving one link per topic by scanning the topic
    // list would take about 1.8 billion comparisons for the contents page alone.
    constexpr int kTopics = 60000;
    std::string text = "ZARVELLO-HILFE 1\n@thema 0 Inhalt\n@themenliste\n";
    for (int n = 1; n <= kTopics; ++n)
        text += "[[" + std::to_string(n) + "]]\n";
    for (int n = 1; n <= kTopics; ++n)
        text += "@thema " + std::to_string(n) + " T" + std::to_string(n) + "\n[[" + std::to_string(n + 1) + "]]\n";
    text += "@thema 5 Doppelt\n";
    const auto file = loadHelpFile(write(text));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->topics.size(), std::size_t{kTopics} + 1);
    EXPECT_EQ(file->problems, std::vector<std::string>{"line " + std::to_string(3 + 3 * kTopics + 1) + ": context 5 repeated"});
    EXPECT_EQ(file->find(kTopics)->title, "T" + std::to_string(kTopics));
    EXPECT_EQ(file->find(kTopics + 1), nullptr);
    EXPECT_EQ(linkTargets(*file->contents()).size(), std::size_t{kTopics});
    const std::string html = topicHtml(*file, *file->contents());
    EXPECT_NE(html.find("<a href=\"ctx:" + std::to_string(kTopics) + "\">T" + std::to_string(kTopics) + "</a>"),
              std::string::npos);
    // The last topic links to a context the file lacks: plain text.
    EXPECT_EQ(topicHtml(*file, *file->find(kTopics)).find("<a href"), std::string::npos);
}

TEST_F(HelpFileTest, DamagedLinesAreSkippedNotFatal)
{
    // The byte order mark before the header is accepted. The line after "@thema abc" falls away
    // with its refused heading and is not counted as a problem of its own. "@thema 2" is refused
    // for want of a title.
    const std::string text =
        "\xEF\xBB\xBFZARVELLO-HILFE 1\n"
        "verirrter Text\n"
        "@thema 1 Eins\n"
        "kaputt \xC3\x28 und \xFF\x01 [[1|\n"
        "@unbekannt\n"
        "@thema abc Falsch\n"
        "gehört zu nichts\n"
        "@thema 1 Doppelt\n"
        "@thema 1234567890 Zu groß\n"
        "@thema 2\n"
        "@thema 3 Drei\n";
    const auto file = parseHelpText(text);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->topics.size(), 2u);
    EXPECT_EQ(file->topics[0].title, "Eins");
    EXPECT_EQ(file->topics[1].context, 3);
    EXPECT_EQ(file->problems.size(), 6u);  // stray text, directive, 4 bad or repeated topics
    const std::string html = topicHtml(*file, file->topics[0]);
    // Each bad byte is replaced by U+FFFD and the text around it stays: C3 is not followed by a
    // continuation byte, so it is replaced alone and the "(" survives. The control character 01 is
    // replaced too.
    EXPECT_NE(html.find("kaputt \xEF\xBF\xBD( und \xEF\xBF\xBD\xEF\xBF\xBD [[1|"), std::string::npos);
}

TEST(HelpFileShipped, HasEveryMenuTopicAndNoDeadLinks)
{
    const auto file = loadHelpFile(ZARVELLO_HELP_FILE);
    ASSERT_TRUE(file) << ZARVELLO_HELP_FILE;
    EXPECT_TRUE(file->problems.empty()) << file->problems.front();
    // Looks for the context itself, because contents() would fall back to the first topic and hide
    // that it is missing.
    ASSERT_NE(file->find(kHelpContentsContext), nullptr);
    for (const int context : {1, 12, 21, 22, 23, 24, 25, 26, 27, 301, 500}) {
        SCOPED_TRACE(context);
        const HelpTopic* topic = file->find(context);
        ASSERT_NE(topic, nullptr);
        EXPECT_FALSE(topic->blocks.empty());
    }
    std::set<int> linked;
    for (const HelpTopic& topic : file->topics) {
        for (const int target : linkTargets(topic)) {
            // Dead links have to be found here, since topicHtml turns them into plain text without
            // a trace.
            EXPECT_NE(file->find(target), nullptr) << "topic " << topic.context << " links to " << target;
            linked.insert(target);
        }
        // Brackets left in the HTML mean link markup that was not understood.
        EXPECT_EQ(topicHtml(*file, topic).find("[["), std::string::npos) << topic.context;
    }
    EXPECT_TRUE(linked.contains(500));
}

}  // namespace
}  // namespace platform
