#include <QApplication>

#include <filesystem>
#include <system_error>

#include "platform/qt/qt_host.h"
#include "platform/win_ini.h"
#include "resources/layer_texts.h"
#include "shell/startup.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZARVELLO"));
    QApplication::setQuitOnLastWindowClosed(false);

    // The program file is the real path of the running executable, resolved once.
    std::error_code ec;
    auto programFile = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec)
        programFile = std::filesystem::absolute(argv[0]);

    // Copied into place by the installer or by hand, the program still finds a printer.
    platform::ensureWinIni(programFile.parent_path());

    platform::qt::QtHost host(platform::qt::startDetached, resources::layerTexts());
    return shell::runProgram(host, programFile);
}
