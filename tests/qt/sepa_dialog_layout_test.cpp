// The texts of the SEPA dialog fit their controls in the real font, also those its procedure sets.

#include <string>

#include <gtest/gtest.h>

#include "platform/dialog_template.h"
#include "resources/dialogs/dateiwahl.h"
#include "resources/dialogs/sepaers.h"
#include "resources/own_texts.h"
#include "text_fit.h"

namespace {

using text_fit::app;
using text_fit::fits;

TEST(SepaDialogLayout, TextsFitTheirControls)
{
    // QFontMetrics and QApplication::font() need an existing application object, so this call must
    // stay ahead of them.
    app();
    const QFontMetrics metrics(QApplication::font());
    const auto& dialog = resources::sepaersDialog();
    for (const auto& control : dialog.controls) {
        SCOPED_TRACE(std::string(control.text));
        EXPECT_TRUE(fits(metrics, control, std::string(control.text)));
        // An edge lying exactly on the dialog's border still passes; only a control reaching
        // beyond it fails.
        EXPECT_LE(control.rect.right, dialog.width);
        EXPECT_LE(control.rect.bottom, dialog.height);
    }
    namespace s = resources::sepaers;
    using resources::OwnText;
    using resources::ownString;
    // control() is dereferenced without a check, so the ids used from here on must exist in their
    // templates.
    EXPECT_TRUE(fits(metrics, *dialog.control(s::kDateLabel), ownString(OwnText::SepaCollectionDate)));
    // Seven nines beside a long sum show that the line still fits with large figures.
    EXPECT_TRUE(fits(metrics, *dialog.control(s::kCount), "9999999 Zahlungen, Summe 99999999999999.99 EUR"));
    EXPECT_TRUE(fits(metrics, *dialog.control(s::kOrderingIban), "DE93 3705 0198 1234 5678 90"));
    EXPECT_TRUE(fits(metrics, *dialog.control(s::kFile), "SEPA-LAS-20261216-120000-99.xml"));
    EXPECT_TRUE(fits(metrics, *dialog.control(s::kSequence), ownString(OwnText::SepaRecurring)));
    // Measured against the file dialog's template, since the button with this text sits there.
    EXPECT_TRUE(fits(metrics, *resources::dateiwahlDialog().control(resources::dateiwahl::kOpen),
                     ownString(OwnText::SepaChooseFolderButton)));
}

}  // namespace
