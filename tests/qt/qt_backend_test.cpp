/*
 * Drives the Qt host with real widgets: the whole program from start to end, single dialogs built
 * from small templates, and the pixel layout of list lines. In the program and dialog tests a
 * Player acts as the user from a timer while runProgram or runDialog blocks, so it is created
 * before that call and its findings are checked after it. The list tests open no dialog and
 * measure what layoutListLine returns for real font metrics. Each test calls application() first,
 * because widgets, timers and fonts need the QApplication.
 */
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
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

#include "accounts/account_record.h"
#include "bookings/statement_overview.h"
#include "evaluations/overview_figures.h"
#include "platform/qt/list_line_layout.h"
#include "platform/qt/qt_host.h"
#include "resources/layer_texts.h"
#include "resources/dialogs/ausueb.h"
#include "resources/dialogs/gesueb.h"
#include "shell/startup.h"
#include "player.h"

namespace {

// Creates the one QApplication at the first call and returns the same object later. argc and argv
// are static because Qt keeps referring to them for as long as the application lives.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "qt_backend_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down during static destruction crashes.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

using qt_test::activeBox;
using qt_test::Player;

// Message boxes carry our own German buttons; they are found by their text.
void press(QMessageBox* box, const QString& text)
{
    // The click is queued, so the step that asks for it returns before the box closes. A box
    // without such a button stays open, and the player ends the test at its deadline.
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

// Gives null until the main window is shown, which the steps use as a sign to wait.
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
    // A random part in the name keeps runs apart, so the program finds no data of an earlier one
    // and really makes its first start.
    std::random_device random;
    const auto dir = std::filesystem::temp_directory_path() / ("zarvello-qt-" + std::to_string(random()));
    std::filesystem::create_directories(dir);

    std::vector<std::string> seen;
    QImage client;
    int state = 0;
    // Each state waits for its window by returning false and moves on after acting once. The
    // clicks are queued, so a box can still be open at the next tick, and the states 1 and 3 wait
    // until it has gone.
    Player player([&] {
        QMessageBox* box = activeBox();
        switch (state) {
        case 0:   // first start: no password yet
            if (!box)
                return false;
            seen.push_back(box->text().toStdString());
            press(box, "OK");
            state = 1;
            return false;
        case 1:
            if (box || !mainWindow())
                return false;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();   // the password definition, left without a password
                // Another tick is needed until the closed dialog is gone and the main window can
                // be grabbed undisturbed.
                return false;
            }
            // Grabbed while the window exists; the pixels are compared after the program has
            // ended.
            client = mainWindow()->centralWidget()->grab().toImage();
            // Posted instead of sent: the end question runs its own event loop, and the step has
            // to return before the player can answer it. Qt takes ownership of a posted event and
            // deletes it.
            QCoreApplication::postEvent(mainWindow()->centralWidget(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier));
            state = 2;
            return false;
        case 2:   // Alt+F4: the end question, answered with Cancel
            if (!box)
                return false;
            seen.push_back(box->text().toStdString());
            press(box, "Abbrechen");
            state = 3;
            return false;
        case 3:
            if (box)
                return false;
            // Queued for the same reason, since closing the window opens the end question again.
            QMetaObject::invokeMethod(mainWindow(), "close", Qt::QueuedConnection);
            state = 4;
            return false;
        default:   // closing the window asks again; OK ends the program
            if (!box)
                return false;
            seen.push_back(box->text().toStdString());
            press(box, "OK");
            return true;
        }
    });

    platform::qt::QtHost host([](const std::vector<std::string>&) { return false; }, resources::layerTexts());
    // Returns when the program has ended, so a program that Cancel had already closed would leave
    // the third question out of the list.
    const int code = shell::runProgram(host, dir / "zarvello");
    EXPECT_FALSE(player.timedOut());
    EXPECT_EQ(code, 0);
    // Protects the indexes below: one box from the first start and two end questions.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0].find("kein Passwort"), std::string::npos);
    EXPECT_EQ(seen[1], "Wollen Sie wirklich beenden?");
    EXPECT_EQ(seen[2], "Wollen Sie wirklich beenden?");

