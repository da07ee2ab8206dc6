#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/qt_host.h"
#include "shell/startup.h"

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "qt_backend_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down during static destruction crashes.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Plays the user: calls `step` every few milliseconds until it returns true; gives up
// after a while so a hanging dialog fails the test instead of blocking it.
class Player {
public:
    explicit Player(std::function<bool()> step) : m_step(std::move(step))
    {
        m_started = std::chrono::steady_clock::now();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_busy || m_done)
                return;
            m_busy = true;
            m_done = m_step();
            m_busy = false;
            if (!m_done && std::chrono::steady_clock::now() - m_started > std::chrono::seconds(20)) {
                m_timedOut = true;
                m_done = true;
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                QApplication::exit(99);
            }
        });
        m_timer.start(20);
    }
    bool timedOut() const { return m_timedOut; }

private:
    std::function<bool()> m_step;
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_started;
    bool m_busy = false;
    bool m_done = false;
    bool m_timedOut = false;
};

QMessageBox* activeBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

void press(QMessageBox* box, QMessageBox::StandardButton which)
{
    QMetaObject::invokeMethod(box->button(which), "click", Qt::QueuedConnection);
}

QMainWindow* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

TEST(QtProgram, StartsPaintsTheBannerAndEndsOnlyOnOk)
{
    application();
    std::random_device random;
    const auto dir = std::filesystem::temp_directory_path() / ("zarvello-qt-" + std::to_string(random()));
    std::filesystem::create_directories(dir);

    std::vector<std::string> seen;
    QImage client;
    int state = 0;
    Player player([&] {
        QMessageBox* box = activeBox();
        switch (state) {
        case 0:   // first start: no password yet
            if (!box)
                return false;
            seen.push_back(box->text().toStdString());
            press(box, QMessageBox::Ok);
            state = 1;
            return false;
        case 1:
            if (box || !mainWindow())
                return false;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();   // the password definition, left without a password
                return false;
            }
            client = mainWindow()->centralWidget()->grab().toImage();
            QCoreApplication::postEvent(mainWindow()->centralWidget(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier));
            state = 2;
            return false;
        case 2:   // Alt+F4: the end question, answered with Cancel
            if (!box)
                return false;
            seen.push_back(box->text().toStdString());
            press(box, QMessageBox::Cancel);
            state = 3;
            return false;
        case 3:
            if (box)
                return false;
            QMetaObject::invokeMethod(mainWindow(), "close", Qt::QueuedConnection);
            state = 4;
            return false;
        default:   // closing the window asks again; OK ends the program
            if (!box)
                return false;
            seen.push_back(box->text().toStdString());
            press(box, QMessageBox::Ok);
            return true;
        }
    });

    platform::qt::QtHost host([](const std::vector<std::string>&) { return false; });
    const int code = shell::runProgram(host, dir / "zarvello");
    EXPECT_FALSE(player.timedOut());
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0].find("kein Passwort"), std::string::npos);
    EXPECT_EQ(seen[1], "Wollen Sie wirklich beenden?");
    EXPECT_EQ(seen[2], "Wollen Sie wirklich beenden?");

    ASSERT_FALSE(client.isNull());
    const int bottom = client.height();
    EXPECT_EQ(client.pixelColor(client.width() / 2, bottom - 80), QColor(0, 127, 127)) << "title band";
    EXPECT_EQ(client.pixelColor(5, bottom - 60), QColor(127, 127, 0)) << "account band";
    EXPECT_EQ(client.pixelColor(5, bottom - 5), QColor(127, 127, 0)) << "total band";
    if (const char* shot = std::getenv("ZARVELLO_SCREENSHOT"))
        client.save(QString::fromUtf8(shot));
    std::filesystem::remove_all(dir);
}

TEST(QtDialog, EditsTakeTypingUpToTheLimitAndButtonsReachTheProcedure)
{
    application();
    using namespace platform;
    const DialogTemplate dialog{"SAMPLE",
                                1,
                                "Beispiel",
                                160,
                                60,
                                {{ControlKind::Edit, 101, "", {5, 5, 150, 17}, 5},
                                 {ControlKind::DefaultButton, 1, "&OK", {5, 40, 60, 54}}}};
    std::string typed;
    std::string programText;
    Player player([&] {
        auto* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return false;
        auto* edit = window->findChild<QLineEdit*>();
        // Key events carry the text, as a keyboard with any layout would send it.
        for (const QChar c : QString::fromUtf8("Bäcker\u20B9")) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
        typed = edit->text().toStdString();
        QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
        return true;
    });
    platform::qt::QtHost host([](const std::vector<std::string>&) { return false; });
    const int code = host.runDialog(dialog, [&](Dialog& d, const DialogEvent& e) {
        if (e.kind == EventKind::Init)
            d.setText(101, "");
        if (e.kind == EventKind::Command && e.control == 1) {
            d.setText(101, "länger als fünf");
            programText = d.text(101);
            d.end(42);
        }
        if (e.kind == EventKind::Close)
            d.end(0);
    });
    EXPECT_FALSE(player.timedOut());
    EXPECT_EQ(code, 42);
    EXPECT_EQ(typed, "Bäcke");
    EXPECT_EQ(programText, "länger als fünf") << "the limit restricts typing only";
}

}  // namespace
