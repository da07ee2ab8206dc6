#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/program_manager.h"
#include "platform/surface.h"
#include "setup/drives.h"
#include "setup/installer.h"
#include "setup/slots.h"

// The installer's run: the backdrop window, the start-up checks, the directory dialog and the
// installation, on any host.

namespace setup {

struct Environment {
    Config config;
    Drives& drives;
    platform::ProgramManager& programManager;
    ProgramRunner& runner;
    std::string ownFileName;
    bool testMode = false;
    // Pause between two rounds of events while the installer waits for the user.
    std::chrono::milliseconds idle{10};
    // The installer's own program file, copied into the target as the remover; empty: none.
    std::filesystem::path ownProgramFile;
};

// Exit code 0 when the installation is complete, 1 otherwise.
int runSetup(platform::Host& host, const Environment& environment);

// The title font: "Terminal" from height 50 down, the first height whose title fits the screen
// less 25 pixels; height 1 at the least.
int titleFontHeight(int screenWidth, const std::function<int(int height)>& titleWidth);
// Where the title starts: 50, or further left until it ends 10 pixels before the screen's edge.
int titleX(int titleWidth, int screenWidth);

// The backdrop: a teal area 10 pixels inside the window and the title in white.
void paintBackdrop(platform::Surface& surface, std::string_view title, int screenWidth);
// The progress area: its frame, a blue bar and the percentage in red.
void paintProgress(platform::Surface& surface, const platform::Rect& area, int percent);

}  // namespace setup