    ASSERT_FALSE(client.isNull());
    // The sample points are measured from the lower edge, where the bands lie, so the height of
    // the window does not matter.
    const int bottom = client.height();
    EXPECT_EQ(client.pixelColor(client.width() / 2, bottom - 80), QColor(0, 127, 127)) << "title band";
    EXPECT_EQ(client.pixelColor(5, bottom - 60), QColor(127, 127, 0)) << "account band";
    EXPECT_EQ(client.pixelColor(5, bottom - 5), QColor(127, 127, 0)) << "total band";
    // Saves the grabbed picture only when the environment variable names a file.
    if (const char* shot = std::getenv("ZARVELLO_SCREENSHOT"))
        client.save(QString::fromUtf8(shot));
    std::filesystem::remove_all(dir);
}

TEST(QtDialog, EditsTakeTypingUpToTheLimitAndButtonsReachTheProcedure)
{
    application();
    using namespace platform;
    // The edit takes 5 characters. The drop-down's rectangle is 38 units high, from 20 to 58, far
    // more than the closed control may use.
    const DialogTemplate dialog{"SAMPLE",
                                1,
                                "Beispiel",
                                160,
                                60,
                                {{ControlKind::Edit, 101, "", {5, 5, 150, 17}, 5},
                                 {ControlKind::DefaultButton, 1, "&OK", {5, 40, 60, 54}},
                                 // The rectangle holds the dropped list too, as in the templates.
                                 {ControlKind::DropDownList, 102, "", {70, 20, 150, 58}}}};
    std::string typed;
    std::string programText;
    int comboHeight = 0;
    Player player([&] {
        auto* window = QApplication::activeModalWidget();
        // The dialog is not up at the first ticks, so the step tries again until its window is
        // visible.
        if (!window || !window->isVisible())
            return false;
        auto* edit = window->findChild<QLineEdit*>();
        // Key events carry the text, as a keyboard with any layout would send it.
        for (const QChar c : QString::fromUtf8("Bäcker\u20B9")) {
            // Seven characters are sent one by one. The limit of 5 lets "Bäcke" through and drops
            // the r and the currency sign.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
        // Has to be read before the click, because the handler for the button replaces the text.
        typed = edit->text().toStdString();
        comboHeight = window->findChild<QComboBox*>()->height();
        QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
        return true;
    });
    platform::qt::QtHost host([](const std::vector<std::string>&) { return false; }, resources::layerTexts());
    const int code = host.runDialog(dialog, [&](Dialog& d, const DialogEvent& e) {
        if (e.kind == EventKind::Init)
            d.setText(101, "");
        if (e.kind == EventKind::Command && e.control == 1) {
            // 15 characters set by the program in an edit limited to 5: the text must come back
            // whole.
            d.setText(101, "länger als fünf");
            programText = d.text(101);
            // The value given to end() is what runDialog returns, so 42 proves that the click
            // reached the handler. The close event gives 0 instead.
            d.end(42);
        }
        if (e.kind == EventKind::Close)
            d.end(0);
    });
    EXPECT_FALSE(player.timedOut());
    EXPECT_EQ(code, 42);
    EXPECT_EQ(typed, "Bäcke");
    EXPECT_EQ(programText, "länger als fünf") << "the limit restricts typing only";
    EXPECT_EQ(comboHeight, 26) << "a closed drop-down is as high as a short one, not its dropped list";
}

// The control id the dialog adapter gave the widget, -1 for none.
int controlIdOf(const QWidget* widget)
{
    // Both a null widget and a widget without the property give -1, so a lost focus shows up in
    // the recorded lists instead of crashing the test.
    const QVariant id = widget ? widget->property("zarvelloControlId") : QVariant();
    return id.isValid() ? id.toInt() : -1;
}

TEST(QtDialog, KeysMoveTheFocusAndChooseAsInTheHeadlessDialog)
{
    application();
    using namespace platform;
    constexpr ControlId kNumber = 101, kAmount = 102, kCredit = 201, kDebit = 202, kText = 301, kShow = 402,
                        kBack = 403;
    // The order of the controls is the tab order. The first edit is read-only and is passed over,
    // and the two radio buttons form one group that Tab enters as a single stop.
    const DialogTemplate dialog{"KEYS",
                                1,
                                "Tasten",
                                200,
                                120,
                                {{ControlKind::Edit, kNumber, "", {5, 5, 60, 17}, 0, kReadOnly},
                                 {ControlKind::Edit, kAmount, "", {65, 5, 120, 17}, 9},
                                 {ControlKind::Radio, kCredit, "&Haben", {5, 20, 60, 30}, 0, kGroupStart},
                                 {ControlKind::Radio, kDebit, "&Soll", {65, 20, 120, 30}},
                                 {ControlKind::MultiLineEdit, kText, "", {5, 35, 190, 80}, 20},
                                 {ControlKind::DefaultButton, kShow, "&Anzeigen", {5, 90, 60, 104}},
                                 {ControlKind::PushButton, kBack, "&Zurück", {65, 90, 120, 104}}}};
    platform::qt::QtHost host([](const std::vector<std::string>&) { return false; }, resources::layerTexts());
    std::vector<int> tabbed;
    std::vector<int> clicks;
    int initialFocus = -1;
    int focusAfterBox = -1;
    std::string text;
    int state = 0;
    // Sends the key to whatever has the focus at that moment, as a keyboard does, so a focus
    // widget must exist.
    const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    };
    Player player([&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return false;
        if (state == 0) {
            // Keys sent before the window is active could go astray, so the sequence starts once
            // the focus lies inside this dialog.
            if (QApplication::activeWindow() != window || !QApplication::focusWidget() ||
                QApplication::focusWidget()->window() != window)
                return false;   // not active yet
            initialFocus = controlIdOf(QApplication::focusWidget());
            // Starting at the amount, five Tabs pass the radio group, the text and both buttons
            // and come back to the amount.
            for (int i = 0; i < 5; ++i) {
                key(Qt::Key_Tab);
                tabbed.push_back(controlIdOf(QApplication::focusWidget()));
            }
            for (int i = 0; i < 3; ++i)   // back over "&Zurück" and "&Anzeigen" into the text
                key(Qt::Key_Backtab);
            QTest::keyClicks(QApplication::focusWidget(), "ab");
            key(Qt::Key_Q, Qt::AltModifier);   // no control has "&q": nothing is typed
            // In the multi-line edit Ctrl+Enter breaks the line, where plain Enter would press the
            // default button. The dialog returns the break as CR LF, hence "ab\r\ncd".
            key(Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), "cd");
            key(Qt::Key_Tab, Qt::ControlModifier);   // leaves the text, no tab in it
            key(Qt::Key_Backtab);
            key(Qt::Key_Backtab);   // the radio group: "&Haben", none checked yet
            // The arrow key moves on to "&Soll" and chooses it, which gives the first recorded
            // click. Stepping onto "&Haben" with Tab has produced none.
            key(Qt::Key_Right);
            key(Qt::Key_Tab);
            // In the text Enter presses the default button, which shows a message box; sent
            // from the event loop, so that this step returns and can answer the box.
            QTimer::singleShot(0, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
            // Set before the queued Enter runs, so the next ticks handle the box and do not repeat
            // the keys.
            state = 1;
            return false;
        }
        // Must come before the check for state 1: while the box is open it is the active modal
        // window itself, and the code below would take it for the dialog.
        if (auto* box = activeBox()) {
            press(box, "OK");
            return false;
        }
        if (state == 1) {
            // The owner takes the activation back through the window system: on a busy machine
            // that comes a while after the box has gone.
            if (QApplication::activeWindow() != window || !QApplication::focusWidget() ||
                QApplication::focusWidget()->window() != window)
                return false;
            focusAfterBox = controlIdOf(QApplication::focusWidget());
            // The second push button in the template's order is "&Zurück", whose click ends the
            // dialog.
            QTest::mouseClick(window->findChildren<QPushButton*>().at(1), Qt::LeftButton);
            return true;
        }
        return false;
    });
    const int code = host.runDialog(dialog, [&](Dialog& d, const DialogEvent& e) {
        // Commands of other kinds, such as changes in an edit, are not recorded as clicks.
        if (e.kind == EventKind::Command && e.notify == Notify::Clicked) {
            clicks.push_back(e.control);
            if (e.control == kShow) {
                // The text is read before the box opens. messageBox returns only after the player
                // has pressed its button.
                text = d.text(kText);
                host.messageBox({"Gezeigt.", "Meldung", Icon::Information});
            }
            if (e.control == kBack)
                d.end(7);
        }
        if (e.kind == EventKind::Close)
            d.end(0);
    });
    EXPECT_FALSE(player.timedOut());
    EXPECT_EQ(code, 7);
    EXPECT_EQ(initialFocus, kAmount) << "read-only edits are no tab stops";
    // Five stops for seven controls: the read-only edit is left out, and the second radio button
    // is reached by arrow key, not by Tab.
    EXPECT_EQ(tabbed, (std::vector<int>{kCredit, kText, kShow, kBack, kAmount}));
    EXPECT_EQ(text, "ab\r\ncd");
    // The click on kShow comes from Enter in the text, the one on kBack from the mouse.
    EXPECT_EQ(clicks, (std::vector<int>{kDebit, kShow, kBack}));
    EXPECT_EQ(focusAfterBox, kText) << "the owner gets its focused control back after the box";
}

