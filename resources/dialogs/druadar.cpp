/*
 * Builds the fixed template of the address print dialog and hands out a reference to it. The
 * sorted multi-select list fills the middle, with two headings above it. Below stand a row for
 * marking, a row for the four print forms and a row for help and return.
 */
#include "resources/dialogs/druadar.h"

namespace resources {

// Headings follow the list's tab stops: the list starts at 8, so its second column begins near 8 +
// 148 = 156 and "Plz/ Ort" stands at 158. Move them together.
const platform::DialogTemplate& druadarDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace d = druadar;
    // The band painted over the top 25 pixels ends at 12.5 units.
    static const platform::DialogTemplate dialog{
        "DRUADAR",
        32,
        "Adressen drucken...",
        300,
        196,
        {
            {ControlKind::Static, -1, "Name/ Fa.", Rect{10, 16, 150, 26}},
            {ControlKind::Static, -1, "Plz/ Ort", Rect{158, 16, 290, 26}},
            {ControlKind::ListBox, d::kAddresses, "", Rect{8, 28, 292, 140}, 0,
             platform::kSorted | platform::kTabStops | platform::kMultiSelect | platform::kGermanOrder, std::vector<int>{148, 500}},
            {ControlKind::PushButton, d::kMarkAll, "Alles &auswählen", Rect{8, 146, 82, 160}},
            {ControlKind::PushButton, d::kUnmarkAll, "Auswahl au&fheben", Rect{86, 146, 160, 160}},
            {ControlKind::PushButton, d::kLabels, "&Etiketten...", Rect{8, 164, 76, 178}},
            {ControlKind::PushButton, d::kEnvelopes, "Adress&Brief", Rect{80, 164, 148, 178}},
            {ControlKind::PushButton, d::kTable, "&Tabelle", Rect{152, 164, 220, 178}},
            {ControlKind::PushButton, d::kSheets, "&GesamtInfo", Rect{224, 164, 292, 178}},
            {ControlKind::PushButton, d::kHelp, "&Hilfe", Rect{152, 180, 220, 194}},
            {ControlKind::PushButton, d::kBack, "&Zurück", Rect{224, 180, 292, 194}},
        }};
    return dialog;
}

}  // namespace resources
