/*
 * Reads a small line-based markup for help topics and renders single topics as HTML. The text is
 * cleaned to valid UTF-8, cut into lines and divided into topics by directives; a body parser then
 * turns the lines of each topic into blocks, whose text becomes plain, strong or link spans.
 * Faults in the markup are noted in the file's problem list with their line number and do not stop
 * the reading. Links hold only a context number, which is looked up when HTML is made, so a topic
 * may link to one that comes later. Most helpers pass string views, so the cleaned text must stay
 * alive throughout parsing.
 */
#include "platform/help_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/config_file.h"

namespace platform {

namespace {

constexpr int kMaxContextDigits = 9;  // keeps every context inside int
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// Decimal 0..999999999, nothing else.
std::optional<int> contextNumber(std::string_view s)
{
    // The length is checked before the loop below, so the sum cannot overflow. Leading zeros are
    // accepted: "007" gives 7.
    if (s.empty() || s.size() > kMaxContextDigits || !std::ranges::all_of(s, isDigit))
        return std::nullopt;
    int value = 0;
    for (const char c : s)
        value = value * 10 + (c - '0');
    return value;
}

// Invalid sequences and control characters other than tab and line ends become U+FFFD, so
// the viewer never sees bytes it would have to guess at.
std::string sanitisedUtf8(std::string_view in)
{
    std::string out;
    out.reserve(in.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    std::size_t i = 0;
    while (i < in.size()) {
        const unsigned char b = byte(i);
        if (b < 0x80) {
            const bool control = (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F;
            out += control ? kReplacement : std::string_view(&in[i], 1);
            ++i;
            continue;
        }
        // A length of 0 marks a byte that cannot start a sequence: a stray continuation byte, 0xF5
        // and above, or 0xC0 and 0xC1, which could only start overlong two-byte forms.
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            code = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            code = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            code = b & 0x07u;
        }
        // The length test comes first, so a sequence cut off by the end of the text is never read
        // past its end.
        bool valid = length != 0 && i + length <= in.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0u) == 0x80u;
            // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends
            // as 0x20AC.
            code = code << 6 | (byte(i + k) & 0x3Fu);
        }
        // No overlong forms, no surrogates, nothing beyond U+10FFFF.
        valid = valid && !(length == 3 && code < 0x800) && !(length == 4 && code < 0x10000)
                && !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
        if (valid) {
            out.append(in.substr(i, length));
            i += length;
        } else {
            // Moves on by one byte only, so a valid character right after a broken start is kept.
            // Each bad byte gets its own mark: a lone E2 82 at the end gives two.
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

// Accepts both LF and CRLF. A line end after the last line adds no empty line, but empty lines in
// between are kept, so an index into the result still gives the line number. The views point into
// the given text.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

void appendText(HelpLine& line, HelpSpan::Kind kind, std::string_view text, int target = 0)
{
    // Empty plain text is dropped, but an empty link is kept, because lineHtml then shows the
    // title of its target.
    if (kind == HelpSpan::Kind::Text && text.empty())
        return;
    if (kind == HelpSpan::Kind::Text && !line.empty() && line.back().kind == HelpSpan::Kind::Text) {
        line.back().text.append(text);
        return;
    }
    line.push_back({kind, std::string(text), target});
}

// The first `mark` in a text at or after a position. Asked with rising positions, it searches
// each stretch of the text once, so a text full of unclosed markup costs linear time, not
// quadratic.
class NextMark {
public:
    NextMark(std::string_view text, std::string_view mark) : m_text(text), m_mark(mark) {}

    std::size_t from(std::size_t position)
    {
        // The last hit is reused while it is not behind the position. A miss is final, since with
        // rising positions a later search could not succeed either. Asking with a smaller position
        // could therefore give a wrong answer.
        if (m_found != std::string_view::npos && (!m_searched || m_found < position)) {
            m_found = m_text.find(m_mark, position);
            m_searched = true;
        }
        return m_found;
    }

private:
    std::string_view m_text;
    std::string_view m_mark;
    std::size_t m_found = 0;
    bool m_searched = false;
};

// Length of the link "[[n]]" or "[[n|text]]" at s[i], 0 when there is none.
std::size_t parseLink(std::string_view s, std::size_t i, NextMark& closing, HelpLine& out)
{
    if (!startsWith(s.substr(i), "[["))
        return 0;
    const std::size_t close = closing.from(i + 2);
    if (close == std::string_view::npos)
        return 0;
    // For "[[12|Konto]]" at i = 0, close is 10 and inner is "12|Konto". The scan stops with bar at
    // 2, the target is 12, the text is "Konto" and the returned length is 12.
    const std::string_view inner = s.substr(i + 2, close - i - 2);
    // The target is read up to the '|' only as far as a number can reach, so that many unclosed
    // links before a far "]]" do not each search the whole way.
    std::size_t bar = 0;
    while (bar < inner.size() && isBlank(inner[bar]))
        ++bar;
    // Lets through one digit more than contextNumber allows, so a number of ten digits is refused
    // there and not cut to nine.
    for (int digits = 0; bar < inner.size() && isDigit(inner[bar]) && digits <= kMaxContextDigits; ++digits)
        ++bar;
    while (bar < inner.size() && isBlank(inner[bar]))
        ++bar;
    // Something other than a number stands before the '|', so the brackets stay ordinary text.
    if (bar < inner.size() && inner[bar] != '|')
        return 0;
    const auto target = contextNumber(trimmed(inner.substr(0, bar)));
    if (!target)
        return 0;
    const std::string_view text = bar == inner.size() ? "" : trimmed(inner.substr(bar + 1));
    appendText(out, HelpSpan::Kind::Link, text, *target);
    return close + 2 - i;
}

// Length of "**text**" at s[i], 0 when there is none.
std::size_t parseStrong(std::string_view s, std::size_t i, NextMark& closing, HelpLine& out)
{
    if (!startsWith(s.substr(i), "**"))
        return 0;
    const std::size_t close = closing.from(i + 2);
    // "****" has nothing between its marks and stays as typed.
    if (close == std::string_view::npos || close == i + 2)
        return 0;
    // The content is taken as it is; a link inside strong text is not recognised.
    appendText(out, HelpSpan::Kind::Strong, s.substr(i + 2, close - i - 2));
    return close + 2 - i;
}

// Splits a text into spans. At each position a link is tried first, then strong text; where
// neither fits, the character joins the plain run that began at plainStart. Unclosed markup thus
// shows up literally. Both NextMark objects belong to this one text and rely on i never going
// back.
HelpLine parseInline(std::string_view s)
{
    HelpLine line;
    NextMark linkEnd(s, "]]");
    NextMark strongEnd(s, "**");
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        HelpLine marked;
        std::size_t used = parseLink(s, i, linkEnd, marked);
        if (used == 0)
            used = parseStrong(s, i, strongEnd, marked);
        if (used == 0) {
            ++i;
            continue;
        }
        appendText(line, HelpSpan::Kind::Text, s.substr(plainStart, i - plainStart));
        // A parser that returns a length has added exactly one span, so front() exists.
        line.push_back(marked.front());
        i += used;
        plainStart = i;
    }
    appendText(line, HelpSpan::Kind::Text, s.substr(plainStart));
    return line;
}

// Cells between '|', where a '|' inside a link does not split.
std::vector<std::string_view> tableCells(std::string_view row)
{
    row = trimmed(row);
    // The caller must pass a row that starts with '|' after trimming; on an empty row this would
    // be undefined. The closing '|' is optional: "| a | b |" and "| a | b" both give "a" and "b".
    row.remove_prefix(1);  // the leading '|'
    if (!row.empty() && row.back() == '|')
        row.remove_suffix(1);
    std::vector<std::string_view> cells;
    NextMark linkEnd(row, "]]");
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < row.size()) {
        if (startsWith(row.substr(i), "[[")) {
            const std::size_t close = linkEnd.from(i + 2);
            if (close != std::string_view::npos) {
                // Jumps over the whole link, so "| [[12|Konto]] | x |" gives two cells and not
                // three.
                i = close + 2;
                continue;
            }
        }
        if (row[i] == '|') {
            cells.push_back(trimmed(row.substr(start, i - start)));
            start = i + 1;
        }
        ++i;
    }
    // The last cell has no '|' after it. A row of just "|" still yields one empty cell.
    cells.push_back(trimmed(row.substr(start)));
    return cells;
}

// True for rows like "|---|:--|". At least one dash is required, so a row of empty cells remains a
// data row.
bool isRuleRow(const std::vector<std::string_view>& cells)
{
    bool dash = false;
    for (const auto cell : cells) {
        for (const char c : cell) {
            if (c == '-')
                dash = true;
            else if (c != ':' && !isBlank(c))
                return false;
        }
    }
    return dash;
}

// "12. " at the start of a line: the number, else nullopt.
std::optional<int> numberedItem(std::string_view line, std::size_t& textStart)
{
    std::size_t digits = 0;
    // Looks at up to four digits in order to tell three from more: "2024. " is refused and stays
    // text. "12. Konto" gives 12 with textStart at 4.
    while (digits < line.size() && digits < 4 && isDigit(line[digits]))
        ++digits;
    if (digits == 0 || digits > 3 || line.substr(digits, 2) != ". ")
        return std::nullopt;
    textStart = digits + 2;
    return *contextNumber(line.substr(0, digits));
}

HelpBlock makeBlock(HelpBlock::Kind kind, std::vector<HelpLine> items = {})
{
    HelpBlock block;
    block.kind = kind;
    block.items = std::move(items);
    return block;
}

// Turns the body lines of one topic into blocks. Text is gathered raw first, so a link may
// wrap over two lines.
class BodyParser {
public:
    BodyParser(std::vector<std::string>& problems) : m_problems(problems) {}

