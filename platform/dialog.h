#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_template.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace platform {

class Surface;

enum class Notify {
    Clicked,        // button pressed, radio or check box clicked
    DoubleClicked,  // list line double-clicked
    SelChange,      // list or drop-down selection changed by the user
    EditChange,     // edit text changed by the user
};

enum class EventKind {
    Init,     // controls exist; the procedure fills them
    Command,  // control and notify are set
    Paint,    // surface is set: paint the background before the controls are drawn
    Close,    // the user closes the window (system menu, Escape): usually like "&Zurück"
};

struct DialogEvent {
    EventKind kind = EventKind::Init;
    ControlId control = -1;
    Notify notify = Notify::Clicked;
    Surface* surface = nullptr;
};

// The controls of an open dialog. Texts are UTF-8. Addressing a control the dialog
// does not have is a programming error.
class Dialog {
public:
    virtual ~Dialog() = default;

    virtual const DialogTemplate& dialogTemplate() const = 0;

    virtual std::string text(ControlId id) const = 0;
    // Sets the text as given: edit limits restrict typing and pasting only.
    virtual void setText(ControlId id, std::string_view text) = 0;
    virtual void setLimit(ControlId id, int limit) = 0;
    virtual void setEnabled(ControlId id, bool enabled) = 0;
    virtual bool isEnabled(ControlId id) const = 0;
    virtual void setVisible(ControlId id, bool visible) = 0;
    virtual bool isVisible(ControlId id) const = 0;
    virtual void setChecked(ControlId id, bool checked) = 0;
    virtual bool isChecked(ControlId id) const = 0;
    virtual void setFocus(ControlId id) = 0;
    // The control shows its text in this font (the face mapped as on surfaces).
    virtual void setFont(ControlId id, const FontSpec& font) = 0;

    // List boxes and drop-down lists.
    virtual void listClear(ControlId id) = 0;
    // Returns the index the line got (sorted lists insert in order).
    virtual int listAdd(ControlId id, std::string_view line) = 0;
    virtual int listCount(ControlId id) const = 0;
    virtual std::string listText(ControlId id, int index) const = 0;
    // -1 clears the selection.
    virtual void listSelect(ControlId id, int index) = 0;
    virtual std::optional<int> listSelection(ControlId id) const = 0;
    // Multi-select list boxes: the marks of single lines.
    virtual void listSetMarked(ControlId id, int index, bool marked) = 0;
    virtual bool listIsMarked(ControlId id, int index) const = 0;
    virtual int listTopIndex(ControlId id) const = 0;
    virtual void listSetTopIndex(ControlId id, int index) = 0;

    virtual void setTitle(std::string_view title) = 0;
    virtual std::string title() const = 0;
    // Outer window rectangle in screen pixels, and moving it.
    virtual Rect windowRect() const = 0;
    virtual void moveTo(Point topLeft) = 0;
    virtual Rect clientRect() const = 0;
    // Shrinks or grows the dialog; controls outside the new client area are cut off.
    virtual void setClientSize(int width, int height) = 0;
    virtual void repaint() = 0;
    // The whole window takes input or not (a dialog that started a print job waits disabled).
    virtual void setWindowEnabled(bool enabled) = 0;

    // Ends the modal run; the host's runDialog returns the code.
    virtual void end(int code) = 0;
    virtual bool ended() const = 0;
};

// A dialog procedure: one function that handles every event of its dialog.
using DialogProc = std::function<void(Dialog&, const DialogEvent&)>;

}  // namespace platform
