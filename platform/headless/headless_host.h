#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_dialog.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/recording_print_device.h"
#include "platform/host.h"

namespace platform::headless {

struct ShownMessage {
    MessageBoxRequest request;
    Button answer = Button::Ok;
};

struct HelpCall {
    std::filesystem::path file;
    int context = -1;   // -1: contents; -2: quit
};

// A host for tests. Dialogs run their scripts, message boxes take scripted answers,
// everything shown is recorded.
class HeadlessHost : public Host {
    class ModelessDialog;

public:
    using DialogScript = std::function<void(HeadlessDialog&)>;
    using MainScript = std::function<void(HeadlessMainWindow&)>;

    HeadlessHost();

    // The next run of the dialog named so runs this script after its Init. A dialog still
    // open after its script (or without one) gets a Close; one that ignores it ends with -1
    // and is listed in stuckDialogs().
    void onDialog(std::string_view name, DialogScript script);
    // The next box with this message number is answered so; boxes without a scripted
    // answer get OK (information and warnings) or Cancel/No (questions, listed in
    // unansweredQuestions()).
    void answer(int messageId, Button button);
    // Runs on the main window after start-up, in place of the user's session.
    void setMainScript(MainScript script);

    void setToday(store::Date today) { m_today = today; }
    // The time of day now() adds to today's date.
    void setTimeOfDay(int hour, int minute, int second)
    {
        m_hour = hour;
        m_minute = minute;
        m_second = second;
    }
    void setScreenHeight(int height) { m_screenHeight = height; }
    void setScreenWidth(int width) { m_screenWidth = width; }
    void setHelpAvailable(bool available) { m_helpAvailable = available; }
    void setProgramsStart(bool start) { m_programsStart = start; }
    // What fontFaces() returns, as given.
    void setFontFaces(std::vector<std::string> faces) { m_fontFaces = std::move(faces); }
    int fontFaceQueries() const { return m_fontFaceQueries; }

    const std::vector<ShownMessage>& messages() const { return m_messages; }
    std::vector<int> messageIds() const;
    const std::vector<std::string>& dialogsRun() const { return m_dialogsRun; }
    const std::vector<std::string>& stuckDialogs() const { return m_stuck; }
    const std::vector<int>& unansweredQuestions() const { return m_unanswered; }
    const std::vector<HelpCall>& helpCalls() const { return m_helpCalls; }
    const std::vector<std::vector<std::string>>& programsStarted() const { return m_programs; }
    int beeps() const { return m_beeps; }
    HeadlessMainWindow* mainWindow() { return m_mainWindow.get(); }
    // The dialog that runs now (innermost), or nullptr.
    HeadlessDialog* activeDialog() { return m_open.empty() ? nullptr : m_open.back(); }
    void clearMessages() { m_messages.clear(); }

    // --- Printing. Printers open for the drivers "pdf" and "cups" and record what they print.
    void setPrinterCaps(const DeviceCaps& caps) { m_printerCaps = caps; }
    // The printers opened from now on fail so; `atEject` is the failing endPage call (from 1).
    void setPrintFailure(PrintFailure failure, int atEject = 1)
    {
        m_printFailure = failure;
        m_failingEject = atEject;
    }
    // Every printer opened, in order; each keeps its record after it is released.
    const std::deque<RecordedPrinter>& printers() const { return m_printers; }
    // Runs at every processEvents(): the moment a user can act while a job runs (press
    // "&Abbrechen" in modelessDialog(), for instance).
    void onProcessEvents(std::function<void(HeadlessHost&)> hook) { m_eventHook = std::move(hook); }
    int processEventsCalls() const { return m_processEventsCalls; }
    // The modeless dialog open now, or nullptr.
    HeadlessDialog* modelessDialog() { return m_modeless.empty() ? nullptr : m_modeless.back(); }

    // --- Host
    int runMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure) override;
    int runDialog(const DialogTemplate& dialog, const DialogProc& procedure) override;
    Button messageBox(const MessageBoxRequest& request) override;
    bool helpContents(const std::filesystem::path& helpFile) override;
    bool helpContext(const std::filesystem::path& helpFile, int context) override;
    void helpQuit() override;
    bool startProgram(const std::vector<std::string>& argv) override;
    void beep() override { ++m_beeps; }
    store::Date today() const override { return m_today; }
    store::DateTime now() const override { return {m_today, m_hour, m_minute, m_second}; }
    int screenHeight() const override { return m_screenHeight; }
    int screenWidth() const override { return m_screenWidth; }
    std::optional<PrinterEntry> defaultPrinter(const std::filesystem::path& programDir) override;
    std::unique_ptr<PrintDevice> openPrinter(const PrinterEntry& printer,
                                             const std::filesystem::path& programDir) override;
    std::unique_ptr<Dialog> openModeless(const DialogTemplate& dialog, const DialogProc& procedure) override;
    void processEvents() override;
    std::vector<std::string> fontFaces() override
    {
        ++m_fontFaceQueries;
        return m_fontFaces;
    }

private:
    std::map<std::string, std::deque<DialogScript>, std::less<>> m_dialogScripts;
    std::map<int, std::deque<Button>> m_answers;
    MainScript m_mainScript;
    std::unique_ptr<HeadlessMainWindow> m_mainWindow;
    std::vector<HeadlessDialog*> m_open;
    std::vector<ShownMessage> m_messages;
    std::vector<std::string> m_dialogsRun;
    std::vector<std::string> m_stuck;
    std::vector<int> m_unanswered;
    std::vector<HelpCall> m_helpCalls;
    std::vector<std::vector<std::string>> m_programs;
    store::Date m_today{16, 12, 2026};
    int m_hour = 12;
    int m_minute = 0;
    int m_second = 0;
    int m_screenHeight = 768;
    int m_screenWidth = 1024;
    DeviceCaps m_printerCaps{2400, 3300, 300, 300, {48, 38, 20, 0}};
    PrintFailure m_printFailure = PrintFailure::None;
    int m_failingEject = 1;
    std::deque<RecordedPrinter> m_printers;
    std::function<void(HeadlessHost&)> m_eventHook;
    int m_processEventsCalls = 0;
    std::vector<HeadlessDialog*> m_modeless;
    bool m_helpAvailable = true;
    bool m_programsStart = true;
    std::vector<std::string> m_fontFaces{"DejaVu Sans", "DejaVu Serif", "Roman"};
    int m_fontFaceQueries = 0;
    int m_beeps = 0;
};

}  // namespace platform::headless
