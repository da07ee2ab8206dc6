/*
 * Runs a piece of work several times and takes the median, and reads or copies files with bare
 * system calls as a yardstick. Preparation stays outside the clock. A failed open, read, write or
 * sync ends the process through die, so no figure comes from such a run.
 */
#pragma once

// Timing and plain file I/O that the benchmarks compare against.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

// Odd, so the median is a measured time: the fifth of nine after sorting.
inline constexpr int kRepeats = 9;

[[noreturn]] inline void die(const std::string& what)
{
    std::fprintf(stderr, "benchmark: %s\n", what.c_str());
    std::exit(1);
}

inline double milliseconds(const std::function<void()>& work)
{
    // The steady clock does not jump when the system time is set.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Median of kRepeats runs; `prepare` runs untimed before each.
inline double median(const std::function<void()>& work, const std::function<void()>& prepare = [] {})
{
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        times.push_back(milliseconds(work));
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

inline std::size_t plainRead(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        die("open " + path.string());
    std::vector<char> block(64 * 1024);
    std::size_t total = 0;
    // Reads to the end of the file; the returned total lets the caller notice an empty one.
    for (ssize_t got; (got = ::read(fd, block.data(), block.size())) != 0;) {
        if (got < 0)
            die("read");
        total += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return total;
}

inline void plainCopy(const fs::path& from, const fs::path& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in < 0 || out < 0)
        die("open for copy");
    std::vector<char> block(64 * 1024);
    for (ssize_t got; (got = ::read(in, block.data(), block.size())) != 0;) {
        if (got < 0 || ::write(out, block.data(), static_cast<std::size_t>(got)) != got)
            die("copy");
    }
    // The sync belongs to the measured copy, so the yardstick includes bringing the data to the
    // disk.
    if (::fsync(out) != 0 || ::close(out) != 0)
        die("sync copy");
    ::close(in);
}

}  // namespace bench
