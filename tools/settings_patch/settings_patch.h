#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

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

}  // namespace settings_patch
