/*
 * Runs two modal dialogs, the choice of the main window's background picture and the about box,
 * each as one event handler passed to the host. The background dialog shows the stored picture as
 * a checked radio button and, on confirmation, saves the new number and has the main window
 * repainted. Both handlers draw the common dialog frame first and their bitmaps over it, and the
 * value given to end tells a confirmed dialog (1) from a closed one (0).
 */
#include "shell/appearance.h"

#include "platform/host.h"
#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/messages.h"
#include "session/write_setting.h"

namespace shell {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;

constexpr int kBackgroundFrame = 3;
constexpr int kAboutFrame = 9;
constexpr int kBackgroundHelp = 203;

// Picture at each place of the 3 x 4 grid, in reading order: BUCH ... WEISS, then BLAU.
constexpr int kPictureAt[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};

platform::Point picturePosition(int place)
{
    // Three places make a row: place 5 is column 2 of row 1, at (200, 70).
    return {40 + 80 * (place % 3), 20 + 50 * (place / 3)};
}

std::optional<int> selectedPicture(const Dialog& dlg)
{
    for (int picture = 0; picture < resources::kBackgroundCount; ++picture)
        if (dlg.isChecked(resources::hingrund::kPictureRadio[picture]))
            return picture;
    return std::nullopt;
}

void setBackground(session::Context& ctx, Dialog& dlg)
{
    const auto picture = selectedPicture(dlg);
    // Without a checked button the dialog stays open and nothing is stored.
    if (!picture)
        return;
    // The setting changes before the repaint is requested, so the main window already finds the
    // new number when it paints.
    ctx.settings.backgroundPicture = static_cast<std::int16_t>(*picture);
    session::writeSetting(ctx, session::SettingGroup::BackgroundPicture);
    if (ctx.mainWindow)
        ctx.mainWindow->invalidate();
    dlg.end(1);
}

}  // namespace

int runBackgroundDialog(session::Context& ctx)
{
    namespace ids = resources::hingrund;
    return ctx.host.runDialog(resources::hingrundDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init: {
            const int current = ctx.settings.backgroundPicture;
            // A stored number outside the pictures leaves all buttons unchecked instead of
            // indexing past the array.
            if (current >= 0 && current < resources::kBackgroundCount)
                dlg.setChecked(ids::kPictureRadio[current], true);
            return;
        }
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kBackgroundFrame);
            for (int place = 0; place < 12; ++place)
                e.surface->bitmap(picturePosition(place), resources::backgroundBitmap(kPictureAt[place]));
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            if (e.control == ids::kSet)
                setBackground(ctx, dlg);
            else if (e.control == ids::kBack)
                dlg.end(0);
            else if (e.control == ids::kHelp)
                session::showHelp(ctx, kBackgroundHelp);
            return;
        }
    });
}

int runAboutBox(session::Context& ctx)
{
    return ctx.host.runDialog(resources::aboutDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            if (ctx.mainWindow) {
                // The sum of two opposite edges is twice the centre: a client area from 100 to 500
                // and a box 200 wide give (600 - 200) / 2 = 200 as the left edge. Without a main
                // window the box stays where the host put it.
                const auto client = ctx.mainWindow->clientScreenRect();
                const auto box = dlg.windowRect();
                dlg.moveTo({(client.left + client.right - box.width()) / 2,
                            (client.top + client.bottom - box.height()) / 2});
            }
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kAboutFrame);
            e.surface->bitmap({24, 16}, resources::programIcon());
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            if (e.control == resources::about::kBack)
                dlg.end(1);
            return;
        }
    });
}

}  // namespace shell