    // Sorts one line by its first characters; the order of the tests decides. A blank line,
    // heading or directive ends whatever is open. Table rows and list items continue a block of
    // their own kind or start a new one. What is left either continues the gathered text or begins
    // a paragraph.
    void line(std::string_view raw, int lineNumber)
    {
        const std::string_view text = trimmed(raw);
        if (text.empty()) {
            close();
            return;
        }
        if (startsWith(text, "==")) {
            close();
            // A heading is complete in one line. It leaves no block open, so text on the next line
            // starts a paragraph.
            m_blocks.push_back(makeBlock(HelpBlock::Kind::Heading, {parseInline(trimmed(text.substr(2)))}));
            return;
        }
        if (text.front() == '@') {
            close();
            if (text == "@themenliste")
                m_blocks.push_back(makeBlock(HelpBlock::Kind::TopicIndex));
            else
                problem(lineNumber, "unknown directive");
            return;
        }
        if (text.front() == '|') {
            tableRow(text);
            return;
        }
        // raw cannot be empty here, since its trimmed form is not. The untrimmed line is needed
        // because trimming has removed the indentation.
        const bool indented = isBlank(raw.front());
        const bool inList = m_open == HelpBlock::Kind::BulletList || m_open == HelpBlock::Kind::NumberedList;
        if (startsWith(text, "* ")) {
            item(HelpBlock::Kind::BulletList, trimmed(text.substr(2)), 1);
            return;
        }
        std::size_t textStart = 0;
        if (const auto number = numberedItem(text, textStart)) {
            item(HelpBlock::Kind::NumberedList, trimmed(text.substr(textStart)), *number);
            return;
        }
        // A paragraph goes on with any plain line, a list item only with an indented one. An
        // unindented line after an item ends the list. The joining blank replaces the line break.
        if (m_pending && (m_open == HelpBlock::Kind::Paragraph || (inList && indented))) {
            m_text += ' ';
            m_text += text;
            return;
        }
        close();
        m_open = HelpBlock::Kind::Paragraph;
        m_pending = true;
        m_blocks.push_back(makeBlock(HelpBlock::Kind::Paragraph));
        // The block is added empty; its text follows when flushText() runs.
        m_text = text;
    }

