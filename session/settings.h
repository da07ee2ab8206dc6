#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "session/settings_layout.h"

namespace session {

// One print font as the print layout keeps it.
struct PrintFont {
    std::string face = "Roman";
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t weight = 400;
    std::int16_t italic = 0;
    std::int16_t underline = 0;
    bool operator==(const PrintFont&) const = default;
};

// The five print fonts of a fresh installation: 0 "Normaler Text", 1 "Überschrift",
// 2 "Teil-Überschrift", 3 "Koordinaten", 4 "Etiketten".
inline std::array<PrintFont, kPrintFontCount> standardPrintFonts()
{
    return {PrintFont{"Roman", 10, 7, 400, 0, 0}, PrintFont{"Roman", 18, 12, 400, 0, 0},
            PrintFont{"Roman", 12, 8, 900, 0, 0}, PrintFont{"Roman", 8, 6, 400, 0, 0},
            PrintFont{"Roman", 13, 10, 400, 0, 0}};
}

// Fields 1-25 of the settings block in memory, with the values a fresh installation starts
// with. Alignment texts hold at most 3 characters, face names at most 23 cp1252 bytes.
struct Settings {
    std::array<char, kPasswordSize> password{};   // hashed; all zero means none is set
    std::int16_t currentAccountPosition = 0;
    std::int16_t backgroundPicture = 2;
    std::int16_t printLines = 60;
    std::int16_t labelCount = 5;
    std::int16_t labelLength = 40;
    std::int16_t leftMargin = 5;
    std::int16_t topMargin = 5;
    std::int16_t letterFormat = 0;
    std::string transferFormShiftX = "0.0";
    std::string transferFormShiftY = "0.0";
    std::string codFormShiftX = "0.0";
    std::string codFormShiftY = "0.0";
    std::int16_t showTotalBalance = 1;
    std::int16_t showConfirmations = 1;
    std::int16_t dialogBackground = 1;
    std::int16_t chartGrid = 1;
    std::int16_t chartType = 1;
    std::int16_t periodStartDay = 1;
    std::int16_t periodStartMonth = 1;
    std::int16_t periodStartYear = 1980;
    // Two-digit years reach 2049, so the whole period does too.
    std::int16_t periodEndDay = 31;
    std::int16_t periodEndMonth = 12;
    std::int16_t periodEndYear = 2049;
    std::array<PrintFont, kPrintFontCount> printFonts = standardPrintFonts();
    bool operator==(const Settings&) const = default;
};

// Which file the settings are written into: the same file (device and inode) with the same
// size and modification time. Another file under the program's name, or one changed by someone
// else, has another stamp.
struct ProgramFileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const ProgramFileStamp&) const = default;
};

}  // namespace session
