#include "shell/instance_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace shell {

InstanceLock::InstanceLock(const std::filesystem::path& programDir)
{
    const auto path = programDir / "zarvello.lock";
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_fd < 0) {
        // A directory we cannot write to cannot hold data files either; let the program
        // start and report the files when it needs them.
        m_acquired = errno == EACCES || errno == EROFS;
        return;
    }
    m_acquired = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

}  // namespace shell
