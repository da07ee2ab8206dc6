/*
 * Runs a dialog purely in memory: controls are entries in a map, and the dialog procedure receives
 * its events by direct call. User actions first check that input is accepted, then change the
 * state and only then send the event, so the procedure reads the new state. The Dialog setters it
 * calls in turn change state without sending events. end() merely records the code; afterwards
 * input no longer reaches the procedure, but painting and reading the state still work.
 */
#include "platform/headless/headless_dialog.h"

#include <algorithm>
#include <cassert>

#include "store/cp1252.h"

namespace platform::headless {

namespace {

// For these kinds text() returns the selected line instead of the stored text.
bool isList(ControlKind kind)
{
    return kind == ControlKind::ListBox || kind == ControlKind::DropDownList || kind == ControlKind::DriveList;
}

bool isEdit(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit || kind == ControlKind::MaskedEdit;
}

// Length of the UTF-8 sequence that starts with this byte.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    // A stray continuation byte such as 0x80 also lands here; type() caps the length at what is
    // left of the text.
    return 4;
}

}  // namespace

// The template is held by reference and each control points to its definition there, so the
// template must outlive the dialog.
HeadlessDialog::HeadlessDialog(const DialogTemplate& dialog, DialogProc procedure)
    : m_template(dialog), m_procedure(std::move(procedure)), m_title(dialog.caption)
{
    for (const auto& def : m_template.controls) {
        // Controls with a negative id get no state and cannot be addressed; -1 also stands for "no
        // focus". Should an id occur twice, emplace keeps the first.
        if (def.id < 0)
            continue;
        Control c;
        c.def = &def;
        c.text = std::string(def.text);
        c.limit = def.limit;
        c.enabled = (def.style & kInitiallyDisabled) == 0;
        c.visible = (def.style & kInitiallyHidden) == 0;
        if (isList(def.kind))
            c.text.clear();
        m_controls.emplace(def.id, std::move(c));
    }
}

void HeadlessDialog::start()
{
    // Init must come first: the procedure may set the focus there, and the fallback below may not
    // override it.
    send(EventKind::Init);
    if (!m_focusSet)
        m_focus = firstTabStop(*this).value_or(-1);
}

// The id must belong to the template. User actions ask usable() first, which answers false for an
// unknown id instead of asserting.
HeadlessDialog::Control& HeadlessDialog::control(ControlId id)
{
    const auto it = m_controls.find(id);
    assert(it != m_controls.end() && "dialog has no such control");
    return it->second;
}

const HeadlessDialog::Control& HeadlessDialog::control(ControlId id) const
{
    const auto it = m_controls.find(id);
    assert(it != m_controls.end() && "dialog has no such control");
    return it->second;
}

bool HeadlessDialog::usable(ControlId id) const
{
    const auto it = m_controls.find(id);
    return !m_ended && m_windowEnabled && it != m_controls.end() && it->second.enabled && it->second.visible;
}

void HeadlessDialog::send(EventKind kind, ControlId id, Notify notify)
{
    if (m_ended && kind != EventKind::Paint)
        return;
    DialogEvent event;
    event.kind = kind;
    event.control = id;
    event.notify = notify;
    m_procedure(*this, event);
}

bool HeadlessDialog::type(ControlId id, std::string_view text)
{
    // The order matters: usable() rules out an unknown id before control() would assert on it.
    // select(), doubleClick() and mark() rely on the same order.
    if (!usable(id) || !isEdit(control(id).def->kind))
        return false;
    auto& c = control(id);
    const bool multiLine = c.def->kind == ControlKind::MultiLineEdit;
    std::string typed;
    int characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        // The cap keeps a sequence cut off at the end of the text from carrying the index past it.
        const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        std::string_view one = text.substr(i, n);
        i += n;
        // As "\r" is dropped and "\n" becomes "\r\n" below, a CR LF in the input of a multi-line
        // edit is stored once, not doubled.
        if (one == "\t" || one == "\r" || (one == "\n" && !multiLine) || !store::utf8ToCp1252(one))
            continue;
        if (one == "\n")
            one = "\r\n";
        const int count = static_cast<int>(one == "\r\n" ? 2 : 1);
        // Typing stops at the first character that does not fit, even if a later one would. With
        // limit 5, "abcd\n" in a multi-line edit stores "abcd", since 4 + 2 exceeds 5. A limit of
        // 0 means none.
        if (c.limit > 0 && characters + count > c.limit)
            break;
        typed += one;
        characters += count;
    }
    c.text = std::move(typed);
    m_focus = id;
    send(EventKind::Command, id, Notify::EditChange);
    return true;
}

// Writes the state of each member of the group, so checking one button clears the others.
void HeadlessDialog::checkRadio(ControlId id)
{
    for (const ControlId member : radioGroup(m_template, id))
        control(member).checked = member == id;
}

