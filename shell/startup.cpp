/*
 * Ties one run together around a single context in runProgram's frame. The context comes before
 * the lock because the refusal message needs it, and the settings are loaded only once the lock is
 * held. The window procedure then works on that context until the host returns the exit code.
 */
#include "shell/startup.h"

#include <system_error>

#include "bookings/statement_overview.h"
#include "payments/diskette_dialogs.h"
#include "platform/host.h"
#include "printing/print_job.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/messages.h"
#include "session/settings_image.h"
#include "session/write_setting.h"
#include "shell/instance_lock.h"
#include "shell/main_window.h"

namespace shell {

using resources::OwnText;
using resources::ownText;

namespace {

constexpr std::string_view kAlreadyRunning = ownText(OwnText::AlreadyRunning);

// A program file in which no block is found falls through to the loaded block, so
// session::loadSettings runs either way.
void loadSettingsFrom(session::Context& ctx, SettingsSource source)
{
    if (source == SettingsSource::ProgramFile) {
        if (const auto block = session::readSettingsBlock(ctx.programFile)) {
            session::loadSettings(ctx, *block);
            return;
        }
    }
    session::loadSettings(ctx, session::loadedSettingsBlock());
}

}  // namespace

int runProgram(platform::Host& host, const std::filesystem::path& programFile, SettingsSource source)
{
    const auto programDir = programFile.parent_path();
    std::error_code ec;
    std::filesystem::current_path(programDir, ec);

    session::Context ctx(host, programDir);
    ctx.programFile = programFile;
    // The callbacks capture ctx by reference, so ctx has to outlive the main window; it does,
    // being a local of this function.
    ctx.runPrintJob = [&ctx](platform::Dialog* caller) { printing::runPrintJob(ctx, caller); };
    ctx.openStatementOverview = [&ctx] { bookings::runStatementOverview(ctx); };
    ctx.openDisketteDrive = [&ctx] { return payments::runDisketteDrive(ctx); };
    ctx.openDisketteRecordList = [&ctx] { return payments::runRecordList(ctx); };

    // A named local, so the lock object lives until runMainWindow has returned.
    const InstanceLock lock(programDir);
    if (!lock.acquired()) {
        session::showWarningText(ctx, kAlreadyRunning);
        return 1;
    }
    loadSettingsFrom(ctx, source);

    MainWindowProcedure procedure(ctx);
    return host.runMainWindow(mainWindowSpec(), procedure);
}

}  // namespace shell
