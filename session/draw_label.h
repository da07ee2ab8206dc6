#pragma once

#include <string_view>

#include "platform/surface.h"

namespace session {

// The three screen fonts of the program by size code (25, 13, 9); other codes give F13.
platform::FontSpec screenFont(int sizeCode);

// Black text at (x, y) in the font of the size code, on a transparent background or an
// opaque red one; right-aligned text ends at x. The surface's font is restored afterwards.
void drawLabel(platform::Surface& surface, std::string_view text, int x, int y, int sizeCode, bool opaque,
               platform::Align align);
void drawLabel(platform::Surface& surface, std::string_view text, int x, int y, const platform::FontSpec& font,
               bool opaque, platform::Align align);

// The header band of a dialog: the top `height` pixels of the client area, blue-green with a
// black outline. Leaves that brush and pen selected.
void drawHeaderBand(platform::Surface& surface, const platform::Rect& client, int height);

}  // namespace session
