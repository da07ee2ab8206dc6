#include "shell/startup.h"

#include <system_error>

#include "platform/host.h"
#include "session/context.h"
#include "session/messages.h"
#include "shell/instance_lock.h"
#include "shell/main_window.h"

namespace shell {

namespace {

constexpr std::string_view kAlreadyRunning =
    "ZARVELLO ist in diesem Programmverzeichnis bereits gestartet! Das Programm wird beendet.";

}  // namespace

int runProgram(platform::Host& host, const std::filesystem::path& programFile)
{
    const auto programDir = programFile.parent_path();
    std::error_code ec;
    std::filesystem::current_path(programDir, ec);

    session::Context ctx(host, programDir);
    ctx.programFile = programFile;

    const InstanceLock lock(programDir);
    if (!lock.acquired()) {
        session::showWarningText(ctx, kAlreadyRunning);
        return 1;
    }

    MainWindowProcedure procedure(ctx);
    return host.runMainWindow(mainWindowSpec(), procedure);
}

}  // namespace shell
