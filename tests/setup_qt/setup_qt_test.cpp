#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "platform/qt/qt_host.h"
#include "setup/setup_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "setup_qt_test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);   // never destroyed, as Qt dislikes static teardown
    return *app;
}

struct NoPrograms : setup::ProgramRunner {
    std::optional<int> start(const std::vector<std::string>&) override { return std::nullopt; }
    bool running(int) override { return false; }
};

QWidget* setupDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QLineEdit*>())
            return w;
    return nullptr;
}

QPushButton* button(QWidget* dialog, const QString& text)
{
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

TEST(SetupQt, InstallsThroughTheRealWindow)
{
    application();
    const test_support::TempDir temp;
    const fs::path disk = temp.path() / "DISK1";
    const fs::path home = temp.path() / "home";
    fs::create_directories(disk);
    fs::create_directories(home);
    test_support::writeFile(disk / "zarvello", {'p'});

    const setup::Config config = setup::configFrom([](char id) -> std::string {
        const std::map<char, std::string> values{{'1', "01"}, {'2', "f"}, {'3', "ZARVELLO-Setup"}, {'4', "Fertig."},
                                                {'6', "ZARVELLO"}, {'7', "zarvello(ZARVELLO)"}, {'8', "ZARVELLO"}};
        const auto found = values.find(id);
        return found == values.end() ? std::string() : found->second;
    });
    setup::FolderDrives drives('A', {disk}, {{'C', home}});
    platform::ProgramManager programManager(temp.path() / "share", temp.path() / "config");
    NoPrograms runner;
    platform::qt::QtHost host([](const std::vector<std::string>&) { return false; }, {"OK", "Abbrechen", "&Ja", "&Nein"});

    int state = 0;
    bool timedOut = false;
    const auto started = std::chrono::steady_clock::now();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
            timedOut = true;
            if (QWidget* dialog = setupDialog())
                dialog->close();
            return;
        }
        QWidget* dialog = setupDialog();
        if (!dialog)
            return;
        QPushButton* ok = button(dialog, "&Ok");
        if (state == 0 && ok && ok->isVisible()) {
            dialog->findChild<QLineEdit*>()->setText("C:ZIEL");
            QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
            state = 1;
        } else if (state == 1 && ok && ok->isVisible() && !button(dialog, "&Abbrechen")->isVisible()) {
            QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);   // the closing text
            state = 2;
        }
    });
    timer.start(20);

    const int code = setup::runSetup(host, {config, drives, programManager, runner, "SETUP", false, std::chrono::milliseconds(5)});
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(test_support::readFile(home / "ZIEL" / "zarvello"), std::vector<char>{'p'});
    EXPECT_TRUE(fs::exists(programManager.groupFile("ZARVELLO")));
}

}  // namespace
