/*
 * Shows help topics in one top-level window that is built on first use and kept for later calls.
 * Each show request reads the help file first, then creates the window if there is none or its
 * widget has been deleted, hands the file over, renders a topic as HTML and finally raises the
 * window. Links, the contents button and going back all end in the same rendering step, which also
 * keeps the list of visited contexts and the state of the back button. A file must have been
 * handed over before any topic is shown.
 */
#include "platform/qt/help_viewer.h"

#include <cassert>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QString>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/help_file.h"

namespace platform::qt {

namespace {

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

constexpr int kWidth = 640;
constexpr int kHeight = 560;
constexpr std::size_t kMaxHistory = 200;

// A failed connect is a typo in this file, never a run-time condition.
void connected(const QMetaObject::Connection& connection)
{
    assert(connection);
    static_cast<void>(connection);
}

// "ctx:21" -> 21; anything else is no link of ours.
std::optional<int> contextOfLink(const QUrl& url)
{
    // The number is the URL's path: "ctx:21" has scheme "ctx" and path "21". "ctx:abc" fails the
    // conversion and "ctx:-3" the range check, so both give nullopt.
    if (url.scheme() != QLatin1String("ctx"))
        return std::nullopt;
    bool ok = false;
    const int context = url.path().toInt(&ok);
    if (!ok || context < 0)
        return std::nullopt;
    return context;
}

}  // namespace

class HelpViewer::Window {
public:
    Window(QWidget* anchor, const LayerTexts& texts) : m_anchor(anchor)
    {
        // Without a parent nobody else owns this widget, so the destructor deletes it. The
        // controls below are its children and go with it.
        m_widget = new QWidget(nullptr, Qt::Window);
        m_widget->setWindowTitle(qText(texts.helpTitle));
        m_widget->setAttribute(Qt::WA_QuitOnClose, false);  // never keeps the program running
        m_widget->resize(kWidth, kHeight);

        auto* contents = new QPushButton(qText(texts.helpContents), m_widget);
        m_back = new QPushButton(qText(texts.helpBack), m_widget);
        auto* close = new QPushButton(qText(texts.helpClose), m_widget);
        // Tab-only focus means a click on a button leaves the keyboard focus where it was, so the
        // keys keep scrolling the topic.
        for (QPushButton* button : {contents, m_back.data(), close}) {
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::TabFocus);
        }
        m_back->setEnabled(false);

        m_browser = new QTextBrowser(m_widget);
        m_browser->setOpenLinks(false);  // ctx: links are ours to follow
        m_browser->setOpenExternalLinks(false);
        m_browser->setFrameShape(QFrame::NoFrame);
        m_browser->document()->setDocumentMargin(12);

        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(8, 6, 8, 6);
        buttons->setSpacing(6);
        buttons->addWidget(contents);
        buttons->addWidget(m_back);
        buttons->addStretch(1);
        buttons->addWidget(close);

        auto* layout = new QVBoxLayout(m_widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* rule = new QFrame(m_widget);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        layout->addLayout(buttons);
        layout->addWidget(rule);
        layout->addWidget(m_browser, 1);

        // The widget is the context object of these connections, so the lambdas that capture this
        // are disconnected once it is destroyed.
        connected(QObject::connect(contents, &QPushButton::clicked, m_widget, [this] { showContentsPage(); }));
        connected(QObject::connect(m_back, &QPushButton::clicked, m_widget, [this] { goBack(); }));
        connected(QObject::connect(close, &QPushButton::clicked, m_widget, &QWidget::close));
        connected(QObject::connect(m_browser, &QTextBrowser::anchorClicked, m_widget,
                                   [this](const QUrl& url) { followLink(url); }));
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_widget);
        connected(QObject::connect(escape, &QShortcut::activated, m_widget, &QWidget::close));
        auto* back = new QShortcut(QKeySequence(QKeySequence::Back), m_widget);
        connected(QObject::connect(back, &QShortcut::activated, m_widget, [this] { goBack(); }));
    }

    ~Window()
    {
        // Without an application object the widget cannot be deleted safely; the process ends.
        if (m_widget && QCoreApplication::instance())
            delete m_widget.data();
    }

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isAlive() const { return !m_widget.isNull(); }

    void setFile(HelpFile file) { m_file = std::move(file); }

    // An unknown context falls back to the contents page, and the history then records that page's
    // context, not the one asked for.
    void showContext(int context)
    {
        const HelpTopic* topic = m_file->find(context);
        show(topic ? *topic : *m_file->contents(), Record::Yes);
    }

    void showContentsPage() { show(*m_file->contents(), Record::Yes); }

    void raise()
    {
        // Only a hidden window is placed anew; one already on screen stays where the user moved
        // it, and a minimized one is restored.
        if (m_widget->isMinimized())
            m_widget->showNormal();
        else if (!m_widget->isVisible())
            place();
        m_widget->show();
        // Measured after show(), when the layout has given the viewport its real width.
        fitTopicWidth();
        m_widget->raise();
        m_widget->activateWindow();
    }

