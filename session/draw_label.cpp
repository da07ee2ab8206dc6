/*
 * Draws dialog labels and header bands on a surface; the label overload with a size code looks up
 * the font and passes it to the one that draws.
 */
#include "session/draw_label.h"

namespace session {

platform::FontSpec screenFont(int sizeCode)
{
    // Code 13 has no case of its own and takes the default.
    switch (sizeCode) {
    case 25: return {"Roman", 20, 15, 900, true, false};
    case 9: return {"Roman", 11, 7, 700, true, false};
    default: return {"Roman", 14, 8, 900, true, false};
    }
}

void drawLabel(platform::Surface& surface, std::string_view text, int x, int y, int sizeCode, bool opaque,
               platform::Align align)
{
    drawLabel(surface, text, x, y, screenFont(sizeCode), opaque, align);
}

void drawLabel(platform::Surface& surface, std::string_view text, int x, int y, const platform::FontSpec& font,
               bool opaque, platform::Align align)
{
    constexpr platform::Color kOpaqueBackground{250, 0, 0};
    const platform::FontSpec previous = surface.font();
    surface.setFont(font);
    surface.setTextColor(platform::kBlack);
    surface.setTextBackground(opaque ? &kOpaqueBackground : nullptr);
    surface.text({x, y}, text, align);
    // The background goes back to transparent and only the font to what it was; the text colour
    // stays black for whatever is drawn next.
    surface.setTextBackground(nullptr);
    surface.setFont(previous);
}

void drawHeaderBand(platform::Surface& surface, const platform::Rect& client, int height)
{
    constexpr platform::Color kBandColour{0, 127, 127};
    surface.setBrush(kBandColour);
    surface.setPen(platform::kBlack, 1);
    surface.rectangle({client.left, client.top, client.right, client.top + height});
}

}  // namespace session
