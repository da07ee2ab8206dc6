/*
 * Turns Qt's menu, key, paint and close events into calls on the window procedure. The constructor
 * builds the menus and a central client area; menu clicks and accelerator keys both end in
 * onCommand with an item id. Check marks and enabled states are kept by that id, so the procedure
 * can change them without knowing the widgets. Closing is the procedure's decision: a request from
 * the user is only passed on, and close() ends the event loop.
 */
#include "platform/qt/qt_main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "platform/qt/qt_surface.h"

namespace platform::qt {

namespace {

// Maps by distance from the start of a range: Key_F3 is 2 after Key_F1 and so becomes Key::F1 + 2.
// This needs F1 to F12 and A to Z to be consecutive in Key as well. Other keys give None, which
// the callers take as no accelerator.
Key keyFor(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (qtKey - Qt::Key_F1));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (qtKey - Qt::Key_A));
    return Key::None;
}

// Only Shift, Ctrl and Alt are carried over; other Qt flags, such as the keypad's, are dropped and
// cannot spoil a match with the table.
unsigned modifiersFor(Qt::KeyboardModifiers modifiers)
{
    unsigned result = kNoModifier;
    if (modifiers & Qt::ShiftModifier)
        result |= kShift;
    if (modifiers & Qt::ControlModifier)
        result |= kCtrl;
    if (modifiers & Qt::AltModifier)
        result |= kAlt;
    return result;
}

QIcon iconFor(const Bitmap* picture)
{
    if (!picture || picture->width <= 0)
        return {};
    // The QImage only refers to the caller's pixels, with 4 bytes each, so a row of 16 pixels
    // takes 64 bytes. The copy below gives the icon data of its own, independent of the picture's
    // lifetime.
    const QImage image(reinterpret_cast<const uchar*>(picture->pixels.data()), picture->width, picture->height,
                       picture->width * 4, QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image.copy()));
}

}  // namespace

ClientArea::ClientArea(QtMainWindow& window) : QWidget(&window), m_window(window)
{
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt not to erase the background, so paintEvent has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Erased with the window's background first, as the class brush does; the procedure may
    // leave parts unpainted (the installer's backdrop its 10-pixel margin).
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // The surface draws through the local painter and is valid only during this call; the
    // procedure must not keep it.
    QtSurface surface(painter, {0, 0, width(), height()});
    m_window.procedure().onPaint(surface);
}

void ClientArea::keyPressEvent(QKeyEvent* event)
{
    // The base class ignores a key not taken here, and Qt then offers it to the parent, where
    // QtMainWindow::event asks handleKey again.
    if (!m_window.handleKey(event))
        QWidget::keyPressEvent(event);
}

QtMainWindow::QtMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure)
    : m_spec(setup), m_procedure(procedure)
{
    setWindowTitle(QString::fromUtf8(setup.title.data(), static_cast<qsizetype>(setup.title.size())));
    setWindowIcon(iconFor(setup.icon));
    // menuBar() creates the bar on its first call, so a window without a menu gets none.
    if (setup.menu)
        for (const auto& popup : setup.menu->popups) {
            QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.text.data(), qsizetype(popup.text.size())));
            buildMenu(menu, popup.items);
        }
    m_client = new ClientArea(*this);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, toQColor(setup.background));
    m_client->setPalette(palette);
    setCentralWidget(m_client);
    m_client->setFocus();
}

// Calls itself for nested popups, while all commands land in one flat map by id. If an id occurs
// twice, the later item replaces the earlier one there, and state changes reach only the later.
void QtMainWindow::buildMenu(QMenu* into, const std::vector<MenuItem>& items)
{
    for (const auto& item : items) {
        switch (item.kind) {
        case MenuItemKind::Separator:
            into->addSeparator();
            break;
        case MenuItemKind::Popup:
            buildMenu(into->addMenu(QString::fromUtf8(item.text.data(), qsizetype(item.text.size()))), item.items);
            break;
        case MenuItemKind::Command: {
            // The text after "\t" is shown as the shortcut; the keys themselves go
            // through the accelerator table.
            QAction* action = into->addAction(QString::fromUtf8(item.text.data(), qsizetype(item.text.size())));
            // Captured by value below, since the item belongs to the caller's description and may
            // be gone when the action fires.
            const int id = item.id;
            action->setEnabled(!item.grayed);
            m_actions[id] = action;
            // Must follow the entry in m_actions, where setMenuChecked looks up the action.
            setMenuChecked(id, item.checked);
            connect(action, &QAction::triggered, this, [this, id, action] {
                // Qt has already toggled a checkable action when this runs; the stored state is
                // put back before the command, so a mark changes only through setMenuChecked.
                action->setChecked(m_checked[id]);   // the program sets check marks itself
                m_procedure.onCommand(id);
            });
            break;
        }
        }
    }
}

