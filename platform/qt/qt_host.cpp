#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QDate>
#include <QFontDatabase>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

#include "platform/qt/help_viewer.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_print_device.h"
#include "platform/win_ini.h"
#include "resources/own_texts.h"

namespace platform::qt {

using resources::OwnText;
using resources::ownText;

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

int QtHost::runMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure)
{
    QtMainWindow window(setup, procedure);
    m_mainWindow = &window;
    procedure.onCreate(window);
    // Without a window manager (VNC, bare X) maximising does nothing, so the window takes
    // the screen's free area itself first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    int code = 0;
    QTimer::singleShot(0, &window, [&] {
        procedure.onStarted();
        if (window.isClosed())
            QApplication::exit(window.exitCode());
    });
    code = QApplication::exec();
    m_mainWindow = nullptr;
    return window.isClosed() ? window.exitCode() : code;
}

int QtHost::runDialog(const DialogTemplate& dialog, const DialogProc& procedure)
{
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = m_mainWindow;
    QtDialog window(dialog, procedure, parent);
    return window.run();
}

Button QtHost::messageBox(const MessageBoxRequest& request)
{
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = m_mainWindow;
    QMessageBox box(parent);
    box.setWindowTitle(fromUtf8(request.caption));
    box.setText(fromUtf8(request.text));
    box.setTextFormat(Qt::PlainText);
    switch (request.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    // German button texts whatever the desktop's language is.
    const auto add = [&](QMessageBox::StandardButton which, OwnText text) {
        const std::string_view label = ownText(text);
        box.addButton(which)->setText(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
    };
    switch (request.buttons) {
    case Buttons::Ok: add(QMessageBox::Ok, OwnText::ButtonOk); break;
    case Buttons::OkCancel:
        add(QMessageBox::Ok, OwnText::ButtonOk);
        add(QMessageBox::Cancel, OwnText::ButtonCancel);
        break;
    case Buttons::YesNo:
        add(QMessageBox::Yes, OwnText::ButtonYes);
        add(QMessageBox::No, OwnText::ButtonNo);
        break;
    case Buttons::YesNoCancel:
        add(QMessageBox::Yes, OwnText::ButtonYes);
        add(QMessageBox::No, OwnText::ButtonNo);
        add(QMessageBox::Cancel, OwnText::ButtonCancel);
        break;
    }
    box.setWindowModality(request.systemModal || !parent ? Qt::ApplicationModal : Qt::WindowModal);
    const int pressed = box.exec();
    // Without a window manager nobody gives the activation back, and mnemonics need it.
    if (parent)
        parent->activateWindow();
    switch (pressed) {
    case QMessageBox::Ok: return Button::Ok;
    case QMessageBox::Yes: return Button::Yes;
    case QMessageBox::No: return Button::No;
    default:
        // Closing the box counts as its way out: Cancel, or No without a Cancel.
        if (request.buttons == Buttons::Ok)
            return Button::Ok;
        return request.buttons == Buttons::YesNo ? Button::No : Button::Cancel;
    }
}

bool QtHost::helpContents(const std::filesystem::path& helpFile)
{
    if (!m_help)
        m_help = std::make_unique<HelpViewer>();
    return m_help->showContents(helpFile);
}

bool QtHost::helpContext(const std::filesystem::path& helpFile, int context)
{
    if (!m_help)
        m_help = std::make_unique<HelpViewer>();
    return m_help->showContext(helpFile, context);
}

void QtHost::helpQuit()
{
    if (m_help)
        m_help->quit();
}

bool QtHost::startProgram(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    const QString program = QStandardPaths::findExecutable(fromUtf8(argv.front()));
    if (program.isEmpty())
        return false;
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i)
        arguments << fromUtf8(argv[i]);
    return QProcess::startDetached(program, arguments);
}

store::Date QtHost::today() const
{
    const QDate now = QDate::currentDate();
    return {now.day(), now.month(), now.year()};
}

int QtHost::screenHeight() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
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

std::unique_ptr<PrintDevice> QtHost::openPrinter(const PrinterEntry& printer, const std::filesystem::path& programDir)
{
    if (printer.driver == "cups")
        return openCupsPrinter(printer.device);
    if (printer.driver != "pdf")
        return nullptr;
    const std::filesystem::path folder = programDir / printer.port;   // an absolute port stays as it is
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return openPdfPrinter(folder);
}

std::unique_ptr<Dialog> QtHost::openModeless(const DialogTemplate& dialog, const DialogProc& procedure)
{
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = m_mainWindow;
    auto window = std::make_unique<QtDialog>(dialog, procedure, parent);
    window->showModeless();
    QCoreApplication::processEvents();
    return window;
}

void QtHost::processEvents()
{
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
        faces.push_back((foundry > 0 ? family.left(foundry) : family).toStdString());
    }
    // Ties of the case-blind order are broken by bytes, so equal names meet and go.
    std::ranges::sort(faces, [](const std::string& a, const std::string& b) {
        return sortedListLess(a, b) || (!sortedListLess(b, a) && a < b);
    });
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

}  // namespace platform::qt
