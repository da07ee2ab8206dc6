#pragma once

// Booking files for the benchmarks.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "bookings/booking_file.h"

namespace bench {

// `count` bookings made by `bookingAt`, with balances that follow each other, written as the
// booking file `name` in one rewrite over any bookings before.
inline void writeBookings(const fs::path& dir, const std::string& name, std::size_t count,
                          const std::function<bookings::BookingRecord(std::size_t)>& bookingAt)
{
    std::vector<std::array<char, bookings::BookingRecord::kSize>> records;
    records.reserve(count);
    double balance = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        auto r = bookingAt(k);
        r.oldBalance = store::splitValue(balance);
        records.push_back(bookings::encode(r));
        balance = bookings::newBalance(r);
    }
    const std::vector<std::span<const char>> spans(records.begin(), records.end());
    auto file = bookings::bookingFile(dir, name);
    if (file.rewrite({.position = 0, .removeCount = file.count(), .insert = spans}) != store::Err::Ok)
        die("write bookings");
}

}  // namespace bench
