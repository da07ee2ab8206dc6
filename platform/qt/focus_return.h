#pragma once

#include <QPointer>
#include <QWidget>

namespace platform::qt {

// The window a nested dialog, message box or progress window opens over, and the control that
// had the focus there. Window managers hand the activation to any window when the nested one
// closes, and without one nobody does; so when this ends, the owner takes the activation back
// itself, with its last focused control.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* owner)
        : m_owner(owner ? owner->window() : nullptr), m_focus(m_owner ? m_owner->focusWidget() : nullptr)
    {
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn()
    {
        if (!m_owner || !m_owner->isVisible())
            return;
        m_owner->activateWindow();
        if (m_focus && m_focus->window() == m_owner && m_focus->isEnabled() && m_focus->isVisible())
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_focus;
};

}  // namespace platform::qt
