/*
 * Makes the background tiles and the program icon in memory, so no picture files are needed. A
 * tile starts as a plain or grained colour field; on top come either rows of text whose characters
 * stand for colours, or a pattern computed from the pixel's position. The patterns are laid out so
 * that they run on when tiles are set side by side. Pictures are built at the first request and
 * then kept, so callers get references that hold until the program ends. Pictures and names are
 * tied together only by their order.
 */
#include "resources/bitmaps.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace resources {
namespace {

using Pixel = std::uint32_t;
using Art = std::array<std::string_view, kBitmapSize>;

// Keys should differ within a table, because the lookup takes the first match. '.' cannot serve as
// a key: paint skips it before looking at the inks.
struct Ink {
    char key;
    Pixel colour;
};

// Alpha 0, in contrast to the opaque colours from rgb; it is the ground of the icon.
constexpr Pixel kTransparent = 0x00000000;

// Takes a colour as 0xRRGGBB and sets the alpha byte to opaque: 0x3B2624 becomes 0xFF3B2624.
constexpr Pixel rgb(std::uint32_t value)
{
    return 0xFF000000u | value;
}

// True when the art is 32 rows of 32 keys, each '.' or one of the inks.
constexpr bool isWellFormed(const Art& art, std::span<const Ink> inks)
{
    // Missing rows are caught too: the array fills up with empty views, whose size 0 fails the
    // test. Surplus rows do not compile in the first place.
    return std::ranges::all_of(art, [&](std::string_view row) {
        return row.size() == kBitmapSize && std::ranges::all_of(row, [&](char key) {
                   return key == '.' || std::ranges::find(inks, key, &Ink::key) != inks.end();
               });
    });
}

// Pixels are stored row by row, so (3, 2) is at 2 * 32 + 3 = 67. There is no range check: x = 32
// would silently hit the start of the next row.
std::size_t offset(int x, int y)
{
    return static_cast<std::size_t>(y * kBitmapSize + x);
}

platform::Bitmap filled(Pixel colour)
{
    return {kBitmapSize, kBitmapSize,
            std::vector<Pixel>(static_cast<std::size_t>(kBitmapSize * kBitmapSize), colour)};
}

// Moves each colour channel by delta, clamped; alpha is kept.
Pixel shade(Pixel colour, int delta)
{
    Pixel out = colour & 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        // Without the clamp a sum above 255 would spill into the next channel: 250 + 24 is 274 and
        // has to become 255.
        const int channel = std::clamp(static_cast<int>((colour >> shift) & 0xFF) + delta, 0, 255);
        out |= static_cast<Pixel>(channel) << shift;
    }
    return out;
}

// A fixed hash of the position, so the grain is the same on every run. Noise has no edges,
// so grained tiles meet without a seam.
unsigned grain(int x, int y)
{
    // The arithmetic is unsigned, so the products wrap at 32 bits by definition and give the same
    // result on each platform. The shifts bring high bits down, because only the lowest eight are
    // returned. Position (0, 0) stays 0 through all the steps.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h & 0xFF;
}

// A calm colour field: the base shade with scattered pixels slightly darker or lighter.
platform::Bitmap field(Pixel base, int depth)
{
    platform::Bitmap picture = filled(base);
    for (int y = 0; y < kBitmapSize; ++y) {
        for (int x = 0; x < kBitmapSize; ++x) {
            // The grain is 0 to 255. 40 values (0 to 39) darken and 40 (216 to 255) lighten, so
            // the overall tone stays near the base; the other 176 leave the pixel alone. The pixel
            // at (0, 0) has grain 0 and is darkened.
            const unsigned g = grain(x, y);
            if (g < 40)
                picture.pixels[offset(x, y)] = shade(base, -depth);
            else if (g > 215)
                picture.pixels[offset(x, y)] = shade(base, depth);
        }
    }
    return picture;
}

// Paints rows of keys with their top-left at (left, top); '.' keeps what is underneath.
void paint(platform::Bitmap& picture, int left, int top, std::span<const std::string_view> rows,
           std::span<const Ink> inks)
{
    for (std::size_t dy = 0; dy < rows.size(); ++dy) {
        for (std::size_t dx = 0; dx < rows[dy].size(); ++dx) {
            const char key = rows[dy][dx];
            if (key == '.')
                continue;
            const auto ink = std::ranges::find(inks, key, &Ink::key);
            // Guards the dereference in the next line, but is gone in builds with NDEBUG. For the
            // large pictures the static_asserts already prove at compile time that each key has an
            // ink.
            assert(ink != inks.end());
            // Nothing is clipped, so the caller must choose left and top such that the rows fit
            // inside the picture.
            picture.pixels[offset(left + static_cast<int>(dx), top + static_cast<int>(dy))] = ink->colour;
        }
    }
}

