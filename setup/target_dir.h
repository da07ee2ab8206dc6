#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "setup/drives.h"

// The target directory as the user types it ("C:\PROG") and the folder it stands for.

namespace setup {

inline constexpr std::size_t kTargetLimit = 144;

struct TargetCheck {
    std::string target;   // the directory with its "\" after the colon
    std::string error;    // the warning to show; empty when the target passed
};

// The checks of "&Ok" in the directory dialog before the directory is made: a colon in second
// place, a "\" after it, not the source's drive (unless that is C), not the source directory.
// The drive letter may be typed in either case.
TargetCheck checkTarget(std::string_view typed, std::string_view sourceDirectory, char sourceLetter);

// The folder of a path such as "C:\PROG\SUB" ("\" and "/" both separate); nullopt when its
// drive does not exist.
std::optional<std::filesystem::path> hostPath(std::string_view path, const Drives& drives);

// Joins a directory and a name with one "\" between ("A:" and "X" give "A:\X").
std::string joinPath(std::string_view directory, std::string_view name);

}  // namespace setup
