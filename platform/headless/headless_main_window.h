#pragma once

#include <map>

#include "platform/headless/recording_surface.h"
#include "platform/host.h"

namespace platform::headless {

// The main window without a screen: menu states are a map, keys go through the
// accelerator table, painting records.
class HeadlessMainWindow : public MainWindow {
public:
    HeadlessMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure, Rect client);

    // --- what a user does
    // A menu click; a grayed item does nothing. Returns false then.
    bool command(int id);
    // A key press; true when it reached a command.
    bool key(Key key, unsigned modifiers = kNoModifier);
    void requestClose();
    RecordingSurface paint();

    bool closed() const { return m_closed; }
    int exitCode() const { return m_exitCode; }
    int invalidations() const { return m_invalidations; }
    const MainWindowSpec& setup() const { return m_spec; }

    // --- MainWindow
    void setMenuChecked(int id, bool checked) override;
    bool isMenuChecked(int id) const override;
    void setMenuEnabled(int id, bool enabled) override;
    bool isMenuEnabled(int id) const override;
    void invalidate() override { ++m_invalidations; }
    Rect clientRect() const override { return m_client; }
    Rect clientScreenRect() const override { return m_client; }
    void close(int exitCode) override;

private:
    struct ItemState {
        bool enabled = true;
        bool checked = false;
    };

    MainWindowSpec m_spec;
    WindowProcedure& m_procedure;
    Rect m_client;
    std::map<int, ItemState> m_items;
    bool m_closed = false;
    int m_exitCode = 0;
    int m_invalidations = 0;
};

}  // namespace platform::headless
