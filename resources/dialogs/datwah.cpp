/*
 * Lays out the list of a diskette's payments with two lines of headings above it and a row of five
 * buttons below. The headings are placed relative to the list's left edge, so they move with it
 * when kLeft changes. The template is made on the first call and shared afterwards.
 */
#include "resources/dialogs/datwah.h"

namespace resources {

// A heading over a tab stop stands 2 units past it: stop 21 gives 8 + 23 = 31, stop 84 gives 8 +
// 86 = 94. "An / Von" at 8 + 164 has no stop of its own. The second line of headings ends at 42,
// just above the list at 44.
const platform::DialogTemplate& datwahDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace w = datwah;
    // The band painted over the top 35 pixels ends at 17.5 units; the heads stand over the tab
    // stops of the list's columns.
    constexpr int kLeft = 8, kTop = 20, kBottom = 30, kSecond = 32, kSecondBottom = 42;
    static const platform::DialogTemplate dialog{
        "DATWAH",
        24,
        "Liste aller Datensätze auf der Diskette...",
        330,
        230,
        {
            {ControlKind::Static, -1, "Nr.", Rect{kLeft + 2, kTop, kLeft + 20, kBottom}},
            {ControlKind::Static, -1, "Betrag", Rect{kLeft + 23, kTop, kLeft + 82, kBottom}},
            {ControlKind::Static, -1, "Zahlungsart", Rect{kLeft + 86, kTop, kLeft + 160, kBottom}},
            {ControlKind::Static, -1, "Verwendungszweck", Rect{kLeft + 23, kSecond, kLeft + 82, kSecondBottom}},
            {ControlKind::Static, -1, "BLZ/ Kontonummer", Rect{kLeft + 86, kSecond, kLeft + 160, kSecondBottom}},
            {ControlKind::Static, -1, "An / Von", Rect{kLeft + 164, kSecond, kLeft + 220, kSecondBottom}},
            {ControlKind::ListBox, w::kRecords, "", Rect{kLeft, 44, 322, 204}, 0, platform::kTabStops,
             std::vector<int>{21, 84}},
            {ControlKind::DefaultButton, w::kChoose, "&Auswählen", Rect{8, 210, 68, 224}},
            {ControlKind::PushButton, w::kPrintShort, "Drucken &Kurz", Rect{72, 210, 132, 224}},
            {ControlKind::PushButton, w::kPrintLong, "Drucken &Lang", Rect{136, 210, 196, 224}},
            {ControlKind::PushButton, w::kHelp, "&Hilfe", Rect{200, 210, 260, 224}},
            {ControlKind::PushButton, w::kBack, "&Zurück", Rect{264, 210, 322, 224}},
        }};
    return dialog;
}

}  // namespace resources