    std::vector<HelpBlock> finish()
    {
        close();
        // Moves the blocks out, so the parser is used up after this call.
        return std::move(m_blocks);
    }

private:
    void problem(int lineNumber, std::string_view reason)
    {
        m_problems.push_back("line " + std::to_string(lineNumber) + ": " + std::string(reason));
    }

    // Moves the gathered text of the open paragraph or list item into its block.
    void flushText()
    {
        // Gathered text goes to the last block. It must therefore be flushed before another block
        // is added, which is why close() comes ahead of every push to m_blocks.
        if (m_pending && !m_blocks.empty())
            m_blocks.back().items.push_back(parseInline(m_text));
        m_pending = false;
        m_text.clear();
    }

    void close()
    {
        flushText();
        m_open.reset();
    }

    void item(HelpBlock::Kind kind, std::string_view text, int number)
    {
        if (m_open != kind) {
            close();
            m_open = kind;
            HelpBlock block = makeBlock(kind);
            // Just the first item's number is kept: items written 3 and 7 are shown as 3 and 4. A
            // blank line splits a list, and this number lets the second part carry on from its own
            // start.
            block.firstNumber = number;
            m_blocks.push_back(std::move(block));
        }
        // Within a running list this stores the previous item; after close() there is nothing left
        // to store.
        flushText();
        m_pending = true;
        m_text = text;
    }

