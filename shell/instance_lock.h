#pragma once

#include <filesystem>

#include "platform/program_lock.h"

namespace shell {

// The lock of the program directory (platform/program_lock.h), held while the program runs, so
// that only one copy works on the same data files and no update replaces the running program.
class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& programDir);

    // False when another running copy (or an update) holds the lock.
    bool acquired() const { return m_acquired; }

private:
    platform::ProgramLock m_lock;
    bool m_acquired = false;
};

}  // namespace shell
