#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace settings_patch {

// Where the settings block lies in a program file (the position behind its marker), or what is
// wrong with the file.
struct BlockSearch {
    std::size_t block = 0;
    std::string problem;   // empty when the block was found
    bool found() const { return problem.empty(); }
};

// Finds the one marked settings block in the bytes of a linked program. None, more than one, a
// block cut off by the end of the file or one beyond 32-bit positions is a problem.
BlockSearch locateSettingsBlock(std::span<const char> program);

// Writes the absolute positions of fields 1-25 into the block's position table in `program`.
BlockSearch fillSettingOffsets(std::span<char> program);

// nullopt when the one block's position table points at its own fields, the problem otherwise.
std::optional<std::string> checkSettingOffsets(std::span<const char> program);

// A new program file over an older one keeps the older one's settings. Layouts are told apart
// by the marker (a new layout gets a new one) and by the position table, which must point at the
// block's own fields; nothing is guessed.
enum class Carry {
    Carried,         // the settings of the old file are in the new one
    UnknownLayout,   // the old file holds no settings block of this layout: the new one keeps its defaults
    NotAProgram,     // the new file has no settings block of this layout: nothing to carry
};

// The bytes of fields 1-25 of a program file whose one settings block has this layout; nullopt
// otherwise.
std::optional<std::vector<char>> settingsFields(std::span<const char> program);

// Where fields 1-25 of `program` start when its one block has this layout.
std::optional<std::size_t> settingsFieldsPosition(std::span<const char> program);

// Copies fields 1-25 of `old` into `fresh` (in memory). The standard password, the position
// table and the default fonts stay those of the new file.
Carry carrySettings(std::span<const char> old, std::span<char> fresh);

}  // namespace settings_patch