// The real window draws the same button as default as the headless dialog names, and Enter
// presses it: the focused push button, else the template's default button.
TEST(QtDialog, TheDefaultFrameFollowsTheFocusedButton)
{
    application();
    using namespace platform;
    constexpr ControlId kAmount = 102, kCount = 401, kShow = 402, kBack = 403;
    // The template's default button stands last and is neither the first stop nor the one focused
    // at the start, so its frame cannot be mistaken for that of a focused button.
    const DialogTemplate dialog{"DEFAULT",
                                1,
                                "Vorgabe",
                                200,
                                60,
                                {{ControlKind::Edit, kAmount, "", {5, 5, 60, 17}, 9},
                                 {ControlKind::PushButton, kCount, "&Anzahl", {5, 30, 60, 44}},
                                 {ControlKind::PushButton, kShow, "A&nzeigen", {65, 30, 120, 44}},
                                 {ControlKind::DefaultButton, kBack, "&Zurück", {125, 30, 180, 44}}}};
    platform::qt::QtHost host([](const std::vector<std::string>&) { return false; }, resources::layerTexts());
    std::vector<std::vector<int>> drawn;   // per step: the buttons drawn as default
    std::vector<int> clicks;
    // Lists all buttons drawn as default, so two frames at once, or none, would fail the
    // comparison as well as a wrong one.
    const auto defaults = [] {
        std::vector<int> ids;
        for (auto* button : QApplication::activeModalWidget()->findChildren<QPushButton*>())
            if (button->isDefault())
                ids.push_back(controlIdOf(button));
        return ids;
    };
    int state = 0;
    Player player([&] {
        QWidget* window = QApplication::activeModalWidget();
        // defaults() and key() both use the active window and its focus, so nothing happens until
        // both are there.
        if (!window || !window->isVisible() || !QApplication::focusWidget() ||
            QApplication::focusWidget()->window() != window)
            return false;   // not active yet
        const auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
        if (state == 0) {
            drawn.push_back(defaults());   // opened on "&Anzahl"
            // Enter presses the focused "&Anzahl" although "&Zurück" is the template's default.
            // Its handler only records the click, so the dialog stays open.
            key(Qt::Key_Return);
            key(Qt::Key_Tab);
            drawn.push_back(defaults());   // on "A&nzeigen"
            // Two steps back lead from "A&nzeigen" over "&Anzahl" to the edit.
            key(Qt::Key_Backtab);
            key(Qt::Key_Backtab);
            drawn.push_back(defaults());   // on the edit
            state = 1;
            // With the focus in the edit, Enter falls to the template's default button, whose
            // handler ends the dialog with 5.
            key(Qt::Key_Return);
            return true;
        }
        return false;
    });
    const int code = host.runDialog(dialog, [&](Dialog& d, const DialogEvent& e) {
        // Moves the opening focus from the edit to a button that is not the default.
        if (e.kind == EventKind::Init)
            d.setFocus(kCount);
        if (e.kind == EventKind::Command && e.notify == Notify::Clicked) {
            clicks.push_back(e.control);
            if (e.control == kBack)
                d.end(5);
        }
        if (e.kind == EventKind::Close)
            d.end(0);
    });
    EXPECT_FALSE(player.timedOut());
    EXPECT_EQ(code, 5);
    EXPECT_EQ(drawn, (std::vector<std::vector<int>>{{kCount}, {kShow}, {kBack}}));
    // "A&nzeigen" had the focus and the frame for a while but was not pressed, so it is missing
    // here.
    EXPECT_EQ(clicks, (std::vector<int>{kCount, kBack}));
}

