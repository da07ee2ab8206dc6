#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_keys.h"
#include "platform/headless/recording_surface.h"

namespace platform::headless {

// A dialog whose controls are in-memory state. Tests act on it as a user would
// (type, press, select, close) and read what the procedure put into it.
class HeadlessDialog : public Dialog {
public:
    HeadlessDialog(const DialogTemplate& dialog, DialogProc procedure);

    // Sends the Init event and, when the procedure set no focus, gives it to the first tab
    // stop; called by the host.
    void start();

    // --- what a user does; each returns false when the control cannot take it
    // (missing, disabled or hidden), and then nothing happens.
    // Replaces the edit's text as typed: characters beyond the limit and characters the
    // record files cannot hold (outside cp1252) do not arrive, nor do tabs. In a multi-line
    // edit "\n" is a line break typed with Ctrl+Enter: it is stored as CR LF and counts two
    // characters toward the limit; other edits take no line breaks.
    bool type(ControlId id, std::string_view text);
    // A key at the focused control, as the dialog manager handles it; false when it did nothing.
    bool key(DialogKey key);
    // Alt+letter: presses the one control with that mnemonic, or moves the focus among several.
    bool alt(char32_t letter);
    bool press(ControlId id);
    bool select(ControlId id, int index);
    bool doubleClick(ControlId id, int index);
    bool mark(ControlId id, int index, bool marked);
    void close();
    // Paints the dialog's background as the window would and returns what was drawn.
    RecordingSurface paint();

    std::vector<std::string> lines(ControlId id) const;
    ControlId focus() const { return m_focus; }
    // The button drawn as the default one now (the one Enter presses).
    std::optional<ControlId> drawnDefault() const { return defaultButton(*this, m_focus); }
    // The font the procedure last set on the control; nullopt: the dialog's own.
    std::optional<FontSpec> font(ControlId id) const;
    int endCode() const { return m_endCode; }

    // --- Dialog
    const DialogTemplate& dialogTemplate() const override { return m_template; }
    std::string text(ControlId id) const override;
    void setText(ControlId id, std::string_view text) override;
    void setLimit(ControlId id, int limit) override;
    void setEnabled(ControlId id, bool enabled) override;
    bool isEnabled(ControlId id) const override;
    void setVisible(ControlId id, bool visible) override;
    bool isVisible(ControlId id) const override;
    void setChecked(ControlId id, bool checked) override;
    bool isChecked(ControlId id) const override;
    void setFocus(ControlId id) override;
    void setFont(ControlId id, const FontSpec& font) override;
    void listClear(ControlId id) override;
    int listAdd(ControlId id, std::string_view line) override;
    int listCount(ControlId id) const override;
    std::string listText(ControlId id, int index) const override;
    void listSelect(ControlId id, int index) override;
    std::optional<int> listSelection(ControlId id) const override;
    void listSetMarked(ControlId id, int index, bool marked) override;
    bool listIsMarked(ControlId id, int index) const override;
    int listTopIndex(ControlId id) const override;
    void listSetTopIndex(ControlId id, int index) override;
    void setTitle(std::string_view title) override;
    std::string title() const override { return m_title; }
    Rect windowRect() const override;
    void moveTo(Point topLeft) override;
    Rect clientRect() const override;
    void setClientSize(int width, int height) override;
    void repaint() override { ++m_repaints; }
    void setWindowEnabled(bool enabled) override { m_windowEnabled = enabled; }
    void end(int code) override;
    bool ended() const override { return m_ended; }

    int repaintCount() const { return m_repaints; }
    // A disabled window takes no input: press, type and select do nothing then.
    bool windowEnabled() const { return m_windowEnabled; }

private:
    struct Control {
        const ControlTemplate* def = nullptr;
        std::string text;
        int limit = 0;
        bool enabled = true;
        bool visible = true;
        bool checked = false;
        std::vector<std::string> lines;
        std::vector<bool> marks;
        std::optional<int> selection;
        std::optional<FontSpec> font;
        int topIndex = 0;
    };

    Control& control(ControlId id);
    const Control& control(ControlId id) const;
    bool usable(ControlId id) const;
    void send(EventKind kind, ControlId id = -1, Notify notify = Notify::Clicked);
    void checkRadio(ControlId id);
    void click(ControlId id);
    bool apply(const KeyAction& action);

    const DialogTemplate& m_template;
    DialogProc m_procedure;
    std::map<ControlId, Control> m_controls;
    std::string m_title;
    Point m_position{100, 100};
    std::optional<Point> m_clientSize;   // set by setClientSize, else the template's size
    ControlId m_focus = -1;
    bool m_focusSet = false;   // the procedure chose the focus itself
    bool m_ended = false;
    int m_endCode = 0;
    int m_repaints = 0;
    bool m_windowEnabled = true;
};

}  // namespace platform::headless
