#include "store/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {
namespace {

constexpr std::size_t kTempWriteBuffer = 256 * 1024;
constexpr std::size_t kCopyBlock = 128 * 1024;

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool g_failDirectorySyncs = false;
bool g_refuseFileModes = false;

int changeMode(int fd, mode_t mode)
{
    if (g_refuseFileModes) {
        errno = EPERM;
        return -1;
    }
    return ::fchmod(fd, mode);
}

// The mode that new contents of `target` get: the one the file has, or that of a new data file.
// nullopt when it cannot be found out.
std::optional<mode_t> modeForContentsOf(const std::filesystem::path& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    if (errno == ENOENT)
        return kNewFileMode;
    return std::nullopt;
}

// A new, empty "tmp.tmp" that no other name leads to. A regular file left there by an earlier
// run is removed first; a link, folder or anything else under the name is never followed, opened
// or taken away, so the write fails. Closed when the handle is.
FileHandle createTempFile(const std::filesystem::path& temp, mode_t mode)
{
    struct stat info {};
    if (::lstat(temp.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || ::unlink(temp.c_str()) != 0)
            return FileHandle();
    } else if (errno != ENOENT) {
        return FileHandle();
    }
    // O_EXCL: should anything have taken the name meanwhile, this fails instead of using it.
    FileHandle out(openRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
    if (!out.isOpen())
        return out;
    // The umask may have taken bits off that the replaced file had. A file system without
    // owner modes (FAT on a USB stick) refuses the change of a file we just made: it then has the
    // modes of its mount, and the write goes on.
    if (changeMode(out.fd(), mode) != 0 && errno != EPERM) {
        out = FileHandle();
        ::unlink(temp.c_str());
    }
    return out;
}

// Holds the folder's lock while "tmp.tmp" is in use, so that two writers in one folder (two
// program directories on one stick) never take or remove each other's temporary file. A file
// system that cannot lock a folder leaves the write unlocked, as it was before.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& dir)
        : m_handle(openRetrying(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY))
    {
        if (!m_handle.isOpen())
            return;
        while (::flock(m_handle.fd(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

private:
    FileHandle m_handle;   // closing it releases the lock
};

}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

FileHandle::~FileHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int FileHandle::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool FileHandle::close()
{
    // No retry on EINTR: Linux has released the descriptor already.
    return ::close(release()) == 0;
}

Result<FileHandle> openForReading(const std::filesystem::path& path)
{
    const int fd = openRetrying(path.c_str(), O_RDONLY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Err::NotFound : Err::ReadFailed;
    return FileHandle(fd);
}

Result<std::size_t> fileSize(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0)
        return Err::ReadFailed;
    return static_cast<std::size_t>(info.st_size);
}

Result<std::size_t> readAt(int fd, std::size_t offset, std::span<char> out)
{
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Err::ReadFailed;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool writeAll(int fd, std::span<const char> bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return true;
}

bool writeAllAt(int fd, std::size_t offset, std::span<const char> bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(put));
        offset += static_cast<std::size_t>(put);
    }
    return true;
}

bool syncDirectory(const std::filesystem::path& dir)
{
    if (g_failDirectorySyncs)
        return false;
    FileHandle handle(openRetrying(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY));
    if (!handle.isOpen())
        return false;
    const bool synced = ::fsync(handle.fd()) == 0;
    return handle.close() && synced;
}

BufferedWriter::BufferedWriter(int fd, std::size_t capacity) : m_fd(fd), m_buffer(capacity) {}

bool BufferedWriter::put(std::span<const char> bytes)
{
    if (m_failed)
        return false;
    if (bytes.size() > m_buffer.size() - m_used) {
        if (!flush())
            return false;
        // Large pieces go straight to the file instead of through the buffer.
        if (bytes.size() >= m_buffer.size()) {
            m_failed = !writeAll(m_fd, bytes);
            return !m_failed;
        }
    }
    std::copy(bytes.begin(), bytes.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_used));
    m_used += bytes.size();
    return true;
}

bool BufferedWriter::flush()
{
    if (m_failed)
        return false;
    m_failed = !writeAll(m_fd, std::span(m_buffer).first(m_used));
    m_used = 0;
    return !m_failed;
}

Err copyRange(int fd, std::size_t offset, std::size_t length, BufferedWriter& out)
{
    std::vector<char> block(std::min(length, kCopyBlock));
    while (length > 0) {
        const auto piece = std::span(block).first(std::min(length, block.size()));
        const auto got = readAt(fd, offset, piece);
        if (!got.ok() || *got != piece.size())
            return Err::ReadFailed;
        if (!out.put(piece))
            return Err::WriteFailed;
        offset += piece.size();
        length -= piece.size();
    }
    return Err::Ok;
}

Err writeViaTemp(const std::filesystem::path& target, const std::function<Err(BufferedWriter&)>& produce)
{
    const std::filesystem::path dir = target.parent_path();
    const std::filesystem::path temp = dir / kTempFileName;
    const auto mode = modeForContentsOf(target);
    if (!mode)
        return Err::WriteFailed;
    const FolderLock lock(dir);
    FileHandle out = createTempFile(temp, *mode);
    if (!out.isOpen())
        return Err::WriteFailed;

    const auto fail = [&](Err err) {
        out = FileHandle();
        ::unlink(temp.c_str());
        return err;
    };
    BufferedWriter writer(out.fd(), kTempWriteBuffer);
    if (const Err err = produce(writer); err != Err::Ok)
        return fail(err);
    if (!writer.flush() || ::fsync(out.fd()) != 0 || !out.close())
        return fail(Err::WriteFailed);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(Err::WriteFailed);
    // From here every reader sees the new contents, so that is what the caller is told. A failed
    // directory sync only leaves it to the file system when the rename reaches the disk.
    (void)syncDirectory(dir);
    return Err::Ok;
}

void failDirectorySyncs(bool fail) { g_failDirectorySyncs = fail; }

void refuseFileModes(bool refuse) { g_refuseFileModes = refuse; }

}  // namespace store
