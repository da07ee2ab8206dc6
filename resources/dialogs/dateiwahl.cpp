#include "resources/dialogs/dateiwahl.h"

namespace resources {

const platform::DialogTemplate& dateiwahlDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace d = dateiwahl;
    // The name field comes first in the tab order, as in the file dialogs users know; the
    // list follows it.
    static const platform::DialogTemplate dialog{
        "DATEIWAHL",
        40,
        "Datei auswählen...",
        300,
        196,
        {
            {ControlKind::Static, -1, "Datei&name:", Rect{8, 10, 52, 20}},
            {ControlKind::Edit, d::kName, "", Rect{54, 8, 292, 20}, 255},
            {ControlKind::Static, -1, "Ordner:", Rect{8, 26, 52, 36}},
            {ControlKind::Static, d::kFolder, "", Rect{54, 26, 292, 36}},
            {ControlKind::ListBox, d::kEntries, "", Rect{8, 40, 292, 168}},
            {ControlKind::DefaultButton, d::kOpen, "Ö&ffnen", Rect{8, 174, 78, 188}},
            {ControlKind::PushButton, d::kHelp, "&Hilfe", Rect{148, 174, 218, 188}},
            {ControlKind::PushButton, d::kBack, "&Zurück", Rect{222, 174, 292, 188}},
        }};
    return dialog;
}

}  // namespace resources
