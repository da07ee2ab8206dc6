/*
 * Drives an installation from the window side: one object is both the main window's procedure and
 * the InstallerUi that the Installer calls back. The whole sequence runs inside onStarted, and the
 * waiting loops and pump() keep the windows alive by calling processEvents. Button and close
 * events do no work themselves; they change m_phase, m_okPressed or m_cancelled, which the loops
 * test after each round of events. The free functions at the end do the painting.
 */
#include "setup/setup_program.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include "setup/setup_dialog.h"
#include "setup/texts.h"

namespace setup {

namespace {

constexpr platform::Color kBackground{127, 127, 127};
constexpr platform::Color kTeal{0, 128, 128};
constexpr platform::Color kBlue{0, 0, 255};
constexpr platform::Color kRed{255, 0, 0};
constexpr platform::Color kWhite{255, 255, 255};
constexpr platform::Color kBlack{0, 0, 0};

platform::FontSpec titleFont(int height) { return {"Terminal", height, 0, 400, false, false}; }

// The slots break lines with CR LF; the layer's texts with "\n".
std::string lineBreaks(std::string_view text)
{
    // Every CR is dropped, not just one before LF: "A\r\nB" becomes "A\nB".
    std::string out;
    for (const char c : text)
        if (c != '\r')
            out += c;
    return out;
}

// The phase decides what "&Ok" does: it submits the directory, ends the wait for a diskette or
// dismisses the closing text. In Copying and Over it has no effect.
enum class Phase { Directory = 1, Copying, Closing, NextDiskette, Over };

class SetupWindow : public platform::WindowProcedure, public InstallerUi {
public:
    // The installer receives *this before the members declared after it, such as m_dialog, are
    // constructed, so its constructor must not call back into the window.
    SetupWindow(platform::Host& host, const Environment& environment)
        : m_host(host), m_environment(environment),
          m_installer(environment.config, environment.drives, *this, environment.programManager, environment.runner,
                      environment.ownFileName)
    {
        m_installer.setOwnProgramFile(environment.ownProgramFile);
    }

    int exitCode() const { return m_exitCode; }

    // --- WindowProcedure
    void onCreate(platform::MainWindow& window) override { m_window = &window; }
    void onStarted() override
    {
        // end() follows success, abort and refusal alike, so run() may return from anywhere.
        run();
        end();
    }
    void onCommand(int) override {}
    void onPaint(platform::Surface& surface) override
    {
        paintBackdrop(surface, m_installer.config().title, m_host.screenWidth());
    }
    void onCloseRequest() override { closeRequested(); }

    // --- InstallerUi
    void showText(std::string_view text) override
    {
        // Until the directory dialog is open there is nowhere to show a text, and it is dropped.
        if (m_dialog)
            m_dialog->setText(dialog::kText, lineBreaks(text));
    }
    void showPercent(int percent) override
    {
        m_percent = std::clamp(percent, 0, 100);
        if (m_dialog)
            m_dialog->repaint();
    }
    bool pump() override
    {
        m_host.processEvents();
        return !m_cancelled;
    }
    bool waitForOk() override
    {
        m_dialog->setVisible(dialog::kOk, true);
        m_dialog->setFocus(dialog::kOk);
        // "&Ok" moves the phase on to Copying, which ends the wait. The dialog must be open by
        // now, as m_dialog is not tested here.
        m_phase = Phase::NextDiskette;
        const bool ok = waitWhile(Phase::NextDiskette);
        m_dialog->setVisible(dialog::kOk, false);
        m_dialog->setFocus(dialog::kCancel);
        return ok;
    }
    void warning(std::string_view text, std::string_view caption) override
    {
        m_host.messageBox({std::string(text), std::string(caption), platform::Icon::Exclamation});
    }
    void information(std::string_view text, std::string_view caption) override
    {
        m_host.messageBox({std::string(text), std::string(caption), platform::Icon::Information});
    }
    void beep() override { m_host.beep(); }

private:
    void run()
    {
        // A refused drive has already had its warning, so no abort text follows and the exit code
        // keeps its initial 1.
        if (!m_installer.sourceDriveAccepted(m_environment.testMode))
            return;
        if (!m_installer.runPreRunProgram())
            return abort();
        m_dialog = m_host.openModeless(dialog::setupDialog(),
                                       [this](platform::Dialog& dlg, const platform::DialogEvent& event) { procedure(dlg, event); });
        if (!askForTarget())
            return abort();
        m_dialog->setVisible(dialog::kProgress, true);
        // The target is settled, so its field is locked while the files are copied.
        m_dialog->setEnabled(dialog::kDirectory, false);
        m_dialog->setVisible(dialog::kOk, false);
        m_dialog->setFocus(dialog::kCancel);
        m_phase = Phase::Copying;
        showPercent(0);
        if (!m_installer.install())
            return abort();
        showText(m_installer.config().closingText);
        m_dialog->setVisible(dialog::kCancel, false);
        m_dialog->setVisible(dialog::kOk, true);
        m_dialog->setFocus(dialog::kOk);
        m_phase = Phase::Closing;
        // The result is not needed: the installation is complete, and the exit code becomes 0
        // however this wait ends.
        waitWhile(Phase::Closing);
        m_exitCode = 0;
    }

