/*
 * Builds the dialog's template on the first call and hands out the same object afterwards. The
 * prompt and the directory start empty because they are filled in when the dialog is initialised;
 * the progress area starts hidden and is painted by the dialog's owner.
 */
#include "setup/setup_dialog.h"

#include "setup/target_dir.h"
#include "setup/texts.h"

namespace setup::dialog {

const platform::DialogTemplate& setupDialog()
{
    using platform::ControlKind;
    static const platform::DialogTemplate dialog{
        "SETUP",
        100,
        "",
        240,
        112,
        {
            {ControlKind::Static, kText, "", {10, 8, 230, 42}},
            {ControlKind::Static, -1, text::kDirectoryLabel, {10, 50, 90, 60}},
            {ControlKind::Edit, kDirectory, "", {92, 48, 230, 60}, static_cast<int>(kTargetLimit)},
            {ControlKind::Static, kProgress, "", {10, 66, 230, 80}, 0, platform::kInitiallyHidden | platform::kOwnerDrawn},
            {ControlKind::DefaultButton, kOk, text::kOk, {60, 90, 110, 104}},
            {ControlKind::PushButton, kCancel, text::kCancel, {130, 90, 180, 104}},
        },
    };
    return dialog;
}

}  // namespace setup::dialog
