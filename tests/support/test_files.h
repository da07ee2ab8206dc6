/*
 * Builds synthetic program images around a settings block and writes them to disk, with a TempDir
 * to hold them. defaultSettingsBlock supplies the block, programBytes wraps it in marker and
 * filler and fills its position table, and writeFreshProgramFile stores the result, which readFile
 * can fetch back for comparison.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session/settings_block.h"
#include "session/settings_image.h"
#include "tools/settings_patch/settings_patch.h"

namespace test_support {

// A folder of its own for each test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("zarvello-test-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::vector<char> readFile(const std::filesystem::path& file)
{
    // A file that cannot be opened gives an empty vector, the same result as an empty file.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, const std::vector<char>& bytes,
                      std::filesystem::perms mode = std::filesystem::perms(0755))
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    std::filesystem::permissions(file, mode);
}

inline session::SettingsBlock defaultSettingsBlock()
{
    session::SettingsBlock block;
    std::ranges::copy(session::loadedSettingsBlock(), block.begin());
    return block;
}

inline constexpr std::size_t kCodeBeforeBlock = 777;
// The block starts right behind the marker, which itself starts at byte 777.
inline constexpr std::size_t kBlockPosition = kCodeBeforeBlock + session::kSettingsMarkerSize;

// A linked program stand-in: some code, the marked block, more code; processed by the build
// step unless told otherwise.
inline std::vector<char> programBytes(const session::SettingsBlock& block, bool processed = true)
{
    std::vector<char> bytes;
    // The filler is repeatable: byte 19 is 247, and byte 20 wraps to 260 % 251 = 9.
    for (std::size_t i = 0; i < kCodeBeforeBlock; ++i)
        bytes.push_back(static_cast<char>(i * 13 % 251));
    const auto marker = session::loadedSettingsMarker();
    bytes.insert(bytes.end(), marker.begin(), marker.end());
    bytes.insert(bytes.end(), block.begin(), block.end());
    for (std::size_t i = 0; i < 4000; ++i)
        bytes.push_back(static_cast<char>(i * 7 % 253));
    // The table holds absolute file positions, so it is filled only once the leading code, marker
    // and block are in place. The caller's block stays unchanged; with processed false the image
    // keeps the table bytes it was given.
    if (processed) {
        EXPECT_TRUE(settings_patch::fillSettingOffsets(bytes).found());
    }
    return bytes;
}

// A program file with the default settings, as a fresh installation has it.
inline void writeFreshProgramFile(const std::filesystem::path& file)
{
    writeFile(file, programBytes(defaultSettingsBlock()));
}

}  // namespace test_support