bool HeadlessDialog::press(ControlId id)
{
    if (!usable(id))
        return false;
    // The focus moves before the click, so that a focus the procedure sets while handling it
    // stays.
    m_focus = id;
    click(id);
    return true;
}

// Does not ask usable() itself: press() has done so, and apply() takes the control from the key
// action.
void HeadlessDialog::click(ControlId id)
{
    auto& c = control(id);
    if (c.def->kind == ControlKind::Radio)
        checkRadio(id);
    else if (c.def->kind == ControlKind::CheckBox)
        c.checked = !c.checked;
    send(EventKind::Command, id, Notify::Clicked);
}

// Carries out what the key rules decided. Choose moves the focus and clicks; Press clicks and
// leaves the focus where it is.
bool HeadlessDialog::apply(const KeyAction& action)
{
    using Kind = KeyAction::Kind;
    if (m_ended || !m_windowEnabled)
        return false;
    switch (action.kind) {
    case Kind::None:
    case Kind::Ignore:
        return false;
    case Kind::Focus:
        m_focus = action.control;
        return true;
    case Kind::Choose:
        m_focus = action.control;
        click(action.control);
        return true;
    case Kind::Press:
        click(action.control);
        return true;
    }
    return false;
}

bool HeadlessDialog::key(DialogKey key)
{
    return apply(dialogKeyAction(*this, m_focus, key));
}

bool HeadlessDialog::alt(char32_t letter)
{
    // A mnemonic focuses the control it presses (Enter on the default button does not).
    const KeyAction action = mnemonicAction(*this, m_focus, letter);
    // apply() checks the window only after this point, so usable() is needed here to keep the
    // focus in place when the dialog has ended or is disabled.
    if (action.kind == KeyAction::Kind::Press && usable(action.control))
        m_focus = action.control;
    return apply(action);
}

bool HeadlessDialog::select(ControlId id, int index)
{
    if (!usable(id) || !isList(control(id).def->kind) || index < 0 || index >= listCount(id))
        return false;
    auto& c = control(id);
    c.selection = index;
    if (c.def->style & kMultiSelect)
        c.marks[static_cast<std::size_t>(index)] = !c.marks[static_cast<std::size_t>(index)];
    m_focus = id;
    send(EventKind::Command, id, Notify::SelChange);
    return true;
}

// Unlike select(), this leaves the marks alone.
bool HeadlessDialog::doubleClick(ControlId id, int index)
{
    if (!usable(id) || !isList(control(id).def->kind) || index < 0 || index >= listCount(id))
        return false;
    control(id).selection = index;
    m_focus = id;
    send(EventKind::Command, id, Notify::SelChange);
    // If the procedure ends the dialog on SelChange, send() drops this second event.
    send(EventKind::Command, id, Notify::DoubleClicked);
    return true;
}

// Sets the mark to the given value instead of toggling it, and does not move the focus.
bool HeadlessDialog::mark(ControlId id, int index, bool marked)
{
    if (!usable(id) || !(control(id).def->style & kMultiSelect) || index < 0 || index >= listCount(id))
        return false;
    auto& c = control(id);
    c.marks[static_cast<std::size_t>(index)] = marked;
    c.selection = index;
    send(EventKind::Command, id, Notify::SelChange);
    return true;
}

// Only asks: the dialog stays open unless the procedure answers with end().
void HeadlessDialog::close()
{
    send(EventKind::Close);
}

RecordingSurface HeadlessDialog::paint()
{
    RecordingSurface surface(clientRect());
    DialogEvent event;
    event.kind = EventKind::Paint;
    event.surface = &surface;
    // Called directly, so painting works in an ended or disabled dialog too. The surface is local,
    // so the procedure must not keep the pointer past this call.
    m_procedure(*this, event);
    return surface;
}

std::vector<std::string> HeadlessDialog::lines(ControlId id) const
{
    return control(id).lines;
}

std::string HeadlessDialog::text(ControlId id) const
{
    const auto& c = control(id);
    if (isList(c.def->kind))
        return c.selection ? c.lines[static_cast<std::size_t>(*c.selection)] : std::string();
    return c.text;
}

// Stores the text as given: the limit applies only to type(), and no EditChange is sent.
void HeadlessDialog::setText(ControlId id, std::string_view text)
{
    control(id).text = std::string(text);
}

void HeadlessDialog::setLimit(ControlId id, int limit)
{
    control(id).limit = limit;
}

void HeadlessDialog::setEnabled(ControlId id, bool enabled)
{
    control(id).enabled = enabled;
}

bool HeadlessDialog::isEnabled(ControlId id) const
{
    return control(id).enabled;
}

