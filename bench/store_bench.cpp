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

#include "bench/bench_util.h"
#include "store/data_files.h"
#include "store/record_file.h"
#include "store/scrambler.h"

namespace {

namespace fs = std::filesystem;
using bench::die;
using bench::kRepeats;
using bench::median;
using bench::plainCopy;
using bench::plainRead;

constexpr std::size_t kRecords = 32000;   // the most bookings an account holds
constexpr std::size_t kPlainSize = store::kBookingRecordSize;

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("store_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path original = dir / "original.___";
    const fs::path bookings = dir / "12345678.___";

    // A fixed seed gives the same file contents on each run of the bench, so figures can be
    // compared.
    std::mt19937 random(2026);
    // Draws int and casts later, because the standard does not allow char types for this
    // distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<char> plain(kPlainSize);
    // A stored record takes twice the bytes of its plain form; scan hands out the plain size,
    // while the file and the plain read deal with the doubled one.
    std::vector<char> stored(2 * kPlainSize);
    std::vector<char> file;
    // Reserving the final size avoids repeated copying while the records are added.
    file.reserve(kRecords * stored.size());
    for (std::size_t i = 0; i < kRecords; ++i) {
        std::ranges::generate(plain, [&] { return static_cast<char>(byte(random)); });
        store::scrambleTo(plain, stored);
        file.insert(file.end(), stored.begin(), stored.end());
    }
    if (store::replaceFileContents(original, file) != store::Err::Ok)
        die("write " + original.string());
    // The measurements work on a copy, because the insert changes its file and needs an untouched
    // original to go back to.
    plainCopy(original, bookings);

    const store::RecordFile records(bookings, kPlainSize);
    // Takes one byte of each record and is printed at the end, so the compiler cannot drop the
    // work of the scan. Unsigned overflow simply wraps around.
    unsigned checksum = 0;
    const double scanMs = median([&] {
        const store::Err err = records.scan(kRecords, [&](std::size_t, std::span<const char> record) {
            checksum += static_cast<unsigned char>(record[kPlainSize - 1]);
            return true;
        });
        if (err != store::Err::Ok)
            die("scan");
    });
    // The size check makes sure that the baseline covers the whole file.
    const double readMs = median([&] {
        if (plainRead(bookings) != file.size())
            die("short read");
    });

    store::RecordFile target(bookings, kPlainSize);
    // Inserting at position 0 moves all records back by one. The second function restores the
    // original file, so the measured inserts start from kRecords records rather than from a file
    // that grows.
    const double insertMs = median(
        [&] {
            if (target.insert(0, plain) != store::Err::Ok)
                die("insert");
        },
        [&] { plainCopy(original, bookings); });
    // The baseline for the insert: writing the same amount of data without decoding or moving
    // records.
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
