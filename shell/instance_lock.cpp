#include "shell/instance_lock.h"

#include <cerrno>

namespace shell {

InstanceLock::InstanceLock(const std::filesystem::path& programDir) : m_lock(programDir)
{
    using State = platform::ProgramLock::State;
    // A directory we cannot write to cannot hold data files either; let the program start and
    // report the files when it needs them.
    const bool unwritable = m_lock.state() == State::Unavailable && (m_lock.error() == EACCES || m_lock.error() == EROFS);
    m_acquired = m_lock.state() == State::Held || unwritable;
}

}  // namespace shell