    void tableRow(std::string_view text)
    {
        if (m_open != HelpBlock::Kind::Table) {
            close();
            m_open = HelpBlock::Kind::Table;
            m_blocks.push_back(makeBlock(HelpBlock::Kind::Table));
        }
        HelpBlock& table = m_blocks.back();
        const auto cells = tableCells(text);
        if (isRuleRow(cells)) {
            // The rows read so far become the header: one row, then a rule, gives 1. Later rules
            // change nothing once this is above 0, and no rule row is stored as data.
            if (table.headerRows == 0)
                table.headerRows = static_cast<int>(table.rows.size());
            return;
        }
        std::vector<HelpLine> row;
        for (const auto cell : cells)
            row.push_back(parseInline(cell));
        // Cells are parsed at once and not gathered, so a row cannot wrap over two lines.
        table.rows.push_back(std::move(row));
    }

    std::vector<std::string>& m_problems;
    std::vector<HelpBlock> m_blocks;
    std::optional<HelpBlock::Kind> m_open;
    bool m_pending = false;  // m_text belongs to the last block and is not yet parsed
    std::string m_text;
};

struct TopicHeader {
    int context = 0;
    std::string_view title;
};

// Splits "12 Konto anlegen" into 12 and "Konto anlegen". A missing title is refused just like a
// bad number. The title still points into the parsed text and must be copied to be kept.
std::optional<TopicHeader> topicHeader(std::string_view rest)
{
    rest = trimmed(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end]))
        ++end;
    const auto context = contextNumber(rest.substr(0, end));
    const std::string_view title = trimmed(rest.substr(end));
    if (!context || title.empty())
        return std::nullopt;
    return TopicHeader{*context, title};
}

// Requires the name to end at a blank or at the end of the line, so a longer word that begins with
// it does not match.
bool isDirective(std::string_view line, std::string_view name)
{
    return startsWith(line, name) && (line.size() == name.size() || isBlank(line[name.size()]));
}

void escapeInto(std::string& out, std::string_view text)
{
    char previous = '\0';
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        // The program's own texts carry double blanks ("Haben  (+)"); HTML would fold them.
        case ' ': out += previous == ' ' ? "&nbsp;" : " "; break;
        default: out += c;
        }
        previous = c;
    }
}

