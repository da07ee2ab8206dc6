/*
 * Spawns a program and polls it later through its process id, which serves as the handle.
 */
#include "setup/program_runner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace setup {

std::optional<int> ChildRunner::start(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return std::nullopt;
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn takes args[0] as a path and does not search PATH.
    if (::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return std::nullopt;
    return static_cast<int>(pid);
}

bool ChildRunner::running(int handle)
{
    int status = 0;
    const pid_t done = ::waitpid(handle, &status, WNOHANG);
    // Zero means still running; an ended child is reaped by this call.
    return done == 0 || (done < 0 && errno == EINTR);
}

}  // namespace setup
