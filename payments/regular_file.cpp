#include "payments/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <span>

namespace payments {

using store::Err;

store::Result<store::FileHandle> openRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Non-blocking, so that opening a pipe returns at once; it is refused just below.
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Err::NotFound : Err::ReadFailed;
    store::FileHandle file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0)
        return Err::ReadFailed;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Err::Full;
    return file;
}

store::Result<std::vector<char>> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    auto file = openRegularFile(path, maxBytes);
    if (!file.ok())
        return file.error();
    const auto size = store::fileSize(file->fd());
    if (!size.ok())
        return size.error();
    // One byte more than the cap tells a file that grew past it meanwhile.
    std::vector<char> bytes(std::min(*size, maxBytes) + 1);
    const auto got = store::readAt(file->fd(), 0, bytes);
    if (!got.ok())
        return got.error();
    if (*got > maxBytes)
        return Err::Full;
    bytes.resize(*got);
    return bytes;
}

}  // namespace payments
