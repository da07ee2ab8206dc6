/*
 * Draws a bar's front rectangle first and then the depth shapes over it, from coordinates whose y
 * grows downward.
 */
#include "evaluations/draw_bar.h"

#include <algorithm>

#include "platform/surface.h"

namespace evaluations {

void drawBar(platform::Surface& surface, int left, int y1, int right, int y2, int dx, int dy, int chartType)
{
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    surface.rectangle({left, top, right, bottom});
    if (top == bottom)
        return;
    if (chartType == 1) {
        const platform::Point side[] = {{right, top}, {right + dx, top - dy}, {right + dx, bottom - dy}, {right, bottom}};
        surface.polygon(side, 4);
        const platform::Point lid[] = {{left, top}, {left + dx, top - dy}, {right + dx, top - dy}, {right, top}};
        surface.polygon(lid, 4);
    } else if (chartType == 2) {
        // A bar ending above its foot has y2 < y1; its right face then slopes up by a third of the
        // depth, with dy 12 by 4 pixels, while a falling bar keeps that edge level.
        const bool rising = y2 < y1;
        const platform::Point side[] = {
            {right, top}, {right + dx, rising ? top - dy / 3 : top}, {right + dx, bottom}, {right, bottom}};
        surface.polygon(side, 4);
        surface.ellipse({left, y2 - dy / 2, right + dx, y2 + dy / 2});
    }
}

}  // namespace evaluations
