/*
 * Turns a key press and the current state of a dialog into a KeyAction, and leaves carrying it out
 * to the caller: the dialog is only read here. dialogKeyAction sends Tab to nextTabStop, arrows to
 * radioStep and Enter to defaultButton, while mnemonicAction decides from the list that
 * mnemonicTargets builds. Searches follow template order and ask the dialog afresh whether a
 * control is enabled and visible, so a control disabled between two keys is passed over without
 * any update here.
 */
#include "platform/dialog_keys.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

bool usable(const Dialog& dialog, ControlId id)
{
    // The id test must come first: labels carry -1, and the dialog may not be asked about a
    // control it does not have.
    return id >= 0 && dialog.isEnabled(id) && dialog.isVisible(id);
}

bool isButton(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultButton;
}

// Index of the control in the template, or -1.
int indexOf(const DialogTemplate& dialog, ControlId id)
{
    const auto& defs = dialog.controls;
    const auto it = std::find_if(defs.begin(), defs.end(), [&](const ControlTemplate& c) { return c.id == id; });
    return it == defs.end() ? -1 : static_cast<int>(it - defs.begin());
}

std::optional<ControlId> nextTabStop(const Dialog& dialog, ControlId from, bool backwards)
{
    const auto& defs = dialog.dialogTemplate().controls;
    const int n = static_cast<int>(defs.size());
    if (n == 0)
        return std::nullopt;
    const int start = indexOf(dialog.dialogTemplate(), from);
    // A step back is written as n - 1 forward, which keeps the index from going negative: with 5
    // controls, going back from 0 gives (0 + 4) % 5 = 4.
    const int step = backwards ? n - 1 : 1;
    // Without a known start, the search begins one step outside the range, so that the first step
    // lands on control 0 going forward and on the last one going backwards.
    int i = start < 0 ? (backwards ? 0 : n - 1) : start;
    // The n-th step returns to the start itself, so a dialog with a single tab stop keeps the
    // focus there instead of reporting none.
    for (int k = 0; k < n; ++k) {
        i = (i + step) % n;
        if (isTabStop(dialog, defs[static_cast<std::size_t>(i)]))
            return defs[static_cast<std::size_t>(i)].id;
    }
    return std::nullopt;
}

std::optional<ControlId> radioStep(const Dialog& dialog, ControlId from, bool backwards)
{
    const std::vector<ControlId> group = radioGroup(dialog.dialogTemplate(), from);
    const auto self = std::find(group.begin(), group.end(), from);
    if (self == group.end())
        return std::nullopt;
    const std::size_t n = group.size();
    std::size_t i = static_cast<std::size_t>(self - group.begin());
    // Takes only n - 1 steps and so never returns to the starting button; if no other button of
    // the group is usable, the arrow key does nothing.
    for (std::size_t k = 1; k < n; ++k) {
        i = backwards ? (i + n - 1) % n : (i + 1) % n;
        if (usable(dialog, group[i]))
            return group[i];
    }
    return std::nullopt;
}

// The code point after the first single '&' of a control text, or 0.
char32_t mnemonicOf(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        // A doubled ampersand stands for a literal one. Both characters are skipped, so "A && &B"
        // yields B.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        // Bytes past the end read as 0, so a sequence cut off at the end of the text causes no
        // access outside it.
        const auto b = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
        const unsigned lead = b(i + 1);
        if (lead < 0x80)
            return lead;
        // Puts a two-byte UTF-8 sequence together: Ü is C3 9C, giving (0x03 << 6) | 0x1C = 0xDC.
        // Longer sequences than three bytes and stray continuation bytes end in 0, meaning no
        // mnemonic.
        if ((lead & 0xE0) == 0xC0)
            return ((lead & 0x1F) << 6) | (b(i + 2) & 0x3F);
        if ((lead & 0xF0) == 0xE0)
            return ((lead & 0x0F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
        return 0;
    }
    return 0;
}

// Lower case for the letters of cp1252 texts: ASCII and the Latin-1 capitals.
char32_t folded(char32_t c)
{
    // 0xD7 is the multiplication sign in the middle of the capitals, and ß (0xDF) lies just past
    // the range; neither has a lower-case form 0x20 higher.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    return c;
}

}  // namespace

