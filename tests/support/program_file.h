#pragma once

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "session/settings_block.h"
#include "session/settings_image.h"
#include "support/temp_dir.h"
#include "tools/settings_patch/settings_patch.h"

namespace test_support {

inline session::SettingsBlock defaultSettingsBlock()
{
    session::SettingsBlock block;
    std::ranges::copy(session::loadedSettingsBlock(), block.begin());
    return block;
}

inline constexpr std::size_t kCodeBeforeBlock = 777;
inline constexpr std::size_t kBlockPosition = kCodeBeforeBlock + session::kSettingsMarkerSize;

// A linked program stand-in: some code, the marked block, more code; processed by the build
// step unless told otherwise.
inline std::vector<char> programBytes(const session::SettingsBlock& block, bool processed = true)
{
    std::vector<char> bytes;
    for (std::size_t i = 0; i < kCodeBeforeBlock; ++i)
        bytes.push_back(static_cast<char>(i * 13 % 251));
    const auto marker = session::loadedSettingsMarker();
    bytes.insert(bytes.end(), marker.begin(), marker.end());
    bytes.insert(bytes.end(), block.begin(), block.end());
    for (std::size_t i = 0; i < 4000; ++i)
        bytes.push_back(static_cast<char>(i * 7 % 253));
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
