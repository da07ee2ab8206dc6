#pragma once

#include <QDialog>

#include <QPointer>

#include <map>
#include <memory>

#include "platform/dialog.h"
#include "platform/dialog_keys.h"

class QWidget;

namespace platform::qt {

class FocusReturn;

// The one generic adapter: builds the widgets of any dialog template at run time and
// turns their signals into events for the dialog procedure.
class QtDialog : public QDialog, public Dialog {
public:
    QtDialog(const DialogTemplate& dialog, DialogProc procedure, QWidget* parent);
    ~QtDialog() override;

    // Sends Init and runs modally unless the procedure already ended the dialog.
    int run();
    // Sends Init and shows the dialog without waiting; it blocks input to every other window
    // while it is open. The owner deletes it to close it, and then the window that was active
    // gets the activation and its focused control back.
    void showModeless();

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
    std::string title() const override;
    Rect windowRect() const override;
    void moveTo(Point topLeft) override;
    Rect clientRect() const override;
    void setClientSize(int width, int height) override;
    void repaint() override;
    void setWindowEnabled(bool enabled) override;
    void end(int code) override;
    bool ended() const override { return m_ended; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Control {
        const ControlTemplate* def = nullptr;
        QWidget* widget = nullptr;
        int limit = 0;
    };

    static constexpr const char* kControlIdProperty = "zarvelloControlId";

    void build();
    // Sends Init and gives the focus to the first tab stop when the procedure chose none.
    void start();
    void apply(const KeyAction& action);
    // Draws the button Enter would press with the focus at `focus` as the default one.
    void showDefaultButton(ControlId focus);
    // The control that has (or last had) the focus in this dialog; -1 for none.
    ControlId focusedControl() const;
    QWidget* makeControl(const ControlTemplate& def);
    void send(EventKind kind, ControlId id = -1, Notify notify = Notify::Clicked);
    void clickRadio(ControlId id);
    const Control& control(ControlId id) const;

    const DialogTemplate& m_template;
    DialogProc m_procedure;
    std::map<ControlId, Control> m_controls;
    bool m_ended = false;
    int m_endCode = 0;
    bool m_running = false;
    bool m_focusSet = false;
    QPointer<QWidget> m_focusWhileEnabled;   // the control to focus again when re-enabled
    std::unique_ptr<FocusReturn> m_focusReturn;   // modeless: back to the window below
};

}  // namespace platform::qt
