/*
 * Turns the settings block's packed bytes into a Settings value and back, one field at a time,
 * with every offset taken from the layout constants. Numbers go through store's 16-bit helpers,
 * texts through getText and putText, which also convert between cp1252 and UTF-8, and print fonts
 * through record helpers built on both. loadSettings takes all it needs from one block through the
 * four reading functions, while writeSetting encodes the current settings into a zeroed block and
 * cuts the changed fields out of it. Decoding and encoding must therefore name the same fields at
 * the same offsets. Nothing here keeps state or touches a file.
 */
#include "session/settings_block.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "store/bytes.h"
#include "store/cp1252.h"

namespace session {

namespace {

namespace sb = settings_block;
namespace pf = print_font;

// Both password copies below rely on this: a longer array in Settings would spill over the account
// position at offset 26 when encoded.
static_assert(kSettingsFields[0].size == std::tuple_size_v<decltype(Settings::password)>);

// Up to the zero byte, or up to the field's last byte but one when there is none.
std::string getText(std::span<const char> field)
{
    // The field needs at least one byte, or the size wraps around. Leaving out the last byte
    // bounds the search: a 4-byte field holding "12.5" with no zero byte reads as "12.".
    const auto text = field.first(field.size() - 1);
    const auto end = std::ranges::find(text, '\0');
    return store::cp1252ToUtf8(std::string_view(text.data(), static_cast<std::size_t>(end - text.begin())));
}

// Owners of the text fields keep them short enough; a longer text is cut to the field here so
// it can never spill into the next one.
void putText(std::span<char> field, std::string_view utf8)
{
    // Kept in a local because the view below points into it. A text without a cp1252 form goes on
    // as its UTF-8 bytes.
    const auto cp1252 = store::utf8ToCp1252(utf8);
    const std::string_view bytes = cp1252 ? std::string_view(*cp1252) : utf8;
    // Stops a debug build when a text doesn't convert or leaves no room for its zero byte; with
    // NDEBUG the lines below cut it instead.
    assert(cp1252 && bytes.size() < field.size());
    const std::size_t length = std::min(bytes.size(), field.size() - 1);
    // Clearing the whole field first removes the rest of a longer old text and supplies the
    // terminator: "Roman" in a face field is 5 letters and 19 zeros.
    std::ranges::fill(field, '\0');
    std::copy_n(bytes.begin(), length, field.begin());
}

// The initialisers follow the member order of PrintFont, so reordering that struct would swap
// values here. The last subspan is just the record's final 2 bytes (34 - 32).
PrintFont getFont(std::span<const char> record)
{
    return PrintFont{getText(record.subspan(pf::kFace, kFaceNameSize)), store::getI16(record.subspan(pf::kHeight)),
                     store::getI16(record.subspan(pf::kWidth)),         store::getI16(record.subspan(pf::kWeight)),
                     store::getI16(record.subspan(pf::kItalic)),        store::getI16(record.subspan(pf::kUnderline))};
}

void putFont(std::span<char> record, const PrintFont& font)
{
    putText(record.subspan(pf::kFace, kFaceNameSize), font.face);
    store::putI16(record.subspan(pf::kHeight), font.height);
    store::putI16(record.subspan(pf::kWidth), font.width);
    store::putI16(record.subspan(pf::kWeight), font.weight);
    store::putI16(record.subspan(pf::kItalic), font.italic);
    store::putI16(record.subspan(pf::kUnderline), font.underline);
}

// Serves both field 25 and the default fonts, which share one record layout. The span must hold
// all 170 bytes; record 2, for example, starts at byte 68.
std::array<PrintFont, kPrintFontCount> getFonts(std::span<const char> records)
{
    std::array<PrintFont, kPrintFontCount> fonts;
    for (std::size_t i = 0; i < kPrintFontCount; ++i)
        fonts[i] = getFont(records.subspan(i * kPrintFontSize, kPrintFontSize));
    return fonts;
}

}  // namespace

// Numbers are taken over as stored, with no range check.
Settings decodeSettings(std::span<const char, sb::kSize> block)
{
    const std::span<const char> in = block;
    const auto i16 = [&](std::size_t offset) { return store::getI16(in.subspan(offset, 2)); };
    const auto text = [&](std::size_t offset) { return getText(in.subspan(offset, kShiftTextSize)); };
    Settings s;
    // Copied raw because the hash is not text: getText would stop at its first zero byte and
    // convert the others.
    std::copy_n(in.begin() + sb::kPassword, kPasswordSize, s.password.begin());
    s.currentAccountPosition = i16(sb::kCurrentAccountPosition);
    s.backgroundPicture = i16(sb::kBackgroundPicture);
    s.printLines = i16(sb::kPrintLines);
    s.labelCount = i16(sb::kLabelCount);
    s.labelLength = i16(sb::kLabelLength);
    s.leftMargin = i16(sb::kLeftMargin);
    s.topMargin = i16(sb::kTopMargin);
    s.letterFormat = i16(sb::kLetterFormat);
    s.transferFormShiftX = text(sb::kTransferFormShiftX);
    s.transferFormShiftY = text(sb::kTransferFormShiftY);
    s.codFormShiftX = text(sb::kCodFormShiftX);
    s.codFormShiftY = text(sb::kCodFormShiftY);
    s.showTotalBalance = i16(sb::kShowTotalBalance);
    s.showConfirmations = i16(sb::kShowConfirmations);
    s.dialogBackground = i16(sb::kDialogBackground);
    s.chartGrid = i16(sb::kChartGrid);
    s.chartType = i16(sb::kChartType);
    s.periodStartDay = i16(sb::kPeriodStartDay);
    s.periodStartMonth = i16(sb::kPeriodStartMonth);
    s.periodStartYear = i16(sb::kPeriodStartYear);
    s.periodEndDay = i16(sb::kPeriodEndDay);
    s.periodEndMonth = i16(sb::kPeriodEndMonth);
    s.periodEndYear = i16(sb::kPeriodEndYear);
    s.printFonts = getFonts(in.subspan(sb::kPrintFonts, kPrintFontCount * kPrintFontSize));
    return s;
}

// A field left out here would reach the program file as zeros, since writeSetting starts from a
// zeroed block.
void encodeSettings(const Settings& s, std::span<char, sb::kSize> block)
{
    const std::span<char> out = block;
    const auto i16 = [&](std::size_t offset, std::int16_t value) { store::putI16(out.subspan(offset, 2), value); };
    const auto text = [&](std::size_t offset, const std::string& value) {
        putText(out.subspan(offset, kShiftTextSize), value);
    };
    std::ranges::copy(s.password, out.begin() + sb::kPassword);
    i16(sb::kCurrentAccountPosition, s.currentAccountPosition);
    i16(sb::kBackgroundPicture, s.backgroundPicture);
    i16(sb::kPrintLines, s.printLines);
    i16(sb::kLabelCount, s.labelCount);
    i16(sb::kLabelLength, s.labelLength);
    i16(sb::kLeftMargin, s.leftMargin);
    i16(sb::kTopMargin, s.topMargin);
    i16(sb::kLetterFormat, s.letterFormat);
    text(sb::kTransferFormShiftX, s.transferFormShiftX);
    text(sb::kTransferFormShiftY, s.transferFormShiftY);
    text(sb::kCodFormShiftX, s.codFormShiftX);
    text(sb::kCodFormShiftY, s.codFormShiftY);
    i16(sb::kShowTotalBalance, s.showTotalBalance);
    i16(sb::kShowConfirmations, s.showConfirmations);
    i16(sb::kDialogBackground, s.dialogBackground);
    i16(sb::kChartGrid, s.chartGrid);
    i16(sb::kChartType, s.chartType);
    i16(sb::kPeriodStartDay, s.periodStartDay);
    i16(sb::kPeriodStartMonth, s.periodStartMonth);
    i16(sb::kPeriodStartYear, s.periodStartYear);
    i16(sb::kPeriodEndDay, s.periodEndDay);
    i16(sb::kPeriodEndMonth, s.periodEndMonth);
    i16(sb::kPeriodEndYear, s.periodEndYear);
    // Record i starts at 80 + i * 34, so the fifth covers bytes 216 to 249 and ends right before
    // the standard password.
    for (std::size_t i = 0; i < kPrintFontCount; ++i)
        putFont(out.subspan(sb::kPrintFonts + i * kPrintFontSize, kPrintFontSize), s.printFonts[i]);
}

std::string standardPassword(std::span<const char, sb::kSize> block)
{
    return getText(std::span<const char>(block).subspan(sb::kStandardPassword, kStandardPasswordSize));
}

std::array<PrintFont, kPrintFontCount> defaultPrintFonts(std::span<const char, sb::kSize> block)
{
    return getFonts(std::span<const char>(block).subspan(sb::kDefaultPrintFonts, kPrintFontCount * kPrintFontSize));
}

// Entries count from 0, fields from 1. With field 1 at file position 4096, entry 1 should read
// 4122, as field 2 lies 26 bytes into the block; loadSettings accepts the program file for writing
// only when all entries fit this pattern.
std::array<std::uint32_t, kSettingsFieldCount> settingOffsets(std::span<const char, sb::kSize> block)
{
    std::array<std::uint32_t, kSettingsFieldCount> offsets{};
    for (std::size_t k = 0; k < kSettingsFieldCount; ++k)
        offsets[k] = store::getU32(std::span<const char>(block).subspan(sb::kSettingOffsets + 4 * k, 4));
    return offsets;
}

}  // namespace session