std::string escaped(std::string_view text)
{
    std::string out;
    escapeInto(out, text);
    return out;
}

void lineHtml(std::string& out, const HelpFile& file, const HelpLine& line)
{
    for (const HelpSpan& span : line) {
        switch (span.kind) {
        case HelpSpan::Kind::Text:
            escapeInto(out, span.text);
            break;
        case HelpSpan::Kind::Strong:
            out += "<b>";
            escapeInto(out, span.text);
            out += "</b>";
            break;
        case HelpSpan::Kind::Link: {
            const HelpTopic* target = file.find(span.target);
            // The text written in the link wins, then the title of the target, then "?" when
            // neither exists.
            const std::string_view text = !span.text.empty() ? std::string_view(span.text)
                                          : target             ? std::string_view(target->title)
                                                               : std::string_view("?");
            if (!target) {
                // A link to an unknown context is written as plain text, so the reader gets
                // nothing to click that leads nowhere.
                escapeInto(out, text);
                break;
            }
            out += "<a href=\"ctx:" + std::to_string(span.target) + "\">";
            escapeInto(out, text);
            out += "</a>";
            break;
        }
        }
    }
}

// Lists the topics in file order, leaving out the page being shown and the contents page. Both are
// recognised by address, so current must be an element of file.topics and not a copy.
void topicIndexHtml(std::string& out, const HelpFile& file, const HelpTopic& current)
{
    const std::string* group = nullptr;
    bool listOpen = false;
    for (const HelpTopic& topic : file.topics) {
        if (&topic == &current || &topic == file.contents())
            continue;
        // Compares with the topic listed before, so a group that returns after another one gets a
        // second heading. The null start makes the first topic open a list even when its group is
        // empty.
        if (!group || topic.group != *group) {
            if (listOpen)
                out += "</ul>\n";
            if (!topic.group.empty())
                out += "<h3>" + escaped(topic.group) + "</h3>\n";
            out += "<ul>\n";
            listOpen = true;
            group = &topic.group;
        }
        out += "<li><a href=\"ctx:" + std::to_string(topic.context) + "\">" + escaped(topic.title)
               + "</a></li>\n";
    }
    if (listOpen)
        out += "</ul>\n";
}

void tableHtml(std::string& out, const HelpFile& file, const HelpBlock& block)
{
    std::size_t columns = 0;
    for (const auto& row : block.rows)
        columns = std::max(columns, row.size());
    out += "<table cellspacing=\"0\" cellpadding=\"3\">\n";
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        const bool head = static_cast<int>(r) < block.headerRows;
        const char* cell = head ? "th" : "td";
        out += "<tr>";
        // Short rows are filled with empty cells up to the widest row, which keeps the grid
        // complete.
        for (std::size_t c = 0; c < columns; ++c) {
            out += std::string("<") + cell + ">";
            if (c < block.rows[r].size())
                lineHtml(out, file, block.rows[r][c]);
            out += std::string("</") + cell + ">";
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
}

void blockHtml(std::string& out, const HelpFile& file, const HelpTopic& topic, const HelpBlock& block)
{
    switch (block.kind) {
    case HelpBlock::Kind::Paragraph:
    case HelpBlock::Kind::Heading: {
        const char* tag = block.kind == HelpBlock::Kind::Heading ? "h2" : "p";
        for (const auto& item : block.items) {
            out += std::string("<") + tag + ">";
            lineHtml(out, file, item);
            out += std::string("</") + tag + ">\n";
        }
        break;
    }
    case HelpBlock::Kind::BulletList:
    case HelpBlock::Kind::NumberedList: {
        const bool numbered = block.kind == HelpBlock::Kind::NumberedList;
        // The start value carries the number written in the source.
        out += numbered ? "<ol start=\"" + std::to_string(block.firstNumber) + "\">\n" : "<ul>\n";
        for (const auto& item : block.items) {
            out += "<li>";
            lineHtml(out, file, item);
            out += "</li>\n";
        }
        out += numbered ? "</ol>\n" : "</ul>\n";
        break;
    }
    case HelpBlock::Kind::Table:
        tableHtml(out, file, block);
        break;
    case HelpBlock::Kind::TopicIndex:
        topicIndexHtml(out, file, topic);
        break;
    }
}

// The title band is itself a table, so its class rules take back the border and top margin that
// the general table rules set. The white h1 is readable only on the dark cell colour that
// topicHtml writes.
constexpr std::string_view kStyle =
    "body { font-family: 'DejaVu Sans', sans-serif; font-size: 10pt; color: #1a1a1a; }\n"
    "h1 { font-size: 14pt; color: #ffffff; margin: 0; }\n"
    "table.band { margin-top: 0; margin-bottom: 8px; border: none; }\n"
    "td.band { border: none; }\n"
    "h2 { font-size: 10.5pt; color: #005f5f; margin-top: 14px; margin-bottom: 4px; }\n"
    "h3 { font-size: 10pt; color: #005f5f; margin-top: 10px; margin-bottom: 2px; }\n"
    "p { margin-top: 4px; margin-bottom: 6px; }\n"
    "li { margin-bottom: 3px; }\n"
    "a { color: #005f9f; }\n"
    "table { margin-top: 4px; margin-bottom: 8px; border-collapse: collapse; }\n"
    "th { background-color: #d8ecec; text-align: left; border: 1px solid #9fc4c4; }\n"
    "td { border: 1px solid #c8dada; }\n";

}  // namespace

