#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>

#include "session/settings_layout.h"

namespace session {

// The settings block as this executable was loaded, defaults of a fresh installation unless
// writeSetting has patched the program file since it was built.
std::span<const char, settings_block::kSize> loadedSettingsBlock();

// The marker in front of the loaded block (read from the image, never spelt elsewhere).
std::span<const char, kSettingsMarkerSize> loadedSettingsMarker();

// The block behind the marker in a program file, for running a prepared program file in
// place of this executable. Reads the whole file; nullopt unless the marker occurs exactly
// once with a whole block behind it.
std::optional<std::array<char, settings_block::kSize>> readSettingsBlock(const std::filesystem::path& programFile);

}  // namespace session
