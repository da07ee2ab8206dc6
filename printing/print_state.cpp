#include "printing/print_state.h"

#include <algorithm>
#include <vector>

#include "platform/host.h"

namespace printing {

namespace {

constexpr std::size_t kListLineScan = 300;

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
    if (screenWidth <= 0)
        return 1;
    return std::max(1, printerWidth / screenWidth);
}

int dotsPerCentimetre(int dotsPerInch)
{
    return dotsPerInch * 100 / 256;
}

int marginOffset(int margin, int dotsPerCm)
{
    return margin / 10 * dotsPerCm;
}

platform::FontSpec roleFont(const session::PrintFont& record, int scale)
{
    return {record.face,        record.height * scale,  record.width * scale,
            record.weight,      record.italic != 0,     record.underline != 0};
}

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
    return recordCounter == 0 ||
           std::int64_t{recordCounter} * linesPerRecord + fixedLines > std::int64_t{linesPerPage};
}

std::string firstCharacters(std::string_view text, std::size_t n)
{
    std::size_t characters = 0;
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
    for (std::size_t i = 1; i < text.size(); ++i)
        if (startsCharacter(text[i]))
            ends.push_back(i);
    std::size_t low = 0;   // count of ends known to fit
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (surface.textWidth(text.substr(0, ends[mid - 1])) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low == 0 ? std::string() : std::string(text.substr(0, ends[low - 1]));
}

PrintState makePrintState(platform::PrintDevice& device, platform::Host& host, const session::Settings& settings,
                          int screenWidth)
{
    const platform::DeviceCaps caps = device.caps();
    PrintState p;
    p.device = &device;
    p.host = &host;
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
    p.offsetX = marginOffset(settings.leftMargin, p.dotsPerCmX);
    p.offsetY = marginOffset(settings.topMargin, p.dotsPerCmY);
    return p;
}

void beginPrinting(PrintState& p)
{
    const platform::TextMetrics font = p.device->caps().defaultFont;
    p.leftX = 3 * font.averageWidth;
    p.lineHeight = font.height + font.externalLeading;
    p.y = 2 * p.lineHeight;
    p.recordCounter = 0;
}

namespace {

// The part of an axis-aligned line (device dots) on the printable page; nothing when none.
bool clipToPage(const PrintState& p, platform::Point& a, platform::Point& b)
{
    const auto clamp = [](int v, int high) { return std::clamp(v, 0, std::max(0, high)); };
    const int right = p.pageWidth - 1;
    const int bottom = p.pageHeight - 1;
    if (a.y == b.y) {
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

void printText(PrintState& p, int x, int y, std::string_view text, Role role, Rule rule, Column column)
{
    if (text.empty())
        return;
    platform::PrintDevice& device = *p.device;
    const platform::FontSpec previous = device.font();
    device.setFont(roleFont(p.fonts[static_cast<std::size_t>(role)], p.scale));
    const platform::TextMetrics metrics = device.metrics();
    p.lineHeight = metrics.height + metrics.externalLeading;
    const int eighth = p.dotsPerCmX / 8;
    const int ruleRoom = rule == Rule::With ? eighth : 0;
    const int left = std::max(ruleRoom, column.left + p.offsetX);
    const int right = std::min(p.pageWidth - 1 - ruleRoom, column.right + p.offsetX);
    platform::Point at{x + p.offsetX, y + p.offsetY};
    int room = 0;
    if (p.align == platform::Align::Right) {
        at.x = std::min(at.x, right);
        room = at.x - left;
    } else {
        at.x = std::max(at.x, left);
        room = right - at.x;
    }
    // Blanks that pad a right-aligned text to its column's width are the first to give way.
    if (p.align == platform::Align::Right && device.textWidth(text) > room)
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
    const std::string fitting = fittingText(device, text, room);
    if (!fitting.empty())
        device.text(at, fitting, p.align);
    if (rule == Rule::With) {
        const int ruleX = p.align == platform::Align::Right ? at.x + eighth : at.x - eighth;
        drawLine(p, {ruleX, at.y - p.lineHeight / 2}, {ruleX, at.y + p.lineHeight * 3 / 2});
    }
    device.setFont(previous);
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
    if (p.y > 3 * height && crossesBottom(p, p.y + height)) {
        newPage(p);
        p.y = 3 * p.lineHeight;
    }
}

}  // namespace

void printLabelLine(PrintState& p, std::string_view label, std::string_view value, std::size_t n, int k)
{
    keepLineOnPage(p, Role::Normal);
    const int valueX = p.leftX + 6 * p.dotsPerCmX;
    printText(p, p.leftX, p.y, label, Role::Normal, Rule::Without, {p.leftX, valueX - p.dotsPerCmX / 4});
    printText(p, valueX, p.y, firstCharacters(value, n), Role::Normal);
    p.y += k * p.lineHeight;
}

void printTextLine(PrintState& p, std::string_view text, int x, int k, Role role)
{
    keepLineOnPage(p, role);
    printText(p, x, p.y, text, role);
    p.y += k * p.lineHeight;
}

void printBar(PrintState& p, Role role)
{
    const platform::Align align = p.align;
    p.align = platform::Align::Left;
    printText(p, p.leftX, p.y, " ", role, Rule::With);
    p.align = align;
}

void newPage(PrintState& p)
{
    if (!p.device->endPage()) {
        p.ejectFailed = true;
        p.continueFlag = false;
    }
    p.host->processEvents();
}

int roleLineHeight(PrintState& p, Role role)
{
    int& known = p.roleLineHeights[static_cast<std::size_t>(role)];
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
    if (p.recordCounter != 0) {
        newPage(p);
        p.recordCounter = 0;
    }
    p.y = 3 * p.lineHeight;
    heading();
}

void endList(PrintState& p, const std::function<void()>& heading)
{
    if (p.recordCounter != 0 || !p.continueFlag)
        return;
    p.y = 3 * p.lineHeight;
    heading();
}

bool keepGoing(PrintState& p)
{
    p.host->processEvents();
    return p.continueFlag;
}

TableColumns tableColumns(int left, int dpiX, int dotsPerCmX, const std::array<int, 4>& rightEndsInTenthsOfInch)
{
    TableColumns table;
    int start = left;
    for (std::size_t i = 0; i < table.cells.size(); ++i) {
        const int right = left + dpiX * rightEndsInTenthsOfInch[i] / 10;
        table.cells[i] = {start, right};
        start = right + dotsPerCmX / 4;
    }
    table.row = {left, table.cells.back().right};
    return table;
}

}  // namespace printing
