/*
 * Takes the place of a windowing system: calls are answered from queued scripts and preset values,
 * and what was asked is recorded. Scripts wait per dialog name and answers per message number;
 * runDialog() and messageBox() use up one from the front each time, so they must be queued
 * beforehand. Modal dialogs can nest and form a stack, while modeless ones belong to the caller
 * and are tracked by pointer until released.
 */
#include "platform/headless/headless_host.h"

#include <system_error>

#include "platform/win_ini.h"

namespace platform::headless {

HeadlessHost::HeadlessHost() = default;

void HeadlessHost::onDialog(std::string_view name, DialogScript script)
{
    m_dialogScripts[std::string(name)].push_back(std::move(script));
}

void HeadlessHost::answer(int messageId, Button button)
{
    m_answers[messageId].push_back(button);
}

void HeadlessHost::setMainScript(MainScript script)
{
    m_mainScript = std::move(script);
}

std::vector<int> HeadlessHost::messageIds() const
{
    std::vector<int> ids;
    for (const auto& m : m_messages)
        ids.push_back(m.request.messageId);
    return ids;
}

// The script runs only if the window is still open after onStarted(). A window left open gives -1.
// The window object stays with the host, so it can still be examined afterwards.
int HeadlessHost::runMainWindow(const MainWindowSpec& setup, WindowProcedure& procedure)
{
    m_mainWindow = std::make_unique<HeadlessMainWindow>(setup, procedure, Rect{0, 0, 1024, 740});
    procedure.onCreate(*m_mainWindow);
    procedure.onStarted();
    if (!m_mainWindow->closed() && m_mainScript)
        m_mainScript(*m_mainWindow);
    return m_mainWindow->closed() ? m_mainWindow->exitCode() : -1;
}

int HeadlessHost::runDialog(const DialogTemplate& dialog, const DialogProc& procedure)
{
    m_dialogsRun.emplace_back(dialog.name);
    HeadlessDialog window(dialog, procedure);
    // Entered before start(), so activeDialog() finds the dialog during Init. The pointer is to a
    // local object and must be popped before returning.
    m_open.push_back(&window);
    window.start();
    if (!window.ended()) {
        const auto scripts = m_dialogScripts.find(dialog.name);
        if (scripts != m_dialogScripts.end() && !scripts->second.empty()) {
            // Taken out of the queue before it runs: the script may open a dialog of the same
            // name, which must then get the next script.
            const DialogScript script = std::move(scripts->second.front());
            scripts->second.pop_front();
            script(window);
        }
    }
    if (!window.ended())
        window.close();
    if (!window.ended()) {
        m_stuck.emplace_back(dialog.name);
        window.end(-1);
    }
    m_open.pop_back();
    return window.endCode();
}

Button HeadlessHost::messageBox(const MessageBoxRequest& request)
{
    Button answer = Button::Ok;
    const auto scripted = m_answers.find(request.messageId);
    if (scripted != m_answers.end() && !scripted->second.empty()) {
        // A scripted answer is returned as it is, without comparing it with the buttons offered.
        answer = scripted->second.front();
        scripted->second.pop_front();
    } else if (request.buttons != Buttons::Ok) {
        answer = request.buttons == Buttons::OkCancel ? Button::Cancel : Button::No;
        m_unanswered.push_back(request.messageId);
    }
    m_messages.push_back({request, answer});
    return answer;
}

bool HeadlessHost::helpContents(const std::filesystem::path& helpFile)
{
    // Recorded before the outcome is known, so calls that return false are listed too.
    m_helpCalls.push_back({helpFile, -1});
    std::error_code ec;
    return m_helpAvailable && std::filesystem::is_regular_file(helpFile, ec);
}

bool HeadlessHost::helpContext(const std::filesystem::path& helpFile, int context)
{
    m_helpCalls.push_back({helpFile, context});
    std::error_code ec;
    return m_helpAvailable && std::filesystem::is_regular_file(helpFile, ec);
}

void HeadlessHost::helpQuit()
{
    m_helpCalls.push_back({{}, -2});
}

// Nothing is launched; the call is recorded and the preset result returned.
bool HeadlessHost::startProgram(const std::vector<std::string>& argv)
{
    m_programs.push_back(argv);
    return m_programsStart;
}

// A modeless dialog leaves the host's list when the job releases it.
class HeadlessHost::ModelessDialog : public HeadlessDialog {
public:
    ModelessDialog(HeadlessHost& host, const DialogTemplate& dialog, DialogProc procedure)
        : HeadlessDialog(dialog, std::move(procedure)), m_host(host)
    {
    }
    // Uses the host's list, so the host must outlive the dialogs it hands out.
    ~ModelessDialog() override { std::erase(m_host.m_modeless, this); }

private:
    HeadlessHost& m_host;
};

std::optional<PrinterEntry> HeadlessHost::defaultPrinter(const std::filesystem::path& programDir)
{
    return readDefaultPrinter(programDir);
}

std::unique_ptr<PrintDevice> HeadlessHost::openPrinter(const PrinterEntry& printer, const std::filesystem::path&)
{
    // Refused printers return before the record is made and do not show up in printers().
    if (m_printFailure == PrintFailure::Open || (printer.driver != "pdf" && printer.driver != "cups"))
        return nullptr;
    // Appending to a deque leaves its elements in place, so records of earlier printers stay valid
    // when another opens.
    m_printers.push_back({printer, {}, false});
    return std::make_unique<RecordingPrintDevice>(m_printerCaps, m_printers.back(), m_printFailure, m_failingEject);
}

std::unique_ptr<Dialog> HeadlessHost::openModeless(const DialogTemplate& dialog, const DialogProc& procedure)
{
    m_dialogsRun.emplace_back(dialog.name);
    auto window = std::make_unique<ModelessDialog>(*this, dialog, procedure);
    // Listed before start(), so modelessDialog() finds it during Init. No script or automatic
    // Close follows; the caller drives it and releases it.
    m_modeless.push_back(window.get());
    window->start();
    return window;
}

void HeadlessHost::processEvents()
{
    // Counted before the hook runs, so the hook sees the current call included.
    ++m_processEventsCalls;
    if (m_eventHook)
        m_eventHook(*this);
}

}  // namespace platform::headless
