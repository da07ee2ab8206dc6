#pragma once

#include <memory>

#include "platform/host.h"

namespace platform::qt {

class HelpViewer;
class QtMainWindow;

// The real desktop. Needs a QApplication that lives longer than the host.
class QtHost : public Host {
public:
    QtHost();
    ~QtHost() override;

    int runMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure) override;
    int runDialog(const DialogTemplate& dialog, const DialogProc& procedure) override;
    Button messageBox(const MessageBoxRequest& request) override;
    bool helpContents(const std::filesystem::path& helpFile) override;
    bool helpContext(const std::filesystem::path& helpFile, int context) override;
    void helpQuit() override;
    bool startProgram(const std::vector<std::string>& argv) override;
    store::Date today() const override;
    int screenHeight() const override;
    int screenWidth() const override;
    std::optional<PrinterEntry> defaultPrinter(const std::filesystem::path& programDir) override;
    std::unique_ptr<PrintDevice> openPrinter(const PrinterEntry& printer,
                                             const std::filesystem::path& programDir) override;
    std::unique_ptr<Dialog> openModeless(const DialogTemplate& dialog, const DialogProc& procedure) override;
    void processEvents() override;
    std::vector<std::string> fontFaces() override;

private:
    std::unique_ptr<HelpViewer> m_help;
    QtMainWindow* m_mainWindow = nullptr;
};

}  // namespace platform::qt
