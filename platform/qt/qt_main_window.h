/*
 * Declares the main window and its client area, two widgets that hold references to each other's
 * side: the area asks the window for its procedure and key handling, and the window repaints and
 * measures the area.
 */
#pragma once

#include <QMainWindow>
#include <QWidget>

#include <map>

#include "platform/host.h"

class QAction;
class QMenu;

namespace platform::qt {

class QtMainWindow;

// The client area: painted by the window procedure, keys go through the accelerators.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QtMainWindow& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QtMainWindow& m_window;
};

class QtMainWindow : public QMainWindow, public MainWindow {
public:
    QtMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure);

    WindowProcedure& procedure() { return m_procedure; }
    // A key from anywhere in the window; true when an accelerator took it.
    bool handleKey(QKeyEvent* event);
    bool isClosed() const { return m_closed; }
    int exitCode() const { return m_exitCode; }

    // --- MainWindow
    void setMenuChecked(int id, bool checked) override;
    bool isMenuChecked(int id) const override;
    void setMenuEnabled(int id, bool enabled) override;
    bool isMenuEnabled(int id) const override;
    void invalidate() override;
    Rect clientRect() const override;
    Rect clientScreenRect() const override;
    void close(int exitCode) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenu(QMenu* into, const std::vector<MenuItem>& items);

    // A copy, so the caller's object need not stay; the procedure is only referenced and must
    // outlive the window.
    const MainWindowSpec m_spec;
    WindowProcedure& m_procedure;
    // Owned by Qt as a child of the window.
    ClientArea* m_client = nullptr;
    // Command items by id; the menus own the actions.
    std::map<int, QAction*> m_actions;
    // The program's own check states, which decide over what Qt toggles.
    std::map<int, bool> m_checked;
    // Once true it stays true, and m_exitCode has its meaning only from then on.
    bool m_closed = false;
    int m_exitCode = 0;
};

}  // namespace platform::qt