TEST(QtListLines, AmountsLineUpOnTheirDecimalPointWithTheRealFont)
{
    application();
    // From one to nine digits, so that any error in the padding would shift the decimal points
    // apart.
    const std::vector<std::uint32_t> wholes{0, 7, 1234, 100000, 999999999};
    std::vector<int> stops;
    // The stops come from the real dialog template in dialog units, while the layout works in
    // pixels.
    for (const int du : resources::ausuebDialog().control(resources::ausueb::kBookings)->tabStops)
        stops.push_back(du * platform::kPixelsPerDialogUnit);
    // Two fonts of different shape and weight, so the alignment does not depend on the widths of a
    // single one.
    for (const QFont& font : {QApplication::font(), QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold)}) {
        const QFontMetrics metrics(font);
        std::vector<int> points;   // x of the decimal point of the amount column, line by line
        for (const std::uint32_t whole : wholes) {
            // All figures depend on the same number, so the other columns change their width from
            // line to line as well. 1234, for example, gives statement 234 and an old balance of
            // 411.99.
            bookings::BookingRecord booking;
            booking.statementNo = static_cast<std::int32_t>(whole % 1000);
            booking.day = 1, booking.month = 1, booking.year = 126;
            booking.amount = {whole, 5, '+'};
            booking.oldBalance = {whole / 3, 99, '-'};
            const QString line = QString::fromStdString(bookings::overviewLine(booking));
            for (const auto& piece : platform::qt::layoutListLine(metrics, stops, line)) {
                const qsizetype dot = piece.text.indexOf('.');
                if (dot >= 0) {
                    // The point lies inside its piece, so the width of the text before it is added
                    // to the start of the piece. For "12.05" that is the width of "12".
                    points.push_back(piece.x + metrics.horizontalAdvance(piece.text.left(dot)));
                    // Later columns contain points too; the first one found is the one compared.
                    break;
                }
            }
        }
        // A line without a point would make the list shorter, and the comparison below would no
        // longer cover every line.
        ASSERT_EQ(points.size(), wholes.size());
        for (const int x : points)
            EXPECT_EQ(x, points.front()) << font.family().toStdString();
    }
}