    // Phase 1: the dialog stays until a target passes its checks or the user cancels.
    bool askForTarget()
    {
        while (true) {
            m_host.processEvents();
            // Tested before "&Ok", so a cancel wins when both arrive in the same round of events.
            if (m_cancelled)
                return false;
            if (m_okPressed) {
                // The press is used up before the check; otherwise a refused target would be
                // checked and warned about again without a new press.
                m_okPressed = false;
                const std::string error = m_installer.acceptTarget(m_dialog->text(dialog::kDirectory));
                if (error.empty())
                    return true;
                warning(error, text::kErrorCaption);
                m_dialog->setFocus(dialog::kDirectory);
                continue;
            }
            std::this_thread::sleep_for(m_environment.idle);
        }
    }

    // False when the installation was cancelled meanwhile.
    bool waitWhile(Phase phase)
    {
        while (m_phase == phase && !m_cancelled) {
            m_host.processEvents();
            // Tested again so that an event which ended the wait is not followed by one more
            // sleep.
            if (m_phase == phase && !m_cancelled)
                std::this_thread::sleep_for(m_environment.idle);
        }
        return !m_cancelled;
    }

    void abort()
    {
        m_installer.abort();
        m_exitCode = 1;
    }

    void end()
    {
        // The dialog's handler points back to this object, so the dialog goes before the main
        // window is closed.
        m_dialog.reset();
        m_installer.cleanUp();
        m_window->close(m_exitCode);
    }

    void closeRequested()
    {
        // With the closing text on show, closing the window counts as "&Ok"; in the other phases
        // it cancels.
        if (m_phase == Phase::Closing)
            m_phase = Phase::Over;
        else
            m_cancelled = true;
    }

    void procedure(platform::Dialog& dlg, const platform::DialogEvent& event)
    {
        switch (event.kind) {
        case platform::EventKind::Init: initDialog(dlg); break;
        case platform::EventKind::Command:
            if (event.control == dialog::kOk) {
                if (m_phase == Phase::Directory)
                    m_okPressed = true;
                else if (m_phase == Phase::NextDiskette)
                    m_phase = Phase::Copying;
                else if (m_phase == Phase::Closing)
                    m_phase = Phase::Over;
            } else if (event.control == dialog::kCancel) {
                // Just a flag: the waiting loops see it at their next test, and the installer when
                // pump() returns false.
                m_cancelled = true;
            }
            break;
        case platform::EventKind::Close: closeRequested(); break;
        case platform::EventKind::Paint:
            // m_percent is -1 until the first showPercent(), so no bar is drawn before then. The
            // template's rectangle is in dialog units and has to be converted to pixels.
            if (dlg.isVisible(dialog::kProgress) && m_percent >= 0)
                paintProgress(*event.surface, platform::toPixels(dlg.dialogTemplate().control(dialog::kProgress)->rect),
                              m_percent);
            break;
        }
    }

