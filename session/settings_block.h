#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "session/settings.h"
#include "session/settings_layout.h"

namespace session {

using SettingsBlock = std::array<char, settings_block::kSize>;

// Fields 1-25 of a settings block (layout in settings_layout.h). Texts leave the block as UTF-8;
// a text field without its zero byte ends at the field's last byte but one.
Settings decodeSettings(std::span<const char, settings_block::kSize> block);
// Writes fields 1-25 only; the standard password, the position table and the default fonts
// stay as they are.
void encodeSettings(const Settings& settings, std::span<char, settings_block::kSize> block);

// The configured password that menu 4200 installs, as text (at most 7 characters).
std::string standardPassword(std::span<const char, settings_block::kSize> block);
// The fonts "Standard-F&onts" copies into field 25.
std::array<PrintFont, kPrintFontCount> defaultPrintFonts(std::span<const char, settings_block::kSize> block);
// Entry k - 1 is the absolute position of field k in the program file; all zero in a block the
// build step has not seen.
std::array<std::uint32_t, kSettingsFieldCount> settingOffsets(std::span<const char, settings_block::kSize> block);

}  // namespace session
