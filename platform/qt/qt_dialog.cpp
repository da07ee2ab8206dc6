/*
 * Turns a dialog template into live Qt widgets and reports what the user does to a single
 * procedure as Init, Command, Paint and Close events. build() makes one widget per template entry
 * and files those with an id in m_controls, through which the id-based accessors reach them. Key
 * presses pass through eventFilter(), which gets a KeyAction from the dialog key rules and has
 * apply() carry it out. Changes made by the program are kept from coming back as Command events,
 * mostly by a QSignalBlocker. run() and showModeless() both go through start(), which sends Init
 * before the window appears; once end() has set m_ended, send() delivers nothing more.
 */
#include "platform/qt/qt_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPen>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QValidator>

#include <algorithm>
#include <cassert>
#include <optional>

#include "platform/dialog_keys.h"
#include "platform/qt/focus_return.h"
#include "platform/qt/list_line_layout.h"
#include "platform/qt/qt_surface.h"
#include "store/cp1252.h"

namespace platform::qt {

namespace {

// The closed box of a drop-down list: 13 dialog units, as every template draws the short ones.
constexpr int kClosedComboHeight = 13 * kPixelsPerDialogUnit;

QString fromUtf8(std::string_view text)
{
    // The size is passed on because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

QRect pixelRect(const Rect& dialogUnits)
{
    const Rect r = toPixels(dialogUnits);
    // Built from width and height, since QRect counts its right and bottom edges as the last pixel
    // inside.
    return QRect(r.left, r.top, r.width(), r.height());
}

// Static texts show their mnemonic without the '&' ("&&" is a literal '&').
QString labelText(std::string_view text)
{
    QString out;
    const QString in = fromUtf8(text);
    // "Save && E&xit" becomes "Save & Exit": a doubled '&' gives one and skips its partner, a
    // single one is dropped, also at the end of the text.
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '&') {
            if (i + 1 < in.size() && in[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += in[i];
    }
    return out;
}

// What typing and pasting may bring into an edit: text the record files can hold, without
// tabs (a tab would split the columns of the lists that show the text).
bool representable(const QString& text)
{
    // Goes through UTF-16 units, so a character outside the basic plane is judged as its two
    // surrogates. Empty text passes.
    for (const QChar c : text)
        if (c == '\t' || !store::isCp1252Representable(c.unicode()))
            return false;
    return true;
}

// Multi-line edits hold line breaks as "\n"; the program sees CR LF, as older files store them.
QString fromStoredBreaks(std::string_view text)
{
    QString s = fromUtf8(text);
    // The pairs go first: with single CRs replaced before them, "a\r\nb" would turn into "a\n\nb"
    // and gain an empty line.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace('\r', '\n');
    return s;
}

std::string toStoredBreaks(QString text)
{
    // Expects breaks as a bare "\n", as the edits hold them; an "\r\n" already in the text would
    // come out as "\r\r\n".
    text.replace('\n', QStringLiteral("\r\n"));
    return toUtf8(text);
}

// Characters toward an edit's limit: a line break is stored as two.
qsizetype storedLength(const QString& text)
{
    // "ab\ncd" has five characters here but counts as six, the length toStoredBreaks() gives it.
    return text.size() + text.count('\n');
}

// Disabled edits show data (display modes): a darker grey than the style's keeps them readable.
void keepReadableWhenDisabled(QWidget* widget)
{
    QPalette palette = widget->palette();
    const QColor text(0x4A, 0x4A, 0x4A);   // about 8:1 on the disabled base
    // Edits draw their text with the Text role, radio buttons and check boxes with WindowText, so
    // both are set. The enabled colours stay as they were.
    palette.setColor(QPalette::Disabled, QPalette::Text, text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, text);
    widget->setPalette(palette);
}

// Typing and pasting stop at the limit and refuse what the record files cannot hold.
// Text the program sets is not checked; shortening an over-long one is allowed.
class TypingValidator : public QValidator {
public:
    // Neither pointer is owned. The edit is also the parent, so the validator goes away with it;
    // the limit has to live as long.
    TypingValidator(QLineEdit* edit, const int* limit) : QValidator(edit), m_edit(edit), m_limit(limit) {}
    State validate(QString& input, int&) const override
    {
        if (!representable(input))
            return Invalid;
        if (*m_limit > 0 && input.size() > *m_limit && input.size() >= m_edit->text().size())
            return Invalid;
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
    // Read anew at each validation, so a limit changed later counts from the next keystroke. Zero
    // or less means no limit.
    const int* m_limit;
};

// Draws list lines as layoutListLine lays them out, selected or not.
class ListLineDelegate : public QStyledItemDelegate {
public:
    ListLineDelegate(const ControlTemplate& def, QObject* parent) : QStyledItemDelegate(parent)
    {
        // The template gives the stops in dialog units, the layout wants pixels.
        for (const int du : def.tabStops)
            m_columns.stops.push_back(du * kPixelsPerDialogUnit);
        m_columns.amountsAtEnd = def.style & kAmountColumns;
        m_columns.fixed = def.style & kFixedColumns;
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Room above the capitals' accents and below the descenders.
        const QFontMetrics fm(option.font);
        return {QStyledItemDelegate::sizeHint(option, index).width(), fm.height() + 2 * kPadding};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The text is kept aside and cleared in the option, so that the style draws only the row's
        // background and selection. Otherwise it would draw the line a second time, without the
        // tab columns.
        const QString text = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        // The view uses the same painter for its other rows, so the pen and clip set below must
        // not outlast this one.
        painter->save();
        const QColor ink = opt.state & QStyle::State_Selected ? opt.palette.highlightedText().color()
                                                               : opt.palette.text().color();
        painter->setPen(ink);
        painter->setClipRect(opt.rect);
        const QFontMetrics fm(opt.font);
        // Centres the font's height in the row and goes down to its baseline: in a row 20 pixels
        // high, a font of height 16 and ascent 12 gets its baseline at 2 + 12 = 14 below the top.
        const int baseline = opt.rect.top() + (opt.rect.height() - fm.height()) / 2 + fm.ascent();
        const int rule = std::max(1, fm.lineWidth());
        ListColumns columns = m_columns;
        // The last column ends at the row's right edge, which is known only when painting, so a
        // copy of the columns is completed here.
        columns.width = opt.rect.width();
        for (const LinePiece& piece : layoutListLine(fm, columns, text)) {
            const int x = opt.rect.left() + piece.x;
            // A piece without text is a rule. It lies where the font would underline,
            // underlinePos() pixels below the baseline.
            if (piece.text.isEmpty())
                painter->fillRect(QRect(x, baseline + fm.underlinePos(), piece.width, rule), ink);
            else
                painter->drawText(QPoint(x, baseline), piece.text);
        }
        // The line that has the keyboard focus is framed with dots, as in classic list boxes,
        // whether it is selected or not.
        if ((opt.state & QStyle::State_HasFocus) && opt.widget && opt.widget->hasFocus()) {
            painter->setPen(QPen(ink, 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's
            // size. For a row 100 wide the rectangle is made 99 wide and the dots fall on pixels 0
            // to 99, inside the row.
            painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    static constexpr int kPadding = 2;
    ListColumns m_columns;
};

}  // namespace

// Makes all the controls but sends no Init; that is left to start(), so the procedure can find
// every control when it is first called.
QtDialog::QtDialog(const DialogTemplate& dialog, DialogProc procedure, QWidget* parent)
    : QDialog(parent), m_template(dialog), m_procedure(std::move(procedure))
{
    setWindowTitle(fromUtf8(dialog.caption));
    // A close button only: window managers add minimise and maximise unless told otherwise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // With an owner only the owner's window is blocked, without one the whole application.
    // showModeless() widens this before it shows the dialog.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedSize(dialog.width * kPixelsPerDialogUnit, dialog.height * kPixelsPerDialogUnit);
    // Placed over the middle of its owner before the procedure sees it, so that a procedure
    // moving the dialog moves it from there.
    if (parent) {
        const QRect owner = parent->window()->frameGeometry();
        // An owner frame starting at x = 100 and 800 wide has its centre at 499, so a dialog 400
        // wide starts at 299.
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    build();
}

QtDialog::~QtDialog()
{
    // Only showModeless() sets m_focusReturn. The window is hidden first, so that the object is
    // released when the dialog is no longer on the screen.
    if (m_focusReturn) {
        hide();
        m_focusReturn.reset();
    }
}

void QtDialog::build()
{
    // Widgets made later lie above earlier ones. A group box fills its background, so the template
    // has to name it before the controls it surrounds, or it would cover them.
    for (const auto& def : m_template.controls) {
        QWidget* widget = makeControl(def);
        QRect geometry = pixelRect(def.rect);
        // A drop-down's rectangle also holds its dropped list, as in the classic templates; the
        // closed box stands at its top, as high as the single-line ones.
        if (qobject_cast<QComboBox*>(widget) && geometry.height() > kClosedComboHeight)
            geometry.setHeight(kClosedComboHeight);
        widget->setGeometry(geometry);
        widget->setEnabled((def.style & kInitiallyDisabled) == 0);
        // The dialog itself is not shown yet, so this only records whether the control is to
        // appear with it.
        widget->setVisible((def.style & kInitiallyHidden) == 0);
        // Controls with a negative id are placed but not filed: the accessors cannot reach them,
        // and their keys are left to Qt.
        if (def.id < 0)
            continue;
        auto& c = m_controls[def.id];
        // The entry holds the address of the definition in m_template.controls, so that container
        // must not change after this. A second control with the same id would take over the entry
        // of the first.
        c = {&def, widget, def.limit};
        // Map nodes stay put, so the validator can read the limit where setLimit keeps it.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setValidator(new TypingValidator(edit, &c.limit));
        // The dialog handles Tab, the arrows and Enter before the control sees them.
        widget->setProperty(kControlIdProperty, def.id);
        // eventFilter() and focusedControl() read the id back from the property set above; a
        // widget without it is not treated as a control.
        widget->installEventFilter(this);
    }
}

// Creates the widget as a child of the dialog, which deletes it, and connects the user's actions
// to send(). The lambdas copy the id. Geometry, enabled state and the entry in m_controls are left
// to build().
QWidget* QtDialog::makeControl(const ControlTemplate& def)
{
    const ControlId id = def.id;
    switch (def.kind) {
    case ControlKind::Static:
    case ControlKind::StaticRight: {
        if (def.style & kOwnerDrawn) {
            // Transparent, so the dialog's own painting shows through it.
            auto* area = new QWidget(this);
            area->setAttribute(Qt::WA_TransparentForMouseEvents);
            return area;
        }
        auto* label = new QLabel(labelText(def.text), this);
        label->setAlignment((def.kind == ControlKind::StaticRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        label->setWordWrap(true);
        // Like classic static controls, labels keep their own background over a coloured frame.
        label->setAutoFillBackground(true);
        return label;
    }
    case ControlKind::Edit:
    case ControlKind::MaskedEdit: {
        auto* edit = new QLineEdit(fromUtf8(def.text), this);
        keepReadableWhenDisabled(edit);
        if (def.kind == ControlKind::MaskedEdit)
            edit->setEchoMode(QLineEdit::Password);
        edit->setReadOnly(def.style & kReadOnly);
        // textEdited comes only from the user's changes, not from setText(), so the program's own
        // text is not reported.
        connect(edit, &QLineEdit::textEdited, this, [this, id] { send(EventKind::Command, id, Notify::EditChange); });
        return edit;
    }
    case ControlKind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(fromStoredBreaks(def.text), this);
        keepReadableWhenDisabled(edit);
        edit->setReadOnly(def.style & kReadOnly);
        edit->setTabChangesFocus(true);
        // The "accepted" property holds the last text that passed the checks, for the handler
        // below to fall back on. It is set before the signal is connected, so the initial text
        // raises no event.
        edit->setProperty("accepted", edit->toPlainText());
        // textChanged comes after the change and also for text the program sets. The handler
        // therefore has to undo what it refuses, and setText() has to block the signal.
        connect(edit, &QPlainTextEdit::textChanged, this, [this, id, edit] {
            const QString now = edit->toPlainText();
            const QString before = edit->property("accepted").toString();
            const int limit = m_controls[id].limit;
            QString breaks = now;
            // Line breaks are legal here, so they are taken out before the characters are checked.
            breaks.remove('\n');
            // With a limit of 10 and a stored length of 9, Enter would make it 11 and is undone. A
            // text of 14 that the program set may still be changed as long as it does not grow: 13
            // or 14 is accepted, 15 is not.
            if (!representable(breaks) ||
                (limit > 0 && storedLength(now) > limit && storedLength(now) > storedLength(before))) {
                // Without the blocker, putting the old text back would call this handler again.
                const QSignalBlocker block(edit);
                edit->setPlainText(before);
                // setPlainText() leaves the cursor at the start of the text, where further typing
                // would land.
                edit->moveCursor(QTextCursor::End);
                return;
            }
            edit->setProperty("accepted", now);
            send(EventKind::Command, id, Notify::EditChange);
        });
        return edit;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(fromUtf8(def.text), this);
        // An auto-default button would make itself the default when it gets the focus, against
        // what showDefaultButton() has chosen.
        button->setAutoDefault(false);
        button->setDefault(def.kind == ControlKind::DefaultButton);
        connect(button, &QPushButton::clicked, this, [this, id] { send(EventKind::Command, id); });
        return button;
    }
    case ControlKind::Radio: {
        auto* radio = new QRadioButton(fromUtf8(def.text), this);
        // Qt would otherwise treat all radio buttons of the dialog as one group. Here the groups
        // come from the template, through radioGroup().
        radio->setAutoExclusive(false);
        keepReadableWhenDisabled(radio);
        radio->setAutoFillBackground(true);
        // Without auto-exclusion a click on a checked radio button unchecks it. clickRadio()
        // checks it again and clears the rest of its group, and it runs before send() so that the
        // procedure sees the final state.
        connect(radio, &QRadioButton::clicked, this, [this, id] {
            clickRadio(id);
            send(EventKind::Command, id);
        });
        return radio;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(fromUtf8(def.text), this);
        box->setAutoFillBackground(true);
        keepReadableWhenDisabled(box);
        // clicked comes from the user or from click(), not from setChecked(), and the box already
        // has its new state by then.
        connect(box, &QCheckBox::clicked, this, [this, id] { send(EventKind::Command, id); });
        return box;
    }
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(labelText(def.text), this);
        group->setAutoFillBackground(true);   // its title stays readable over a coloured frame
        return group;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(this);
        list->setSelectionMode((def.style & kMultiSelect) ? QAbstractItemView::MultiSelection
                                                           : QAbstractItemView::SingleSelection);
        // Qt may take one line's size for all of them. That fits the delegate, whose row height
        // comes from the font and not from the text.
        list->setUniformItemSizes(true);
        // Classic list boxes cut long lines at their right edge.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setItemDelegate(new ListLineDelegate(def, list));
        connect(list, &QListWidget::itemClicked, this,
                [this, id] { send(EventKind::Command, id, Notify::SelChange); });
        // The first click of a double click has already been reported as SelChange by then.
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id] { send(EventKind::Command, id, Notify::DoubleClicked); });
        connect(list, &QListWidget::currentRowChanged, this, [this, id, list](int) {
            // Keyboard moves change the selection too; clicks are reported above.
            if (list->hasFocus() && !(QApplication::mouseButtons() & Qt::LeftButton))
                send(EventKind::Command, id, Notify::SelChange);
        });
        return list;
    }
    case ControlKind::DropDownList:
    case ControlKind::DriveList: {
        auto* combo = new QComboBox(this);
        combo->setEditable(false);
        combo->setMaxVisibleItems(12);
        // activated comes only from the user's choice, even if the same entry is chosen again;
        // listSelect() does not raise it.
        connect(combo, &QComboBox::activated, this, [this, id] { send(EventKind::Command, id, Notify::SelChange); });
        return combo;
    }
    }
    // A kind the switch does not handle becomes an empty widget, so build() always gets one to
    // place.
    return new QWidget(this);
}

void QtDialog::start()
{
    // Init comes first because the procedure may fill, disable or hide controls in it, and may set
    // the focus itself. Only if it has not called setFocus() does the first tab stop get the
    // focus.
    send(EventKind::Init);
    if (!m_focusSet)
        if (const auto first = firstTabStop(*this))
            control(*first).widget->setFocus(Qt::OtherFocusReason);
    // No FocusIn event comes before the window is shown, so the default button is marked here
    // directly.
    showDefaultButton(focusedControl());
}

int QtDialog::run()
{
    start();
    // A procedure that calls end() during Init finishes the dialog before it has been shown, and
    // its code is returned without entering exec().
    if (m_ended)
        return m_endCode;
    // Tells end() that there is an exec() to leave.
    m_running = true;
    const int code = exec();
    m_running = false;
    return m_ended ? m_endCode : code;
}

void QtDialog::showModeless()
{
    // The active window has to be noted before the dialog takes its place.
    m_focusReturn = std::make_unique<FocusReturn>(QApplication::activeWindow());
    start();
    // A change of modality takes effect when a window is shown, so it has to come before show().
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
}

// The procedure may call end() while it handles the event. Code that goes on after send() has to
// look at m_ended again, as run() and closeEvent() do.
void QtDialog::send(EventKind kind, ControlId id, Notify notify)
{
    if (m_ended)
        return;
    DialogEvent event;
    event.kind = kind;
    event.control = id;
    event.notify = notify;
    m_procedure(*this, event);
}

void QtDialog::clickRadio(ControlId id)
{
    // setChecked() raises no events, so the change of the whole group is reported only by the
    // Command the caller sends afterwards.
    for (const ControlId member : radioGroup(m_template, id))
        setChecked(member, member == id);
}

// The id must belong to a control of the template; the assert catches a wrong one in debug builds.
const QtDialog::Control& QtDialog::control(ControlId id) const
{
    const auto it = m_controls.find(id);
    assert(it != m_controls.end() && "dialog has no such control");
    return it->second;
}

std::string QtDialog::text(ControlId id) const
{
    // The text comes back as the widget holds it. A label set to "&Name" returns "Name", as
    // labelText() has removed the '&', while a button returns "&Name". Multi-line text gets its CR
    // LF back, and a list gives its current line, or nothing if it has none.
    const auto& c = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
        return toUtf8(edit->text());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(c.widget))
        return toStoredBreaks(edit->toPlainText());
    if (auto* list = qobject_cast<QListWidget*>(c.widget))
        return list->currentItem() ? toUtf8(list->currentItem()->text()) : std::string();
    if (auto* combo = qobject_cast<QComboBox*>(c.widget))
        return toUtf8(combo->currentText());
    if (auto* button = qobject_cast<QAbstractButton*>(c.widget))
        return toUtf8(button->text());
    if (auto* label = qobject_cast<QLabel*>(c.widget))
        return toUtf8(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(c.widget))
        return toUtf8(group->title());
    return {};
}

void QtDialog::setText(ControlId id, std::string_view text)
{
    const auto& c = control(id);
    const QString s = fromUtf8(text);
    const QSignalBlocker block(c.widget);
    if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
        edit->setText(s);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(c.widget)) {
        const QString shown = fromStoredBreaks(text);
        edit->setPlainText(shown);
        // The handler that normally records the accepted text is blocked here. Without this line
        // the next refused keystroke would bring back the text from before this call.
        edit->setProperty("accepted", shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(c.widget))
        button->setText(s);
    else if (auto* label = qobject_cast<QLabel*>(c.widget))
        label->setText(labelText(text));
    else if (auto* group = qobject_cast<QGroupBox*>(c.widget))
        group->setTitle(labelText(text));
}

void QtDialog::setLimit(ControlId id, int limit)
{
    // Called for its check alone: the [] below would quietly create an entry for an unknown id.
    // Text already longer than the new limit is not cut.
    control(id);
    m_controls[id].limit = limit;
}

void QtDialog::setEnabled(ControlId id, bool enabled)
{
    control(id).widget->setEnabled(enabled);
    // A default button that can no longer be pressed is not drawn as one.
    if (qobject_cast<QPushButton*>(control(id).widget))
        showDefaultButton(focusedControl());
}

bool QtDialog::isEnabled(ControlId id) const
{
    // Also false for every control while the whole dialog is disabled by setWindowEnabled().
    return control(id).widget->isEnabled();
}

void QtDialog::setVisible(ControlId id, bool visible)
{
    control(id).widget->setVisible(visible);
}

bool QtDialog::isVisible(ControlId id) const
{
    // isHidden() tells whether the control itself was hidden. Qt's isVisible() would be false for
    // every control until the dialog is on the screen, for example during Init.
    return !control(id).widget->isHidden();
}

void QtDialog::setChecked(ControlId id, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control(id).widget)) {
        const QSignalBlocker block(button);
        button->setChecked(checked);
    }
}

bool QtDialog::isChecked(ControlId id) const
{
    const auto* button = qobject_cast<QAbstractButton*>(control(id).widget);
    return button && button->isChecked();
}

void QtDialog::setFocus(ControlId id)
{
    // Keeps start() from moving the focus to the first tab stop when this is called during Init.
    m_focusSet = true;
    QWidget* widget = control(id).widget;
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

void QtDialog::setFont(ControlId id, const FontSpec& font)
{
    control(id).widget->setFont(makeFont(font));
}

void QtDialog::listClear(ControlId id)
{
    QWidget* widget = control(id).widget;
    // Clearing a list that has the focus would otherwise be reported as SelChange.
    const QSignalBlocker block(widget);
    if (auto* list = qobject_cast<QListWidget*>(widget))
        list->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->clear();
}

int QtDialog::listAdd(ControlId id, std::string_view line)
{
    const auto& c = control(id);
    const QSignalBlocker block(c.widget);
    const bool sorted = c.def->style & kSorted;
    const QString s = fromUtf8(line);
    // Finds the place for the new line: the end for an unsorted list, otherwise a binary search,
    // which needs the lines already there to be in listLess() order. Equal lines keep the order in
    // which they were added: adding "C" to "A", "C", "C" tries 1, then 2, and returns 3.
    const auto position = [&](int count, auto textAt) {
        if (!sorted)
            return count;
        int lo = 0, hi = count;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (listLess(c.def->style, line, textAt(mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    if (auto* list = qobject_cast<QListWidget*>(c.widget)) {
        const int at = position(list->count(), [&](int i) { return toUtf8(list->item(i)->text()); });
        list->insertItem(at, s);
        return at;
    }
    if (auto* combo = qobject_cast<QComboBox*>(c.widget)) {
        const int at = position(combo->count(), [&](int i) { return toUtf8(combo->itemText(i)); });
        // Qt makes the first entry put into an empty drop-down list the current one.
        combo->insertItem(at, s);
        return at;
    }
    return -1;
}

int QtDialog::listCount(ControlId id) const
{
    QWidget* widget = control(id).widget;
    if (auto* list = qobject_cast<QListWidget*>(widget))
        return list->count();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->count();
    return 0;
}

std::string QtDialog::listText(ControlId id, int index) const
{
    QWidget* widget = control(id).widget;
    if (auto* list = qobject_cast<QListWidget*>(widget))
        return index >= 0 && index < list->count() ? toUtf8(list->item(index)->text()) : std::string();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return index >= 0 && index < combo->count() ? toUtf8(combo->itemText(index)) : std::string();
    return {};
}

// An index out of range takes the selection away. In a multi-select list only the current line
// moves; its marks are changed through listSetMarked().
void QtDialog::listSelect(ControlId id, int index)
{
    QWidget* widget = control(id).widget;
    const QSignalBlocker block(widget);
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (index < 0 || index >= list->count()) {
            list->setCurrentRow(-1);
            if (list->selectionMode() == QAbstractItemView::SingleSelection)
                list->clearSelection();
            return;
        }
        // NoUpdate moves the current line without toggling its mark, which a plain setCurrentRow()
        // could do in this mode.
        if (list->selectionMode() == QAbstractItemView::MultiSelection)
            list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        else
            list->setCurrentRow(index);
        list->scrollToItem(list->item(index));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
}

std::optional<int> QtDialog::listSelection(ControlId id) const
{
    QWidget* widget = control(id).widget;
    // This is the current line. In a multi-select list it says nothing about the marks, which
    // listIsMarked() reads.
    int row = -1;
    if (auto* list = qobject_cast<QListWidget*>(widget))
        row = list->currentRow();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        row = combo->currentIndex();
    if (row < 0)
        return std::nullopt;
    return row;
}

void QtDialog::listSetMarked(ControlId id, int index, bool marked)
{
    // An index out of range, or a control that is not a list box, is ignored.
    if (auto* list = qobject_cast<QListWidget*>(control(id).widget); list && index >= 0 && index < list->count()) {
        const QSignalBlocker block(list);
        list->item(index)->setSelected(marked);
    }
}

bool QtDialog::listIsMarked(ControlId id, int index) const
{
    auto* list = qobject_cast<QListWidget*>(control(id).widget);
    return list && index >= 0 && index < list->count() && list->item(index)->isSelected();
}

int QtDialog::listTopIndex(ControlId id) const
{
    auto* list = qobject_cast<QListWidget*>(control(id).widget);
    if (!list)
        return 0;
    // Asks for the line at a point just inside the top left corner of the visible part. An empty
    // list has none there and gives 0.
    const QListWidgetItem* item = list->itemAt(QPoint(2, 2));
    return item ? list->row(item) : 0;
}

void QtDialog::listSetTopIndex(ControlId id, int index)
{
    if (auto* list = qobject_cast<QListWidget*>(control(id).widget); list && index >= 0 && index < list->count())
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
}

void QtDialog::setTitle(std::string_view title)
{
    setWindowTitle(fromUtf8(title));
}

std::string QtDialog::title() const
{
    return toUtf8(windowTitle());
}

Rect QtDialog::windowRect() const
{
    const QRect r = frameGeometry();
    // Right and bottom lie just past the frame: a left edge of 10 and a width of 200 give 210,
    // where QRect::right() would say 209.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void QtDialog::moveTo(Point topLeft)
{
    // move() places the frame, so the corner given by windowRect() can be passed back here.
    move(topLeft.x, topLeft.y);
}

Rect QtDialog::clientRect() const
{
    return {0, 0, width(), height()};
}

void QtDialog::setClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void QtDialog::repaint()
{
    // Only queues the painting; the Paint event comes later from the event loop, and several calls
    // may be merged into one.
    update();
}

void QtDialog::setWindowEnabled(bool enabled)
{
    // A disabled window loses its focus; it comes back to the same control.
    if (!enabled && focusWidget())
        m_focusWhileEnabled = focusWidget();
    // The focus has to be noted before this call and given back after it: while the window is
    // disabled, isEnabled() is false for every control in it. A control that was disabled in the
    // meantime does not get the focus back.
    QWidget::setEnabled(enabled);
    if (enabled && m_focusWhileEnabled && m_focusWhileEnabled->isEnabled())
        m_focusWhileEnabled->setFocus(Qt::OtherFocusReason);
}

// The first code counts and later calls are ignored. Outside exec() only the result is noted:
// run() returns it if Init ended the dialog, while a dialog from showModeless() stays on the
// screen until it is hidden or destroyed.
void QtDialog::end(int code)
{
    if (m_ended)
        return;
    m_ended = true;
    m_endCode = code;
    if (m_running)
        done(code);
}

void QtDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The surface lives only for this call, so the procedure must not keep the pointer.
    QtSurface surface(painter, clientRect());
    DialogEvent event;
    event.kind = EventKind::Paint;
    event.surface = &surface;
    // Called directly and not through send(), so that a window still on the screen after end()
    // goes on being painted.
    m_procedure(*this, event);
}

void QtDialog::closeEvent(QCloseEvent* event)
{
    // The window closes only if the procedure answers Close with end(), or had ended the dialog
    // before.
    if (!m_ended)
        send(EventKind::Close);
    if (m_ended)
        event->accept();
    else
        event->ignore();
}

// QDialog::reject() is not called, so the dialog stays open unless the procedure calls end().
void QtDialog::reject()
{
    // Escape and the window's close button: the procedure decides, as for "&Zurück".
    if (!m_ended)
        send(EventKind::Close);
}

void QtDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter with no control focused.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        apply(dialogKeyAction(*this, -1, DialogKey::Enter));
        return;
    }
    // The other keys keep Qt's handling, in which Escape leads to reject().
    QDialog::keyPressEvent(event);
}

ControlId QtDialog::focusedControl() const
{
    // Gives -1 if nothing has the focus or the focused widget is not one of the filed controls.
    const QVariant id = focusWidget() ? focusWidget()->property(kControlIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : -1;
}

void QtDialog::showDefaultButton(ControlId focus)
{
    // Goes through all push buttons, so the one marked before loses its frame. If there is no
    // default button, none is marked.
    const auto drawn = defaultButton(*this, focus);
    for (const auto& [id, c] : m_controls)
        if (auto* button = qobject_cast<QPushButton*>(c.widget))
            button->setDefault(drawn && *drawn == id);
}

// Returning true swallows a key; handing it to the base class lets the control have it. A FocusIn
// event only updates the default button and then goes on as usual.
bool QtDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The frame of the default button follows the focus, so it always shows what Enter does.
        if (const QVariant id = watched->property(kControlIdProperty); id.isValid())
            showDefaultButton(id.toInt());
    }
    if (event->type() != QEvent::KeyPress || m_ended)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const QVariant id = widget ? widget->property(kControlIdProperty) : QVariant();
    if (!id.isValid())
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Alt with a letter that no enabled control's mnemonic took: the classic dialog beeps, where
    // an edit would otherwise take the letter as typed (AltGr comes with Ctrl and still types).
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && key->text().size() == 1 &&
        key->text().at(0).isPrint()) {
        const KeyAction action = mnemonicAction(*this, id.toInt(), key->text().at(0).unicode());
        if (action.kind == KeyAction::Kind::None || action.kind == KeyAction::Kind::Ignore)
            QApplication::beep();
        else
            apply(action);
        return true;
    }
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift, and both become BackTab. Keys
    // not named here give nullopt and go on to the control.
    const auto dialogKey = [&]() -> std::optional<DialogKey> {
        switch (key->key()) {
        case Qt::Key_Tab: return modifiers & Qt::ShiftModifier ? DialogKey::BackTab : DialogKey::Tab;
        case Qt::Key_Backtab: return DialogKey::BackTab;
        case Qt::Key_Up: return DialogKey::Up;
        case Qt::Key_Down: return DialogKey::Down;
        case Qt::Key_Left: return DialogKey::Left;
        case Qt::Key_Right: return DialogKey::Right;
        case Qt::Key_Return:
        case Qt::Key_Enter: return DialogKey::Enter;
        default: return std::nullopt;
        }
    }();
    // These keys with Alt are left to Qt, where Alt+Down, for example, opens a drop-down list.
    if (!dialogKey || (modifiers & Qt::AltModifier))
        return QDialog::eventFilter(watched, event);
    // The break inserted here raises textChanged like typed text, so it is checked against the
    // limit, where it counts as two. The key is swallowed in all other controls, read-only edits
    // included.
    if (*dialogKey == DialogKey::Enter && (modifiers & Qt::ControlModifier)) {
        // Ctrl+Enter breaks the line in a multi-line edit, and is no key elsewhere.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget); edit && !edit->isReadOnly())
            edit->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    const KeyAction action = dialogKeyAction(*this, id.toInt(), *dialogKey);
    // Ignore leaves the key to the control itself. None differs from it: apply() does nothing and
    // the key is swallowed.
    if (action.kind == KeyAction::Kind::Ignore)
        return QDialog::eventFilter(watched, event);
    apply(action);
    return true;
}

void QtDialog::apply(const KeyAction& action)
{
    // Focus moved by keys shows its frame, as after Qt's own tabbing.
    if (action.kind == KeyAction::Kind::Focus || action.kind == KeyAction::Kind::Choose)
        setAttribute(Qt::WA_KeyboardFocusChange);
    switch (action.kind) {
    case KeyAction::Kind::None:
    case KeyAction::Kind::Ignore:
        return;
    case KeyAction::Kind::Focus:
        control(action.control).widget->setFocus(Qt::TabFocusReason);
        // Selects the whole text, so that typing replaces it.
        if (auto* edit = qobject_cast<QLineEdit*>(control(action.control).widget))
            edit->selectAll();
        return;
    case KeyAction::Kind::Choose:
        // Focus and group are settled before the Command goes out, so the procedure sees the new
        // choice.
        control(action.control).widget->setFocus(Qt::TabFocusReason);
        clickRadio(action.control);
        send(EventKind::Command, action.control);
        return;
    case KeyAction::Kind::Press:
        // click() raises clicked, whose handler sends the Command as for a mouse click; sending it
        // here too would report it twice. A disabled button does nothing.
        if (auto* button = qobject_cast<QAbstractButton*>(control(action.control).widget))
            button->click();
        return;
    }
}

}  // namespace platform::qt
