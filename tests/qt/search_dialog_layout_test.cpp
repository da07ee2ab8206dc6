// The texts of the search dialog and the statement-type view fit their controls in the real font.

#include <QApplication>
#include <QFontMetrics>
#include <QString>

#include <string>

#include <gtest/gtest.h>

#include "platform/dialog_template.h"
#include "resources/dialogs/ausart.h"
#include "resources/dialogs/suchen.h"

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    static auto* application = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)application;
    return *static_cast<QApplication*>(QApplication::instance());
}

// Room a control takes for itself beside its text: a button's frame, a radio button's circle.
int ownRoom(platform::ControlKind kind)
{
    switch (kind) {
    case platform::ControlKind::PushButton:
    case platform::ControlKind::DefaultButton: return 12;
    case platform::ControlKind::Radio: return 24;
    case platform::ControlKind::GroupBox: return 16;
    default: return 0;
    }
}

TEST(SearchDialogLayout, TextsFitTheirControls)
{
    app();
    const QFontMetrics metrics(QApplication::font());
    for (const auto* dialog : {&resources::ausartDialog(), &resources::suchenDialog()}) {
        for (const auto& control : dialog->controls) {
            std::string text(control.text);
            std::erase(text, '&');
            if (control.kind == platform::ControlKind::StaticRight)
                text = " - 999999999.99";   // the widest figure
            if (text.empty())
                continue;
            SCOPED_TRACE(std::string(dialog->name) + ": " + text);
            const int width = (control.rect.right - control.rect.left) * platform::kPixelsPerDialogUnit;
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(text)) + ownRoom(control.kind), width);
            EXPECT_LE(control.rect.right, dialog->width);
            EXPECT_LE(control.rect.bottom, dialog->height);
        }
    }
}

}  // namespace
