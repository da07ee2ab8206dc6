#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print_device.h"
#include "session/settings.h"

namespace platform {
class Host;
}

namespace printing {

// The five print fonts of the layout settings.
enum class Role { Normal = 0, Heading = 1, SubHeading = 2, Coordinates = 3, Labels = 4 };

// Text with a vertical rule beside it (the border of a table cell).
enum class Rule { Without, With };

// How a text too wide for its room gives way. A number printed shorter would read as another
// number, so it is printed narrower instead; a text is cut and says so.
enum class Fit {
    Ellipsis,   // names, booking texts, headings: cut after a whole character, ending with "…"
    Condense,   // amounts with their sign letter, account numbers, bank codes, counts, dates
};

// --- Rules of the engine, pure.

// Printer width in dots over the screen width in pixels, whole, at least 1.
int printScale(int printerWidth, int screenWidth);
// dots per inch × 100 / 256, whole.
int dotsPerCentimetre(int dotsPerInch);
// Only whole tens of a margin setting move the print: (margin div 10) centimetres.
int marginOffset(int margin, int dotsPerCm);
// The font of a role: the record's height and width times the scale, its weight and styles.
platform::FontSpec roleFont(const session::PrintFont& record, int scale);
// Field n of a dialog list line whose fields are separated by a tab and "| ". Field 0 runs up to
// the tab before the first '|'; field n starts two characters after the n-th '|' and runs up to
// the next tab-and-'|' or the end. Only the first 300 characters count.
std::string listField(std::string_view line, int n);
// In the first n characters '+' becomes 'H', '-' becomes 'S' and '_' a blank.
std::string signLetters(std::string_view text, std::size_t n);
// Whether a report that prints one record per call begins a new page before this record.
bool beginsNewPage(std::int32_t recordCounter, int linesPerRecord, int fixedLines, int linesPerPage);
// The first n characters (not bytes) of a UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t n);
// The longest beginning of the text, in whole characters, that is at most `width` wide in the
// surface's font. Empty when not even the first character fits.
std::string fittingText(const platform::Surface& surface, std::string_view text, int width);
// The text in lines at most `width` wide in the surface's font, broken after a blank where the
// line has one, else after the last whole character that fits. At most `maxLines` lines: the
// last holds all the rest, however wide. No line for an empty text.
std::vector<std::string> wrappedLines(const platform::Surface& surface, std::string_view text, int width,
                                      std::size_t maxLines);
// The font width, below the surface's own, at which the whole text is at most `width` wide in
// the surface's font otherwise unchanged; nullopt when not even a width of one dot makes it fit.
// Leaves the surface's font as it was.
std::optional<int> condensedWidth(platform::Surface& surface, std::string_view text, int width);

// The room a text may take across the page, before the margin offsets: it starts no further
// left than `left` and ends no further right than `right`. The printable page limits every text.
struct Column {
    int left = std::numeric_limits<int>::min() / 2;
    int right = std::numeric_limits<int>::max() / 2;
};

// The columns of a four-column list table at its left edge `left`: their right ends lie at the
// given tenths of an inch from it, and each starts a quarter centimetre after the rule of the
// column before it. `row` spans all four.
struct TableColumns {
    std::array<Column, 4> cells;
    Column row;
};
TableColumns tableColumns(int left, int dpiX, int dotsPerCmX, const std::array<int, 4>& rightEndsInTenthsOfInch);

// --- The print state of one job: the device, its measures (in printer dots) and the running
// position. Valid from the opening of the printer to its release.
struct PrintState {
    platform::PrintDevice* device = nullptr;
    platform::Host* host = nullptr;
    std::array<session::PrintFont, session::kPrintFontCount> fonts{};
    int linesPerPage = 60;

