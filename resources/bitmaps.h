#pragma once

#include <string_view>

#include "platform/bitmap.h"

namespace resources {

inline constexpr int kBackgroundCount = 12;
inline constexpr int kBitmapSize = 32;   // every picture and the icon are square

// Background picture 0..11 in the order BLAU, BUCH, BANK, DIAGONAL, PUNKTE, ROT, GELB, GRUEN,
// LINIE, FARBEN, GRAU, WEISS; each 32 x 32, opaque, and seamless when tiled edge to edge.
// An index outside 0..11 gives picture 0. The reference stays valid for the whole run.
const platform::Bitmap& backgroundBitmap(int index);

// Resource name of picture index ("BLAU" ... "WEISS"); outside 0..11 the name of picture 0.
std::string_view backgroundName(int index);

// The program icon "ZARVELLO", 32 x 32: a bank statement with a coin, alpha 0 around its shape.
const platform::Bitmap& programIcon();

}  // namespace resources
