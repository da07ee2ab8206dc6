#include "printing/statement_import_report.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "printing/print_state.h"
#include "resources/dialogs/ktoimp.h"
#include "resources/own_texts.h"
#include "session/context.h"

namespace printing {

using resources::OwnText;
using resources::ownString;

namespace {

namespace k = resources::ktoimp;

constexpr std::size_t kAllLines = std::numeric_limits<std::size_t>::max();

// A text of the statement in as many lines as it needs from x to the page's edge, each line kept
// on the page; y then moves `k` lines below the last.
void printWrapped(PrintState& p, const std::string& text, int x, int k, Role role)
{
    p.align = platform::Align::Left;
    std::vector<std::string> lines = wrapForRows(p, text, role, x, Rule::Without, {}, kAllLines);
    if (lines.empty())
        lines.emplace_back();
    for (std::size_t i = 0; i < lines.size(); ++i)
        printTextLine(p, lines[i], x, i + 1 < lines.size() ? 1 : k, role);
}

// Before a row of an entry at y: a row that would cross the printable bottom begins a new page.
void keepRowOnPage(PrintState& p, int rows)
{
    if (p.y > 3 * p.lineHeight && crossesBottom(p, p.y + rows * roleLineHeight(p, Role::Normal))) {
        newPage(p);
        p.y = 3 * p.lineHeight;
    }
}

// Date, amount (right-aligned, so the decimal points stand under each other) and the other party
// on the first line, the purpose under the party; party and purpose take as many lines as they
// need. An entry starts a page when it would not fit on this one.
void printEntry(PrintState& p, const std::string& line)
{
    const int lineHeight = roleLineHeight(p, Role::Normal);
    const int amountRight = p.leftX + 6 * p.dotsPerCmX;
    const int dateRight = amountRight - 3 * p.dotsPerCmX;
    const int partyLeft = amountRight + p.dotsPerCmX / 2;
    p.align = platform::Align::Left;
    std::vector<std::string> party = wrapForRows(p, listField(line, 2), Role::Normal, partyLeft, Rule::Without, {},
                                                 kAllLines);
    const std::vector<std::string> purpose = wrapForRows(p, listField(line, 3), Role::Normal, partyLeft,
                                                         Rule::Without, {}, kAllLines);
    if (party.empty())
        party.emplace_back();
    keepRowOnPage(p, static_cast<int>(party.size() + std::max<std::size_t>(1, purpose.size())));
    printText(p, p.leftX, p.y, listField(line, 0), Role::Normal, Rule::Without, {p.leftX, dateRight}, Fit::Condense);
    p.align = platform::Align::Right;
    printText(p, amountRight, p.y, listField(line, 1), Role::Normal, Rule::Without,
              {dateRight + p.dotsPerCmX / 4, amountRight}, Fit::Condense);
    p.align = platform::Align::Left;
    for (std::size_t i = 0; i < party.size(); ++i) {
        if (i > 0)
            keepRowOnPage(p, 1);
        printText(p, partyLeft, p.y, party[i], Role::Normal);
        p.y += lineHeight;
    }
    for (const std::string& row : purpose) {
        keepRowOnPage(p, 1);
        printText(p, partyLeft, p.y, row, Role::Normal);
        p.y += lineHeight;
    }
    if (purpose.empty())
        p.y += lineHeight;
}

}  // namespace

void printStatementImport(session::Context&, PrintState& p, platform::Dialog* caller)
{
    if (!caller)
        return;
    p.align = platform::Align::Left;
    p.y = 3 * p.lineHeight;
    const int left = p.leftX;
    printWrapped(p, ownString(OwnText::StatementImportHeading) + caller->text(k::kFile) + ", " + caller->text(k::kFormat),
                 left, 2, Role::Heading);
    const std::pair<OwnText, platform::ControlId> balances[] = {
        {OwnText::StatementImportOpening, k::kOpening},
        {OwnText::StatementImportClosing, k::kClosing},
        {OwnText::StatementImportBefore, k::kBefore},
        {OwnText::StatementImportAfter, k::kAfter},
    };
    for (const auto& [label, value] : balances)
        printLabelLine(p, ownString(label), caller->text(value), 40, 1, Fit::Condense);
    p.y += p.lineHeight;
    printWrapped(p, caller->text(k::kCheck), left, 2, Role::SubHeading);
    printWrapped(p, caller->text(k::kCount), left, 2, Role::Normal);
    const int count = caller->listCount(k::kEntries);
    for (int i = 0; i < count && keepGoing(p); ++i)
        printEntry(p, caller->listText(k::kEntries, i));
}

}  // namespace printing
