/*
 * Finds the settings block in a program image by its marker and fills, checks or relies on the
 * block's table of absolute field positions. All work happens on bytes in memory; reading and
 * writing the file is left to the caller. Filling and checking both start from
 * locateSettingsBlock, and extracting or carrying fields requires a table that passes the check,
 * so an image must be filled before it can serve as source or target.
 */
#include "tools/settings_patch/settings_patch.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "session/settings_layout.h"
#include "store/bytes.h"

namespace settings_patch {

namespace {

namespace sb = session::settings_block;

// Turns an offset within the block into a file position: with the block at 1000, a field at offset
// 12 gives 1012. The field index counts from 0.
std::uint32_t fieldPosition(std::size_t block, std::size_t field)
{
    return static_cast<std::uint32_t>(block + session::kSettingsFields[field].offset);
}

std::span<const char> tableOf(std::span<const char> program, std::size_t block)
{
    return program.subspan(block + sb::kSettingOffsets, session::kSettingsFieldCount * 4);
}

}  // namespace

BlockSearch locateSettingsBlock(std::span<const char> program)
{
    const auto marker = session::settingsMarkerBytes();
    const auto positions = session::markerPositions(program, marker);
    if (positions.empty())
        return {0, "no settings block found (its marker is missing)"};
    if (positions.size() > 1)
        return {0, "the settings marker occurs " + std::to_string(positions.size()) +
                       " times; it must occur exactly once"};
    const std::size_t block = positions[0] + session::kSettingsMarkerSize;
    if (block + sb::kSize > program.size())
        return {0, "the settings block is cut off by the end of the file"};
    // Table entries are 32 bits wide. Requiring the block's end to fit keeps the cast in
    // fieldPosition from truncating a position inside the block.
    if (block + sb::kSize > std::numeric_limits<std::uint32_t>::max())
        return {0, "the settings block lies beyond 32-bit file positions"};
    return {block, {}};
}

BlockSearch fillSettingOffsets(std::span<char> program)
{
    const auto search = locateSettingsBlock(program);
    if (!search.found())
        return search;
    // Entries are 4 bytes each in field order, so field 3 (k = 2) has its entry at byte 8 of the
    // table.
    for (std::size_t k = 0; k < session::kSettingsFieldCount; ++k)
        store::putU32(program.subspan(search.block + sb::kSettingOffsets + 4 * k, 4), fieldPosition(search.block, k));
    return search;
}

std::optional<std::string> checkSettingOffsets(std::span<const char> program)
{
    const auto search = locateSettingsBlock(program);
    if (!search.found())
        return search.problem;
    const auto table = tableOf(program, search.block);
    for (std::size_t k = 0; k < session::kSettingsFieldCount; ++k) {
        const auto stored = store::getU32(table.subspan(4 * k, 4));
        if (stored != fieldPosition(search.block, k))
            return "the position of settings field " + std::to_string(k + 1) + " is " + std::to_string(stored) +
                   ", the field lies at " + std::to_string(fieldPosition(search.block, k));
    }
    return std::nullopt;
}

std::optional<std::size_t> settingsFieldsPosition(std::span<const char> program)
{
    // A value here is a problem text, so nullopt means the table matched and the block found below
    // is valid.
    if (checkSettingOffsets(program))
        return std::nullopt;
    return locateSettingsBlock(program).block + sb::kPassword;
}

std::optional<std::vector<char>> settingsFields(std::span<const char> program)
{
    const auto at = settingsFieldsPosition(program);
    if (!at)
        return std::nullopt;
    const auto fields = program.subspan(*at, sb::kFieldsEnd);
    return std::vector<char>(fields.begin(), fields.end());
}

Carry carrySettings(std::span<const char> old, std::span<char> fresh)
{
    // The target is checked first, so NotAProgram wins when both images are unusable. Nothing is
    // copied until both have passed, which leaves `fresh` untouched on either failure.
    const auto at = settingsFieldsPosition(fresh);
    if (!at)
        return Carry::NotAProgram;
    const auto fields = settingsFields(old);
    if (!fields)
        return Carry::UnknownLayout;
    std::ranges::copy(*fields, fresh.begin() + static_cast<std::ptrdiff_t>(*at));
    return Carry::Carried;
}

}  // namespace settings_patch
