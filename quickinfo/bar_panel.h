#pragma once

#include <array>
#include <string>

#include "platform/geometry.h"
#include "quickinfo/figures.h"

namespace platform {
class Surface;
}

namespace quickinfo {

// The four bar panels of the detail view.
enum class Panel { Counts, Credit, Debit, Balances };

// What one panel shows: its title, three legend lines with their values and the bar heights in
// pixels (none when the reference value is zero).
struct PanelContent {
    std::string title;
    std::array<std::string, 3> legend;
    std::array<std::string, 3> values;
    bool bars = false;
    std::array<int, 3> heights{};
};

// `fullHeight` is the height of a full bar.
PanelContent panelContent(Panel panel, const DetailFigures& d, int fullHeight);

// Draws the panel over the client area `client`.
void drawPanel(platform::Surface& surface, const platform::Rect& client, Panel panel, const DetailFigures& d,
               int chartType);

}  // namespace quickinfo
