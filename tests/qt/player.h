#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <functional>

namespace qt_test {

// Plays the user: calls `step` every few milliseconds until it returns true. A dialog that never
// comes fails the test after the deadline instead of hanging it.
class Player {
public:
    explicit Player(std::function<bool()> step) : m_step(std::move(step)), m_started(std::chrono::steady_clock::now())
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_busy || m_done)
                return;
            m_busy = true;
            m_done = m_step();
            m_busy = false;
            if (!m_done && std::chrono::steady_clock::now() - m_started > std::chrono::seconds(30)) {
                m_timedOut = true;
                m_done = true;
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                QApplication::exit(99);
            }
        });
        m_timer.start(20);
    }
    bool timedOut() const { return m_timedOut; }

private:
    std::function<bool()> m_step;
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_started;
    bool m_busy = false;
    bool m_done = false;
    bool m_timedOut = false;
};

inline QMessageBox* activeBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

}  // namespace qt_test
