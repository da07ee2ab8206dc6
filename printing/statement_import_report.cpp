#include "printing/statement_import_report.h"

#include <string>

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

// Date, amount (right-aligned, so the decimal points stand under each other) and the other party
// on the first line, the purpose under the party.
void printEntry(PrintState& p, const std::string& line)
{
    const int lineHeight = roleLineHeight(p, Role::Normal);
    if (p.y > 3 * p.lineHeight && crossesBottom(p, p.y + 2 * lineHeight)) {
        newPage(p);
        p.y = 3 * p.lineHeight;
    }
    const int amountRight = p.leftX + 6 * p.dotsPerCmX;
    const int partyLeft = amountRight + p.dotsPerCmX / 2;
    printText(p, p.leftX, p.y, listField(line, 0), Role::Normal, Rule::Without,
              {p.leftX, amountRight - 3 * p.dotsPerCmX});
    p.align = platform::Align::Right;
    printText(p, amountRight, p.y, listField(line, 1), Role::Normal);
    p.align = platform::Align::Left;
    printText(p, partyLeft, p.y, listField(line, 2), Role::Normal);
    p.y += lineHeight;
    printText(p, partyLeft, p.y, listField(line, 3), Role::Normal);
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
    printTextLine(p, ownString(OwnText::StatementImportHeading) + caller->text(k::kFile) + ", " +
                         caller->text(k::kFormat),
                  left, 2, Role::Heading);
    const std::pair<OwnText, platform::ControlId> balances[] = {
        {OwnText::StatementImportOpening, k::kOpening},
        {OwnText::StatementImportClosing, k::kClosing},
        {OwnText::StatementImportBefore, k::kBefore},
        {OwnText::StatementImportAfter, k::kAfter},
    };
    for (const auto& [label, value] : balances)
        printLabelLine(p, ownString(label), caller->text(value), 40, 1);
    p.y += p.lineHeight;
    printTextLine(p, caller->text(k::kCheck), left, 2, Role::SubHeading);
    printTextLine(p, caller->text(k::kCount), left, 2, Role::Normal);
    const int count = caller->listCount(k::kEntries);
    for (int i = 0; i < count && keepGoing(p); ++i)
        printEntry(p, caller->listText(k::kEntries, i));
}

}  // namespace printing
