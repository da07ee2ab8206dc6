/*
 * Looks up menu items by command id, depth first through nested popups, and turns a key press into
 * its command when the caller's isEnabled allows it.
 */
#include "platform/menu.h"

namespace platform {

namespace {

const MenuItem* findIn(const std::vector<MenuItem>& items, int id)
{
    for (const auto& item : items) {
        if (item.kind == MenuItemKind::Command && item.id == id)
            return &item;
        if (item.kind == MenuItemKind::Popup)
            if (const auto* found = findIn(item.items, id))
                return found;
    }
    return nullptr;
}

}  // namespace

const MenuItem* findMenuItem(const Menu& menu, int id)
{
    return findIn(menu.popups, id);
}

std::optional<int> translateAccelerator(const AcceleratorTable& table, Key key, unsigned modifiers,
                                        const std::function<bool(int id)>& isEnabled)
{
    for (const auto& entry : table.entries) {
        if (entry.key != key || entry.modifiers != modifiers)
            continue;
        // The first entry with this key and exactly these modifiers decides: if its command is
        // disabled, later entries for the same key are not tried.
        if (!isEnabled(entry.command))
            return std::nullopt;
        return entry.command;
    }
    return std::nullopt;
}

}  // namespace platform
