#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <sys/types.h>
#include <vector>

#include "store/data_files.h"   // kTempFileName: every rewrite goes through it, beside its target
#include "store/result.h"

// Checked POSIX file access under the record files: every read, write, sync and close is looked
// at, which iostreams would hide.

namespace store {

// An open descriptor. The destructor closes silently; call close() where the result matters.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    FileHandle(FileHandle&& other) noexcept : m_fd(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release();
    // False when close fails (a write may be lost).
    bool close();

private:
    int m_fd = -1;
};

// NotFound when the file does not exist, ReadFailed for any other failure.
Result<FileHandle> openForReading(const std::filesystem::path& path);
// The file length; ReadFailed when it cannot be asked.
Result<std::size_t> fileSize(int fd);

// Reads from `offset` until `out` is full or the file ends; the number of bytes read.
Result<std::size_t> readAt(int fd, std::size_t offset, std::span<char> out);
// Writes every byte or fails.
bool writeAll(int fd, std::span<const char> bytes);
bool writeAllAt(int fd, std::size_t offset, std::span<const char> bytes);
// Makes a rename or a new entry in `dir` durable.
bool syncDirectory(const std::filesystem::path& dir);

// Collects small writes into large ones. A failure sticks: every later put() fails too.
class BufferedWriter {
public:
    BufferedWriter(int fd, std::size_t capacity);
    bool put(std::span<const char> bytes);
    bool flush();

private:
    int m_fd;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    bool m_failed = false;
};

// Every data file the program creates is for its owner only: it holds bank data.
inline constexpr mode_t kNewFileMode = 0600;

// Copies `length` bytes of `fd` from `offset` on unchanged into `out`; ReadFailed when the file
// ends early or cannot be read, WriteFailed when `out` fails.
Err copyRange(int fd, std::size_t offset, std::size_t length, BufferedWriter& out);

// Writes new contents for `target` crash-safely: `produce` fills "tmp.tmp" beside the target,
// which is synced, closed and renamed over the target, and the directory is synced. "tmp.tmp" is
// always a file of its own: a regular file left under that name is removed first, a link, folder
// or other entry there makes the write fail without touching it or what it leads to. Writers in
// one folder take turns (a lock on the folder), so none takes another's "tmp.tmp". The new
// contents keep the mode of the file they replace; a new file gets kNewFileMode.
// On any failure before the rename "tmp.tmp" is removed and the old file stays as it was: a
// write, sync, close or rename failure gives WriteFailed, an error of `produce` is returned as it
// is. Once the rename is done the result is Ok, as the new contents are in place, even when the
// directory sync behind it fails (then only a crash right after could still bring back the old
// file).
Err writeViaTemp(const std::filesystem::path& target, const std::function<Err(BufferedWriter&)>& produce);

// Makes every syncDirectory() fail while set, as a broken disk would; for tests of what the
// writers report then.
void failDirectorySyncs(bool fail);

// Makes every mode change of a new file fail with EPERM while set, as FAT does; for tests.
void refuseFileModes(bool refuse);

}  // namespace store
