/*
 * Describes the address chooser as a fixed table of two headings, a sorted list and three buttons,
 * built once and handed out by reference.
 */
#include "resources/dialogs/auswahl.h"

namespace resources {

// The second heading stands at 8 + 127 + 2 = 137. The stop at 600 lies far beyond the list's width
// of 256, so text after the second tab stays with its row without being seen.
const platform::DialogTemplate& auswahlDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace w = auswahl;
    // The band painted over the top 25 pixels ends at 12.5 units.
    static const platform::DialogTemplate dialog{
        "AUSWAHL",
        33,
        "Adressen auswählen...",
        272,
        170,
        {
            {ControlKind::Static, -1, "Name/ Fa.", Rect{10, 16, 120, 26}},
            {ControlKind::Static, -1, "Plz/ Ort", Rect{137, 16, 260, 26}},
            {ControlKind::ListBox, w::kAddresses, "", Rect{8, 28, 264, 144}, 0, platform::kSorted | platform::kTabStops | platform::kFixedColumns | platform::kGermanOrder,
             std::vector<int>{127, 600}},
            {ControlKind::DefaultButton, w::kChoose, "&Auswählen", Rect{8, 150, 72, 164}},
            {ControlKind::PushButton, w::kHelp, "&Hilfe", Rect{128, 150, 192, 164}},
            {ControlKind::PushButton, w::kBack, "&Zurück", Rect{200, 150, 264, 164}},
        }};
    return dialog;
}

}  // namespace resources
