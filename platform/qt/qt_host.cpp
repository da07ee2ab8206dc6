/*
 * Carries out the program's requests to the desktop with Qt: the main window and its event loop,
 * nested dialogs and message boxes, help, printers, clock, screen and fonts. Modal calls run their
 * own event loop and return a result; a modeless dialog is shown, painted and handed to the
 * caller. What they share is the main window pointer, set just while runMainWindow runs, which
 * owns dialogs and message boxes when no modal window is open. The help viewer is made at the
 * first help request and then reused.
 */
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QSpacerItem>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "platform/qt/focus_return.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_print_device.h"
#include "platform/win_ini.h"

namespace platform::qt {


namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// A dialog opened from within another one must hang over that one, not over the main window it
// blocks. The result is null when there is neither a modal widget nor a main window.
QWidget* activeOwner(QWidget* mainWindow)
{
    QWidget* parent = QApplication::activeModalWidget();
    return parent ? parent : mainWindow;
}

// The job that follows runs without the event loop, so the window is painted before it starts:
// once the window system shows it (with a window manager that takes a moment), it is painted at
// once. A window that is not shown within half a second is left to the job's event processing.
void paintNow(QWidget& window)
{
    constexpr int kWaitMilliseconds = 500;
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents();
    // windowHandle() is null until the native window exists, so it is tested before isExposed().
    // The elapsed time bounds the wait when the window is not exposed at all.
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < kWaitMilliseconds) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    window.repaint();
    QCoreApplication::processEvents();
}

}  // namespace

bool startDetached(const std::vector<std::string>& argv)
{
    // front() on an empty vector would be undefined, so an empty command ends here.
    if (argv.empty())
        return false;
    const QString program = QStandardPaths::findExecutable(fromUtf8(argv.front()));
    if (program.isEmpty())
        return false;
    QStringList arguments;
    // Element 0 is the program itself, so the arguments start at 1: {"viewer", "a.pdf"} runs
    // viewer with the one argument a.pdf.
    for (std::size_t i = 1; i < argv.size(); ++i)
        arguments << fromUtf8(argv[i]);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    // The detached process does not depend on the local QProcess, which is destroyed on return.
    return process.startDetached();
}

QtHost::QtHost(ProgramStarter startProgram, LayerTexts texts)
    : m_startProgram(std::move(startProgram)), m_texts(std::move(texts))
{
}
// Defined here because the header only declares HelpViewer, and destroying the unique_ptr needs
// the complete type.
QtHost::~QtHost() = default;

int QtHost::runMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure)
{
    QtMainWindow window(setup, procedure);
    // Set before onCreate, so that a dialog opened there already has its owner. It points to a
    // local and is cleared once the loop has ended.
    m_mainWindow = &window;
    procedure.onCreate(window);
    // Without a window manager (VNC, bare X) maximising does nothing, so the window takes
    // the screen's free area itself first.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A frameless window covers the whole screen, panels included; the other kind keeps to the
    // available area. The flags are set before showing because changing them hides a visible
    // window.
    if (setup.frameless) {
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        if (screen)
            window.setGeometry(screen->geometry());
        window.showFullScreen();
    } else {
        if (screen)
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    }
    int code = 0;
    // The zero timer fires once exec() is running, so onStarted can rely on a live event loop. An
    // exit requested before exec() has no effect; the test afterwards therefore repeats it for a
    // window that was closed too early.
    QTimer::singleShot(0, &window, [&] {
        procedure.onStarted();
        if (window.isClosed())
            QApplication::exit(window.exitCode());
    });
    code = QApplication::exec();
    m_mainWindow = nullptr;
    // The code given to close() wins; the loop's own code counts only when something else ended
    // the loop.
    return window.isClosed() ? window.exitCode() : code;
}

int QtHost::runDialog(const DialogTemplate& dialog, const DialogProc& procedure)
{
    QWidget* parent = activeOwner(m_mainWindow);
    // Declared before the dialog and so destroyed after it: the focus is handled when the dialog
    // is already gone.
    const FocusReturn focusReturn(parent);
    QtDialog window(dialog, procedure, parent);
    return window.run();
}

