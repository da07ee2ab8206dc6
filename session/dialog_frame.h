#pragma once

#include "platform/surface.h"

namespace session {

struct Context;

// The frame colours 0..11 of the dialogs.
platform::Color frameColour(int number);

// Paints the coloured double frame on a dialog's background: only on a colour screen and
// while dialog backgrounds are switched on.
void paintDialogFrame(const Context& ctx, const platform::Rect& client, platform::Surface& surface, int colour);

}  // namespace session
