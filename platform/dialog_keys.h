#pragma once

#include <optional>

#include "platform/dialog.h"

// Keyboard rules of the classic dialog manager, shared by both backends so that a test on
// the headless host sees the same focus moves and choices as the real window.

namespace platform {

enum class DialogKey {
    Tab,
    BackTab,   // Shift+Tab
    Up,
    Down,
    Left,
    Right,
    Enter,
};

struct KeyAction {
    enum class Kind {
        None,     // the key does nothing here
        Focus,    // move the focus to the control
        Choose,   // check the radio button in its group, focus it and report its click
        Press,    // report a click of the button
        Ignore,   // not a dialog key at this control: the control handles it itself
    };
    Kind kind = Kind::None;
    ControlId control = -1;
    bool operator==(const KeyAction&) const = default;
};

// Whether Tab stops at the control now: enabled and visible edits (not read-only ones, which
// only show), buttons, check boxes and lists; of a radio group only its checked button (or,
// with none checked, its first usable one), so the group is one stop.
bool isTabStop(const Dialog& dialog, const ControlTemplate& control);

// The control that gets the focus when the procedure sets none: the first tab stop in template
// order.
std::optional<ControlId> firstTabStop(const Dialog& dialog);

// The button drawn as the default one, which Enter presses: the focused push button while one
// has the focus, else the template's default button when usable, else none.
std::optional<ControlId> defaultButton(const Dialog& dialog, ControlId focus);

// What a dialog key does with the focus at `focus` (-1: no control has it). Tab and Shift+Tab
// move between tab stops in template order, wrapping around; the arrows move the choice inside
// a radio group; Enter presses the focused push button, else the default button, else nothing.
KeyAction dialogKeyAction(const Dialog& dialog, ControlId focus, DialogKey key);

// The controls whose mnemonic ("&x" in their text) is this letter, without regard to case, in
// template order; only buttons, radio buttons and check boxes that can take input now.
std::vector<ControlId> mnemonicTargets(const Dialog& dialog, char32_t letter);

// What Alt+letter does: one target is pressed (a radio button chosen); several take the focus
// in turn, starting after the focused one.
KeyAction mnemonicAction(const Dialog& dialog, ControlId focus, char32_t letter);

}  // namespace platform