// The total overview's amounts carry no '_' padding: the list ends each amount column at the
// column's end, so the decimal points meet line by line and in every column.
TEST(QtListLines, TotalOverviewAmountsLineUpOnTheirDecimalPoint)
{
    application();
    const platform::ControlTemplate& list = *resources::gesuebDialog().control(resources::gesueb::kList);
    platform::qt::ListColumns columns;
    for (const int du : list.tabStops)
        columns.stops.push_back(du * platform::kPixelsPerDialogUnit);
    // Needed as the end of the last column, which has no stop behind it.
    columns.width = platform::toPixels(list.rect).right - platform::toPixels(list.rect).left;
    // The flag is taken from the real template, so the test also notices when the dialog loses it.
    columns.amountsAtEnd = list.style & platform::kAmountColumns;
    ASSERT_TRUE(columns.amountsAtEnd);

    // Credit and debit are in cents, opening and balance in whole units: a debit of 123456 means
    // 1234.56, while an opening of 7 gets its cents when the record is filled.
    struct Figures { std::int64_t credit, debit; std::uint32_t opening, balance; char balanceSign; };
    // Up to millions: what the 68-unit columns hold at these fonts (a wider amount stays whole
    // and pushes on, as before).
    const Figures rows[] = {{0, 0, 0, 0, '+'},
                            {5, 123456, 7, 1, '-'},
                            {999999999, 1000, 1234567, 9999999, '+'},
                            {123400, 123456789, 42, 5000, '-'}};
    for (const auto mode : {evaluations::OverviewMode::Turnover, evaluations::OverviewMode::Balance}) {
        for (const QFont& font : {QApplication::font(), QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold)}) {
            SCOPED_TRACE(font.family().toStdString() + (mode == evaluations::OverviewMode::Balance ? " balance" : " turnover"));
            const QFontMetrics metrics(font);
            std::vector<std::vector<int>> points;   // per line: x of each decimal point
            std::vector<std::string> texts;
            for (const Figures& row : rows) {
                accounts::AccountRecord account;
                account.balance = {row.balance, 50, row.balanceSign};
                evaluations::AccountFigures figures;
                figures.bookings = 3;
                figures.creditCents = row.credit;
                figures.debitCents = row.debit;
                figures.openingBalance = {row.opening, 1, '+'};
                // The line at index 3 is the one with three amounts, which the check of three
                // points per line relies on.
                const QString line = QString::fromStdString(evaluations::overviewLines(mode, account, figures)[3]);
                QString drawn;
                std::vector<int> dots;
                for (const auto& piece : platform::qt::layoutListLine(metrics, columns, line)) {
                    drawn += piece.text;
                    // In a list with amount columns the decimal point is a piece of its own, so
                    // its x is the position to compare, with no width to add.
                    if (piece.text == QStringLiteral("."))
                        dots.push_back(piece.x);
                    EXPECT_LE(piece.x + piece.width, columns.width) << "inside the list: " << line.toStdString();
                }
                // The pieces put together must give the line without its tabs, so the alignment
                // neither loses nor adds a character.
                EXPECT_EQ(drawn, QString(line).remove('\t')) << "the line's text is drawn as it is";
                points.push_back(dots);
                texts.push_back(line.toStdString());
            }
            for (std::size_t i = 0; i < points.size(); ++i) {
                // Three amounts, three points; the check of the columns below needs that number
                // too.
                ASSERT_EQ(points[i].size(), 3u);
                // Compares all three columns at once with those of the first row.
                EXPECT_EQ(points[i], points.front()) << texts[i];
            }
            // Each amount sits in its own column, right of the column's stop.
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_GT(points.front()[i], columns.stops[i]);
        }
    }
}

