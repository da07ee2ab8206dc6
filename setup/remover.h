#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/program_manager.h"
#include "setup/slots.h"

// The group's item "<group> entfernen" starts the installer that the installation copied into
// the program directory, with the argument "entfernen". After asking it removes what the
// installation put there (the files named in its list SETUP.LST) and the installation's items in
// the menu. Every other file of the directory stays: the user's data, WIN.INI, kept program files.

namespace setup {

struct RemoverEnvironment {
    Config config;
    platform::ProgramManager& programManager;
    std::filesystem::path programFolder;   // the folder of the installer's own program file
    std::string ownFileName;               // the installer's own file, removed last
};

// Exit code 0 when the installation was removed, 1 otherwise.
int runRemover(platform::Host& host, const RemoverEnvironment& environment);

// The files of an installation's list: one path below the folder per line, "/" between folders.
// nullopt when a line would leave the folder (empty parts, "." or "..", a leading "/").
std::optional<std::vector<std::string>> parseFileList(std::string_view text);

}  // namespace setup
