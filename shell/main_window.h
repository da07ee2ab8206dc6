#pragma once

#include <string>

#include "platform/host.h"
#include "session/context.h"

namespace shell {

// The main window's procedure: window creation, start-up, painting, the command table
// and the end of the program.
class MainWindowProcedure : public platform::WindowProcedure {
public:
    explicit MainWindowProcedure(session::Context& ctx);

    void onCreate(platform::MainWindow& window) override;
    void onStarted() override;
    void onCommand(int id) override;
    void onPaint(platform::Surface& surface) override;
    void onCloseRequest() override;

private:
    session::Context& m_ctx;
    bool m_conversionFailed = false;   // the first-start migration could not convert the account file
};

// "Gesamtkontostand: " with the total, or asterisks while the total is switched off.
std::string totalBandText(const session::Context& ctx);

// The window's title, menu, accelerators and background brush.
platform::MainWindowSpec mainWindowSpec();

}  // namespace shell
