#pragma once

#include <filesystem>
#include <optional>

namespace session {

struct Context;

// DATEIWAHL: the user walks the folders from `folder` (the home folder when it is missing or
// unreadable) and chooses a file. Returns its path, or nullopt when the dialog was closed.
std::optional<std::filesystem::path> chooseFile(Context& ctx, const std::filesystem::path& folder, int helpTopic);

// DATEIWAHL showing folders only: a folder marked in the list or typed in is entered with the
// default button, which chooses the folder shown when the name field is empty. Returns the
// chosen folder, or nullopt when the dialog was closed.
std::optional<std::filesystem::path> chooseFolder(Context& ctx, const std::filesystem::path& folder, int helpTopic);

}  // namespace session