    // The widget is only hidden and can be shown again. Escape and the close button close it
    // without coming through here, so they keep the history.
    void close()
    {
        m_widget->close();
        m_history.clear();
        m_back->setEnabled(false);
    }

private:
    enum class Record { No, Yes };

    QRect screenArea() const
    {
        const QScreen* screen = m_anchor ? m_anchor->screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }

    // Centred over the main window (never over its menu bar's corner), inside the screen.
    void place()
    {
        const QRect area = screenArea();
        const QRect owner = m_anchor ? m_anchor->frameGeometry() : area;
        // At least kHeight, or three quarters of the owner, but 40 pixels less than the screen: an
        // owner 1000 high on an area of 1040 gives min(750, 1000) = 750, an owner 600 high gives
        // 560.
        const int height = std::min(std::max(kHeight, owner.height() * 3 / 4), area.height() - 40);
        const QSize size(std::min(kWidth, area.width()), height);
        QRect frame(QPoint(0, 0), size);
        frame.moveCenter(owner.center());
        // std::clamp needs its upper bound not below the lower one. With an area from 0 and 600
        // wide, right() is 599, so a frame of 600 would give -1; the max makes it 0.
        frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - size.width())));
        frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - size.height())));
        m_widget->resize(size);
        m_widget->move(frame.topLeft());
    }

    // Wide enough that a topic's tables need no sideways scrolling, as far as the screen allows.
    void fitTopicWidth()
    {
        // The scroll bar's width is counted even while it is hidden. An ideal of 700 against a
        // viewport of 625 widens the window by 75.
        const int ideal = static_cast<int>(m_browser->document()->idealWidth()) + 2 * m_browser->frameWidth() +
                          m_browser->verticalScrollBar()->sizeHint().width();
        const int missing = ideal - m_browser->viewport()->width();
        if (missing <= 0)
            return;
        const QRect area = screenArea();
        const int width = std::min(m_widget->width() + missing, area.width());
        m_widget->resize(width, m_widget->height());
        if (m_widget->frameGeometry().right() > area.right())
            m_widget->move(std::max(area.left(), area.right() - m_widget->frameGeometry().width()), m_widget->y());
    }

    void show(const HelpTopic& topic, Record record)
    {
        m_browser->setHtml(QString::fromStdString(topicHtml(*m_file, topic)));
        m_browser->moveCursor(QTextCursor::Start);
        // Showing the current topic again adds no entry: from [1], context 5 gives [1, 5], and 5
        // once more leaves it so. Past kMaxHistory the oldest entry drops out.
        if (record == Record::Yes && (m_history.empty() || m_history.back() != topic.context)) {
            m_history.push_back(topic.context);
            if (m_history.size() > kMaxHistory)
                m_history.erase(m_history.begin());
        }
        m_back->setEnabled(m_history.size() > 1);
    }

    void goBack()
    {
        if (m_history.size() < 2)
            return;
        // The last entry is the page on screen, so dropping it uncovers the target. That is
        // already in the list, hence Record::No. The lookup can fail because the file may have
        // been replaced since the visit.
        m_history.pop_back();
        const HelpTopic* topic = m_file->find(m_history.back());
        show(topic ? *topic : *m_file->contents(), Record::No);
    }

    void followLink(const QUrl& url)
    {
        if (const auto context = contextOfLink(url))
            showContext(*context);
    }

    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_widget;
    QPointer<QPushButton> m_back;
    QTextBrowser* m_browser = nullptr;
    // Empty until setFile(); the show functions dereference it unchecked.
    std::optional<HelpFile> m_file;
    std::vector<int> m_history;  // contexts shown, the current one last
};

HelpViewer::HelpViewer(QWidget* anchor, LayerTexts texts) : m_anchor(anchor), m_texts(std::move(texts)) {}

HelpViewer::~HelpViewer() = default;

HelpViewer::Window* HelpViewer::open(const std::filesystem::path& helpFile)
{
    auto file = loadHelpFile(helpFile);
    if (!file)
        return nullptr;
    // Loading comes first, so a failed read leaves window and history untouched. A replaced Window
    // starts with an empty history, while a living one keeps its own across files.
    if (!m_window || !m_window->isAlive())
        m_window = std::make_unique<Window>(m_anchor, m_texts);
    m_window->setFile(std::move(*file));
    return m_window.get();
}

bool HelpViewer::showContents(const std::filesystem::path& helpFile)
{
    Window* window = open(helpFile);
    if (!window)
        return false;
    // The topic goes in before raise(), which fits the window's width to the document it finds.
    window->showContentsPage();
    window->raise();
    return true;
}

bool HelpViewer::showContext(const std::filesystem::path& helpFile, int context)
{
    Window* window = open(helpFile);
    if (!window)
        return false;
    window->showContext(context);
    window->raise();
    return true;
}

void HelpViewer::quit()
{
    // close() uses the widget unchecked, so a deleted one must be ruled out here.
    if (m_window && m_window->isAlive())
        m_window->close();
}

}  // namespace platform::qt
