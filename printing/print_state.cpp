/*
 * Provides the measuring, text fitting, drawing and page breaking that the reports share.
 * makePrintState takes the measures from device and settings, and beginPrinting sets the starting
 * position; reports then draw through PrintState, whose y, line height and alignment carry over
 * from call to call. Text reaches the device through printText, which sets the role's font, finds
 * position and room, and condenses or cuts what is too wide. Lists call beginRecord before a
 * record and endList after the last. A failed eject clears the continue flag, which keepGoing
 * returns to the report.
 */
#include "printing/print_state.h"

#include <algorithm>
#include <vector>

#include "platform/host.h"

namespace printing {

namespace {

constexpr std::size_t kListLineScan = 300;
// U+2026 in UTF-8; cp1252 has it too, so it prints in every face the program offers.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// UTF-8 continuation bytes have the form 10xxxxxx. In "ü" (C3 BC) the first byte masks to C0 and
// starts a character, the second masks to 80 and does not.
bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Position of the first tab-and-'|' at or after `from`, or the end.
std::size_t fieldEnd(std::string_view line, std::size_t from)
{
    const std::size_t at = line.find("\t|", from);
    return at == std::string_view::npos ? line.size() : at;
}

}  // namespace

int printScale(int printerWidth, int screenWidth)
{
    // Guards the division; the max below keeps the scale from becoming 0, which would turn every
    // font size into 0. A width of 4800 over 640 gives 7, and 600 over 640 gives 1.
    if (screenWidth <= 0)
        return 1;
    return std::max(1, printerWidth / screenWidth);
}

int dotsPerCentimetre(int dotsPerInch)
{
    // Multiplies first because whole division would lose nearly everything: 300 dpi gives 30000 /
    // 256 = 117, but 300 / 256 would already be 1.
    return dotsPerInch * 100 / 256;
}

int marginOffset(int margin, int dotsPerCm)
{
    // The division comes first on purpose: a margin of 25 at 117 dots gives 2 * 117 = 234, and a
    // margin of 9 gives 0.
    return margin / 10 * dotsPerCm;
}

platform::FontSpec roleFont(const session::PrintFont& record, int scale)
{
    // A width of 0 stays 0 after scaling; condensedWidth then takes the font's average character
    // width instead.
    return {record.face,        record.height * scale,  record.width * scale,
            record.weight,      record.italic != 0,     record.underline != 0};
}

// For "A\t| B\t| C", field 0 is "A" and field 1 is "B": its '|' is at 2, so it starts at 4 and
// ends at the tab at 5. Field 3 has no '|' and is empty. A '|' without a tab before it does not
// end a field, yet it counts towards n.
std::string listField(std::string_view line, int n)
{
    line = line.substr(0, std::min(line.size(), kListLineScan));
    if (n <= 0)
        return std::string(line.substr(0, fieldEnd(line, 0)));
    std::size_t bar = std::string_view::npos;
    for (int i = 0; i < n; ++i) {
        bar = line.find('|', bar == std::string_view::npos ? 0 : bar + 1);
        if (bar == std::string_view::npos)
            return {};
    }
    const std::size_t start = bar + 2;
    if (start >= line.size())
        return {};
    return std::string(line.substr(start, fieldEnd(line, start) - start));
}

std::string signLetters(std::string_view text, std::size_t n)
{
    std::string out(text);
    std::size_t characters = 0;
    for (char& c : out) {
        // Stops at the first byte of character n + 1, so "+5-" with n = 2 becomes "H5-". The
        // replaced signs are single bytes, so the text keeps its length and stays valid UTF-8.
        if (startsCharacter(c) && characters++ == n)
            break;
        if (c == '+')
            c = 'H';
        else if (c == '-')
            c = 'S';
        else if (c == '_')
            c = ' ';
    }
    return out;
}

bool beginsNewPage(std::int32_t recordCounter, int linesPerRecord, int fixedLines, int linesPerPage)
{
    // A counter of 0 means nothing stands on the page yet. With 60 lines per page, 2 per record
    // and 6 fixed, counter 27 gives 60 and still fits, while 28 gives 62 and breaks. The 64-bit
    // product cannot overflow.
    return recordCounter == 0 ||
           std::int64_t{recordCounter} * linesPerRecord + fixedLines > std::int64_t{linesPerPage};
}

std::string firstCharacters(std::string_view text, std::size_t n)
{
    std::size_t characters = 0;
    // "Müller" with n = 2 stops at the first 'l', byte 3, and returns the three bytes of "Mü". A
    // text of n characters or fewer comes back whole.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (startsCharacter(text[i]) && characters++ == n)
            return std::string(text.substr(0, i));
    return std::string(text);
}

std::string fittingText(const platform::Surface& surface, std::string_view text, int width)
{
    if (surface.textWidth(text) <= width)
        return std::string(text);
    // Ends of the beginnings that end on a character boundary; the widest that fits wins.
    std::vector<std::size_t> ends;
    // Starts at 1 and leaves out the full length, which has just been found too wide.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (startsCharacter(text[i]))
            ends.push_back(i);
    std::size_t low = 0;   // count of ends known to fit
    std::size_t high = ends.size();
    while (low < high) {
        // Rounds up so that `low = mid` always advances; rounded down, low 1 and high 2 would give
        // mid 1 for ever. With five ends of which three fit, mid is 3 (fits), then 4 (too wide),
        // and the search ends at 3.
        const std::size_t mid = (low + high + 1) / 2;
        if (surface.textWidth(text.substr(0, ends[mid - 1])) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low == 0 ? std::string() : std::string(text.substr(0, ends[low - 1]));
}

std::vector<std::string> wrappedLines(const platform::Surface& surface, std::string_view text, int width,
                                      std::size_t maxLines)
{
    std::vector<std::string> lines;
    while (!text.empty() && maxLines > 0) {
        // The last permitted line takes the whole remainder, even if it is too wide; fitting it is
        // left to the printing.
        if (lines.size() + 1 == maxLines || surface.textWidth(text) <= width) {
            lines.emplace_back(text);
            break;
        }
        std::string line = fittingText(surface, text, width);
        if (line.empty())
            line = firstCharacters(text, 1);   // not even one character fits: one per line
        // When the next character is a blank, the line already ends with a whole word and must not
        // be cut back.
        const bool endsAtBlank = line.size() >= text.size() || text[line.size()] == ' ';
        const std::size_t blank = line.rfind(' ');
        // If "Miete Janu" is what fits of "Miete Januar", the line goes back to "Miete" and
        // "Januar" starts the next one. Leading blanks alone do not count as a break, since
        // cutting there would leave no word on the line.
        if (!endsAtBlank && blank != std::string::npos && line.find_first_not_of(' ') < blank)
            line.resize(blank);
        // Done before the trailing blanks are trimmed, because the line's length must still match
        // what was taken from the text.
        text.remove_prefix(line.size());
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<int> condensedWidth(platform::Surface& surface, std::string_view text, int width)
{
    const platform::FontSpec own = surface.font();
    const int natural = surface.textWidth(text);
    // A font width of 0 gives no number to reduce, so the measured average width stands in for it.
    const int ownWidth = own.width > 0 ? own.width : surface.metrics().averageWidth;
    // nullopt also covers a text that already fits. Past this test `natural` is greater than 0, so
    // the division below is defined.
    if (width <= 0 || natural <= width || ownWidth <= 1)
        return std::nullopt;
    // Widths scale nearly in proportion; the rounding of the face's stretch can leave the first
    // guess a little too wide.
    platform::FontSpec narrower = own;
    std::optional<int> found;
    // Starts at the proportional width and goes down dot by dot: own width 20, text 500 and room
    // 400 start at 16. The minimum with ownWidth - 1 makes the first try narrower than the present
    // font.
    for (int w = std::min(ownWidth - 1, static_cast<int>(std::int64_t{ownWidth} * width / natural)); w >= 1; --w) {
        narrower.width = w;
        surface.setFont(narrower);
        if (surface.textWidth(text) <= width) {
            found = w;
            break;
        }
    }
    surface.setFont(own);
    return found;
}

PrintState makePrintState(platform::PrintDevice& device, platform::Host& host, const session::Settings& settings,
                          int screenWidth)
{
    const platform::DeviceCaps caps = device.caps();
    PrintState p;
    // Device and host are only pointed to, so both must outlive the state.
    p.device = &device;
    p.host = &host;
    // Copied, so settings changed during the job do not alter its fonts.
    p.fonts = settings.printFonts;
    p.linesPerPage = settings.printLines;
    p.scale = printScale(caps.horzRes, screenWidth);
    p.pageWidth = caps.horzRes;
    p.pageHeight = caps.vertRes;
    p.chartPageHeight = caps.vertRes * 3 / 4;
    p.dpiX = caps.logPixelsX;
    p.dpiY = caps.logPixelsY;
    p.dotsPerCmX = dotsPerCentimetre(caps.logPixelsX);
    p.dotsPerCmY = dotsPerCentimetre(caps.logPixelsY);
    // Reads the dots per centimetre, so it has to follow their assignment.
    p.offsetX = marginOffset(settings.leftMargin, p.dotsPerCmX);
    p.offsetY = marginOffset(settings.topMargin, p.dotsPerCmY);
    return p;
}

void beginPrinting(PrintState& p)
{
    const platform::TextMetrics font = p.device->caps().defaultFont;
    p.leftX = 3 * font.averageWidth;
    // Holds only until the first printed text, because printText replaces it with the role font's
    // line height.
    p.lineHeight = font.height + font.externalLeading;
    p.y = 2 * p.lineHeight;
    p.recordCounter = 0;
}

namespace {

// The part of an axis-aligned line (device dots) on the printable page; nothing when none.
bool clipToPage(const PrintState& p, platform::Point& a, platform::Point& b)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow,
    // if the page measures are 0.
    const auto clamp = [](int v, int high) { return std::clamp(v, 0, std::max(0, high)); };
    const int right = p.pageWidth - 1;
    const int bottom = p.pageHeight - 1;
    if (a.y == b.y) {
        // A line wholly outside is dropped here; clamping it would draw a dot or a stroke on the
        // page edge. On a page 4800 dots wide, a line from -20 to 5000 becomes 0 to 4799.
        if (a.y < 0 || a.y > bottom || std::max(a.x, b.x) < 0 || std::min(a.x, b.x) > right)
            return false;
        a.x = clamp(a.x, right);
        b.x = clamp(b.x, right);
    } else if (a.x == b.x) {
        if (a.x < 0 || a.x > right || std::max(a.y, b.y) < 0 || std::min(a.y, b.y) > bottom)
            return false;
        a.y = clamp(a.y, bottom);
        b.y = clamp(b.y, bottom);
    }
    return true;
}

void drawLine(PrintState& p, platform::Point a, platform::Point b)
{
    if (clipToPage(p, a, b))
        p.device->line(a, b);
}

}  // namespace

namespace {

// Where a text at x stands on the device and how wide it may be there in the alignment in force.
struct Placement {
    // Margin offsets are already included; with right alignment this is where the text ends.
    platform::Point at;
    // Negative when x lies beyond the column's far side; printText then prints no characters.
    int room = 0;
};

Placement placeText(const PrintState& p, int x, int y, Rule rule, Column column)
{
    const int ruleRoom = rule == Rule::With ? p.dotsPerCmX / 8 : 0;
    // Column's default limits are half the int range, so adding the offset does not overflow and
    // the page edge wins.
    const int left = std::max(ruleRoom, column.left + p.offsetX);
    const int right = std::min(p.pageWidth - 1 - ruleRoom, column.right + p.offsetX);
    Placement place{{x + p.offsetX, y + p.offsetY}, 0};
    if (p.align == platform::Align::Right) {
        // On a page 4800 wide with 234 dots per centimetre, the rule takes 29, so a text meant to
        // end at 4900 ends at 4770 and its rule still fits on the page.
        place.at.x = std::min(place.at.x, right);
        place.room = place.at.x - left;
    } else {
        place.at.x = std::max(place.at.x, left);
        place.room = right - place.at.x;
    }
    return place;
}

std::string withEllipsis(const platform::Surface& surface, std::string_view text, int room)
{
    const int mark = surface.textWidth(kEllipsis);
    if (mark > room)
        return {};
    std::string kept = fittingText(surface, text, room - mark);
    // Trims the blank before the mark, so a cut after "Miete " prints "Miete…".
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    return kept + std::string(kEllipsis);
}

}  // namespace

int textRoom(const PrintState& p, int x, Rule rule, Column column)
{
    return placeText(p, x, 0, rule, column).room;
}

std::vector<std::string> wrapForRows(PrintState& p, std::string_view text, Role role, int x, Rule rule,
                                     Column column, std::size_t maxLines)
{
    platform::PrintDevice& device = *p.device;
    const platform::FontSpec previous = device.font();
    device.setFont(roleFont(p.fonts[static_cast<std::size_t>(role)], p.scale));
    // Measured in the same font and room that printText will use; otherwise lines that fit here
    // could be cut there.
    std::vector<std::string> lines = wrappedLines(device, text, textRoom(p, x, rule, column), maxLines);
    device.setFont(previous);
    return lines;
}

void printText(PrintState& p, int x, int y, std::string_view text, Role role, Rule rule, Column column, Fit fit)
{
    // Returns before the line height is set, so a caller that moves y afterwards uses the height
    // of the last text actually printed.
    if (text.empty())
        return;
    platform::PrintDevice& device = *p.device;
    const platform::FontSpec previous = device.font();
    const platform::FontSpec font = roleFont(p.fonts[static_cast<std::size_t>(role)], p.scale);
    device.setFont(font);
    const platform::TextMetrics metrics = device.metrics();
    // A lasting side effect: callers advance y by this value after printing.
    p.lineHeight = metrics.height + metrics.externalLeading;
    const Placement place = placeText(p, x, y, rule, column);
    const int room = place.room;
    // Blanks that pad a right-aligned text to its column's width are the first to give way.
    if (p.align == platform::Align::Right && device.textWidth(text) > room)
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
    std::string printed(text);
    if (device.textWidth(text) > room) {
        const std::optional<int> narrower = fit == Fit::Condense ? condensedWidth(device, text, room) : std::nullopt;
        if (narrower) {
            platform::FontSpec condensed = font;
            condensed.width = *narrower;
            device.setFont(condensed);
        } else if (fit == Fit::Condense) {
            // Only a column narrower than a dot per character gets here; the edge still wins.
            printed = fittingText(device, text, room);
        } else {
            printed = withEllipsis(device, text, room);
        }
    }
    if (!printed.empty())
        device.text(place.at, printed, p.align);
    // Drawn even when the text was cut to nothing, so table borders stay unbroken. With line
    // height 40 and y at 400 the rule runs from 380 to 460, overlapping those of neighbouring
    // rows.
    if (rule == Rule::With) {
        const int eighth = p.dotsPerCmX / 8;
        const int ruleX = p.align == platform::Align::Right ? place.at.x + eighth : place.at.x - eighth;
        drawLine(p, {ruleX, place.at.y - p.lineHeight / 2}, {ruleX, place.at.y + p.lineHeight * 3 / 2});
    }
    device.setFont(previous);
}

void printLabelledNumber(PrintState& p, int y, Column column, Labelled label, Labelled number)
{
    const int gap = p.dotsPerCmX / 4;
    const int room = column.right - column.left;
    // With room 1000 and gap 58, a label of 300 leaves the number 642; a label of 700 would leave
    // 242, so the number gets 500 and the label is cut to 442.
    const int numberRoom = std::clamp(room - textWidthIn(p, label.text, label.role) - gap, room / 2, std::max(room, 0));
    // The alignment belongs to the shared state, so it is put back after the two texts.
    const platform::Align align = p.align;
    p.align = platform::Align::Left;
    printText(p, column.left, y, label.text, label.role, label.rule, {column.left, column.right - numberRoom - gap});
    p.align = platform::Align::Right;
    printText(p, column.right, y, number.text, number.role, number.rule, {column.right - numberRoom, column.right},
              Fit::Condense);
    p.align = align;
}

void printLine(PrintState& p, int x1, int y1, int x2, int y2)
{
    drawLine(p, {x1 + p.offsetX, y1 + p.offsetY}, {x2 + p.offsetX, y2 + p.offsetY});
}

void printRule(PrintState& p, int x1, int x2, int y)
{
    drawLine(p, {x1 - p.dotsPerCmX / 8, y}, {x2, y});
}

namespace {

// Before a line of `role` at y: a line that would cross the printable bottom begins a new page.
void keepLineOnPage(PrintState& p, Role role)
{
    const int height = roleLineHeight(p, role);
    // The first condition keeps a line near the top where it is; on a very short page it would
    // otherwise eject again for each line.
    if (p.y > 3 * height && crossesBottom(p, p.y + height)) {
        newPage(p);
        p.y = 3 * p.lineHeight;
    }
}

}  // namespace

void printLabelLine(PrintState& p, std::string_view label, std::string_view value, std::size_t n, int k, Fit fit)
{
    keepLineOnPage(p, Role::Normal);
    const int valueX = p.leftX + 6 * p.dotsPerCmX;
    printText(p, p.leftX, p.y, label, Role::Normal, Rule::Without, {p.leftX, valueX - p.dotsPerCmX / 4});
    printText(p, valueX, p.y, firstCharacters(value, n), Role::Normal, Rule::Without, {}, fit);
    // Uses the height printText has just set; k = 0 leaves the next text on the same line.
    p.y += k * p.lineHeight;
}

void printTextLine(PrintState& p, std::string_view text, int x, int k, Role role, Fit fit)
{
    keepLineOnPage(p, role);
    printText(p, x, p.y, text, role, Rule::Without, {}, fit);
    p.y += k * p.lineHeight;
}

void printBar(PrintState& p, Role role)
{
    const platform::Align align = p.align;
    p.align = platform::Align::Left;
    // A blank, because printText ignores an empty text and would draw no rule; left alignment puts
    // the rule on the left.
    printText(p, p.leftX, p.y, " ", role, Rule::With);
    p.align = align;
}

void newPage(PrintState& p)
{
    if (!p.device->endPage()) {
        p.ejectFailed = true;
        p.continueFlag = false;
    }
    // Lets a cancel take effect between pages. The position and record counter are left alone, so
    // callers reset what they need.
    p.host->processEvents();
}

int textWidthIn(PrintState& p, std::string_view text, Role role)
{
    platform::PrintDevice& device = *p.device;
    const platform::FontSpec previous = device.font();
    device.setFont(roleFont(p.fonts[static_cast<std::size_t>(role)], p.scale));
    const int width = device.textWidth(text);
    device.setFont(previous);
    return width;
}

int roleLineHeight(PrintState& p, Role role)
{
    int& known = p.roleLineHeights[static_cast<std::size_t>(role)];
    // Measured once per role, which holds because the state's fonts and scale stay the same during
    // the job.
    if (known == 0) {
        platform::PrintDevice& device = *p.device;
        const platform::FontSpec previous = device.font();
        device.setFont(roleFont(p.fonts[static_cast<std::size_t>(role)], p.scale));
        const platform::TextMetrics metrics = device.metrics();
        device.setFont(previous);
        known = metrics.height + metrics.externalLeading;
    }
    return known;
}

int printableBottom(const PrintState& p)
{
    // The offset is subtracted because printing adds it later: height 6600 with offset 234 leaves
    // 6366.
    return p.pageHeight - p.offsetY;
}

bool crossesBottom(const PrintState& p, int bottom)
{
    return bottom > printableBottom(p);
}

void beginRecord(PrintState& p, int linesPerRecord, int fixedLines, int recordBottom,
                 const std::function<void()>& heading)
{
    if (!beginsNewPage(p.recordCounter, linesPerRecord, fixedLines, p.linesPerPage) &&
        !crossesBottom(p, recordBottom))
        return;
    // With a counter of 0 the page holds no record yet, so only the heading is printed; ejecting
    // here would put out an empty page before the first record.
    if (p.recordCounter != 0) {
        newPage(p);
        // The counter is per page, so it restarts here; otherwise the line rule would ask for a
        // new page at every further record.
        p.recordCounter = 0;
    }
    p.y = 3 * p.lineHeight;
    heading();
}

void endList(PrintState& p, const std::function<void()>& heading)
{
    // A counter of 0 means no record was printed only if the caller counts each one after
    // beginRecord.
    if (p.recordCounter != 0 || !p.continueFlag)
        return;
    p.y = 3 * p.lineHeight;
    heading();
}

bool keepGoing(PrintState& p)
{
    // Events come first, so a cancel already waiting is part of the answer.
    p.host->processEvents();
    return p.continueFlag;
}

TableColumns tableColumns(int left, int dpiX, int dotsPerCmX, const std::array<int, 4>& rightEndsInTenthsOfInch)
{
    TableColumns table;
    int start = left;
    for (std::size_t i = 0; i < table.cells.size(); ++i) {
        // With left 100, 300 dpi and an end of 20, the column ends at 100 + 600 = 700; at 117 dots
        // per centimetre the next starts at 729. Ends are measured from the table's left edge, not
        // from the previous column.
        const int right = left + dpiX * rightEndsInTenthsOfInch[i] / 10;
        table.cells[i] = {start, right};
        start = right + dotsPerCmX / 4;
    }
    table.row = {left, table.cells.back().right};
    return table;
}

}  // namespace printing