bool isTabStop(const Dialog& dialog, const ControlTemplate& control)
{
    if (!usable(dialog, control.id))
        return false;
    switch (control.kind) {
    case ControlKind::Static:
    case ControlKind::StaticRight:
    case ControlKind::GroupBox:
        return false;
    case ControlKind::Edit:
    case ControlKind::MultiLineEdit:
    case ControlKind::MaskedEdit:
        return (control.style & kReadOnly) == 0;
    case ControlKind::Radio: {
        const std::vector<ControlId> group = radioGroup(dialog.dialogTemplate(), control.id);
        // A checked button counts only while usable. If it is disabled, the first usable button
        // stands in for it, so the group can still be reached by Tab.
        const auto checked = std::find_if(group.begin(), group.end(),
                                          [&](ControlId id) { return usable(dialog, id) && dialog.isChecked(id); });
        if (checked != group.end())
            return *checked == control.id;
        const auto first = std::find_if(group.begin(), group.end(), [&](ControlId id) { return usable(dialog, id); });
        return first != group.end() && *first == control.id;
    }
    default:
        return true;
    }
}

std::optional<ControlId> firstTabStop(const Dialog& dialog)
{
    for (const auto& c : dialog.dialogTemplate().controls)
        if (isTabStop(dialog, c))
            return c.id;
    return std::nullopt;
}

KeyAction dialogKeyAction(const Dialog& dialog, ControlId focus, DialogKey key)
{
    using Kind = KeyAction::Kind;
    const ControlTemplate* current = focus >= 0 ? dialog.dialogTemplate().control(focus) : nullptr;
    switch (key) {
    case DialogKey::Tab:
    case DialogKey::BackTab: {
        const auto next = nextTabStop(dialog, focus, key == DialogKey::BackTab);
        return next ? KeyAction{Kind::Focus, *next} : KeyAction{};
    }
    case DialogKey::Up:
    case DialogKey::Down:
    case DialogKey::Left:
    case DialogKey::Right: {
        // Ignore differs from None: the arrow key is left to the focused control, such as an edit
        // or a list, rather than used up without effect.
        if (!current || current->kind != ControlKind::Radio)
            return {Kind::Ignore, focus};
        const auto next = radioStep(dialog, focus, key == DialogKey::Up || key == DialogKey::Left);
        return next ? KeyAction{Kind::Choose, *next} : KeyAction{};
    }
    case DialogKey::Enter: {
        const auto button = defaultButton(dialog, focus);
        return button ? KeyAction{Kind::Press, *button} : KeyAction{};
    }
    }
    return {};
}

std::optional<ControlId> defaultButton(const Dialog& dialog, ControlId focus)
{
    const ControlTemplate* current = focus >= 0 ? dialog.dialogTemplate().control(focus) : nullptr;
    // A focused button that has become disabled or hidden does not count, and the template's
    // default button takes over.
    if (current && isButton(current->kind) && usable(dialog, focus))
        return focus;
    for (const auto& c : dialog.dialogTemplate().controls)
        if (c.kind == ControlKind::DefaultButton && usable(dialog, c.id))
            return c.id;
    return std::nullopt;
}

std::vector<ControlId> mnemonicTargets(const Dialog& dialog, char32_t letter)
{
    std::vector<ControlId> targets;
    for (const auto& c : dialog.dialogTemplate().controls) {
        if (!isButton(c.kind) && c.kind != ControlKind::Radio && c.kind != ControlKind::CheckBox)
            continue;
        if (!usable(dialog, c.id))
            continue;
        const char32_t m = mnemonicOf(dialog.text(c.id));
        // mnemonicOf returns 0 for a text without a mnemonic; the first test keeps such controls
        // from matching a letter of 0.
        if (m != 0 && folded(m) == folded(letter))
            targets.push_back(c.id);
    }
    return targets;
}

KeyAction mnemonicAction(const Dialog& dialog, ControlId focus, char32_t letter)
{
    using Kind = KeyAction::Kind;
    const std::vector<ControlId> targets = mnemonicTargets(dialog, letter);
    if (targets.empty())
        return {};
    if (targets.size() == 1) {
        const ControlId only = targets.front();
        // The lookup cannot give null, since the targets were collected from this same template. A
        // check box is pressed like a button.
        return {dialog.dialogTemplate().control(only)->kind == ControlKind::Radio ? Kind::Choose : Kind::Press, only};
    }
    // Several: the next one after the focused control in template order, wrapping around.
    const int at = indexOf(dialog.dialogTemplate(), focus);
    // With targets at positions 2, 5 and 8 and the focus at 5, the one at 8 is next; from 8 no
    // later one is left and the first is taken. Without a focus, at is -1 and the first target
    // wins at once.
    for (const ControlId id : targets)
        if (indexOf(dialog.dialogTemplate(), id) > at)
            return {Kind::Focus, id};
    return {Kind::Focus, targets.front()};
}

}  // namespace platform
