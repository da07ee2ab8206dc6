#pragma once

#include <filesystem>

namespace platform {
class Host;
}

namespace shell {

// Runs the program whose executable is programFile (its real path): makes its directory
// the working directory, refuses a second copy on the same directory, opens the main
// window and returns the exit code.
int runProgram(platform::Host& host, const std::filesystem::path& programFile);

}  // namespace shell
