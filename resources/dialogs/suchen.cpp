/*
 * Describes the dialog that picks a kind of search and takes its criterion. One edit field serves
 * both the text search and the three amount comparisons, so its length limit applies to each. The
 * four radio buttons are one group, opened by the text choice; they stand in two columns but
 * follow each other in table order: text, equal, at least, at most.
 */
#include "resources/dialogs/suchen.h"

namespace resources {

const platform::DialogTemplate& suchenDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    using namespace suchen;
    // At most 25 characters can be typed; the search keeps 19 of them.
    static const platform::DialogTemplate dialog{
        "SUCHEN",
        18,
        "Suchen...",
        200,
        112,
        {
            {ControlKind::GroupBox, -1, "Art der Suche", Rect{8, 6, 192, 48}},
            {ControlKind::Radio, kText, "String suchen", Rect{16, 18, 96, 29}, 0, platform::kGroupStart},
            {ControlKind::Radio, kAmountEqual, "Umsatz =", Rect{16, 32, 96, 43}},
            {ControlKind::Radio, kAmountAtLeast, "Umsatz >=", Rect{110, 18, 186, 29}},
            {ControlKind::Radio, kAmountAtMost, "Umsatz <=", Rect{110, 32, 186, 43}},
            {ControlKind::Static, -1, "Suchkriterium", Rect{8, 56, 192, 66}},
            {ControlKind::Edit, kSearchText, "", Rect{8, 68, 192, 80}, 25},
            {ControlKind::DefaultButton, kSearch, "S&uchen...", Rect{8, 90, 64, 104}},
            {ControlKind::PushButton, kHelp, "&Hilfe", Rect{72, 90, 128, 104}},
            {ControlKind::PushButton, kBack, "&Zurück", Rect{136, 90, 192, 104}},
        }};
    return dialog;
}

}  // namespace resources
