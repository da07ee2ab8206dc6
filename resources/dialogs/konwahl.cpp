#include "resources/dialogs/konwahl.h"

namespace resources {

const platform::DialogTemplate& konwahlDialog()
{
    using platform::ControlKind;
    // The band painted over the top 20 pixels ends at 10 units; the list starts below it.
    static const platform::DialogTemplate dialog{
        "KONWAHL",
        5,
        "Aktuelles Konto auswählen...",
        320,
        198,
        {
            {ControlKind::ListBox, konwahl::kAccounts, "", {8, 16, 312, 170}, 0, platform::kTabStops, {72, 137}},
            {ControlKind::DefaultButton, konwahl::kChoose, "&Auswählen", {8, 176, 72, 190}},
            {ControlKind::PushButton, konwahl::kShow, "An&zeigen", {80, 176, 144, 190}},
            {ControlKind::PushButton, konwahl::kHelp, "&Hilfe", {176, 176, 240, 190}},
            {ControlKind::PushButton, konwahl::kBack, "&Zurück", {248, 176, 312, 190}},
        }};
    return dialog;
}

}  // namespace resources
