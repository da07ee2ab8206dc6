/*
 * Checks the block of settings that the program carries inside itself, from its raw bytes up to
 * its place in a program file. The first tests look at the bytes and decode them; the codec tests
 * encode changed settings into a copy and decode that again. The patch tests assemble a program
 * from filler, marker and block and let fillSettingOffsets write the fields' file positions into
 * it. Fields sit at fixed offsets in the block, and numbers are stored low byte first.
 */
#include "session/settings_block.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session/settings_image.h"
#include "tools/settings_patch/settings_patch.h"

namespace {

namespace sb = session::settings_block;
using session::SettingsBlock;

SettingsBlock loadedBlock()
{
    SettingsBlock block;
    std::ranges::copy(session::loadedSettingsBlock(), block.begin());
    return block;
}

// Turns the block's chars into unsigned values, so that bytes from 0x80 up, such as 0x90, compare
// equal to the numbers written in the tests.
std::vector<unsigned char> bytesAt(const SettingsBlock& block, std::size_t offset, std::size_t size)
{
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(block[offset + i]));
    return bytes;
}

using Bytes = std::vector<unsigned char>;

TEST(SettingsImage, HoldsTheDefaultsOfAFreshInstallation)
{
    const auto block = loadedBlock();
    struct Case {
        const char* name;
        std::size_t offset;
        Bytes expected;
    };
    // Settings numbers take two bytes: 0xBC, 0x07 is 0x07BC = 1980, and 0x01, 0x08 is 0x0801 =
    // 2049. The positions are 25 numbers of four bytes, hence 100 zero bytes until the patch tool
    // fills them.
    const Case cases[] = {
        {"no password", sb::kPassword, Bytes(26, 0)},
        {"background picture 2", sb::kBackgroundPicture, {2, 0}},
        {"60 print lines", sb::kPrintLines, {60, 0}},
        {"transfer shift text", sb::kTransferFormShiftX, {'0', '.', '0', 0}},
        {"confirmations on", sb::kShowConfirmations, {1, 0}},
        {"chart type 1", sb::kChartType, {1, 0}},
        {"period from 1980", sb::kPeriodStartYear, {0xBC, 0x07}},
        {"period up to 31.12.2049", sb::kPeriodEndDay, {31, 0, 12, 0, 0x01, 0x08}},
        {"standard password", sb::kStandardPassword, {'T', 'A', 'V', 'R', 'I', 'N', 0, 0}},
        {"positions not yet filled", sb::kSettingOffsets, Bytes(100, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bytesAt(block, c.offset, c.expected.size()), c.expected);
    }

    // A print font takes 34 bytes: 24 for the face name, padded with zeros, then five two-byte
    // numbers, here 18, 12, 400 (0x0190), 0 and 0. The weight 900 below is 0x0384.
    const Bytes headline{'R', 'o', 'm', 'a', 'n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         18, 0, 12, 0, 0x90, 0x01, 0, 0, 0, 0};
    for (const std::size_t fonts : {sb::kPrintFonts, sb::kDefaultPrintFonts}) {
        SCOPED_TRACE(fonts);
        EXPECT_EQ(bytesAt(block, fonts + 1 * session::kPrintFontSize, session::kPrintFontSize), headline);
        EXPECT_EQ(bytesAt(block, fonts + 2 * session::kPrintFontSize + session::print_font::kWeight, 2),
                  (Bytes{0x84, 0x03}))
            << "sub-headline weight 900";
    }
}

// The defaults exist twice, as bytes in the block and as the initial values of Settings. A default
// changed in one place alone fails here.
TEST(SettingsImage, DecodesToTheInMemoryDefaults)
{
    const auto block = loadedBlock();
    EXPECT_EQ(session::decodeSettings(block), session::Settings{});
    EXPECT_EQ(session::standardPassword(block), "TAVRIN");
    EXPECT_EQ(session::defaultPrintFonts(block), session::standardPrintFonts());
    EXPECT_EQ(session::settingOffsets(block), (std::array<std::uint32_t, 25>{}));
}

// Includes values that strain the codec: password bytes from 0xA0 up, a negative number, and a
// face name whose 23 bytes and closing zero just fill the 24 bytes of its field.
session::Settings changedSettings()
{
    session::Settings s;
    for (std::size_t i = 0; i < s.password.size(); ++i)
        s.password[i] = static_cast<char>(0xA0 + i);
    s.currentAccountPosition = 1234;
    s.backgroundPicture = 11;
    s.printLines = -2;
    s.labelCount = 7;
    s.labelLength = 33;
    s.leftMargin = 12;
    s.topMargin = 9;
    s.letterFormat = 1;
    s.transferFormShiftX = "-12";
    s.transferFormShiftY = "3.5";
    s.codFormShiftX = "";
    s.codFormShiftY = "-.5";
    s.showTotalBalance = 0;
    s.showConfirmations = 0;
    s.dialogBackground = 0;
    s.chartGrid = 0;
    s.chartType = 4;
    s.periodStartDay = 15;
    s.periodStartMonth = 6;
    s.periodStartYear = 2001;
    s.periodEndDay = 1;
    s.periodEndMonth = 2;
    s.periodEndYear = 2026;
    s.printFonts[0] = {"Times New Roman", 11, 0, 700, 1, 1};
    s.printFonts[4] = {"Grüne Schrift 123456789", 20, 9, 100, 0, 1};   // 23 cp1252 bytes
    return s;
}

TEST(SettingsCodec, RoundTripsEveryFieldAndLeavesTheRestOfTheBlock)
{
    const auto original = loadedBlock();
    auto block = original;
    const auto settings = changedSettings();
    session::encodeSettings(settings, block);
    EXPECT_EQ(session::decodeSettings(block), settings);
    EXPECT_TRUE(std::equal(block.begin() + sb::kFieldsEnd, block.end(), original.begin() + sb::kFieldsEnd))
        << "standard password, positions and default fonts are not encoded";
    // 2001 is 0x07D1, and -2 in the check after it is 0xFFFE in two's complement.
    EXPECT_EQ(bytesAt(block, sb::kPeriodStartYear, 2), (Bytes{0xD1, 0x07}));
    EXPECT_EQ(bytesAt(block, sb::kPrintLines, 2), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(bytesAt(block, sb::kCodFormShiftX, 4), Bytes(4, 0));
    // The ü is the third character of the name and takes the single byte 0xFC, so the n follows at
    // once; in UTF-8 it would take two bytes.
    EXPECT_EQ(bytesAt(block, sb::kPrintFonts + 4 * session::kPrintFontSize + 2, 2), (Bytes{0xFC, 'n'}))
        << "face names are stored in cp1252";
}

TEST(SettingsCodec, ATextWithoutItsZeroEndsBeforeTheFieldsLastByte)
{
    auto block = loadedBlock();
    // Copying the string brings its four characters but no zero, so the field has no end of its
    // own. Decoding stops after three characters and gives 12., just as the password filled with Q
    // gives seven of them.
    std::ranges::copy(std::string("12.5"), block.begin() + sb::kTransferFormShiftY);
    std::ranges::fill_n(block.begin() + sb::kStandardPassword, session::kStandardPasswordSize, 'Q');
    EXPECT_EQ(session::decodeSettings(block).transferFormShiftY, "12.");
    EXPECT_EQ(session::standardPassword(block), "QQQQQQQ");
}

// A linked program stand-in: some code, the marked block, more code.
std::vector<char> programBytes(std::size_t markers = 1)
{
    std::vector<char> bytes;
    // Filler that is the same in every run, with values from 0 to 250. The 777 bytes in front and
    // the 16 of the marker put the first block at 793.
    const auto append = [&](std::size_t count, int seed) {
        for (std::size_t i = 0; i < count; ++i)
            bytes.push_back(static_cast<char>((i * 31 + seed) % 251));
    };
    append(777, 1);
    for (std::size_t m = 0; m < markers; ++m) {
        const auto marker = session::loadedSettingsMarker();
        bytes.insert(bytes.end(), marker.begin(), marker.end());
        const auto block = session::loadedSettingsBlock();
        bytes.insert(bytes.end(), block.begin(), block.end());
        append(301, 7);
    }
    return bytes;
}

TEST(SettingsPatch, FillsThePositionsOfTheFieldsInTheFile)
{
    auto program = programBytes();
    EXPECT_NE(settings_patch::checkSettingOffsets(program), std::nullopt) << "an unprocessed program fails the check";
    const auto filled = settings_patch::fillSettingOffsets(program);
    ASSERT_TRUE(filled.found()) << filled.problem;
    EXPECT_EQ(filled.block, 777u + 16u);
    EXPECT_EQ(settings_patch::checkSettingOffsets(program), std::nullopt);

    SettingsBlock block;
    std::copy_n(program.begin() + static_cast<std::ptrdiff_t>(filled.block), block.size(), block.begin());
    // Positions count from the start of the file, not of the block. The first setting lies at the
    // very start of the block, so its position is the block's own, 793.
    const auto offsets = session::settingOffsets(block);
    EXPECT_EQ(offsets[0], 793u);
    EXPECT_EQ(offsets[14], 793u + sb::kShowConfirmations);
    EXPECT_EQ(offsets[24], 793u + sb::kPrintFonts);
}

TEST(SettingsPatch, RefusesAProgramWithoutExactlyOneWholeBlock)
{
    struct Case {
        const char* name;
        std::vector<char> program;
        std::string problem;
    };
    auto cutOff = programBytes();
    // One byte short of a whole block, the closest miss for the length check.
    cutOff.resize(777 + 16 + sb::kSize - 1);
    const Case cases[] = {
        {"no marker", std::vector<char>(2000, 'x'), "no settings block found"},
        {"two markers", programBytes(2), "occurs 2 times"},
        {"block cut off", cutOff, "cut off"},
    };
    // Takes a copy of each case, since fillSettingOffsets works on the program it is given and the
    // table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = c.program;
        const auto filled = settings_patch::fillSettingOffsets(c.program);
        EXPECT_NE(filled.problem.find(c.problem), std::string::npos) << filled.problem;
        EXPECT_EQ(c.program, before) << "nothing is written";
        EXPECT_NE(settings_patch::checkSettingOffsets(c.program), std::nullopt);
    }
}

}  // namespace
