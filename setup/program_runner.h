#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setup/installer.h"

namespace setup {

// Starts programs as child processes from an argument vector (no shell) and reaps them.
class ChildRunner : public ProgramRunner {
public:
    std::optional<int> start(const std::vector<std::string>& argv) override;
    bool running(int handle) override;
};

}  // namespace setup
