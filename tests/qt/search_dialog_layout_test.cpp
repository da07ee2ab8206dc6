// The texts of the search dialog and the statement-type view fit their controls in the real font.

#include <string>

#include <gtest/gtest.h>

#include "platform/dialog_template.h"
#include "resources/dialogs/ausart.h"
#include "resources/dialogs/suchen.h"
#include "text_fit.h"

namespace {

using text_fit::app;

TEST(SearchDialogLayout, TextsFitTheirControls)
{
    app();
    const QFontMetrics metrics(QApplication::font());
    for (const auto* dialog : {&resources::ausartDialog(), &resources::suchenDialog()}) {
        for (const auto& control : dialog->controls) {
            std::string text(control.text);
            if (control.kind == platform::ControlKind::StaticRight)
                text = " - 999999999.99";   // the widest figure
            if (text.empty())
                continue;
            SCOPED_TRACE(std::string(dialog->name) + ": " + text);
            EXPECT_LE(text_fit::neededWidth(metrics, control.kind, text), text_fit::controlWidth(control));
            EXPECT_LE(control.rect.right, dialog->width);
            EXPECT_LE(control.rect.bottom, dialog->height);
        }
    }
}

}  // namespace
