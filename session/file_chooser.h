#pragma once

#include <filesystem>
#include <optional>

namespace session {

struct Context;

// DATEIWAHL: the user walks the folders from `folder` (the home folder when it is missing or
// unreadable) and chooses a file. Returns its path, or nullopt when the dialog was closed.
std::optional<std::filesystem::path> chooseFile(Context& ctx, const std::filesystem::path& folder, int helpTopic);

}  // namespace session
