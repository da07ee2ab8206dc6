/*
 * Picks a dialog's frame colour by number and paints two nested rectangles on its background,
 * leaving the brush and pen it used selected on the surface.
 */
#include "session/dialog_frame.h"

#include <array>

#include "session/context.h"

namespace session {

namespace {

constexpr std::array<platform::Color, 12> kFrameColours{{{128, 0, 0},
                                                          {0, 128, 0},
                                                          {128, 0, 0},
                                                          {0, 0, 127},
                                                          {127, 127, 0},
                                                          {255, 255, 255},
                                                          {0, 127, 0},
                                                          {127, 127, 0},
                                                          {0, 127, 127},
                                                          {27, 127, 128},
                                                          {0, 128, 127},
                                                          {127, 255, 255}}};
constexpr platform::Color kOuterFrame{0, 128, 0};

}  // namespace

// A number outside 0 to 11 falls back to the first colour, so 12 or -1 gives {128, 0, 0} and never
// reads past the table.
platform::Color frameColour(int number)
{
    return kFrameColours[static_cast<std::size_t>(number >= 0 && number < 12 ? number : 0)];
}

void paintDialogFrame(const Context& ctx, const platform::Rect& client, platform::Surface& surface, int colour)
{
    if (!ctx.colourScreen || ctx.settings.dialogBackground != 1)
        return;
    surface.setPen(platform::kBlack, 1);
    surface.setBrush(kOuterFrame);
    surface.rectangle({client.left + 2, client.top + 2, client.right - 2, client.bottom - 2});
    // Drawn second and 2 pixels further in, so it covers the middle of the first rectangle and
    // leaves only a narrow outer ring of kOuterFrame visible.
    surface.setBrush(frameColour(colour));
    surface.rectangle({client.left + 4, client.top + 4, client.right - 4, client.bottom - 4});
}

}  // namespace session
