#pragma once

#include <memory>

#include "platform/host.h"
#include "platform/qt/qt_print_device.h"

namespace platform::qt {

class HelpViewer;
class QtMainWindow;

// Starts a program detached from ours, found on PATH; false when it is not there or does not
// start. Its standard input is the null device, so it never reads from our terminal.
bool startDetached(const std::vector<std::string>& argv);

// The real desktop. Needs a QApplication that lives longer than the host. Every program it starts
// (the calculator, the PDF viewer after a printout) goes through `startProgram`: the program
// passes startDetached, tests a function that only records, so no test can start a program.
// `texts` are the words of its message box buttons and help window.
class QtHost : public Host {
public:
    QtHost(ProgramStarter startProgram, LayerTexts texts);
    ~QtHost() override;

    int runMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure) override;
    int runDialog(const DialogTemplate& dialog, const DialogProc& procedure) override;
    Button messageBox(const MessageBoxRequest& request) override;
    bool helpContents(const std::filesystem::path& helpFile) override;
    bool helpContext(const std::filesystem::path& helpFile, int context) override;
    void helpQuit() override;
    bool startProgram(const std::vector<std::string>& argv) override;
    void beep() override;
    store::Date today() const override;
    store::DateTime now() const override;
    int screenHeight() const override;
    int screenWidth() const override;
    std::optional<PrinterEntry> defaultPrinter(const std::filesystem::path& programDir) override;
    std::unique_ptr<PrintDevice> openPrinter(const PrinterEntry& printer,
                                             const std::filesystem::path& programDir) override;
    std::unique_ptr<Dialog> openModeless(const DialogTemplate& dialog, const DialogProc& procedure) override;
    void processEvents() override;
    std::vector<std::string> fontFaces() override;

private:
    ProgramStarter m_startProgram;
    LayerTexts m_texts;
    std::unique_ptr<HelpViewer> m_help;
    QtMainWindow* m_mainWindow = nullptr;
};

}  // namespace platform::qt