// Lists without the flag keep their layout; a column that is not one amount keeps its place.
TEST(QtListLines, OnlyAmountColumnsOfMarkedListsMove)
{
    application();
    const QFontMetrics metrics(QApplication::font());
    const std::vector<int> stops{102, 238, 370};
    // The first line has points in dates and in a group of counts, none of them a single amount.
    // The others hold plain amounts, with and without a letter, and the second also a text that
    // merely ends in one.
    const QString lines[] = {QStringLiteral("12345678\t| 1.1.26\t| 31.12.26\t| 3.00 / 2.00 / 1.00"),
                             QStringLiteral("Bank\t| 12.50 H\t| text 3.00\t| 7.00 S"),
                             QStringLiteral("name\t| 99.99")};
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const auto plain = platform::qt::layoutListLine(metrics, stops, line);
        // Same stops, with a list width of 520 pixels and the amount flag set, so any difference
        // from the plain layout comes from the marking.
        const auto marked = platform::qt::layoutListLine(metrics, platform::qt::ListColumns{stops, 520, true}, line);
        ASSERT_FALSE(plain.empty());
        // Comparing the vectors covers the number of pieces as well as their places, so an unmoved
        // line must also be split in the same way.
        std::vector<int> plainStarts, markedStarts;
        for (const auto& p : plain)
            plainStarts.push_back(p.x);
        for (const auto& p : marked)
            markedStarts.push_back(p.x);
        if (line.startsWith(QStringLiteral("12345678")))
            EXPECT_EQ(markedStarts, plainStarts) << "dates and counts stay where they were";
        else
            EXPECT_NE(markedStarts, plainStarts);
    }
}

// A name wider than its column is cut there, so the following columns keep their stops.
TEST(QtListLines, FixedColumnsCutAWideTextInsteadOfPushingTheNextColumn)
{
    application();
    const QFontMetrics metrics(QApplication::font());
    // The last stop lies beyond the list width of 800 used below.
    const std::vector<int> stops{238, 480, 1200};
    const QString wide(25, QChar('W'));   // 25 of the widest capital
    // The literal is split before the 7 because a hexadecimal escape takes in all digits that
    // follow: "\x057" would be one character instead of two.
    const QString line = wide + QStringLiteral("\t| 12345 K\u00f6ln\t| Stra\u00dfe 1\t| \t\x05") + QStringLiteral("7");
    ASSERT_GT(metrics.horizontalAdvance(wide), stops[0]) << "the fixture must overflow its column";
    const auto pushed = platform::qt::layoutListLine(metrics, stops, line);
    // The last flag turns on the cutting, and the one before it leaves the amount alignment off.
    const auto fixed = platform::qt::layoutListLine(metrics, platform::qt::ListColumns{stops, 800, false, true}, line);
    // Returns the x of the first piece that begins with the text, or -1 if there is none, which
    // equals no stop and so fails the checks.
    const auto startOf = [](const auto& pieces, const QString& text) {
        for (const auto& p : pieces)
            if (p.text.startsWith(text))
                return p.x;
        return -1;
    };
    EXPECT_GT(startOf(pushed, QStringLiteral("| ")), stops[0]) << "without the flag the column is pushed";
    // The first piece starting with a bar belongs to the second column, which must begin exactly
    // at 238 however long the name is.
    EXPECT_EQ(startOf(fixed, QStringLiteral("| ")), stops[0]);
    EXPECT_EQ(startOf(fixed, QStringLiteral("| Stra")), stops[1]);
    // The width includes the mark of the cut, so name and mark together have to end before the
    // next column begins.
    EXPECT_LE(fixed.front().x + fixed.front().width, stops[0]);
    // U+2026 is the ellipsis, a single character at the end of the shortened name.
    EXPECT_TRUE(fixed.front().text.endsWith(QChar(0x2026))) << "the cut shows";
}

}  // namespace
