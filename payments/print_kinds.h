#pragma once

#include <cstdint>

namespace payments {

// The sub-mode of a diskette print: which document the print job of a diskette task makes.
inline constexpr std::int16_t kPrintSlip = 700;
inline constexpr std::int16_t kPrintLabel = 701;
inline constexpr std::int16_t kPrintShortList = 702;
inline constexpr std::int16_t kPrintLongList = 703;

// The diskette prints are in the print engine.
inline constexpr bool kDiskettePrintsBuilt = true;

}  // namespace payments
