#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace grafik {
inline constexpr platform::ControlId kPrint = 101;
inline constexpr platform::ControlId kHelp = 102;
inline constexpr platform::ControlId kBack = 103;
inline constexpr platform::ControlId kText = 104;
inline constexpr platform::ControlId kLayout = 105;
}  // namespace grafik

// The chart: drawn over the whole client area, the buttons along the bottom edge below the
// category labels.
const platform::DialogTemplate& grafikDialog();

namespace grlayout {
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kBars2d = 101;
inline constexpr platform::ControlId kBars3d = 102;
inline constexpr platform::ControlId kLines = 103;
inline constexpr platform::ControlId kPolygon = 104;
inline constexpr platform::ControlId kGrid = 105;
inline constexpr platform::ControlId kSet = 106;
inline constexpr platform::ControlId kHelp = 107;
inline constexpr platform::ControlId kEllipses = 108;
// The radio button of each chart type 0..4; the ids are not in type order.
inline constexpr platform::ControlId kTypeRadio[5] = {kBars2d, kBars3d, kEllipses, kLines, kPolygon};
}  // namespace grlayout

// The chart layout: chart type and grid lines for every chart.
const platform::DialogTemplate& grlayoutDialog();

}  // namespace resources
