#pragma once

#include <filesystem>
#include <string_view>

// The lock of a program directory. A running ZARVELLO holds flock(LOCK_EX) on this file in its
// directory for its whole run (one copy per directory); an update holds it while it replaces
// the program files, so the program can neither run nor start meanwhile.

namespace platform {

inline constexpr std::string_view kProgramLockFile = "zarvello.lock";

class ProgramLock {
public:
    enum class State {
        Held,          // this object holds the lock
        Busy,          // another process (the running program) holds it
        Unavailable,   // the lock file cannot be opened; error() tells why
    };

    // Tries once, without waiting. The lock file is made (mode 0644) when it is missing.
    explicit ProgramLock(const std::filesystem::path& directory);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    State state() const { return m_state; }
    // errno of the failed open when Unavailable.
    int error() const { return m_error; }
    // Gives the lock up before the program is started, which takes it itself.
    void release();

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    int m_error = 0;
};

}  // namespace platform
