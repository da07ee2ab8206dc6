#pragma once

namespace platform {
class Surface;
}

namespace evaluations {

// The bar primitive of every chart: the rectangle from (left, y1) to (right, y2) in the selected
// brush, y1 the bar's foot and y2 its end. Chart type 1 adds a right face and a top face, type 2
// a right face and an ellipse around the end, dx and dy deep; types 0, 3 and 4 draw the
// rectangle only, as does a bar whose foot and end are equal.
void drawBar(platform::Surface& surface, int left, int y1, int right, int y2, int dx, int dy, int chartType);

}  // namespace evaluations
