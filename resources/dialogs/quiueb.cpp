/*
 * Builds the template of the list that shows one figure per account. controls() lays out headings,
 * list box, sum and mean, then calls addGroup() seven times for the stacked figure buttons and a
 * local helper for the bottom row of actions. Moving kButtonsTop shifts group headings, figure
 * buttons and actions together, while the two captions at 194 stay where they are. quiuebDialog()
 * does this once and keeps the result.
 */
#include "resources/dialogs/quiueb.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

constexpr int kGroupLeft = 8;
constexpr int kGroupWidth = 54;
constexpr int kButtonsTop = 214;

// The three buttons "Gesamt", "Haben", "Soll" of one figure group, stacked in column `column`.
void addGroup(std::vector<ControlTemplate>& controls, int column, const char* heading,
              std::initializer_list<platform::ControlId> ids, std::initializer_list<const char*> texts)
{
    // Column 6, the last in use, runs from 332 to 382 inside the 392-unit width; the 4 taken off
    // is the gap to the next column.
    const int left = kGroupLeft + column * kGroupWidth;
    const int right = left + kGroupWidth - 4;
    controls.push_back({ControlKind::Static, -1, heading, {left, kButtonsTop - 10, right, kButtonsTop - 1}});
    int top = kButtonsTop;
    // The texts are walked in step with the ids and their number is not checked, so each call must
    // pass at least as many texts as ids.
    auto text = texts.begin();
    for (const auto id : ids) {
        controls.push_back({ControlKind::PushButton, id, *text++, {left, top, right, top + 12}});
        // Buttons are 12 high with a gap of 1, giving tops of 214, 227 and 240.
        top += 13;
    }
}

// The list's tab stops 58, 120, 165 and 233 go with the headings: each heading after the first has
// its left edge at 10 plus its stop, as in 10 + 58 = 68 for Kontonummer. Move both together.
std::vector<ControlTemplate> controls()
{
    namespace q = quiueb;
    // The band painted over the top 35 pixels ends at 17.5 units; the column headings follow.
    std::vector<ControlTemplate> c{
        {ControlKind::Static, -1, "BLZ/Kennz.", {10, 20, 66, 29}},
        {ControlKind::Static, -1, "Kontonummer", {68, 20, 128, 29}},
        {ControlKind::Static, -1, "Datum", {130, 20, 173, 29}},
        {ControlKind::Static, -1, "Ergebnis", {175, 20, 241, 29}},
        {ControlKind::Static, -1, "Bezeichnung", {243, 20, 384, 29}},
        {ControlKind::ListBox, q::kList, "", {8, 30, 384, 172}, 0, platform::kTabStops, {58, 120, 165, 233}},
        {ControlKind::Static, -1, "Summe:", {8, 176, 50, 186}},
        {ControlKind::StaticRight, q::kListSum, "", {52, 176, 160, 186}},
        {ControlKind::Static, -1, "Mittelwert:", {200, 176, 250, 186}},
        {ControlKind::StaticRight, q::kListMean, "", {252, 176, 360, 186}},
        {ControlKind::Static, -1, "Buchungs-", {kGroupLeft, 194, 300, 203}},
        {ControlKind::Static, -1, "Kontostand-", {kGroupLeft + 6 * kGroupWidth, 194, 384, 203}},
    };
    addGroup(c, 0, "Anzahl", {q::kCountAll, q::kCountCredit, q::kCountDebit}, {"Gesamt", "Haben", "Soll"});
    addGroup(c, 1, "Summe", {q::kSumAll, q::kSumCredit, q::kSumDebit}, {"Gesamt", "Haben", "Soll"});
    addGroup(c, 2, "Mittel", {q::kMeanAll, q::kMeanCredit, q::kMeanDebit}, {"Gesamt", "Haben", "Soll"});
    addGroup(c, 3, "Maximum", {q::kLargestAll, q::kLargestCredit, q::kLargestDebit}, {"Gesamt", "Haben", "Soll"});
    addGroup(c, 4, "Minimum", {q::kSmallestAll, q::kSmallestCredit, q::kSmallestDebit}, {"Gesamt", "Haben", "Soll"});
    addGroup(c, 5, "Letzter", {q::kLastAll, q::kLastCredit, q::kLastDebit}, {"Gesamt", "Haben", "Soll"});
    addGroup(c, 6, "Info", {q::kHighestCreditBalance, q::kHighestDebitBalance, q::kCurrentBalance},
             {"Haben-Max.", "Soll-Max.", "Letzter Stand"});
    // Works out to 214 + 39 + 6 = 259, which is 7 below the end of the last figure button at 252.
    constexpr int top = kButtonsTop + 3 * 13 + 6;
    const auto action = [&](ControlKind kind, platform::ControlId id, const char* text, int column,
                            unsigned style = platform::kStyleNone) {
        const int left = 8 + column * 63;
        c.push_back({kind, id, text, {left, top, left + 59, top + 14}, 0, style});
    };
    action(ControlKind::DefaultButton, q::kDetail, "&Detail", 0);
    action(ControlKind::PushButton, q::kPeriod, "&Zeitraum", 1);
    // Enabled by the list while a chart dialog is at hand.
    action(ControlKind::PushButton, q::kChart, "&Grafik", 2, platform::kInitiallyDisabled);
    action(ControlKind::PushButton, q::kPrint, "&Drucken", 3);
    action(ControlKind::PushButton, q::kHelp, "&Hilfe", 4);
    action(ControlKind::PushButton, q::kBack, "&Zurück", 5);
    return c;
}

}  // namespace

const platform::DialogTemplate& quiuebDialog()
{
    static const platform::DialogTemplate dialog{"QUIUEB", 8, "Quick-Info...", 392, 280, controls()};
    return dialog;
}

}  // namespace resources
