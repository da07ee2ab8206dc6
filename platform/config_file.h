#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole text of a configuration or help file. nullopt when the file is missing or
// unreadable, when it is not a regular file (a directory, a device such as /dev/zero, a pipe;
// also behind a symbolic link), or when it holds more than maxBytes. Never blocks on a pipe.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace platform
