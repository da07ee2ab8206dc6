// Diskettes of other programs in the real window: a Euro diskette opened for editing is told and
// shown read-only, a sender name with DIN 66003 umlauts passes the header; neither file changes.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payments/diskette_dialogs.h"
#include "payments/diskette_state.h"
#include "payments/foreign_diskette.h"
#include "platform/qt/qt_host.h"
#include "resources/dialogs/datinf.h"
#include "resources/dialogs/dattrg.h"
#include "resources/dialogs/datvor.h"
#include "resources/dialogs/laufwerk.h"
#include "resources/layer_texts.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "support/temp_dir.h"
#include "player.h"
#include "text_fit.h"

namespace {

namespace fs = std::filesystem;
using foreign_diskette::Payment;

using qt_test::activeBox;
using qt_test::Player;

// The click is queued, so it runs after the player's step has returned. No button reading "OK"
// means no click, and the player then runs into its deadline.
void pressOk(QMessageBox* box)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == "OK")
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

// The active dialog when its title is `title`.
QWidget* dialogTitled(const QString& title)
{
    // A title that merely begins with the given text is enough. Message boxes and hidden windows
    // give null, so a step simply tries again at the next tick.
    QWidget* window = QApplication::activeModalWidget();
    return window && !activeBox() && window->isVisible() && window->windowTitle().startsWith(title) ? window : nullptr;
}

// Finds a child by widget class and control id, and gives null when no widget of that class
// carries the id. A widget without the property reads as 0.
template <class W> W* control(QWidget* window, int id)
{
    for (W* widget : window->findChildren<W*>())
        if (widget->property("zarvelloControlId").toInt() == id)
            return widget;
    return nullptr;
}

// The window must have a push button with this id. Queued like pressOk, so a dialog opened by the
// click does not hold up the step that made it.
void click(QWidget* window, int id)
{
    QMetaObject::invokeMethod(control<QPushButton>(window, id), "click", Qt::QueuedConnection);
}

class DisketteWindow : public ::testing::Test {
protected:
    DisketteWindow()
        : host([](const std::vector<std::string>&) { return false; }, resources::layerTexts()), ctx(host, dir.path())
    {
        text_fit::app();
        // This folder plays the disk drive, and it must exist before a test writes the payment
        // file into it.
        fs::create_directories(dir.path() / "Diskette-A");
    }
    fs::path file() const { return dir.path() / "Diskette-A" / "DTAUS1.TXT"; }

    // The order of these members matters: the context is built from the host and the directory's
    // path, and as the last member it is destroyed first.
    test_support::TempDir dir;
    platform::qt::QtHost host;
    session::Context ctx;
};

TEST_F(DisketteWindow, AEuroDisketteIsToldAndShownReadOnly)
{
    const auto bytes = foreign_diskette::bytes(
        {payments::Kind::CustomerCredit, payments::Currency::Euro, {Payment{"ANNA", 100, 11}, Payment{"OTTO", 25, 15}}});
    test_support::writeFile(file(), bytes, fs::perms(0600));
    std::vector<std::string> boxes;
    std::string count, sum;
    int state = 0;
    // Must exist before runDisketteDrive, which does not return until the dialogs are closed; the
    // player's timer does its work meanwhile.
    Player player([&] {
        // Boxes are answered in whatever state they come, and their texts are kept for the checks
        // at the end.
        if (QMessageBox* box = activeBox()) {
            boxes.push_back(box->text().toStdString());
            pressOk(box);
            return false;
        }
        if (state == 0) {
            if (QWidget* drive = dialogTitled("Datenträgeraustausch")) {
                click(drive, resources::laufwerk::kContinue);
                // The click is still waiting in the event queue, so the new state keeps the next
                // tick from pressing the button twice.
                state = 1;
            }
            return false;
        }
        if (QWidget* info = dialogTitled("Info über")) {
            // The fields are read before the click, since the dialog may be gone afterwards.
            count = control<QLineEdit>(info, resources::datinf::kCount)->text().toStdString();
            sum = control<QLineEdit>(info, resources::datinf::kAmountSum)->text().toStdString();
            click(info, resources::datinf::kBack);
            return true;
        }
        return false;
    });
    ctx.currentFunction = payments::kEditCreditDiskette;
    EXPECT_EQ(payments::runDisketteDrive(ctx), 1);
    EXPECT_FALSE(player.timedOut());
    // The first box is the question for the diskette, and the second tells about the read-only
    // mode. ASSERT protects the index below.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], resources::ownString(resources::OwnText::DisketteEuroReadOnly));
    EXPECT_EQ(count, "0000002");
    // The payments of 100 and 25 cents add up to 1.25, shown with eleven digits before the point.
    EXPECT_EQ(sum, "00000000001.25 EUR");
    EXPECT_EQ(test_support::readFile(file()), bytes);
}

TEST_F(DisketteWindow, ASenderWithDinUmlautsPassesTheHeaderAndNothingIsWritten)
{
    const auto bytes = foreign_diskette::bytes({payments::Kind::CustomerCredit,
                                                payments::Currency::DeutscheMark,
                                                {Payment{"M]LLER", 1250, 1}},
                                                true,
                                                "B[CKEREI GR\\~E"});
    test_support::writeFile(file(), bytes, fs::perms(0600));
    std::vector<std::string> boxes;
    std::string sender;
    bool senderEnabled = true;
    bool entriesShown = false;
    int state = 0;
    Player player([&] {
        if (QMessageBox* box = activeBox()) {
            boxes.push_back(box->text().toStdString());
            pressOk(box);
            return false;
        }
        if (state == 0) {
            if (QWidget* drive = dialogTitled("Datenträgeraustausch")) {
                click(drive, resources::laufwerk::kContinue);
                state = 1;
            }
            return false;
        }
        if (state == 1) {
            if (QWidget* header = dialogTitled("Datenträger-Vorsatz")) {
                namespace v = resources::datvor;
                auto* name = control<QLineEdit>(header, v::kName);
                // Read before any typing, so this is the name as it came from the diskette.
                sender = name->text().toStdString();
                senderEnabled = name->isEnabled();
                // Number, bank name, place and date are typed in before the header is confirmed;
                // the sender stays as it was read.
                QTest::keyClicks(control<QLineEdit>(header, v::kDisketteNumber), "1");
                QTest::keyClicks(control<QLineEdit>(header, v::kBankName), "SPARKASSE");
                QTest::keyClicks(control<QLineEdit>(header, v::kPlaceAndDate), "Bonn");
                click(header, v::kCorrect);
                // Keeps a later tick from typing into the fields again while the header is still
                // open.
                state = 2;
            }
            return false;
        }
        // This dialog follows the header, so seeing it shows that the header was accepted.
        if (QWidget* entries = dialogTitled("Kundendiskette bearbeiten")) {
            entriesShown = true;
            click(entries, resources::dattrg::kBack);
            return true;
        }
        return false;
    });
    ctx.currentFunction = payments::kEditCreditDiskette;
    EXPECT_EQ(payments::runDisketteDrive(ctx), 1);
    EXPECT_FALSE(player.timedOut());
    EXPECT_EQ(sender, "BÄCKEREI GRÖßE");
    // The sender of a foreign diskette is shown but cannot be edited.
    EXPECT_FALSE(senderEnabled);
    EXPECT_TRUE(entriesShown) << "the header was taken without a message";
    EXPECT_EQ(boxes.size(), 1u) << "only the question for the diskette";
    EXPECT_EQ(test_support::readFile(file()), bytes);
}

}  // namespace
