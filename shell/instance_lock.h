#pragma once

#include <filesystem>

namespace shell {

// An advisory lock on a file in the program directory, held while the program runs, so
// that only one copy works on the same data files.
class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& programDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another running copy holds the lock.
    bool acquired() const { return m_acquired; }

private:
    int m_fd = -1;
    bool m_acquired = false;
};

}  // namespace shell