// A closed red book lying on a slate-blue cloth, its page block showing right and below.
constexpr Art kBookArt = {
    "................................",
    "................................",
    "................................",
    ".....kkkkkkkkkkkkkkkkkkkk.......",
    ".....kdddhhhhhhhhhhhhhhhkk......",
    ".....kdddhcccccccccccccckpk.....",
    ".....kdddhcgggggggggggcckplk....",
    ".....kggdhcgcccccccccgcckplk....",
    ".....kggdhcgcccccccccgcckplk....",
    ".....kdddhcgcgggggggcgcckplk....",
    ".....kdddhcgcgeeeeegcgcckplk....",
    ".....kdddhcgcgggggggcgcckplk....",
    ".....kdddhcgcccccccccgcckplk....",
    ".....kdddhcgcccccccccgcckplk....",
    ".....kdddhcgccccgccccgcckplk....",
    ".....kdddhcgcccgcgcccgcckplk....",
    ".....kdddhcgccgcecgccgcckplk....",
    ".....kdddhcgcccgcgcccgcckplk....",
    ".....kdddhcgccccgccccgcckplk....",
    ".....kdddhcgcccccccccgcckplk....",
    ".....kdddhcgcccccccccgcckplk....",
    ".....kggdhcgcccccccccgcckplk....",
    ".....kggdhcgcccccccccgcckplk....",
    ".....kdddhcgggggggggggcckplk....",
    ".....kdddhcccccccccccccckplk....",
    ".....kdddhcccccccccccccckplk....",
    ".....kkkkkkkkkkkkkkkkkkkkplk....",
    "......kppppppppppppppppppppk....",
    ".......klllllllllllllllllllk....",
    "........kkkkkkkkkkkkkkkkkkkk....",
    "................................",
    "................................",
};

constexpr Ink kBookInks[] = {
    {'k', rgb(0x3B2624)}, {'c', rgb(0x8E3B35)}, {'d', rgb(0x6E2B27)}, {'h', rgb(0xA85048)},
    {'g', rgb(0xD6B45C)}, {'e', rgb(0xA88836)}, {'p', rgb(0xF4EEDC)}, {'l', rgb(0xCFC3A3)},
};
// A row of the wrong length or a key without an ink stops the build here, before paint could meet
// it.
static_assert(isWellFormed(kBookArt, kBookInks));

// A columned bank front in stone a shade off the sandstone ground, like a watermark: it sits
// behind the coloured bands of the main window, so it must stay quiet.
constexpr Art kBankArt = {
    "................................",
    "................................",
    "................................",
    "..............ooo...............",
    "............oosssoo.............",
    "..........oosssosssoo...........",
    "........oossssorossssoo.........",
    "......oosssssssosssssssoo.......",
    "....oosssssssssssssssssssoo.....",
    "...ooooooooooooooooooooooooo....",
    "....ossssssssssssssssssssso.....",
    "....ooooooooooooooooooooooo.....",
    "....ssssorssssorssssorsssso.....",
    ".....hsorrrhsorrrhsorrrhso......",
    ".....hsorrrhsorrrhsorrrhso......",
    ".....hsorrrhsorrrhsorrrhso......",
    ".....hsorrrhsorrrhsorrrhso......",
    ".....hsorrrhsorrrhsorrrhso......",
    ".....hsorrrhsorrrhsorrrhso......",
    ".....hsorrrhsorrrhsorrrhso......",
    ".....hsorrrhsorrrhsorrrhso......",
    ".....hsorrrhsorrrhsorrrhso......",
    "....ssssorssssorssssorsssso.....",
    "....ooooooooooooooooooooooo.....",
    "...ossssssssssssssssssssssso....",
    "...ooooooooooooooooooooooooo....",
    "..ossssssssssssssssssssssssso...",
    "..ooooooooooooooooooooooooooo...",
    "................................",
    "................................",
    "................................",
    "................................",
};

constexpr Ink kBankInks[] = {
    {'s', rgb(0xEEE6D2)}, {'h', rgb(0xF6F0E2)}, {'o', rgb(0xC9BB98)}, {'r', rgb(0xD8CBAA)},
};
static_assert(isWellFormed(kBankArt, kBankInks));

