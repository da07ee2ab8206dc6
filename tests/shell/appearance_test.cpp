/*
 * Checks the background dialog and the about box by what they draw and what they leave in the
 * settings. Dialog scripts are registered with the headless host by resource name before anything
 * runs, and the main script then opens the dialog by key or command. Tests that start the whole
 * program also need a script that closes the PASSWORD dialog. Painting returns a list of drawing
 * operations, so the checks depend on the order in which things are drawn.
 */
#include "shell/appearance.h"

#include <gtest/gtest.h>

#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "session/context.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "shell/startup.h"
#include "shell_fixture.h"

namespace {

using platform::headless::DrawOp;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using platform::headless::HeadlessMainWindow;
namespace ids = resources::hingrund;

TEST(BackgroundDialog, ChoosingBlauStoresZeroAndRetilesTheMainWindowAtOnce)
{
    test_support::TempDir dir;
    const auto programFile = dir.path() / "zarvello";
    // The settings are kept in the program file itself, so it has to exist before the run and is
    // read again afterwards.
    test_support::writeFreshProgramFile(programFile);
    HeadlessHost host;
    host.onDialog("PASSWORD", [](HeadlessDialog& d) { d.close(); });
    host.onDialog("HINGRUND", [](HeadlessDialog& d) {
        EXPECT_TRUE(d.isChecked(113)) << "BANK, the default, is selected";
        d.press(112);
        EXPECT_FALSE(d.isChecked(113));
        d.press(ids::kSet);
    });
    host.setMainScript([](HeadlessMainWindow& w) {
        // The count is taken before the key, as the window may have been invalidated earlier. The
        // repaint must already use the new picture while the program is still running.
        const int before = w.invalidations();
        w.key(platform::Key::F7, platform::kCtrl);
        EXPECT_GT(w.invalidations(), before);
        const auto surface = w.paint();
        // Comparing addresses proves that it is the very bitmap for picture 0, not just one that
        // looks alike.
        EXPECT_EQ(surface.ops().front().bitmap, &resources::backgroundBitmap(0));
    });
    shell::runProgram(host, programFile, shell::SettingsSource::ProgramFile);
    const auto block = session::readSettingsBlock(programFile);
    // Stops here when the file yields no block, since the next line dereferences it.
    ASSERT_TRUE(block);
    EXPECT_EQ(session::decodeSettings(*block).backgroundPicture, 0);
}

TEST(BackgroundDialog, PaintsTheTwelvePicturesBesideTheirButtonsAndBackChangesNothing)
{
    HeadlessHost host;
    // The dialog is run directly on a context, without program start or password, so the picture
    // can be preset in memory.
    session::Context ctx(host, "/nonexistent");
    ctx.settings.backgroundPicture = 7;
    host.onDialog("HINGRUND", [](HeadlessDialog& d) {
        EXPECT_TRUE(d.isChecked(107)) << "GRUEN";
        const auto surface = d.paint();
        std::vector<std::string> pictures;
        for (const auto& op : surface.ops())
            if (op.kind == DrawOp::Kind::Bitmap)
                pictures.push_back(std::to_string(op.points[0].x) + "," + std::to_string(op.points[0].y));
        // Three columns 80 pixels apart and four rows 50 apart, in drawing order.
        EXPECT_EQ(pictures, (std::vector<std::string>{"40,20", "120,20", "200,20", "40,70", "120,70", "200,70",
                                                      "40,120", "120,120", "200,120", "40,170", "120,170",
                                                      "200,170"}));
        EXPECT_EQ(surface.ops()[1].brush, (platform::Color{0, 0, 127})) << "frame colour 3";
        EXPECT_EQ(surface.ops()[2].bitmap, &resources::backgroundBitmap(1)) << "BUCH first";
        // Operations 2 to 13 are the twelve pictures. Number 0 is drawn last, not first, so the
        // position in the dialog is not the picture's number.
        EXPECT_EQ(surface.ops()[13].bitmap, &resources::backgroundBitmap(0)) << "BLAU last";
        // Each button sits 20 pixels left of its picture.
        for (int picture = 0; picture < 12; ++picture) {
            const auto rect = platform::toPixels(d.dialogTemplate().control(ids::kPictureRadio[picture])->rect);
            // Buttons may start at 20, 100 or 180, matching pictures at 40, 120 and 200. Only the
            // column is checked, not the row.
            EXPECT_EQ((rect.left - 20) % 80, 0) << picture;
        }
        // Another picture is selected first, so that Back has a choice to discard; the setting
        // must still be 7 afterwards.
        d.press(111);
        d.press(ids::kBack);
    });
    EXPECT_EQ(shell::runBackgroundDialog(ctx), 0);
    EXPECT_EQ(ctx.settings.backgroundPicture, 7);
}

TEST(AboutBox, IsCentredOnTheMainWindowWithFrameColourNine)
{
    test_support::TempDir dir;
    HeadlessHost host;
    host.onDialog("PASSWORD", [](HeadlessDialog& d) { d.close(); });
    host.onDialog("ABOUT", [](HeadlessDialog& d) {
        const auto box = d.windowRect();
        EXPECT_EQ((box.left + box.right) / 2, 512);
        EXPECT_EQ((box.top + box.bottom) / 2, 370);
        const auto surface = d.paint();
        // As in the background dialog, operation 1 carries the frame's brush.
        EXPECT_EQ(surface.ops()[1].brush, (platform::Color{27, 127, 128}));
        d.press(resources::about::kBack);
        EXPECT_EQ(d.endCode(), 1);
    });
    host.setMainScript([](HeadlessMainWindow& w) { w.command(5050); });
    shell::runProgram(host, dir.path() / "zarvello");
    // The order also shows that the password dialog came before the main script ran its command.
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"PASSWORD", "ABOUT"}));
}

}  // namespace