void HeadlessDialog::setVisible(ControlId id, bool visible)
{
    control(id).visible = visible;
}

bool HeadlessDialog::isVisible(ControlId id) const
{
    return control(id).visible;
}

void HeadlessDialog::setChecked(ControlId id, bool checked)
{
    control(id).checked = checked;
}

bool HeadlessDialog::isChecked(ControlId id) const
{
    return control(id).checked;
}

void HeadlessDialog::setFocus(ControlId id)
{
    // Looked up only for the assertion, so that an unknown id is caught here and not at the next
    // key.
    control(id);
    m_focus = id;
    m_focusSet = true;
}

void HeadlessDialog::setFont(ControlId id, const FontSpec& font)
{
    control(id).font = font;
}

std::optional<FontSpec> HeadlessDialog::font(ControlId id) const
{
    return control(id).font;
}

// Lines and marks run in parallel and must be cleared together; a selection left behind would
// point past the end.
void HeadlessDialog::listClear(ControlId id)
{
    auto& c = control(id);
    c.lines.clear();
    c.marks.clear();
    c.selection.reset();
    c.topIndex = 0;
}

int HeadlessDialog::listAdd(ControlId id, std::string_view line)
{
    auto& c = control(id);
    auto at = c.lines.end();
    // Relies on the lines already being in listLess order. An equal line goes after those present:
    // a second "b" in a, b, c gets index 2.
    if (c.def->style & kSorted)
        at = std::upper_bound(c.lines.begin(), c.lines.end(), line, [&c](std::string_view a, const std::string& b) {
            return listLess(c.def->style, a, b);
        });
    // Taken before the insertion, which invalidates the iterator.
    const auto index = at - c.lines.begin();
    c.lines.insert(at, std::string(line));
    c.marks.insert(c.marks.begin() + index, false);
    if (c.selection && *c.selection >= index)
        ++*c.selection;
    return static_cast<int>(index);
}

int HeadlessDialog::listCount(ControlId id) const
{
    return static_cast<int>(control(id).lines.size());
}

std::string HeadlessDialog::listText(ControlId id, int index) const
{
    const auto& c = control(id);
    if (index < 0 || index >= static_cast<int>(c.lines.size()))
        return {};
    return c.lines[static_cast<std::size_t>(index)];
}

// An index outside the list, such as -1, clears the selection. Unlike select(), this sends no
// event.
void HeadlessDialog::listSelect(ControlId id, int index)
{
    auto& c = control(id);
    if (index < 0 || index >= static_cast<int>(c.lines.size()))
        c.selection.reset();
    else
        c.selection = index;
}

std::optional<int> HeadlessDialog::listSelection(ControlId id) const
{
    return control(id).selection;
}

void HeadlessDialog::listSetMarked(ControlId id, int index, bool marked)
{
    auto& c = control(id);
    if (index >= 0 && index < static_cast<int>(c.marks.size()))
        c.marks[static_cast<std::size_t>(index)] = marked;
}

bool HeadlessDialog::listIsMarked(ControlId id, int index) const
{
    const auto& c = control(id);
    return index >= 0 && index < static_cast<int>(c.marks.size()) && c.marks[static_cast<std::size_t>(index)];
}

int HeadlessDialog::listTopIndex(ControlId id) const
{
    return control(id).topIndex;
}

void HeadlessDialog::listSetTopIndex(ControlId id, int index)
{
    auto& c = control(id);
    // In an empty list the inner max turns -1 into 0, as clamp needs an upper bound not below the
    // lower one. With 3 lines, index 9 becomes 2.
    c.topIndex = std::clamp(index, 0, std::max(0, static_cast<int>(c.lines.size()) - 1));
}

void HeadlessDialog::setTitle(std::string_view title)
{
    m_title = std::string(title);
}

// There is no frame, so the window is the client area moved to the position: 400 by 300 at (100,
// 100) ends at (500, 400).
Rect HeadlessDialog::windowRect() const
{
    const Rect client = clientRect();
    return {m_position.x, m_position.y, m_position.x + client.width(), m_position.y + client.height()};
}

void HeadlessDialog::moveTo(Point topLeft)
{
    m_position = topLeft;
}

Rect HeadlessDialog::clientRect() const
{
    if (m_clientSize)
        return {0, 0, m_clientSize->x, m_clientSize->y};
    return {0, 0, m_template.width * kPixelsPerDialogUnit, m_template.height * kPixelsPerDialogUnit};
}

void HeadlessDialog::setClientSize(int width, int height)
{
    m_clientSize = Point{width, height};
}

void HeadlessDialog::end(int code)
{
    // The first code stands; later calls change nothing.
    if (m_ended)
        return;
    m_ended = true;
    m_endCode = code;
}

}  // namespace platform::headless
