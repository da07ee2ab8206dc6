/*
 * Paints the dialog frame on a recording surface of 200 by 100 and compares the recorded
 * operations as text. The frame is two nested rectangles, inset by 2 and by 4; the number passed
 * in picks the colour of the inner one. The context matters because its settings and its colour
 * flag can turn the frame off.
 */
#include "session/dialog_frame.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "session/context.h"

namespace {

TEST(DialogFrame, TwoFilledRectanglesInTheDialogsColour)
{
    platform::headless::HeadlessHost host;
    session::Context ctx(host, "/nonexistent");
    const struct {
        int number;
        const char* inner;
    } cases[] = {
        {3, "rect 4,4-196,96 brush(0,0,127) pen(0,0,0)w1"},
        {9, "rect 4,4-196,96 brush(27,127,128) pen(0,0,0)w1"},
        {10, "rect 4,4-196,96 brush(0,128,127) pen(0,0,0)w1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        platform::headless::RecordingSurface surface({0, 0, 200, 100});
        session::paintDialogFrame(ctx, surface.bounds(), surface, c.number);
        EXPECT_EQ(surface.dump(), std::string("rect 2,2-198,98 brush(0,128,0) pen(0,0,0)w1\n") + c.inner + "\n");
    }
}

TEST(DialogFrame, NothingWithoutDialogBackgroundsOrOnAMonochromeScreen)
{
    platform::headless::HeadlessHost host;
    session::Context ctx(host, "/nonexistent");
    // One surface serves both calls, so its empty list at the end shows that either switch alone
    // stops the painting.
    platform::headless::RecordingSurface surface({0, 0, 200, 100});
    ctx.settings.dialogBackground = 0;
    session::paintDialogFrame(ctx, surface.bounds(), surface, 3);
    ctx.settings.dialogBackground = 1;
    ctx.colourScreen = false;
    session::paintDialogFrame(ctx, surface.bounds(), surface, 3);
    EXPECT_TRUE(surface.ops().empty());
}

}  // namespace
