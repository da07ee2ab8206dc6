#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "store/result.h"

namespace store {

// Replaces the whole file crash-safely through "tmp.tmp" beside it (see writeViaTemp): either
// the old or the new contents survive. WriteFailed leaves the old file as it was.
Err replaceFileContents(const std::filesystem::path& target, std::span<const char> bytes);

// The whole file; NotFound when it does not exist, ReadFailed when it cannot be read.
Result<std::vector<char>> readFileContents(const std::filesystem::path& path);

// True for a bare file name that stays inside its directory: not empty, no '/', not "." or "..".
bool isPlainFileName(std::string_view name);

// The entry of `dir` whose name equals `name` without regard to ASCII case; the exact spelling
// wins when several exist. nullopt when there is none or `name` is not a plain file name.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& dir, std::string_view name);

// The existing spelling of `name` in `dir`, or dir / name when there is none yet.
std::filesystem::path resolveNoCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace store