    void initDialog(platform::Dialog& dlg)
    {
        dlg.setTitle(m_installer.config().title);
        dlg.setText(dialog::kText, lineBreaks(m_installer.config().directoryPrompt));
        dlg.setText(dialog::kDirectory, m_installer.proposedTarget());
        const platform::Rect frame = dlg.windowRect();
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        // The offsets put the dialog 25 pixels right of and 10 below the centre: 400 by 200 on a
        // 640 by 480 screen goes to (145, 150) instead of (120, 140).
        dlg.moveTo({(m_host.screenWidth() - width + 50) / 2, (m_host.screenHeight() - height + 20) / 2});
    }

    platform::Host& m_host;
    // Held by reference, so the environment must outlive this window.
    const Environment& m_environment;
    Installer m_installer;
    platform::MainWindow* m_window = nullptr;
    std::unique_ptr<platform::Dialog> m_dialog;
    Phase m_phase = Phase::Directory;
    bool m_okPressed = false;
    bool m_cancelled = false;
    int m_percent = -1;
    int m_exitCode = 1;
};

}  // namespace

int titleFontHeight(int screenWidth, const std::function<int(int height)>& titleWidth)
{
    // Tries heights downwards from 50 until the title leaves 25 pixels free. If a title is 14
    // pixels wide per unit of height, a 640 screen allows 615: 44 gives 616 and is too wide, 43
    // gives 602 and is taken. Height 1 is accepted unmeasured.
    int height = 50;
    while (height > 1 && titleWidth(height) > screenWidth - 25)
        --height;
    return height;
}

// A title 500 wide on a 640 screen starts at 50; one 602 wide starts at 28, which keeps 10 pixels
// free on its right.
int titleX(int titleWidth, int screenWidth) { return std::min(50, screenWidth - 10 - titleWidth); }

void paintBackdrop(platform::Surface& surface, std::string_view title, int screenWidth)
{
    const platform::Rect area = surface.bounds();
    surface.setBrush(kTeal);
    surface.setNullPen();
    surface.rectangle({area.left + 10, area.top + 10, area.right - 10, area.bottom - 10});
    const int height = titleFontHeight(screenWidth, [&](int h) {
        surface.setFont(titleFont(h));
        return surface.textWidth(title);
    });
    // Set again because the measuring leaves the last tried font selected, which is height 2 when
    // the search ends at 1.
    surface.setFont(titleFont(height));
    surface.setTextColor(kWhite);
    surface.setTextBackground(nullptr);
    surface.text({titleX(surface.textWidth(title), screenWidth), 50}, title);
}

void paintProgress(platform::Surface& surface, const platform::Rect& area, int percent)
{
    percent = std::clamp(percent, 0, 100);
    surface.setNullBrush();
    surface.setPen(kBlack, 1);
    surface.rectangle(area);
    surface.setBrush(kBlue);
    surface.setNullPen();
    // Multiplying before dividing keeps the precision: 33 percent of 440 pixels is 14520 / 100 =
    // 145, whereas 440 / 100 first would give 132.
    surface.rectangle({area.left, area.top, area.left + percent * (area.right - area.left) / 100, area.bottom});
    const std::string label = std::to_string(percent) + "%";
    surface.setFont({"Arial", 14, 0, 700, false, false});
    surface.setTextColor(kRed);
    surface.setTextBackground(nullptr);
    // Drawn last so that the bar does not cover the label.
    surface.text({area.left + (area.right - area.left - surface.textWidth(label)) / 2, area.top + 3}, label);
}

// The window lives on this stack frame while runMainWindow calls into it, and its exit code is
// read after that call returns.
int runSetup(platform::Host& host, const Environment& environment)
{
    SetupWindow window(host, environment);
    const platform::MainWindowSpec backdrop{environment.config.title, nullptr, nullptr, kBackground, nullptr, true};
    host.runMainWindow(backdrop, window);
    return window.exitCode();
}

}  // namespace setup
