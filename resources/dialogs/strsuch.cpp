/*
 * Describes the small text search dialog: one field of at most 25 characters and a row of three
 * buttons, with the search as default so that Enter starts it.
 */
#include "resources/dialogs/strsuch.h"

namespace resources {

const platform::DialogTemplate& strsuchDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace s = strsuch;
    // Built once, on the first call; later calls return the same object.
    static const platform::DialogTemplate dialog{
        "STRSUCH",
        31,
        "Suchen nach Text...",
        220,
        62,
        {
            {ControlKind::Static, -1, "Suchtext:", Rect{10, 12, 52, 22}},
            {ControlKind::Edit, s::kText, "", Rect{54, 10, 210, 22}, 25},
            {ControlKind::DefaultButton, s::kSearch, "S&uchen...", Rect{10, 38, 70, 52}},
            {ControlKind::PushButton, s::kHelp, "&Hilfe", Rect{80, 38, 140, 52}},
            {ControlKind::PushButton, s::kBack, "&Zurück", Rect{150, 38, 210, 52}},
        }};
    return dialog;
}

}  // namespace resources