    int scale = 1;
    int pageWidth = 0;    // printable, in device dots from the printable left edge
    int pageHeight = 0;   // printable, from the printable top edge
    int chartPageHeight = 0;
    int dpiX = 0;
    int dpiY = 0;
    int dotsPerCmX = 0;
    int dotsPerCmY = 0;
    int offsetX = 0;
    int offsetY = 0;
    int leftX = 0;
    int lineHeight = 0;
    int y = 0;
    // Below the page heading of a list; the list's entries never start above it.
    int listTop = 0;
    std::int32_t recordCounter = 0;
    bool continueFlag = true;
    bool ejectFailed = false;
    platform::Align align = platform::Align::Left;
    // Line heights of the role fonts once measured (0: not yet); the fonts stay for the job.
    std::array<int, session::kPrintFontCount> roleLineHeights{};
};

// Fills the measures from the device and the layout settings (before the document starts).
PrintState makePrintState(platform::PrintDevice& device, platform::Host& host, const session::Settings& settings,
                          int screenWidth);
// Once the document has started: left x and line height from the device's default font,
// y at two lines, record counter 0.
void beginPrinting(PrintState& p);

// --- Primitives. Coordinates are printer dots; text and lines are moved by the margin offsets.

// Nothing for an empty text. Leaves the line height at the role font's, the device's font as it was.
// Nothing printed leaves its column or the printable page. A text (with its rule) meant to end
// beyond the right edge ends at that edge. A right-aligned text too wide for its room loses its
// leading blanks first; then a number is printed horizontally condensed, whole, and any other text
// is cut after its last whole character that fits and ends with "…".
void printText(PrintState& p, int x, int y, std::string_view text, Role role, Rule rule = Rule::Without,
               Column column = {}, Fit fit = Fit::Ellipsis);
// A label left-aligned at the column's left and a number right-aligned at its right, at y.
// Where both do not fit, the number keeps at least half the column, condensed if need be, and
// the label ends with "…" a quarter centimetre before it.
struct Labelled {
    std::string_view text;
    Role role = Role::Normal;
    Rule rule = Rule::Without;
};
void printLabelledNumber(PrintState& p, int y, Column column, Labelled label, Labelled number);
// The width printText leaves a text at x in the alignment in force, before any condensing.
int textRoom(const PrintState& p, int x, Rule rule = Rule::Without, Column column = {});
// printText's wrapping for a report's text rows: the text in lines that fit the room at x in the
// role's font, at most `maxLines`; the last one then gives way as printText makes it.
std::vector<std::string> wrapForRows(PrintState& p, std::string_view text, Role role, int x, Rule rule,
                                     Column column, std::size_t maxLines);
// Lines along the axes are cut at the printable page; others are drawn as they are.
void printLine(PrintState& p, int x1, int y1, int x2, int y2);
// A horizontal line from x1 − 1/8 cm to x2 at y, without offsets.
void printRule(PrintState& p, int x1, int x2, int y);
// Label at left x, the first n characters of the value 6 cm further, both normal text; then
// y moves k lines. A line that would cross the printable bottom goes to the next page, three
// lines down (as do text lines).
void printLabelLine(PrintState& p, std::string_view label, std::string_view value, std::size_t n, int k,
                    Fit fit = Fit::Ellipsis);
void printTextLine(PrintState& p, std::string_view text, int x, int k, Role role, Fit fit = Fit::Ellipsis);
// A blank at left x with its rule: the left border of a table row.
void printBar(PrintState& p, Role role);
// Page eject; a failing eject stops the job (continue flag 0).
void newPage(PrintState& p);
// How wide a text is in a role's font, without printing anything.
int textWidthIn(PrintState& p, std::string_view text, Role role);
// The line height of a role's font, without printing anything.
int roleLineHeight(PrintState& p, Role role);
// The lowest y, before the offsets, that is still on the printable page.
int printableBottom(const PrintState& p);
// Whether something reaching down to `bottom` (before the offsets) would leave the page.
bool crossesBottom(const PrintState& p, int bottom);
// The page-break rule, before each record: a new page when the record counter says so or when
// the record, reaching down to `recordBottom` where it stands now, would cross the printable
// bottom. On a new page y is three lines down and `heading` prints the page heading. The caller
// counts the record afterwards.
void beginRecord(PrintState& p, int linesPerRecord, int fixedLines, int recordBottom,
                 const std::function<void()>& heading);
// After the last record: a list that printed none still prints its heading, unless aborted.
void endList(PrintState& p, const std::function<void()>& heading);
// The abort procedure: lets the progress dialog take input, then tells whether to go on.
bool keepGoing(PrintState& p);

}  // namespace printing
