/*
 * Reads a small regular file whole into a string, refusing it by type and size before any memory
 * is allocated for it.
 */
#include "platform/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <span>

#include "store/posix_file.h"

namespace platform {

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Non-blocking, so that opening a pipe returns at once; it is refused just below.
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return std::nullopt;
    const store::FileHandle file(fd);
    struct stat info {};
    // Asks the open descriptor rather than the path, so the checks hold for the very file read
    // below even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0
        || static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    const auto read = store::readAt(fd, 0, std::span(text.data(), text.size()));
    if (!read.ok())
        return std::nullopt;
    // Fewer bytes may arrive than fstat reported; the cut drops the leftover zero bytes.
    text.resize(read.value());
    return text;
}

}  // namespace platform
