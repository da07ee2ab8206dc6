/*
 * Builds the template of the total overview from a table of figures and a loop over the list's
 * columns. The left panel holds nine label and value pairs and three buttons and ends at 150; the
 * headings and the list start at 160 or further right, so the panel can stand alone. Values are
 * right-aligned and start empty.
 */
#include "resources/dialogs/gesueb.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

constexpr int kLabelLeft = 6;
constexpr int kValueLeft = 90;
constexpr int kValueRight = 150;
constexpr int kListLeft = 160;

std::vector<ControlTemplate> controls()
{
    namespace g = gesueb;
    std::vector<ControlTemplate> c;
    struct Row {
        const char* label;
        platform::ControlId value;
        int top;
    };
    // The tops step by 12 within a group and by 22 between groups, which splits the nine figures
    // into three blocks of three.
    static constexpr Row kRows[] = {
        {"Anzahl Konten:", g::kAccounts, 8},          {"Anzahl Buchungen:", g::kBookings, 20},
        {"Buchungen/Konto:", g::kBookingsPerAccount, 32}, {"Haben-Umsatz:", g::kCreditTurnover, 54},
        {"Soll-Umsatz:", g::kDebitTurnover, 66},      {"Umsatz-Differenz:", g::kTurnoverDifference, 78},
        {"Haben-Kontostand:", g::kCreditBalances, 100}, {"Soll-Kontostand:", g::kDebitBalances, 112},
        {"Kontostand-Differenz:", g::kBalanceDifference, 124},
    };
    for (const Row& row : kRows) {
        c.push_back({ControlKind::Static, -1, row.label, {kLabelLeft, row.top, kValueLeft - 2, row.top + 10}});
        c.push_back({ControlKind::StaticRight, row.value, "", {kValueLeft, row.top, kValueRight, row.top + 10}});
    }
    c.push_back({ControlKind::PushButton, g::kPrint, "&Drucken", {kLabelLeft, 146, 52, 160}});
    c.push_back({ControlKind::PushButton, g::kHelp, "&Hilfe", {55, 146, 101, 160}});
    c.push_back({ControlKind::DefaultButton, g::kBack, "&Zurück", {104, 146, 150, 160}});

    // Column headings at the list's tab stops 51, 119 and 185 (two rows, as the list's lines).
    const int stops[] = {0, 51, 119, 185};
    const char* top[] = {"Blz/Kz.", "1. Buchung", "Letzte Buchung", "Anz. Buchungen"};
    // nullptr means no fixed second line; kHeading1 and kHeading2 fill these two places below.
    const char* bottom[] = {"KtoNr.", nullptr, nullptr, "Differenz"};
    // Counts the headings placed, not the columns. Columns 0 and 3 take two ids and the others
    // one, which uses up the six entries of kListHeadings exactly; another heading needs another
    // id there.
    int extra = 0;
    for (int i = 0; i < 4; ++i) {
        // For i = 1 the heading runs from 160 + 2 + 51 = 213 to 160 + 119 = 279, just short of the
        // next one at 281.
        const int left = kListLeft + 2 + stops[i];
        const int right = i < 3 ? kListLeft + stops[i + 1] : 396;
        c.push_back({ControlKind::Static, g::kListHeadings[extra++], top[i], {left, 4, right, 13}});
        if (bottom[i])
            c.push_back({ControlKind::Static, g::kListHeadings[extra++], bottom[i], {left, 13, right, 22}});
    }
    c.push_back({ControlKind::Static, g::kHeading1, "Text", {kListLeft + 2 + 51, 13, kListLeft + 119, 22}});
    c.push_back({ControlKind::Static, g::kHeading2, "Text", {kListLeft + 2 + 119, 13, kListLeft + 185, 22}});
    c.push_back({ControlKind::ListBox, g::kList, "", {kListLeft, 24, 420, 160}, 0, platform::kTabStops | platform::kAmountColumns, {51, 119, 185}});
    return c;
}

}  // namespace

const platform::DialogTemplate& gesuebDialog()
{
    static const platform::DialogTemplate dialog{"GESUEB", 12, "Gesamtübersicht", 424, 166, controls()};
    return dialog;
}

}  // namespace resources
