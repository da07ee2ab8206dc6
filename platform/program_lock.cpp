/*
 * Takes a non-blocking exclusive flock on a file in the directory and holds it through the open
 * descriptor until release or destruction closes it.
 */
#include "platform/program_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

ProgramLock::ProgramLock(const std::filesystem::path& directory)
{
    const auto path = directory / kProgramLockFile;
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_fd < 0) {
        m_error = errno;
        if (m_error == EACCES || m_error == EROFS)
            m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);   // flock needs no write access
        if (m_fd < 0)
            return;
        m_error = 0;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::Held;
        return;
    }
    m_state = errno == EWOULDBLOCK ? State::Busy : State::Unavailable;
    // Saved before close, which may overwrite errno.
    m_error = errno;
    ::close(m_fd);
    m_fd = -1;
}

ProgramLock::~ProgramLock() { release(); }

void ProgramLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // -1 marks the descriptor as closed, so the destructor's second call does nothing.
    m_fd = -1;
}

}  // namespace platform
