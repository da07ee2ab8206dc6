#include "printing/quickinfo_reports.h"

#include <array>
#include <string>

#include "platform/dialog.h"
#include "printing/print_state.h"
#include "resources/dialogs/quiein.h"
#include "resources/dialogs/quiueb.h"
#include "session/context.h"
#include "session/period.h"

namespace printing {

namespace {

using platform::Align;

// Three print lines per account; the heading's lines count nowhere.
constexpr int kLinesPerAccount = 3;
constexpr std::size_t kLabelValueLength = 41;
constexpr std::size_t kAccountNumberLength = 16;

std::string periodText(const session::Context& ctx)
{
    const session::Period period = session::period(ctx.settings);
    return "Zeitraum: " + session::periodDateText(period.start) + " - " + session::periodDateText(period.end);
}

// Right ends of the four columns at 1.6, 3.4, 5.2 and 7 inches; each starts a quarter
// centimetre after the rule of the one before. The designation takes the whole row.
struct ListColumns {
    std::array<int, 4> rightX{};
    std::array<Column, 4> cells;
    Column row;
};

ListColumns listColumns(const PrintState& p)
{
    ListColumns c;
    int start = p.leftX;
    const std::array<int, 4> tenthsOfInch{16, 34, 52, 70};
    for (std::size_t i = 0; i < 4; ++i) {
        c.rightX[i] = p.leftX + p.dpiX * tenthsOfInch[i] / 10;
        c.cells[i] = {start, c.rightX[i]};
        start = c.rightX[i] + p.dotsPerCmX / 4;
    }
    c.row = {p.leftX, c.rightX[3]};
    return c;
}

void printListHeading(const session::Context& ctx, PrintState& p, const std::string& title, bool firstPage)
{
    const int left = p.leftX;
    p.align = Align::Left;
    if (firstPage) {
        printText(p, left, p.y, "QuickInfo, " + title, Role::Heading);
        p.y += p.lineHeight;
        printText(p, left, p.y, periodText(ctx), Role::Heading);
        p.y += 3 * p.lineHeight;
    }
    const ListColumns c = listColumns(p);
    printBar(p, Role::SubHeading);
    p.align = Align::Right;
    const std::array<const char*, 4> headings{"Blz/ Kz.", "KontoNr.", "Datum", "Ergebnis, Bez."};
    for (std::size_t i = 0; i < 4; ++i)
        printText(p, c.rightX[i], p.y, headings[i], Role::SubHeading, Rule::With, c.cells[i]);
    p.y += p.lineHeight;
    const int eighth = p.dotsPerCmX / 8;
    const int lineY = p.y + p.lineHeight / 2;
    printLine(p, left - eighth, lineY, c.rightX[3] + eighth, lineY);
    p.y += p.lineHeight;
}

std::string orBlank(std::string text)
{
    return text.empty() ? std::string(" ") : text;
}

void printListLine(PrintState& p, const std::string& line)
{
    const ListColumns c = listColumns(p);
    printBar(p, Role::Normal);
    p.align = Align::Right;
    const std::array<std::string, 4> fields{listField(line, 0), listField(line, 1), orBlank(listField(line, 2)),
                                            listField(line, 3)};
    for (std::size_t i = 0; i < 4; ++i)
        printText(p, c.rightX[i], p.y, fields[i], Role::Normal, Rule::With, c.cells[i]);
    p.y += p.lineHeight;
    printBar(p, Role::Normal);
    printText(p, c.rightX[3], p.y, orBlank(listField(line, 4)), Role::Normal, Rule::With, c.row);
    p.y += 2 * p.lineHeight;
}

// Where the entry's second row ends when it starts at y.
int listEntryBottom(PrintState& p)
{
    return p.y + p.lineHeight + roleLineHeight(p, Role::Normal);
}

}  // namespace

void printQuickInfoList(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    if (!caller)
        return;
    namespace ids = resources::quiueb;
    const std::string title = caller->title();
    bool firstPage = true;
    const auto heading = [&] {
        printListHeading(ctx, p, title, firstPage);
        firstPage = false;
    };
    const int count = caller->listCount(ids::kList);
    for (int i = 0; i < count; ++i) {
        beginRecord(p, kLinesPerAccount, 0, listEntryBottom(p), heading);
        printListLine(p, caller->listText(ids::kList, i));
        ++p.recordCounter;
        if (!keepGoing(p))
            return;
    }
    endList(p, heading);
}

void printQuickInfoDetail(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    if (!caller)
        return;
    namespace q = resources::quiein;
    const accounts::AccountRecord& account = ctx.accountRecord;
    const int left = p.leftX;
    p.align = Align::Left;
    p.y = 3 * p.lineHeight;
    printText(p, left, p.y, "QuickInfo, Gesamtinfo für 1 Konto", Role::Heading);
    p.y += p.lineHeight;
    printText(p, left, p.y, periodText(ctx), Role::Heading);
    p.y += 2 * p.lineHeight;

    printTextLine(p, "Bankverbindung", left, 2, Role::SubHeading);
    printLabelLine(p, "Bankinstitut", account.bankName.text(), 41, 1);
    printLabelLine(p, "Blz/Kz.", account.blz.text(), 16, 1);
    printLabelLine(p, "KontoNr.", signLetters(account.accountNumber.text(), kAccountNumberLength),
                   kAccountNumberLength, 2);
    printLabelLine(p, "Bezeichnung", account.description.text(), 31, 2);

    struct Line {
        const char* group;   // a group title before the line, or nullptr
        const char* label;
        platform::ControlId value;
        platform::ControlId date;   // -1: none
        int lines;
    };
    static constexpr Line kLines[] = {
        {"Kontostand", "Aktueller Stand", q::kCurrentBalance, -1, 2},
        {nullptr, "Letzter Stand", q::kLastBalance, q::kLastBalanceDate, 1},
        {nullptr, "Maximaler Haben-Stand", q::kHighestCreditBalance, q::kHighestCreditBalanceDate, 1},
        {nullptr, "Maximaler Soll-Stand", q::kHighestDebitBalance, q::kHighestDebitBalanceDate, 2},
        {"Buchungen", "Anzahl Gesamt", q::kCountAll, -1, 1},
        {nullptr, "Anzahl Haben", q::kCountCredit, -1, 1},
        {nullptr, "Anzahl Soll", q::kCountDebit, -1, 2},
        {nullptr, "Summe Gesamt", q::kSumAll, -1, 1},
        {nullptr, "Summe Haben", q::kSumCredit, -1, 1},
        {nullptr, "Summe Soll", q::kSumDebit, -1, 2},
        {nullptr, "Mittel Gesamt", q::kMeanAll, -1, 1},
        {nullptr, "Mittel Haben", q::kMeanCredit, -1, 1},
        {nullptr, "Mittel Soll", q::kMeanDebit, -1, 2},
        {"Haben-Buchungen", "Maximum", q::kLargestCredit, q::kLargestCreditDate, 1},
        {nullptr, "Minimum", q::kSmallestCredit, q::kSmallestCreditDate, 1},
        {nullptr, "Letzte", q::kLastCredit, q::kLastCreditDate, 2},
        {"Soll-Buchungen", "Maximum", q::kLargestDebit, q::kLargestDebitDate, 1},
        {nullptr, "Minimum", q::kSmallestDebit, q::kSmallestDebitDate, 1},
        {nullptr, "Letzte", q::kLastDebit, q::kLastDebitDate, 2},
    };
    for (const Line& line : kLines) {
        if (line.group)
            printTextLine(p, line.group, left, 2, Role::SubHeading);
        std::string value = caller->text(line.value);
        if (line.date != -1)
            value += caller->text(line.date);
        printLabelLine(p, line.label, value, kLabelValueLength, line.lines);
    }
}

}  // namespace printing