// A bank statement with a coin in front of it; '.' stays transparent.
constexpr Art kIconArt = {
    "................................",
    "..kkkkkkkkkkkkkkk...............",
    "..kwwwwwwwwwwwwwkk..............",
    "..kwttttttttttwwkvk.............",
    "..kwttzzzzzzttwwkvvk............",
    "..kwtttttzztttwwkvvvk...........",
    "..kwttttzzttttwwkkkkkk..........",
    "..kwtttzztttttwwwwwwvk..........",
    "..kwttzzzzzzttwwwwwwvk..........",
    "..kwttttttttttwwwwwwvk..........",
    "..kwwwwwwwwwwwwwwwwwvk..........",
    "..kwwwwwwwwwwwwwwwwwvk..........",
    "..kwggggggwwwnnnnnwwvk..........",
    "..kwwwwwwwwwwwwwwwwwvk..........",
    "..kwggggwwwwwrrrrrwwvk..........",
    "..kwwwwwwwwwwwwwwwwwvk..........",
    "..kwgggggggwwnnnnnwwvk..........",
    "..kwwwwwwwwwwwwwwwwwvk..........",
    "..kwgggggwwwwwwwwwwwvkKKKKKK....",
    "..kwwwwwwwwwwwwwwwwwvKKYYYYKK...",
    "..kwggggggwwwwwwwwwwKYYyyyyYyK..",
    "..kwwwwwwwwwwwwwwwwKYyyyyyyyyyK.",
    "..kwwwwwwwwwwwwwwwKKYyyuuuuuyuKK",
    "..kwkkkkkkkkkkkwwwKYyyyyyyuyyyuK",
    "..kwwwwwwwwwwwwwwwKYyyyyyuyyyyuK",
    "..kwgggggwwwwwwwwwKYyyyyuyyyyyuK",
    "..kwwwwwwwwwwwwwwwKYyyyuyyyyyyuK",
    "..kwwwwwwwwwwwwwwwKKYyyuuuuuyuKK",
    "..kvvvvvvvvvvvvvvvvKyyyyyyyyyuK.",
    "..kkkkkkkkkkkkkkkkkkKyuyyyyuuK..",
    ".....................KKuuuuKK...",
    "......................KKKKKK....",
};

// Case matters: 'k' and 'K' are different inks, as are 'y' and 'Y'. 'w' and 'z' are both white but
// remain separate keys, so either can be recoloured alone.
constexpr Ink kIconInks[] = {
    {'k', rgb(0x3C4450)}, {'w', rgb(0xFFFFFF)}, {'v', rgb(0xC8D0DA)}, {'t', rgb(0x007F7F)},
    {'z', rgb(0xFFFFFF)}, {'g', rgb(0x9AA4B0)}, {'n', rgb(0x34507A)}, {'r', rgb(0xB04040)},
    {'K', rgb(0x7A5A14)}, {'y', rgb(0xE2B840)}, {'Y', rgb(0xF6DC84)}, {'u', rgb(0xB88E28)},
};
static_assert(isWellFormed(kIconArt, kIconInks));

platform::Bitmap artPicture(const platform::Bitmap& ground, const Art& art, std::span<const Ink> inks)
{
    // Works on a copy, so the ground passed in is unchanged. Where the art has '.', the ground
    // shows through, which for the icon means transparent.
    platform::Bitmap picture = ground;
    paint(picture, 0, 0, art, inks);
    return picture;
}

// Slanting stripes two pixels wide every eight; 8 divides 32, so they run on across tiles.
platform::Bitmap diagonalPicture()
{
    platform::Bitmap picture = field(rgb(0xD5DDD0), 3);
    for (int y = 0; y < kBitmapSize; ++y) {
        for (int x = 0; x < kBitmapSize; ++x) {
            // x + y is constant along a slanting line, which makes the stripes. At the right edge
            // (31, 0) gives 7, and the next tile goes on with 0, just as x = 32 would. Value 2 is
            // a lighter line along one side of the stripe.
            const int band = (x + y) % 8;
            if (band == 0 || band == 1)
                picture.pixels[offset(x, y)] = rgb(0x9FB39A);
            else if (band == 2)
                picture.pixels[offset(x, y)] = rgb(0xE4EADF);
        }
    }
    return picture;
}

// Round dots on a diagonal lattice, so that rows of dots interleave.
platform::Bitmap dotsPicture()
{
    constexpr std::array<std::string_view, 5> dot = {".ddd.", "dhddd", "ddddd", "dddds", ".dss."};
    constexpr Ink inks[] = {{'d', rgb(0x4F8A8B)}, {'h', rgb(0x9CCAC6)}, {'s', rgb(0x3C6E70)}};
    platform::Bitmap picture = field(rgb(0xEFE8D6), 3);
    for (int cell = 0; cell < 8; ++cell) {
        // Two dots to a row, 16 apart, and each second row is moved by 8: cells 0 and 1 are at
        // left 2 and 18 with top 2, cells 2 and 3 at left 10 and 26 with top 10. The furthest dot
        // starts at 26 both ways and ends at 30, so it stays within the 32 pixels that paint
        // requires.
        const int left = (cell % 2) * 16 + (cell / 2 % 2) * 8 + 2;
        const int top = (cell / 2) * 8 + 2;
        paint(picture, left, top, dot, inks);
    }
    return picture;
}

