/*
 * Describes the small progress box of a print job: two lines of text over one cancel button. Both
 * texts start empty and have their own ids, so the code that runs the dialog can fill them in.
 */
#include "resources/dialogs/drucken.h"

namespace resources {

// The button is centred: 60 units stay free on each side of its 60 in a width of 180.
const platform::DialogTemplate& druckenDialog()
{
    using platform::ControlKind;
    // Device names and CUPS queues run long, so both texts take the whole width.
    static const platform::DialogTemplate dialog{"DRUCKEN",
                                                 7,
                                                 "Drucken auf Standard-Drucker...",
                                                 180,
                                                 64,
                                                 {{ControlKind::Static, drucken::kKind, "", {10, 8, 170, 20}},
                                                  {ControlKind::Static, drucken::kDevice, "", {10, 22, 170, 34}},
                                                  {ControlKind::DefaultButton, drucken::kCancel, "&Abbrechen",
                                                   {60, 42, 120, 56}}}};
    return dialog;
}

}  // namespace resources
