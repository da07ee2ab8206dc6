/*
 * Builds the marker and the default settings block at compile time as one array inside the
 * executable, and hands out views of the loaded copy. It can also fetch the block from another
 * program file by searching that file for the same marker. The small put helpers take offsets
 * within the block and add the marker's 16 bytes themselves, so the layout constants can be used
 * unchanged. Their caller starts from an all-zero array, and the text and font helpers depend on
 * that.
 */
#include "session/settings_image.h"

#include <string_view>
#include <vector>

#include "store/posix_file.h"

namespace {

namespace sb = session::settings_block;
using session::kSettingsMarkerSize;

// 16 marker bytes and 528 block bytes, 544 in all.
constexpr std::size_t kImageSize = kSettingsMarkerSize + sb::kSize;

struct FontDefault {
    std::int16_t height, width, weight;
};

// The same numbers as standardPrintFonts in settings.h; changing one list alone makes a default
// Settings differ from the decoded image.
constexpr std::array<FontDefault, session::kPrintFontCount> kFontDefaults{{
    {10, 7, 400}, {18, 12, 400}, {12, 8, 900}, {8, 6, 400}, {13, 10, 400}}};

// Low byte first, as store's readers expect: 2049 is 0x0801 and is stored as 0x01, 0x08. The
// unsigned copy keeps the shift free of sign bits.
constexpr void putI16(std::array<char, kImageSize>& image, std::size_t offset, std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    image[kSettingsMarkerSize + offset] = static_cast<char>(bits & 0xFF);
    image[kSettingsMarkerSize + offset + 1] = static_cast<char>(bits >> 8);
}

// Writes no terminator: the text must be shorter than its field, and the zero already behind it
// ends it.
constexpr void putText(std::array<char, kImageSize>& image, std::size_t offset, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        image[kSettingsMarkerSize + offset + i] = text[i];
}

// The offset is a by-value copy that moves on 34 bytes per font, so the caller's constant stays
// usable for either font set.
constexpr void putFonts(std::array<char, kImageSize>& image, std::size_t offset)
{
    namespace pf = session::print_font;
    for (const auto& font : kFontDefaults) {
        putText(image, offset + pf::kFace, "Roman");
        putI16(image, offset + pf::kHeight, font.height);
        putI16(image, offset + pf::kWidth, font.width);
        putI16(image, offset + pf::kWeight, font.weight);
        offset += session::kPrintFontSize;
    }
}

// The defaults of a fresh installation. Everything not set is zero: the empty password, italic
// and underline, and the position table until the build step fills it.
constexpr std::array<char, kImageSize> makeImage()
{
    std::array<char, kImageSize> image{};
    const auto marker = session::settingsMarkerBytes();
    for (std::size_t i = 0; i < kSettingsMarkerSize; ++i)
        image[i] = marker[i];
    putI16(image, sb::kCurrentAccountPosition, 0);
    putI16(image, sb::kBackgroundPicture, 2);
    putI16(image, sb::kPrintLines, 60);
    putI16(image, sb::kLabelCount, 5);
    putI16(image, sb::kLabelLength, 40);
    putI16(image, sb::kLeftMargin, 5);
    putI16(image, sb::kTopMargin, 5);
    putI16(image, sb::kLetterFormat, 0);
    putText(image, sb::kTransferFormShiftX, "0.0");
    putText(image, sb::kTransferFormShiftY, "0.0");
    putText(image, sb::kCodFormShiftX, "0.0");
    putText(image, sb::kCodFormShiftY, "0.0");
    putI16(image, sb::kShowTotalBalance, 1);
    putI16(image, sb::kShowConfirmations, 1);
    putI16(image, sb::kDialogBackground, 1);
    putI16(image, sb::kChartGrid, 1);
    putI16(image, sb::kChartType, 1);
    putI16(image, sb::kPeriodStartDay, 1);
    putI16(image, sb::kPeriodStartMonth, 1);
    putI16(image, sb::kPeriodStartYear, 1980);
    putI16(image, sb::kPeriodEndDay, 31);
    putI16(image, sb::kPeriodEndMonth, 12);
    putI16(image, sb::kPeriodEndYear, 2049);   // two-digit years reach 2049
    putFonts(image, sb::kPrintFonts);
    putText(image, sb::kStandardPassword, "TAVRIN");
    // A second set outside fields 1-25, so encodeSettings leaves it alone and the standard fonts
    // can be restored after field 25 has changed.
    putFonts(image, sb::kDefaultPrintFonts);
    return image;
}

}  // namespace

// Writable initialised data with external linkage, so it lies in the file as one piece (the
// build step and writeSetting patch it there) and the compiler may not fold its reads into
// constants. Only the build step's positions and writeSetting ever change these bytes, and only
// in the file.
extern "C" {
// constinit makes the build fail if the image could not be computed at compile time; filled at
// startup instead, its bytes would be missing from the file.
[[gnu::used]] constinit std::array<char, kImageSize> zarvello_settings_image = makeImage();
}

namespace session {

// The view stays valid for the whole run but shows the state at program start: writeSetting
// patches the file, not this memory.
std::span<const char, settings_block::kSize> loadedSettingsBlock()
{
    return std::span<const char, settings_block::kSize>(zarvello_settings_image.data() + kSettingsMarkerSize,
                                                        settings_block::kSize);
}

std::span<const char, kSettingsMarkerSize> loadedSettingsMarker()
{
    return std::span<const char, kSettingsMarkerSize>(zarvello_settings_image.data(), kSettingsMarkerSize);
}

std::optional<std::array<char, settings_block::kSize>> readSettingsBlock(const std::filesystem::path& programFile)
{
    auto file = store::openForReading(programFile);
    if (!file.ok())
        return std::nullopt;
    const auto size = store::fileSize(file->fd());
    if (!size.ok())
        return std::nullopt;
    std::vector<char> bytes(*size);
    const auto got = store::readAt(file->fd(), 0, bytes);
    // A short read means the file shrank after its size was taken, so the tail of the buffer would
    // be zeros rather than file content.
    if (!got.ok() || *got != bytes.size())
        return std::nullopt;
    const auto positions = markerPositions(bytes, loadedSettingsMarker());
    // With two hits nothing tells which block counts. The count is tested first, so positions[0]
    // exists when it is read. In a 1000-byte file a marker at 456 still fits (456 + 544), one at
    // 457 does not.
    if (positions.size() != 1 || positions[0] + kImageSize > bytes.size())
        return std::nullopt;
    std::array<char, settings_block::kSize> block;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(positions[0] + kSettingsMarkerSize), block.size(),
                block.begin());
    return block;
}

}  // namespace session
