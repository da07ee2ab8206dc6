#pragma once

#include <filesystem>

namespace platform {
class Host;
}

namespace shell {

// Where a run takes its settings block from.
enum class SettingsSource {
    LoadedProgram,   // the block loaded with this executable: the real program
    ProgramFile,     // the block found in programFile: tests run prepared program files
};

// Runs the program whose executable is programFile (its real path): makes its directory
// the working directory, refuses a second copy on the same directory, loads the settings,
// opens the main window and returns the exit code. writeSetting patches programFile.
int runProgram(platform::Host& host, const std::filesystem::path& programFile,
               SettingsSource source = SettingsSource::LoadedProgram);

}  // namespace shell