// Returns nullptr for an unknown context. The result points into topics and can become invalid
// when a topic is added.
const HelpTopic* HelpFile::find(int context) const
{
    // The index is the parser's; topics changed since are searched one by one.
    if (m_index.size() == topics.size()) {
        const auto at = m_index.find(context);
        if (at == m_index.end())
            return nullptr;
        // The position is checked against the topic itself; if that no longer carries the number,
        // the search through all topics below decides.
        if (at->second < topics.size() && topics[at->second].context == context)
            return &topics[at->second];
    }
    const auto it = std::ranges::find(topics, context, &HelpTopic::context);
    return it == topics.end() ? nullptr : &*it;
}

void HelpFile::addTopic(HelpTopic topic)
{
    // Has to come before the push: topics.size() is then the position the new topic will get, and
    // topic has not been moved from yet.
    m_index.emplace(topic.context, topics.size());
    topics.push_back(std::move(topic));
}

// Falls back to the first topic when no topic has the contents number; nullptr only for a file
// without topics.
const HelpTopic* HelpFile::contents() const
{
    if (const HelpTopic* topic = find(kHelpContentsContext))
        return topic;
    return topics.empty() ? nullptr : &topics.front();
}

std::optional<HelpFile> parseHelpText(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    // The mark is valid UTF-8 and would survive the cleaning, and the first line would then not
    // equal kHelpMagic.
    if (startsWith(text, "\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // The lines and header titles are views into this string, so it must live until the function
    // returns.
    const std::string clean = sanitisedUtf8(text);
    const auto lines = splitLines(clean);
    if (lines.empty() || trimmed(lines.front()) != kHelpMagic)
        return std::nullopt;

    HelpFile file;
    std::string group;
    std::optional<HelpTopic> topic;  // the topic being read
    // Filled and emptied together with topic. It holds a reference to file.problems, so it must be
    // gone before file is returned; finishTopic sees to that.
    std::optional<BodyParser> body;
    bool skipping = false;  // inside a topic that was refused
    const auto problem = [&](int lineNumber, std::string_view reason) {
        file.problems.push_back("line " + std::to_string(lineNumber) + ": " + std::string(reason));
    };
    // Stores the topic being read, if there is one, and clears the state for the next. Calling it
    // with no open topic does no harm, so each directive and the end of the text can call it.
    const auto finishTopic = [&] {
        if (topic) {
            topic->blocks = body->finish();
            while (!topic->body.empty() && topic->body.back() == '\n')
                topic->body.pop_back();
            file.addTopic(std::move(*topic));
        }
        topic.reset();
        body.reset();
        skipping = false;
    };

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const std::string_view raw = lines[i];
        const std::string_view line = trimmed(raw);
        // Only a '#' in the first column starts a comment; an indented one is text. The line is
        // skipped before the body parser sees it, so it does not split a paragraph.
        if (!raw.empty() && raw.front() == '#')
            continue;
        if (isDirective(line, "@thema")) {
            // The previous topic must be stored first, or find() below would miss a number
            // repeated by the very next topic.
            finishTopic();
            const auto header = topicHeader(line.substr(6));
            if (!header) {
                problem(lineNumber, "bad topic line");
                skipping = true;
            } else if (file.find(header->context)) {
                problem(lineNumber, "context " + std::to_string(header->context) + " repeated");
                // The body of a refused topic is passed over silently, so it causes one problem
                // entry and not one for each line.
                skipping = true;
            } else {
                topic = HelpTopic{header->context, std::string(header->title), {}, group, {}, lineNumber};
                body.emplace(file.problems);
            }
            continue;
        }
        if (isDirective(line, "@gruppe")) {
            finishTopic();
            // Applies to the topics that follow until the next such line; with nothing after the
            // name it clears the group. It also ends the current topic, so text before the next
            // topic line is reported.
            group = trimmed(line.substr(7));
            continue;
        }
        if (topic) {
            // The parser gets the untrimmed line, as it needs the indentation to continue list
            // items.
            body->line(raw, lineNumber);
            topic->body.append(raw);
            topic->body += '\n';
        } else if (!line.empty() && !skipping) {
            problem(lineNumber, "text outside a topic");
        }
    }
    // No directive follows the last topic, so it is stored here.
    finishTopic();
    // Problems alone do not make the result empty; having no usable topic does.
    if (file.topics.empty())
        return std::nullopt;
    return file;
}

std::optional<HelpFile> loadHelpFile(const std::filesystem::path& path)
{
    const auto text = readRegularFile(path, kMaxHelpFileSize);
    // A failed read, an empty file and text that does not parse all give nullopt, so the caller
    // cannot tell them apart.
    if (!text || text->empty())
        return std::nullopt;
    return parseHelpText(*text);
}

// Returns the targets as written, with repeats and with numbers that no topic has. Links from a
// generated topic list are not among them, since that block stores no spans.
std::vector<int> linkTargets(const HelpTopic& topic)
{
    std::vector<int> targets;
    const auto collect = [&](const HelpLine& line) {
        for (const HelpSpan& span : line)
            if (span.kind == HelpSpan::Kind::Link)
                targets.push_back(span.target);
    };
    for (const HelpBlock& block : topic.blocks) {
        std::ranges::for_each(block.items, collect);
        for (const auto& row : block.rows)
            std::ranges::for_each(row, collect);
    }
    return targets;
}

// Builds a complete page for one topic. The file is needed to resolve links and to list the other
// topics, and topic should be an element of it so that the list can leave it out.
std::string topicHtml(const HelpFile& file, const HelpTopic& topic)
{
    std::string out = "<html><head><title>" + escaped(topic.title) + "</title>\n<style>\n";
    out += kStyle;
    // A one-cell table gives the title band its padding; rich-text viewers ignore it on <h1>.
    out += "</style></head>\n<body>\n"
           "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"8\" class=\"band\">"
           "<tr><td bgcolor=\"#007f7f\" class=\"band\"><h1>"
           + escaped(topic.title) + "</h1></td></tr></table>\n";
    for (const HelpBlock& block : topic.blocks)
        blockHtml(out, file, topic, block);
    out += "</body></html>\n";
    return out;
}

}  // namespace platform
