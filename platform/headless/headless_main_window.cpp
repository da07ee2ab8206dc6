/*
 * Stands in for the main window in memory and turns simulated clicks, keys, close requests and
 * paints into calls on the window procedure. Clicks and keys consult the same map of item states,
 * so graying an item blocks both ways to its command. After close() these inputs are dropped,
 * while paint() still works.
 */
#include "platform/headless/headless_main_window.h"

#include <cassert>

namespace platform::headless {

namespace {

// Walks popups to any depth. An id that appears twice keeps the state of the item visited last.
void collect(const std::vector<MenuItem>& items, std::map<int, bool>& grayed, std::map<int, bool>& checked)
{
    for (const auto& item : items) {
        if (item.kind == MenuItemKind::Popup)
            collect(item.items, grayed, checked);
        else if (item.kind == MenuItemKind::Command) {
            grayed[item.id] = item.grayed;
            checked[item.id] = item.checked;
        }
    }
}

}  // namespace

HeadlessMainWindow::HeadlessMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure, Rect client)
    : m_spec(setup), m_procedure(procedure), m_client(client)
{
    if (!setup.menu)
        return;
    std::map<int, bool> grayed, checked;
    collect(setup.menu->popups, grayed, checked);
    // collect gives both maps the same ids, so checked[id] finds an entry and inserts none.
    for (const auto& [id, isGrayed] : grayed)
        m_items[id] = {!isGrayed, checked[id]};
}

bool HeadlessMainWindow::command(int id)
{
    if (m_closed || !isMenuEnabled(id))
        return false;
    m_procedure.onCommand(id);
    return true;
}

bool HeadlessMainWindow::key(Key key, unsigned modifiers)
{
    if (m_closed || !m_spec.accelerators)
        return false;
    const auto id = translateAccelerator(*m_spec.accelerators, key, modifiers,
                                         [this](int item) { return isMenuEnabled(item); });
    if (!id)
        return false;
    m_procedure.onCommand(*id);
    return true;
}

// Only asks: the window stays open until close() is called.
void HeadlessMainWindow::requestClose()
{
    if (!m_closed)
        m_procedure.onCloseRequest();
}

RecordingSurface HeadlessMainWindow::paint()
{
    RecordingSurface surface(m_client);
    m_procedure.onPaint(surface);
    return surface;
}

// An id without an entry gains one here, enabled by default, so isMenuEnabled still returns true
// for it.
void HeadlessMainWindow::setMenuChecked(int id, bool checked)
{
    m_items[id].checked = checked;
}

bool HeadlessMainWindow::isMenuChecked(int id) const
{
    const auto it = m_items.find(id);
    return it != m_items.end() && it->second.checked;
}

void HeadlessMainWindow::setMenuEnabled(int id, bool enabled)
{
    m_items[id].enabled = enabled;
}

bool HeadlessMainWindow::isMenuEnabled(int id) const
{
    // Ids outside the menu (accelerator-only commands) count as enabled.
    const auto it = m_items.find(id);
    return it == m_items.end() || it->second.enabled;
}

void HeadlessMainWindow::close(int exitCode)
{
    m_closed = true;
    m_exitCode = exitCode;
}

}  // namespace platform::headless