// Ruled paper: thin blue lines every eight pixels.
platform::Bitmap linesPicture()
{
    platform::Bitmap picture = field(rgb(0xF3EFE2), 3);
    // The lines fall on rows 7, 15, 23 and 31. The first line of the tile below is again eight
    // rows after the last one here, so the ruling stays even.
    for (int y = 7; y < kBitmapSize; y += 8) {
        for (int x = 0; x < kBitmapSize; ++x)
            picture.pixels[offset(x, y)] = rgb(0xA9BCD6);
    }
    return picture;
}

// A mosaic of small glazed tiles in six muted colours, each lit from the top left, in a light
// grout. Four tiles span the picture, so the mosaic runs on across the seams.
platform::Bitmap coloursPicture()
{
    constexpr Pixel colours[] = {rgb(0x4F9A9A), rgb(0xD9B456), rgb(0xC8706A),
                                 rgb(0x6F86B8), rgb(0x86AE6E), rgb(0xA77BA8)};
    // Indices into colours, one per small tile. No two neighbours in a row or column are equal,
    // and this also holds from the last to the first across the seam; keep it so when changing an
    // entry.
    constexpr int order[4][4] = {{0, 1, 2, 3}, {2, 4, 5, 1}, {5, 3, 0, 4}, {1, 2, 4, 5}};
    constexpr int tile = 8;
    platform::Bitmap picture = filled(rgb(0xEEE8DA));
    for (int y = 0; y < kBitmapSize; ++y) {
        for (int x = 0; x < kBitmapSize; ++x) {
            const int tx = x % tile;
            const int ty = y % tile;
            // The last column and row of each 8 by 8 cell keep the ground colour as grout, which
            // leaves a tile of 7 by 7 pixels.
            if (tx == tile - 1 || ty == tile - 1)
                continue;
            const Pixel colour = colours[order[y / tile][x / tile]];
            int delta = 0;
            // The light edge is tested first, so the corners where both edges meet, such as tx = 6
            // with ty = 0, turn out light.
            if (tx == 0 || ty == 0)
                delta = 24;
            else if (tx == tile - 2 || ty == tile - 2)
                delta = -24;
            picture.pixels[offset(x, y)] = shade(colour, delta);
        }
    }
    return picture;
}

// The order is the index that backgroundBitmap takes and must match kNames: the book, for example,
// is at 1 in both. A new picture needs its name at the same place.
std::array<platform::Bitmap, kBackgroundCount> makeBackgrounds()
{
    return {
        field(rgb(0x5A7FB0), 6),
        artPicture(field(rgb(0xC6D0DA), 3), kBookArt, kBookInks),
        artPicture(field(rgb(0xE4DAC1), 3), kBankArt, kBankInks),
        diagonalPicture(),
        dotsPicture(),
        field(rgb(0xA94A44), 6),
        field(rgb(0xEDD68A), 5),
        field(rgb(0x6F9A6A), 6),
        linesPicture(),
        coloursPicture(),
        field(rgb(0xB8B8B4), 5),
        field(rgb(0xF7F7F3), 3),
    };
}

// Too many names do not compile, but a missing one would pass and leave an empty name at the end.
constexpr std::array<std::string_view, kBackgroundCount> kNames = {
    "BLAU", "BUCH", "BANK", "DIAGONAL", "PUNKTE", "ROT", "GELB", "GRUEN", "LINIE", "FARBEN", "GRAU", "WEISS",
};

// An index below 0 or past the end selects entry 0, the plain blue field, for picture and name
// alike. The test has to come before the cast to size_t, which would turn -1 into a huge number.
int checkedIndex(int index)
{
    return index >= 0 && index < kBackgroundCount ? index : 0;
}

}  // namespace

const platform::Bitmap& backgroundBitmap(int index)
{
    // The first call builds the whole set, whichever index it asks for; later calls only look up.
    // C++ runs this initialisation once, even when several threads arrive together.
    static const std::array<platform::Bitmap, kBackgroundCount> pictures = makeBackgrounds();
    return pictures[static_cast<std::size_t>(checkedIndex(index))];
}

std::string_view backgroundName(int index)
{
    return kNames[static_cast<std::size_t>(checkedIndex(index))];
}

const platform::Bitmap& programIcon()
{
    // The ground is fully transparent instead of grained, so only the statement and the coin are
    // visible.
    static const platform::Bitmap icon = artPicture(filled(kTransparent), kIconArt, kIconInks);
    return icon;
}

}  // namespace resources
