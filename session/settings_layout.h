#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Byte layout of the settings block the program carries inside its own executable. Fields 1-25
// are packed without gaps: integers 16-bit little-endian signed, texts zero-terminated and
// zero-filled. Behind them: the standard password (8 bytes), the file positions of fields 1-25
// (25 x u32 little-endian, filled after linking) and the five default print fonts.
// Constants only, so the build step that fills the positions can share them.

namespace session {

inline constexpr std::size_t kSettingsFieldCount = 25;
inline constexpr std::size_t kPasswordSize = 26;
inline constexpr std::size_t kShiftTextSize = 4;       // alignment texts such as "0.0"
inline constexpr std::size_t kShiftTextWritten = 3;    // written back without their last byte
inline constexpr std::size_t kPrintFontCount = 5;
inline constexpr std::size_t kPrintFontSize = 34;
inline constexpr std::size_t kFaceNameSize = 24;
inline constexpr std::size_t kStandardPasswordSize = 8;

// Print font record: face name (24 bytes), then height, width, weight, italic, underline.
namespace print_font {
inline constexpr std::size_t kFace = 0, kHeight = 24, kWidth = 26, kWeight = 28, kItalic = 30, kUnderline = 32;
static_assert(kFace + kFaceNameSize == kHeight && kUnderline + 2 == kPrintFontSize);
}  // namespace print_font

namespace settings_block {
inline constexpr std::size_t kPassword = 0, kCurrentAccountPosition = 26, kBackgroundPicture = 28,
                             kPrintLines = 30, kLabelCount = 32, kLabelLength = 34, kLeftMargin = 36,
                             kTopMargin = 38, kLetterFormat = 40, kTransferFormShiftX = 42,
                             kTransferFormShiftY = 46, kCodFormShiftX = 50, kCodFormShiftY = 54,
                             kShowTotalBalance = 58, kShowConfirmations = 60, kDialogBackground = 62,
                             kChartGrid = 64, kChartType = 66, kPeriodStartDay = 68, kPeriodStartMonth = 70,
                             kPeriodStartYear = 72, kPeriodEndDay = 74, kPeriodEndMonth = 76,
                             kPeriodEndYear = 78, kPrintFonts = 80;
inline constexpr std::size_t kFieldsEnd = kPrintFonts + kPrintFontCount * kPrintFontSize;
inline constexpr std::size_t kStandardPassword = kFieldsEnd;
inline constexpr std::size_t kSettingOffsets = kStandardPassword + kStandardPasswordSize;
inline constexpr std::size_t kDefaultPrintFonts = kSettingOffsets + kSettingsFieldCount * 4;
inline constexpr std::size_t kSize = kDefaultPrintFonts + kPrintFontCount * kPrintFontSize;
static_assert(kFieldsEnd == 250 && kSettingOffsets == 258 && kDefaultPrintFonts == 358 && kSize == 528);
}  // namespace settings_block

struct SettingsField {
    std::size_t offset = 0;   // in the block
    std::size_t size = 0;
};

// Field k (1-25) is kSettingsFields[k - 1].
inline constexpr std::array<SettingsField, kSettingsFieldCount> kSettingsFields{{
    {settings_block::kPassword, kPasswordSize},
    {settings_block::kCurrentAccountPosition, 2},
    {settings_block::kBackgroundPicture, 2},
    {settings_block::kPrintLines, 2},
    {settings_block::kLabelCount, 2},
    {settings_block::kLabelLength, 2},
    {settings_block::kLeftMargin, 2},
    {settings_block::kTopMargin, 2},
    {settings_block::kLetterFormat, 2},
    {settings_block::kTransferFormShiftX, kShiftTextSize},
    {settings_block::kTransferFormShiftY, kShiftTextSize},
    {settings_block::kCodFormShiftX, kShiftTextSize},
    {settings_block::kCodFormShiftY, kShiftTextSize},
    {settings_block::kShowTotalBalance, 2},
    {settings_block::kShowConfirmations, 2},
    {settings_block::kDialogBackground, 2},
    {settings_block::kChartGrid, 2},
    {settings_block::kChartType, 2},
    {settings_block::kPeriodStartDay, 2},
    {settings_block::kPeriodStartMonth, 2},
    {settings_block::kPeriodStartYear, 2},
    {settings_block::kPeriodEndDay, 2},
    {settings_block::kPeriodEndMonth, 2},
    {settings_block::kPeriodEndYear, 2},
    {settings_block::kPrintFonts, kPrintFontCount * kPrintFontSize},
}};

constexpr bool fieldsArePacked()
{
    std::size_t next = 0;
    for (const auto& field : kSettingsFields) {
        if (field.offset != next)
            return false;
        next += field.size;
    }
    return next == settings_block::kFieldsEnd;
}
static_assert(fieldsArePacked());

// The 16 bytes in front of the block in the executable, by which the build step finds it. Kept
// here inverted: the program's own copy in front of its block must be the only one in the file.
// A changed layout needs a new marker: installing a new program file over an old one carries the
// settings over only between files with the same marker and a matching position table.
inline constexpr std::size_t kSettingsMarkerSize = 16;
inline constexpr std::array<unsigned char, kSettingsMarkerSize> kInvertedSettingsMarker{
    0xA5, 0xAD, 0xA9, 0xE0, 0xAC, 0x9A, 0x8B, 0xBD, 0x93, 0x90, 0x9C, 0x94, 0x61, 0xC8, 0x3B, 0x94};

constexpr std::array<char, kSettingsMarkerSize> settingsMarkerBytes()
{
    std::array<char, kSettingsMarkerSize> marker{};
    for (std::size_t i = 0; i < kSettingsMarkerSize; ++i)
        marker[i] = static_cast<char>(static_cast<unsigned char>(~kInvertedSettingsMarker[i]));
    return marker;
}

// Every position at which `marker` starts in `bytes`.
inline std::vector<std::size_t> markerPositions(std::span<const char> bytes,
                                                std::span<const char, kSettingsMarkerSize> marker)
{
    std::vector<std::size_t> positions;
    auto from = bytes.begin();
    while (true) {
        const auto found = std::search(from, bytes.end(), marker.begin(), marker.end());
        if (found == bytes.end())
            return positions;
        positions.push_back(static_cast<std::size_t>(found - bytes.begin()));
        from = found + 1;
    }
}

}  // namespace session
