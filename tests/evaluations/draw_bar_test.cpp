/*
 * Calls drawBar on a RecordingSurface, which keeps the drawing calls as a list of ops, so both
 * their order and their coordinates can be compared. The bar's rectangle comes first; types 1 and
 * 2 then add a side face and an end piece, which depend on the two sizes passed before the type.
 */
#include "evaluations/draw_bar.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/recording_surface.h"

namespace {

using platform::headless::DrawOp;
using platform::headless::RecordingSurface;

TEST(DrawBar, ThreeDimensionalBarsHaveTheirFaces)
{
    RecordingSurface surface({0, 0, 800, 600});
    evaluations::drawBar(surface, 10, 100, 20, 40, 10, 10, 1);
    ASSERT_EQ(surface.ops().size(), 3u);
    EXPECT_EQ(surface.ops()[0].rect, (platform::Rect{10, 40, 20, 100}));
    EXPECT_EQ(surface.ops()[1].points, (std::vector<platform::Point>{{20, 40}, {30, 30}, {30, 90}, {20, 100}}));
    EXPECT_EQ(surface.ops()[2].points, (std::vector<platform::Point>{{10, 40}, {20, 30}, {30, 30}, {20, 40}}));
}

TEST(DrawBar, EllipseSitsOnTheBarsEndAndTheFaceFollowsItsDirection)
{
    struct Case {
        const char* name;
        int y1, y2;
        std::vector<platform::Point> face;
        platform::Rect ellipse;
    };
    // Both ellipses end at 20 + 6 = 26 on the right and reach 4 above and below y2, half of 9
    // rounded down, so y2 = 40 gives 36 to 44. Only the rising face has a slanted top edge, from
    // 40 to 37.
    const Case cases[] = {
        {"rising", 100, 40, {{20, 40}, {26, 37}, {26, 100}, {20, 100}}, {10, 36, 26, 44}},
        {"falling", 40, 100, {{20, 40}, {26, 40}, {26, 100}, {20, 100}}, {10, 96, 26, 104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface({0, 0, 800, 600});
        evaluations::drawBar(surface, 10, c.y1, 20, c.y2, 6, 9, 2);
        ASSERT_EQ(surface.ops().size(), 3u);
        EXPECT_EQ(surface.ops()[1].points, c.face);
        EXPECT_EQ(surface.ops()[2].kind, DrawOp::Kind::Ellipse);
        EXPECT_EQ(surface.ops()[2].rect, c.ellipse);
    }
}

TEST(DrawBar, FlatBarsAndPlainTypesDrawTheRectangleOnly)
{
    // Equal y values leave no height, so even types 1 and 2 stop after the rectangle.
    for (const int type : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        RecordingSurface flat({0, 0, 800, 600});
        evaluations::drawBar(flat, 10, 50, 20, 50, 10, 10, type);
        EXPECT_EQ(flat.ops().size(), 1u);
        RecordingSurface tall({0, 0, 800, 600});
        evaluations::drawBar(tall, 10, 50, 20, 10, 10, 10, type);
        EXPECT_EQ(tall.ops().size(), type == 1 || type == 2 ? 3u : 1u);
    }
}

}  // namespace
