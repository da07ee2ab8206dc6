// Measures record-file scans and rewrites against plain file I/O on a full booking file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "store/data_files.h"
#include "store/record_file.h"
#include "store/scrambler.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecords = 32000;   // the most bookings an account holds
constexpr std::size_t kPlainSize = store::kBookingRecordSize;
constexpr int kRepeats = 9;

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "store_bench: %s\n", what.c_str());
    std::exit(1);
}

double milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Median of kRepeats runs; `prepare` runs untimed before each.
double median(const std::function<void()>& work, const std::function<void()>& prepare = [] {})
{
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        times.push_back(milliseconds(work));
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

std::size_t plainRead(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        die("open " + path.string());
    std::vector<char> block(64 * 1024);
    std::size_t total = 0;
    for (ssize_t got; (got = ::read(fd, block.data(), block.size())) != 0;) {
        if (got < 0)
            die("read");
        total += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return total;
}

void plainCopy(const fs::path& from, const fs::path& to)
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
    if (::fsync(out) != 0 || ::close(out) != 0)
        die("sync copy");
    ::close(in);
}

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("store_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path original = dir / "original.___";
    const fs::path bookings = dir / "12345678.___";

    std::mt19937 random(2026);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<char> plain(kPlainSize);
    std::vector<char> stored(2 * kPlainSize);
    std::vector<char> file;
    file.reserve(kRecords * stored.size());
    for (std::size_t i = 0; i < kRecords; ++i) {
        std::ranges::generate(plain, [&] { return static_cast<char>(byte(random)); });
        store::scrambleTo(plain, stored);
        file.insert(file.end(), stored.begin(), stored.end());
    }
    if (store::replaceFileContents(original, file) != store::Err::Ok)
        die("write " + original.string());
    plainCopy(original, bookings);

    const store::RecordFile records(bookings, kPlainSize);
    unsigned checksum = 0;
    const double scanMs = median([&] {
        const store::Err err = records.scan(kRecords, [&](std::size_t, std::span<const char> record) {
            checksum += static_cast<unsigned char>(record[kPlainSize - 1]);
            return true;
        });
        if (err != store::Err::Ok)
            die("scan");
    });
    const double readMs = median([&] {
        if (plainRead(bookings) != file.size())
            die("short read");
    });

    store::RecordFile target(bookings, kPlainSize);
    const double insertMs = median(
        [&] {
            if (target.insert(0, plain) != store::Err::Ok)
                die("insert");
        },
        [&] { plainCopy(original, bookings); });
    const double copyMs = median([&] { plainCopy(original, dir / "copy.___"); });

    std::printf("file: %zu records of %zu stored bytes (%.1f MiB), median of %d runs\n", kRecords,
                stored.size(), static_cast<double>(file.size()) / (1024.0 * 1024.0), kRepeats);
    std::printf("scan: %.2f ms, plain read: %.2f ms\n", scanMs, readMs);
    std::printf("scan/plain-read ratio: %.1f\n", scanMs / readMs);
    std::printf("insert-rewrite: %.2f ms, plain copy: %.2f ms\n", insertMs, copyMs);
    std::printf("insert-rewrite/plain-copy ratio: %.1f\n", insertMs / copyMs);
    std::printf("(checksum %u)\n", checksum);

    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
