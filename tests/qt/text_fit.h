#pragma once

// Whether a control's text fits it in the real font: the layout tests of the dialogs.

#include <QApplication>
#include <QFontMetrics>
#include <QString>

#include <string>

#include "platform/dialog_template.h"

namespace text_fit {

inline QApplication& app()
{
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    static auto* application = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)application;
    return *static_cast<QApplication*>(QApplication::instance());
}

// Room a control takes for itself beside its text: a button's frame, a radio button's circle.
inline int ownRoom(platform::ControlKind kind)
{
    switch (kind) {
    case platform::ControlKind::PushButton:
    case platform::ControlKind::DefaultButton: return 12;
    case platform::ControlKind::Radio: return 24;
    case platform::ControlKind::GroupBox: return 16;
    default: return 0;
    }
}

// Pixels the text needs in a control of this kind; '&' marks a mnemonic and takes no room.
inline int neededWidth(const QFontMetrics& metrics, platform::ControlKind kind, std::string text)
{
    std::erase(text, '&');
    return metrics.horizontalAdvance(QString::fromStdString(text)) + ownRoom(kind);
}

inline int controlWidth(const platform::ControlTemplate& control)
{
    return (control.rect.right - control.rect.left) * platform::kPixelsPerDialogUnit;
}

inline bool fits(const QFontMetrics& metrics, const platform::ControlTemplate& control, std::string text)
{
    return neededWidth(metrics, control.kind, std::move(text)) <= controlWidth(control);
}

}  // namespace text_fit
