#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Our help file "ZARVELLO.HLP": UTF-8 text, readable as it stands.
//
//   file      := magic { line }             magic: "ZARVELLO-HILFE 1" (a UTF-8 BOM is allowed)
//   "#..."                                  comment line ('#' in the first column), anywhere
//   "@gruppe <name>"                        group heading for the topics that follow (topic list)
//   "@thema <context> <title>"              starts a topic; context 0..999999999, unique;
//                                           context 0 is the contents page
//   body lines of a topic:
//     blank line                            ends a paragraph, list or table
//     "== <text>"                           sub-heading
//     "* <text>"                            bullet item
//     "<n>. <text>"                         numbered item (n: 1 to 3 digits)
//     indented line after an item           continues the item
//     "| cell | cell |"                     table row; a row of only '-' and ':' marks the rows
//                                           above it as headings
//     "@themenliste"                        list of all topics (not the contents page), by group
//     any other line                        paragraph text; consecutive lines are joined
//   inline: "[[21|Menü Auszug]]" link to context 21, "[[21]]" link titled like topic 21,
//           "**text**" emphasis; no nesting.
//
// Lines that break these rules are skipped and listed in HelpFile::problems; a topic with a bad
// or repeated context is skipped whole. Line ends LF or CR LF.
namespace platform {

inline constexpr std::string_view kHelpMagic = "ZARVELLO-HILFE 1";
inline constexpr int kHelpContentsContext = 0;
inline constexpr std::size_t kMaxHelpFileSize = 4 * 1024 * 1024;

struct HelpSpan {
    enum class Kind { Text, Strong, Link };
    Kind kind = Kind::Text;
    std::string text;  // for a link: empty means "use the target's title"
    int target = 0;    // Link only
    bool operator==(const HelpSpan&) const = default;
};

using HelpLine = std::vector<HelpSpan>;

struct HelpBlock {
    enum class Kind { Paragraph, Heading, BulletList, NumberedList, Table, TopicIndex };
    Kind kind = Kind::Paragraph;
    std::vector<HelpLine> items;              // Paragraph, Heading: one; lists: one per item
    std::vector<std::vector<HelpLine>> rows;  // Table: the cells of each row
    int headerRows = 0;                       // Table: leading rows that are column headings
    int firstNumber = 1;                      // NumberedList
};

struct HelpTopic {
    int context = 0;
    std::string title;
    std::string body;  // the topic's source lines without comments, '\n'-separated
    std::string group;  // the last "@gruppe" before the topic; empty when none
    std::vector<HelpBlock> blocks;
    int line = 0;  // line of its "@thema" in the file, from 1
};

struct HelpFile {
    std::vector<HelpTopic> topics;      // in file order, never empty
    std::vector<std::string> problems;  // skipped lines, "line N: reason"
    // Context 0, or the first topic when the file has none.
    const HelpTopic* contents() const;
    // nullptr when the file has no such topic. Constant time for the topics the parser added.
    const HelpTopic* find(int context) const;
    // Appends a topic whose context the file does not hold yet.
    void addTopic(HelpTopic topic);

private:
    std::unordered_map<int, std::size_t> m_index;  // context -> position in topics
};

// nullopt when the text lacks the magic line, holds NUL bytes or no topic. Invalid UTF-8 is
// replaced by U+FFFD, so whatever comes out is valid UTF-8.
std::optional<HelpFile> parseHelpText(std::string_view text);

// nullopt when the file is missing, unreadable, not a regular file, larger than kMaxHelpFileSize,
// empty or not in our format.
std::optional<HelpFile> loadHelpFile(const std::filesystem::path& path);

// Contexts that the topic links to, in order of appearance, repeats included.
std::vector<int> linkTargets(const HelpTopic& topic);

// A whole HTML page for a rich-text viewer: title, blocks, links as <a href="ctx:N">. A link to
// a context the file lacks is shown as plain text.
std::string topicHtml(const HelpFile& file, const HelpTopic& topic);

}  // namespace platform