Button QtHost::messageBox(const MessageBoxRequest& request)
{
    QWidget* parent = activeOwner(m_mainWindow);
    const FocusReturn focusReturn(parent);
    QMessageBox box(parent);
    // CustomizeWindowHint drops the default decorations, so just the hints listed here are asked
    // for.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
    box.setWindowTitle(fromUtf8(request.caption));
    box.setText(fromUtf8(request.text));
    // Without this Qt guesses the format, and a text that looks like markup would be rendered
    // instead of shown literally.
    box.setTextFormat(Qt::PlainText);
    switch (request.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    // German button texts whatever the desktop's language is, and no pictures on them.
    std::vector<std::pair<QAbstractButton*, Button>> buttons;
    // Keeps each button beside the value it stands for, in the order added. That order matters
    // below: the first becomes the default and the last the Escape button. The box owns the
    // widgets.
    const auto add = [&](Button which, const std::string& text, QMessageBox::ButtonRole role) {
        buttons.emplace_back(box.addButton(fromUtf8(text), role), which);
    };
    switch (request.buttons) {
    case Buttons::Ok: add(Button::Ok, m_texts.ok, QMessageBox::AcceptRole); break;
    case Buttons::OkCancel:
        add(Button::Ok, m_texts.ok, QMessageBox::AcceptRole);
        add(Button::Cancel, m_texts.cancel, QMessageBox::RejectRole);
        break;
    case Buttons::YesNo:
        add(Button::Yes, m_texts.yes, QMessageBox::YesRole);
        add(Button::No, m_texts.no, QMessageBox::NoRole);
        break;
    case Buttons::YesNoCancel:
        add(Button::Yes, m_texts.yes, QMessageBox::YesRole);
        add(Button::No, m_texts.no, QMessageBox::NoRole);
        add(Button::Cancel, m_texts.cancel, QMessageBox::RejectRole);
        break;
    }
    // With YesNoCancel, Enter gives Yes and Escape gives Cancel. Each case above adds at least one
    // button, so front() and back() exist.
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front().first));
    // Escape and the close button: Cancel, or No without a Cancel, or OK alone.
    box.setEscapeButton(buttons.back().first);
    // Wide enough for the caption, which window managers otherwise cut.
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 120;
    // An empty item of height 0 in a new last row, spanning all columns, forces the width without
    // adding height. A caption 200 pixels wide asks for 320. If the layout is not a grid, the box
    // keeps its normal width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    // Window modality blocks only the parent's chain of windows; without a parent there is nothing
    // to block, so the whole application is.
    box.setWindowModality(request.systemModal || !parent ? Qt::ApplicationModal : Qt::WindowModal);
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    for (const auto& [button, which] : buttons)
        if (button == pressed)
            return which;
    // Reached when the box ended without a click on one of its buttons; the answer is then the
    // same as for Escape.
    return buttons.back().second;
}

bool QtHost::helpContents(const std::filesystem::path& helpFile)
{
    if (!m_help)
        m_help = std::make_unique<HelpViewer>(m_mainWindow, m_texts);
    return m_help->showContents(helpFile);
}

bool QtHost::helpContext(const std::filesystem::path& helpFile, int context)
{
    if (!m_help)
        m_help = std::make_unique<HelpViewer>(m_mainWindow, m_texts);
    return m_help->showContext(helpFile, context);
}

// Does not create a viewer just to close it; without an earlier help request nothing happens.
void QtHost::helpQuit()
{
    if (m_help)
        m_help->quit();
}

bool QtHost::startProgram(const std::vector<std::string>& argv)
{
    // An empty starter gives false instead of being called.
    return m_startProgram && m_startProgram(argv);
}

void QtHost::beep()
{
    QApplication::beep();
}

store::Date QtHost::today() const
{
    const QDate now = QDate::currentDate();
    return {now.day(), now.month(), now.year()};
}

store::DateTime QtHost::now() const
{
    // The clock is read once and split afterwards; separate readings of date and time could fall
    // on either side of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {{date.day(), date.month(), date.year()}, time.hour(), time.minute(), time.second()};
}

int QtHost::screenHeight() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a height of 768 is reported, matching the width of 1024 below, so
    // callers get a usable size.
    return screen ? screen->geometry().height() : 768;
}

int QtHost::screenWidth() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

std::optional<PrinterEntry> QtHost::defaultPrinter(const std::filesystem::path& programDir)
{
    return readDefaultPrinter(programDir);
}

// The driver name picks the device: "cups" takes the device field as its queue, "pdf" takes the
// port as its folder, and any other gives null. With the program in /opt/app, port "out" means
// /opt/app/out.
std::unique_ptr<PrintDevice> QtHost::openPrinter(const PrinterEntry& printer, const std::filesystem::path& programDir)
{
    if (printer.driver == "cups")
        return openCupsPrinter(printer.device);
    if (printer.driver != "pdf")
        return nullptr;
    const std::filesystem::path folder = programDir / printer.port;   // an absolute port stays as it is
    // Has to come first: openPdfPrinter returns null for a folder that does not exist.
    preparePdfFolder(folder, programDir);
    // Stays empty unless the viewer is enabled, and the PDF device then publishes the file without
    // showing it.
    ProgramStarter showDocument;
    if (pdfViewerEnabled(programDir))
        showDocument = m_startProgram;
    return openPdfPrinter(folder, showDocument);
}

// No FocusReturn is created here, as it would end with this call while the dialog stays open; the
// dialog holds its own. Init has been sent and the window painted by the time the caller gets it.
std::unique_ptr<Dialog> QtHost::openModeless(const DialogTemplate& dialog, const DialogProc& procedure)
{
    QWidget* parent = activeOwner(m_mainWindow);
    auto window = std::make_unique<QtDialog>(dialog, procedure, parent);
    window->showModeless();
    paintNow(*window);
    return window;
}

void QtHost::processEvents()
{
    // User input is included, so commands and dialog events can run before this returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::vector<std::string> QtHost::fontFaces()
{
    std::vector<std::string> faces;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // A family that several foundries make is listed as "Name [Foundry]" per foundry;
        // the program names faces without their maker.
        const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
        // "Courier [A]" and "Courier [B]" both become "Courier". The test for > 0 keeps a name
        // that would otherwise be cut to nothing.
        faces.push_back((foundry > 0 ? family.left(foundry) : family).toStdString());
    }
    // Ties of the case-blind order are broken by bytes, so equal names meet and go.
    std::ranges::sort(faces, [](const std::string& a, const std::string& b) {
        // "Arial" and "arial" tie without regard to case, and the byte order puts "Arial" first.
        // Without the second rule "Arial", "arial", "Arial" could stay in that order, and
        // unique(), which compares neighbours only, would keep the repeat.
        return sortedListLess(a, b) || (!sortedListLess(b, a) && a < b);
    });
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

}  // namespace platform::qt
