#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/print_device.h"
#include "store/date.h"

namespace platform {

class Surface;

enum class Icon { None, Exclamation, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Button { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    std::string text;          // UTF-8; "\n" breaks the line
    std::string caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    bool systemModal = true;
    int messageId = 0;         // number in the string table, 0 for a composed text
};

// The texts the layer shows by itself (message box buttons, the help window). The program hands
// them over from its own text table, so the layer holds none.
struct LayerTexts {
    std::string ok;
    std::string cancel;
    std::string yes;
    std::string no;
    std::string helpTitle;
    std::string helpContents;
    std::string helpBack;
    std::string helpClose;
};

// The one main window of a program run.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    virtual void setMenuChecked(int id, bool checked) = 0;
    virtual bool isMenuChecked(int id) const = 0;
    virtual void setMenuEnabled(int id, bool enabled) = 0;
    virtual bool isMenuEnabled(int id) const = 0;
    virtual void invalidate() = 0;
    virtual Rect clientRect() const = 0;
    // Client rectangle in screen pixels (for centring dialogs on it).
    virtual Rect clientScreenRect() const = 0;
    // Destroys the window and ends the message loop with the code.
    virtual void close(int exitCode) = 0;
};

// What the program does with the main window's events.
class WindowProcedure {
public:
    virtual ~WindowProcedure() = default;
    virtual void onCreate(MainWindow& window) = 0;
    // After the window is shown, before the message loop: start-up steps with dialogs.
    virtual void onStarted() = 0;
    virtual void onCommand(int id) = 0;
    virtual void onPaint(Surface& surface) = 0;
    // The user closes the window (system menu, window manager, Alt+F4).
    virtual void onCloseRequest() = 0;
};

struct MainWindowSpec {
    std::string_view title;
    const Menu* menu = nullptr;
    const AcceleratorTable* accelerators = nullptr;
    Color background{255, 255, 255};
    const Bitmap* icon = nullptr;
    // A backdrop without title bar or frame that covers the whole screen (the installer's).
    bool frameless = false;
};

// The services of the desktop for one program run.
class Host {
public:
    virtual ~Host() = default;

    // Creates the main window maximised and runs the message loop; returns the exit code.
    virtual int runMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure) = 0;

    // Runs a modal dialog over the main window (or over the active dialog) and returns its end code.
    virtual int runDialog(const DialogTemplate& dialog, const DialogProc& procedure) = 0;

    virtual Button messageBox(const MessageBoxRequest& request) = 0;

    // Help viewer: false when the help file cannot be shown.
    virtual bool helpContents(const std::filesystem::path& helpFile) = 0;
    virtual bool helpContext(const std::filesystem::path& helpFile, int context) = 0;
    virtual void helpQuit() = 0;

    // Starts another program with an argument vector, never through a shell.
    virtual bool startProgram(const std::vector<std::string>& argv) = 0;

    // The desktop's warning sound, as the classic MessageBeep.
    virtual void beep() = 0;

    virtual store::Date today() const = 0;
    // The local date and time of day (injectable like today(), so tests fix the moment).
    virtual store::DateTime now() const = 0;
    virtual int screenHeight() const = 0;
    // Width of the screen in pixels: print fonts are scaled by printer width / screen width.
    virtual int screenWidth() const = 0;
    // The installed font faces, sorted as sorted lists sort and each once; UTF-8.
    virtual std::vector<std::string> fontFaces() = 0;

    // --- Printing
    // The default printer of programDir's WIN.INI (see platform/win_ini.h); nullopt without one.
    virtual std::optional<PrinterEntry> defaultPrinter(const std::filesystem::path& programDir) = 0;
    // nullptr when the printer cannot be opened (unknown driver or queue, a PDF folder that cannot
    // be made). A relative PDF folder is taken from programDir.
    virtual std::unique_ptr<PrintDevice> openPrinter(const PrinterEntry& printer,
                                                     const std::filesystem::path& programDir) = 0;
    // Opens the one modeless dialog (the print progress) over the active window and sends its
    // Init; it closes when released. Only it takes input while it is open, through processEvents.
    virtual std::unique_ptr<Dialog> openModeless(const DialogTemplate& dialog, const DialogProc& procedure) = 0;
    // Handles the pending input and painting of the open windows; long jobs call it between
    // records so that the modeless dialog's buttons work.
    virtual void processEvents() = 0;
};

}  // namespace platform
