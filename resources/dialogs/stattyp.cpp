/*
 * Describes the statistics dialog: choices and buttons in a left column, the result list on the
 * right. The three radio buttons form one group, started by the first, so a further kind belongs
 * directly after them and without a group start of its own. The single tab stop at 80 splits a
 * list line into two columns.
 */
#include "resources/dialogs/stattyp.h"

namespace resources {

const platform::DialogTemplate& stattypDialog()
{
    using platform::ControlKind;
    namespace s = stattyp;
    // The band covers the top 25 pixels (12.5 units).
    static const platform::DialogTemplate dialog{
        "STATTYP",
        34,
        "Gesamtstatistik",
        260,
        196,
        {
            {ControlKind::Static, -1, "Auswertunsjahr", {8, 20, 90, 29}},
            {ControlKind::DropDownList, s::kYear, "", {8, 30, 60, 43}},
            {ControlKind::Static, -1, "Auswertunsmonat", {8, 48, 90, 57}},
            {ControlKind::DropDownList, s::kMonth, "", {8, 58, 60, 71}},
            {ControlKind::Radio, s::kDays, "Jahres-Tagesübersicht", {8, 80, 104, 90}, 0, platform::kGroupStart},
            {ControlKind::Radio, s::kMonths, "Jahres-Monatsübersicht", {8, 92, 104, 102}},
            {ControlKind::Radio, s::kMonthDays, "Monatsübersicht", {8, 104, 104, 114}},
            {ControlKind::DefaultButton, s::kChart, "Grafik &Anzeigen", {8, 124, 100, 138}},
            {ControlKind::PushButton, s::kPrint, "Liste &Drucken", {8, 142, 100, 156}},
            {ControlKind::PushButton, s::kHelp, "&Hilfe", {8, 160, 100, 174}},
            {ControlKind::PushButton, s::kBack, "&Zurück", {8, 178, 100, 192}},
            {ControlKind::ListBox, s::kList, "", {110, 20, 254, 192}, 0, platform::kTabStops, {80}},
        }};
    // The table is built on the first call and shared, unchanged, by later ones.
    return dialog;
}

}  // namespace resources
