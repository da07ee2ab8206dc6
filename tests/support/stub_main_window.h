#pragma once

#include <map>

#include "platform/host.h"

namespace test_support {

// A main window for tests of code that grays menu items and repaints: it keeps the menu
// states (items not set count as enabled) and counts the repaints.
class StubMainWindow : public platform::MainWindow {
public:
    StubMainWindow() = default;
    explicit StubMainWindow(std::map<int, bool> enabledItems) : items(std::move(enabledItems)) {}

    void setMenuChecked(int, bool) override {}
    bool isMenuChecked(int) const override { return false; }
    void setMenuEnabled(int id, bool enabled) override { items[id] = enabled; }
    bool isMenuEnabled(int id) const override { return !items.contains(id) || items.at(id); }
    void invalidate() override { ++invalidations; }
    platform::Rect clientRect() const override { return {0, 0, 800, 600}; }
    platform::Rect clientScreenRect() const override { return clientRect(); }
    void close(int) override {}

    std::map<int, bool> items;
    int invalidations = 0;
};

}  // namespace test_support
