/*
 * Checks the built-in background pictures and the program icon for size, opacity, names and order.
 * Pixels are 32-bit values with alpha in the top byte. Sizes are asserted before pixels are looked
 * at, so a wrong picture ends the test early.
 */
#include "resources/bitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

// The shift leaves only the alpha byte: 0xFF000000 is opaque black, 0x00FFFFFF is fully clear.
bool opaque(std::uint32_t pixel)
{
    return pixel >> 24 == 0xFF;
}

TEST(BackgroundBitmaps, AreOpaque32By32)
{
    for (int i = 0; i < resources::kBackgroundCount; ++i) {
        SCOPED_TRACE(resources::backgroundName(i));
        const platform::Bitmap& picture = resources::backgroundBitmap(i);
        EXPECT_EQ(picture.width, 32);
        EXPECT_EQ(picture.height, 32);
        ASSERT_EQ(picture.pixels.size(), 1024u);
        EXPECT_TRUE(std::ranges::all_of(picture.pixels, opaque));
    }
}

// The index is what identifies a picture, so reordering the names would change which one an index
// selects. The array is sized by kBackgroundCount: too many names do not compile, and missing ones
// would be empty and fail.
TEST(BackgroundBitmaps, NamesInSettingOrder)
{
    constexpr std::array<std::string_view, resources::kBackgroundCount> expected = {
        "BLAU", "BUCH", "BANK", "DIAGONAL", "PUNKTE", "ROT",
        "GELB", "GRUEN", "LINIE", "FARBEN", "GRAU", "WEISS",
    };
    for (int i = 0; i < resources::kBackgroundCount; ++i)
        EXPECT_EQ(resources::backgroundName(i), expected[static_cast<std::size_t>(i)]);
}

TEST(BackgroundBitmaps, OutOfRangeIndexGivesFirstPicture)
{
    // Covers a negative index, the first one past the twelve names, and one far outside.
    for (int index : {-1, 12, 1000}) {
        SCOPED_TRACE(index);
        // Compares addresses: the fallback has to be the first picture itself, not an equal copy.
        EXPECT_EQ(&resources::backgroundBitmap(index), &resources::backgroundBitmap(0));
        EXPECT_EQ(resources::backgroundName(index), "BLAU");
    }
}

TEST(BackgroundBitmaps, AllDiffer)
{
    for (int a = 0; a < resources::kBackgroundCount; ++a) {
        // Starting at a + 1 visits each pair once and never compares a picture with itself.
        for (int b = a + 1; b < resources::kBackgroundCount; ++b) {
            EXPECT_NE(resources::backgroundBitmap(a).pixels, resources::backgroundBitmap(b).pixels)
                << resources::backgroundName(a) << " vs " << resources::backgroundName(b);
        }
    }
}

TEST(ProgramIcon, TransparentCornersOpaqueCentre)
{
    const platform::Bitmap& icon = resources::programIcon();
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_EQ(icon.pixels.size(), 1024u);
    // The first element names the array type, which the braced pairs after it take over.
    for (auto [x, y] : {std::array{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(icon.at(x, y) >> 24, 0u) << x << "," << y;
    EXPECT_TRUE(opaque(icon.at(16, 16)));
    // Every pixel is either fully drawn or fully clear: the title band shows through the rest.
    EXPECT_TRUE(std::ranges::all_of(icon.pixels, [](std::uint32_t p) { return p >> 24 == 0 || opaque(p); }));
}

}  // namespace
