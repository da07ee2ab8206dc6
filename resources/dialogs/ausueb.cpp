/*
 * Lays out the booking overview as one constant table of captions, ids and rectangles for the
 * platform code to make a window from; nothing here reads bookings or reacts to a click. Plain
 * captions and the group box carry -1 and so cannot be addressed singly. Texts that change at run
 * time, such as the count, the range shown and the two ends of the period, start empty and have
 * ids of their own. The table is built on the first call and shared by later ones.
 */
#include "resources/dialogs/ausueb.h"

namespace resources {

// Rectangles are left, top, right, bottom, at two pixels to the unit. A heading after the first
// stands at list edge 8 + tab stop + 4 for the "| ": stop 67 gives 79 for Umsatz, stop 288 gives
// 300 for Buchungstext. Moving a stop or the list therefore means moving the headings too. In the
// rows of six, buttons step by 73 units, from 8 to 443. The captions Zugänge and Abgänge occur
// twice, once for a view and once for a chart, so only the id tells which was pressed.
const platform::DialogTemplate& ausuebDialog()
{
    using platform::ControlKind;
    using namespace ausueb;
    // The band over the top 35 pixels ends at 17.5 units; the counts and paging buttons start
    // below it. The headings sit over the list's tab stops (31, 67, 131, 194, 257, 288), shifted
    // past the list's left edge and the "| " that opens each column. Buttons are 70 units wide,
    // six to a row, so the longest texts ("Löschen b&is Buchung") fit.
    static const platform::DialogTemplate dialog{
        "AUSUEB",
        1,
        "Buchungsübersicht...",
        451,
        320,
        {
            {ControlKind::Static, -1, "Buchungen Gesamt:", {8, 21, 72, 30}},
            {ControlKind::Static, kCount, "", {74, 21, 110, 30}},
            {ControlKind::Static, -1, "Aktuell angezeigte Buchungen:", {120, 21, 226, 30}},
            {ControlKind::Static, kRange, "", {228, 21, 300, 30}},
            {ControlKind::PushButton, kFirstPage, "<<", {355, 19, 375, 31}},
            {ControlKind::PushButton, kPreviousPage, "<", {377, 19, 397, 31}},
            {ControlKind::PushButton, kNextPage, ">", {399, 19, 419, 31}},
            {ControlKind::PushButton, kLastPage, ">>", {421, 19, 443, 31}},

            {ControlKind::Static, -1, "Ausz.Nr.", {10, 36, 39, 45}},
            {ControlKind::Static, -1, "JJ/MM/TT", {43, 36, 75, 45}},
            {ControlKind::Static, -1, "Umsatz", {79, 36, 139, 45}},
            {ControlKind::Static, -1, "Alter Kontostand", {143, 36, 202, 45}},
            {ControlKind::Static, -1, "Neuer Kontostand", {206, 36, 265, 45}},
            {ControlKind::Static, -1, "*AuszArt", {269, 36, 296, 45}},
            {ControlKind::Static, -1, "Buchungstext", {300, 36, 400, 45}},
            {ControlKind::ListBox, kBookings, "", {8, 46, 443, 206}, 0, platform::kTabStops,
             {31, 67, 131, 194, 257, 288}},

            {ControlKind::DefaultButton, kShow, "Buchung &Anzeigen", {8, 210, 78, 224}},
            {ControlKind::PushButton, kChange, "Buchung &Ändern", {81, 210, 151, 224}},
            {ControlKind::PushButton, kInsert, "Buchung &Einfügen", {154, 210, 224, 224}},
            {ControlKind::PushButton, kDelete, "L&öschen Buchung", {227, 210, 297, 224}},
            {ControlKind::PushButton, kDeleteFrom, "Löschen ab B&uchung", {300, 210, 370, 224}},
            {ControlKind::PushButton, kDeleteUpTo, "Löschen b&is Buchung", {373, 210, 443, 224}},

            {ControlKind::PushButton, kPrintBooking, "&Buchung drucken", {8, 228, 78, 242}},
            {ControlKind::PushButton, kPrintStatement, "Auszug dru&cken", {81, 228, 151, 242}},
            {ControlKind::PushButton, kHelp, "&Hilfe", {300, 228, 370, 242}},
            {ControlKind::PushButton, kBack, "&Zurück", {373, 228, 443, 242}},

            {ControlKind::GroupBox, -1, "Funktionen bezogen auf Auswertungszeitraum:", {4, 246, 447, 314}},
            {ControlKind::Static, kPeriodStart, "", {12, 259, 56, 268}},
            {ControlKind::Static, -1, "bis", {60, 259, 72, 268}},
            {ControlKind::Static, kPeriodEnd, "", {76, 259, 120, 268}},
            {ControlKind::PushButton, kSearch, "&Suchen", {227, 256, 297, 270}},
            {ControlKind::PushButton, kPrintList, "&Liste drucken", {300, 256, 370, 270}},
            {ControlKind::PushButton, kPeriod, "Zeit&raum...", {373, 256, 443, 270}},

            {ControlKind::PushButton, kStatementView, "Auszu&g", {8, 274, 78, 288}},
            {ControlKind::PushButton, kStatementTypeView, "&*AuszArt", {81, 274, 151, 288}},
            {ControlKind::PushButton, kTypeTableView, "*AuszArt&Tab", {154, 274, 224, 288}},
            {ControlKind::PushButton, kCreditsView, "Zugänge", {227, 274, 297, 288}},
            {ControlKind::PushButton, kDebitsView, "Abgänge", {300, 274, 370, 288}},
            {ControlKind::PushButton, kAllView, "Zu-&/Abgäng", {373, 274, 443, 288}},

            // The charts are not there yet: their buttons stay disabled.
            {ControlKind::PushButton, kHighsChart, "&Höchststände", {8, 292, 78, 306}, 0,
             platform::kInitiallyDisabled},
            {ControlKind::PushButton, kLowsChart, "Tiefststände", {81, 292, 151, 306}, 0,
             platform::kInitiallyDisabled},
            {ControlKind::PushButton, kCreditsChart, "Zugänge", {154, 292, 224, 306}, 0, platform::kInitiallyDisabled},
            {ControlKind::PushButton, kDebitsChart, "Abgänge", {227, 292, 297, 306}, 0, platform::kInitiallyDisabled},
            {ControlKind::PushButton, kMonthChart, "&Monatsgrafik", {300, 292, 370, 306}, 0,
             platform::kInitiallyDisabled},
            {ControlKind::PushButton, kYearChart, "&Jahresgrafik", {373, 292, 443, 306}, 0,
             platform::kInitiallyDisabled},
        }};
    // The static is filled once, even if two threads make the first call together, and lives until
    // the program ends, so callers can keep the reference. It is const and shared: enabling a
    // button is a matter for the open window, not for this table.
    return dialog;
}

}  // namespace resources
