/*
 * Chooses by the first argument between removing and installing, and builds the objects that run
 * needs. Both paths share the configuration, the window host and the program manager; the drives
 * and the child runner are made for an installation alone. The result of the chosen run becomes
 * the exit code.
 */
#include <QApplication>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/program_manager.h"
#include "platform/qt/qt_host.h"
#include "setup/drives.h"
#include "setup/program_runner.h"
#include "setup/remover.h"
#include "setup/setup_program.h"
#include "setup/slots.h"
#include "setup/texts.h"

int main(int argc, char* argv[])
{
    const bool testMode = argc > 1 && std::string_view(argv[1]) == "t";
    const bool removing = argc > 1 && std::string_view(argv[1]) == setup::text::kRemoveArgument;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SETUP"));
    // Dialogs and message boxes come and go during a run, so the closing of the last open window
    // must not make Qt quit by itself.
    QApplication::setQuitOnLastWindowClosed(false);

    // The diskette is the folder of the installer's own program file.
    std::error_code ec;
    // This link leads to the running binary even when argv[0] is a bare name found through PATH,
    // so argv[0] is just the fallback.
    auto programFile = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec)
        programFile = std::filesystem::absolute(argv[0]);

    const setup::Config config = setup::ownConfig();
    using namespace setup::text;
    platform::qt::QtHost host(platform::qt::startDetached,
                              {std::string(kBoxOk), std::string(kBoxCancel), std::string(kBoxYes), std::string(kBoxNo),
                               {}, {}, {}, {}});
    platform::ProgramManager programManager = platform::ProgramManager::forUser();
    if (removing)
        return setup::runRemover(host, {config, programManager, programFile.parent_path(), programFile.filename().string()});

    setup::FolderDrives drives = setup::drivesForRun(programFile.parent_path(), config.disketteCount);
    setup::ChildRunner runner;
    const setup::Environment environment{config, drives, programManager, runner, programFile.filename().string(),
                                          testMode, std::chrono::milliseconds(10), programFile};
    return setup::runSetup(host, environment);
}
