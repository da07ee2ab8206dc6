#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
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

// The directory dialog; its window is a child of the backdrop's, so only its own edit counts.
QWidget* setupDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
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

// Pixels of the progress bar's blue and of its red percentage in the dialog as it shows.
struct BarPixels {
    int blue = 0;
    int red = 0;
};

BarPixels barPixels(QWidget* dialog)
{
    const QImage image = dialog->grab().toImage();
    BarPixels pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() == 0 && c.green() == 0 && c.blue() == 255)
                ++pixels.blue;
            else if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++pixels.red;
        }
    }
    return pixels;
}

// Two diskettes through the real window, by keyboard only: the target typed and Enter, Enter at
// the prompt for the second diskette, Enter at the end. The bar shows 50 % at the prompt and
// 100 % at the end, over the borderless backdrop.
TEST(SetupQt, InstallsTwoDiskettesThroughTheRealWindowByKeyboard)
{
    application();
    const test_support::TempDir temp;
    const fs::path disk1 = temp.path() / "DISK1";
    const fs::path disk2 = temp.path() / "DISK2";
    const fs::path home = temp.path() / "home";
    for (const auto& folder : {disk1, disk2, home})
        fs::create_directories(folder);
    test_support::writeFile(disk1 / "zarvello", {'p'});
    test_support::writeFile(disk2 / "ZARVELLO.HLP", {'h'});

    const setup::Config config = setup::configFrom([](char id) -> std::string {
        const std::map<char, std::string> values{{'1', "02"}, {'2', "f"}, {'3', "ZARVELLO-Setup"}, {'4', "Fertig."},
                                                {'6', "ZARVELLO"}, {'7', "zarvello(ZARVELLO)"}, {'8', "ZARVELLO"},
                                                {'9', "Diskette &n bitte"}};
        const auto found = values.find(id);
        return found == values.end() ? std::string() : found->second;
    });
    setup::FolderDrives drives('A', {disk1, disk2}, {{'C', home}});
    platform::ProgramManager programManager(temp.path() / "share", temp.path() / "config");
    NoPrograms runner;
    platform::qt::QtHost host([](const std::vector<std::string>&) { return false; }, {"OK", "Abbrechen", "&Ja", "&Nein"});

    int state = 0;
    bool timedOut = false;
    bool framelessBackdrop = false;
    QColor margin, area;   // of the backdrop: its 10-pixel margin and the teal area inside
    std::vector<BarPixels> bars;
    std::vector<bool> keyboardInDialog;
    const auto started = std::chrono::steady_clock::now();
    QTimer timer;
    const auto press = [&](QWidget* dialog) {
        QWidget* focus = QApplication::focusWidget();
        keyboardInDialog.push_back(focus && dialog->isAncestorOf(focus));
        QTest::keyClick(focus ? focus : dialog, Qt::Key_Return);
    };
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(60)) {
            timedOut = true;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != setupDialog())
                modal->close();   // a message box nobody expected
            else if (QWidget* dialog = setupDialog())
                dialog->close();
            return;
        }
        QWidget* dialog = setupDialog();
        if (!dialog)
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* backdrop = qobject_cast<QMainWindow*>(w); backdrop && state == 0) {
                framelessBackdrop = backdrop->windowFlags().testFlag(Qt::FramelessWindowHint);
                const QImage image = backdrop->grab().toImage();
                margin = image.pixelColor(3, 3);
                area = image.pixelColor(15, image.height() - 15);
            }
        }
        QPushButton* ok = button(dialog, "&Ok");
        QPushButton* cancel = button(dialog, "&Abbrechen");
        auto* directory = dialog->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        // The dialog takes the keyboard once the window system has made it the active window.
        if (!ok || !cancel || !ok->isVisible() || QApplication::activeWindow() != dialog)
            return;
        if (state == 0 && directory->isEnabled()) {
            directory->setFocus();
            directory->setText("C:ZIEL");
            press(dialog);
            state = 1;
        } else if (state == 1 && !directory->isEnabled() && cancel->isVisible()) {
            bars.push_back(barPixels(dialog));   // the prompt for diskette 2
            press(dialog);
            state = 2;
        } else if (state == 2 && !cancel->isVisible()) {
            bars.push_back(barPixels(dialog));   // the closing text
            press(dialog);
            state = 3;
        }
    });
    timer.start(20);

    const int code = setup::runSetup(host, {config, drives, programManager, runner, "SETUP", false, std::chrono::milliseconds(5)});
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(state, 3);
    EXPECT_TRUE(framelessBackdrop);
    EXPECT_EQ(margin, QColor(127, 127, 127));
    EXPECT_EQ(area, QColor(0, 128, 128));
    EXPECT_EQ(keyboardInDialog, std::vector<bool>(3, true));
    ASSERT_EQ(bars.size(), 2u);
    // The area is 440 x 28 pixels: half of it blue at 50 %, all of it at 100 %, less the digits.
    EXPECT_GT(bars[0].blue, 440 * 28 / 2 * 8 / 10);
    EXPECT_LT(bars[0].blue, 440 * 28 / 2);
    EXPECT_GT(bars[1].blue, 440 * 28 * 8 / 10);
    EXPECT_GT(bars[0].red, 10);
    EXPECT_GT(bars[1].red, 10);
    EXPECT_EQ(test_support::readFile(home / "ZIEL" / "zarvello"), std::vector<char>{'p'});
    EXPECT_EQ(test_support::readFile(home / "ZIEL" / "ZARVELLO.HLP"), std::vector<char>{'h'});
    EXPECT_TRUE(fs::exists(programManager.groupFile("ZARVELLO")));
}

}  // namespace
