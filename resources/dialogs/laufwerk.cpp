/*
 * Describes the drive choice as one constant table: target label, drive list, three buttons and a
 * wait notice that starts hidden. The notice's rectangle, 106 to 165 across and 36 to 100 down,
 * overlaps all three buttons, so they collide if shown together. The table is built on the first
 * call and shared afterwards.
 */
#include "resources/dialogs/laufwerk.h"

namespace resources {

const platform::DialogTemplate& laufwerkDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace l = laufwerk;
    // The band painted over the top 30 pixels ends at 15 units.
    static const platform::DialogTemplate dialog{
        "LAUFWERK",
        21,
        "Laufwerk...",
        170,
        112,
        {
            {ControlKind::Static, l::kTargetLabel, "", Rect{8, 20, 100, 30}},
            {ControlKind::ListBox, l::kDrives, "", Rect{8, 32, 100, 104}},
            {ControlKind::DefaultButton, l::kContinue, "Fortsetzen...", Rect{108, 32, 162, 46}},
            {ControlKind::PushButton, l::kHelp, "&Hilfe", Rect{108, 72, 162, 86}},
            {ControlKind::PushButton, l::kBack, "&Zurück", Rect{108, 90, 162, 104}},
            {ControlKind::Static, l::kWaitNotice, "Bitte Warten ...", Rect{106, 36, 165, 100}, 0,
             platform::kInitiallyHidden},
        }};
    return dialog;
}

}  // namespace resources
