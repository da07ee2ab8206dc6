#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum class MenuItemKind { Command, Popup, Separator };

// One entry of a menu resource. The text keeps its '&' mnemonic and its "\t" shortcut text.
struct MenuItem {
    MenuItemKind kind = MenuItemKind::Command;
    int id = 0;
    std::string_view text;
    bool grayed = false;
    bool checked = false;
    std::vector<MenuItem> items;   // popups only
};

struct Menu {
    std::string_view name;
    std::vector<MenuItem> popups;
};

enum class Key {
    None,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

enum Modifier : unsigned { kNoModifier = 0, kShift = 1u << 0, kCtrl = 1u << 1, kAlt = 1u << 2 };

struct Accelerator {
    Key key = Key::None;
    unsigned modifiers = kNoModifier;
    int command = 0;
};

struct AcceleratorTable {
    std::string_view name;
    std::vector<Accelerator> entries;
};

// Finds the item with this command id anywhere in the menu.
const MenuItem* findMenuItem(const Menu& menu, int id);

// The command of a key, or nothing. Like the classic accelerator translation, a key whose
// command is a grayed menu item does nothing.
std::optional<int> translateAccelerator(const AcceleratorTable& table, Key key, unsigned modifiers,
                                        const std::function<bool(int id)>& isEnabled);

}  // namespace platform