bool QtMainWindow::handleKey(QKeyEvent* event)
{
    if (!m_spec.accelerators || m_closed)
        return false;
    const Key key = keyFor(event->key());
    if (key == Key::None)
        return false;
    // The id comes back only for an item that is enabled; the loop below tells a grayed item's key
    // from one not in the table.
    const auto id = translateAccelerator(*m_spec.accelerators, key, modifiersFor(event->modifiers()),
                                         [this](int item) { return isMenuEnabled(item); });
    if (!id) {
        // A key of the table whose item is grayed is swallowed, not passed on.
        for (const auto& entry : m_spec.accelerators->entries)
            if (entry.key == key && entry.modifiers == modifiersFor(event->modifiers()))
                return true;
        return false;
    }
    m_procedure.onCommand(*id);
    return true;
}

bool QtMainWindow::event(QEvent* event)
{
    // Accelerators win over menu-bar shortcuts, as in the classic message loop.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (keyFor(key->key()) != Key::None && key->modifiers() != Qt::NoModifier && m_spec.accelerators)
            for (const auto& entry : m_spec.accelerators->entries)
                if (entry.key == keyFor(key->key()) && entry.modifiers == modifiersFor(key->modifiers())) {
                    // Accepting makes Qt deliver the key as a normal KeyPress instead of a
                    // shortcut: with Alt+D in the table, a menu with the mnemonic D does not open.
                    // Grayed items count too, so handleKey can swallow their keys.
                    event->accept();
                    return true;
                }
    }
    // Catches keys that the focused child widget left unhandled.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::event(event);
}

void QtMainWindow::setMenuChecked(int id, bool checked)
{
    // Stored even for an id without a menu item, so isMenuChecked still reports it.
    m_checked[id] = checked;
    // Only a checked item shows a mark; an unchecked one shows no empty box either.
    if (const auto it = m_actions.find(id); it != m_actions.end()) {
        // Comes first because Qt does not show a mark on an action that is not checkable.
        it->second->setCheckable(checked);
        it->second->setChecked(checked);
    }
}

bool QtMainWindow::isMenuChecked(int id) const
{
    const auto it = m_checked.find(id);
    return it != m_checked.end() && it->second;
}

void QtMainWindow::setMenuEnabled(int id, bool enabled)
{
    // Unlike a check mark, the state of an id without a menu item is not remembered.
    if (const auto it = m_actions.find(id); it != m_actions.end())
        it->second->setEnabled(enabled);
}

bool QtMainWindow::isMenuEnabled(int id) const
{
    const auto it = m_actions.find(id);
    // An id without a menu item counts as enabled, which lets accelerators trigger commands that
    // are in no menu.
    return it == m_actions.end() || it->second->isEnabled();
}

void QtMainWindow::invalidate()
{
    // Only schedules the painting; several calls before the next event processing are merged into
    // one paint.
    m_client->update();
}

Rect QtMainWindow::clientRect() const
{
    return {0, 0, m_client->width(), m_client->height()};
}

Rect QtMainWindow::clientScreenRect() const
{
    const QPoint topLeft = m_client->mapToGlobal(QPoint(0, 0));
    // Right and bottom lie just past the area: an 800 by 600 client at (100, 50) gives 100, 50,
    // 900, 650.
    return {topLeft.x(), topLeft.y(), topLeft.x() + m_client->width(), topLeft.y() + m_client->height()};
}

void QtMainWindow::close(int exitCode)
{
    // The first call decides the exit code; later ones change nothing.
    if (m_closed)
        return;
    m_closed = true;
    m_exitCode = exitCode;
    // Hiding sends no close event, so the procedure is not asked again about a close it ordered
    // itself.
    hide();
    QApplication::exit(exitCode);
}

void QtMainWindow::closeEvent(QCloseEvent* event)
{
    // The procedure agrees by calling close() within onCloseRequest, which is why m_closed is
    // tested again afterwards. If it does not, the event is ignored and the window stays open.
    if (!m_closed)
        m_procedure.onCloseRequest();
    if (m_closed)
        event->accept();
    else
        event->ignore();
}

}  // namespace platform::qt
