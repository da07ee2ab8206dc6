// Measures the statement overview's opening and single-booking inserts and appends on a full
// booking file against one plain read or copy of that file.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/bench_util.h"
#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "bookings/booking_file.h"
#include "bookings/statement_overview.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/ausueb.h"
#include "session/context.h"

namespace {

namespace fs = std::filesystem;
using bench::die;
using bench::kRepeats;
using bench::median;
using bench::plainCopy;
using bench::plainRead;

constexpr std::size_t kBookings = bookings::kMaxBookings;
constexpr const char* kAccountNumber = "12345678";
constexpr const char* kBookingFileName = "12345678.___";

bookings::BookingRecord bookingAt(std::size_t k)
{
    bookings::BookingRecord r;
    r.statementNo = static_cast<std::int32_t>(k / 20 + 1);
    r.statementType = *store::FixedText<6>::from("GIRO");
    r.text = *store::FixedText<101>::from("Lastschrift Stadtwerke Abschlag " + std::to_string(k));
    r.day = static_cast<std::uint16_t>(k % 28 + 1);
    r.month = static_cast<std::uint16_t>(k / 28 % 12 + 1);
    r.year = static_cast<std::uint16_t>(100 + k / 336 % 50);
    r.amount = {12, 34, k % 3 == 0 ? '-' : '+'};
    return r;
}

// `count` bookings whose balances follow each other, written in one rewrite over any before.
void writeBookings(const fs::path& dir, std::size_t count)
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
    auto file = bookings::bookingFile(dir, kBookingFileName);
    if (file.rewrite({.position = 0, .removeCount = file.count(), .insert = spans}) != store::Err::Ok)
        die("write bookings");
}

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bookings_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    accounts::AccountRecord account;
    account.bankName = *store::FixedText<41>::from("Stadtsparkasse");
    account.holderName = *store::FixedText<41>::from("Erika Mustermann");
    account.blz = *store::FixedText<16>::from("37050198");
    account.accountNumber = *store::FixedText<16>::from(kAccountNumber);
    if (accounts::AccountFile(dir).append(account) != store::Err::Ok)
        die("write account");

    // The overview on a full file.
    writeBookings(dir, kBookings);
    const fs::path bookingPath = bookings::bookingFile(dir, kBookingFileName).path();
    const double readMs = median([&] {
        if (plainRead(bookingPath) == 0)
            die("empty booking file");
    });

    platform::headless::HeadlessHost host;
    session::Context ctx(host, dir);
    accounts::makeAccountCurrent(ctx, 0);
    if (!ctx.currentAccount.exists)
        die("no current account");
    std::size_t lines = 0;
    const double openMs = median(
        [&] { bookings::runStatementOverview(ctx); },
        [&] {
            host.onDialog("AUSUEB", [&](platform::headless::HeadlessDialog& d) {
                lines = static_cast<std::size_t>(d.listCount(resources::ausueb::kBookings));
            });
        });
    if (lines != static_cast<std::size_t>(bookings::kOverviewPageSize))
        die("the overview did not fill a page");

    // One booking more than that does not fit, so inserts and appends start from one less.
    const fs::path original = dir / "original.___";
    writeBookings(dir, kBookings - 1);
    plainCopy(bookingPath, original);
    auto file = bookings::bookingFile(dir, kBookingFileName);
    const auto first = bookings::readBooking(file, 0);
    const auto last = bookings::readBooking(file, kBookings - 2);
    if (!first.ok() || !last.ok())
        die("read bookings");
    const double insertMs = median(
        [&] {
            if (const auto e = bookings::insertBooking(file, 0, bookingAt(7)).err; e != bookings::BookingErr::Ok)
                die("insert " + std::to_string(static_cast<int>(e)));
        },
        [&] { plainCopy(original, bookingPath); });
    auto appended = bookingAt(8);
    appended.oldBalance = bookings::lastBookingOf(last.value()).newBalance;
    const double appendMs = median(
        [&] {
            if (bookings::appendBooking(file, appended).err != bookings::BookingErr::Ok)
                die("append");
        },
        [&] { plainCopy(original, bookingPath); });
    const double copyMs = median([&] { plainCopy(original, dir / "copy.___"); });

    std::printf("booking file: %zu bookings (%.1f MiB); inserts and appends on %zu; median of %d runs\n",
                kBookings, static_cast<double>(fs::file_size(original) + 262) / (1024.0 * 1024.0), kBookings - 1,
                kRepeats);
    std::printf("open overview (count + 500 lines): %.2f ms, plain read: %.2f ms, ratio %.2f\n", openMs, readMs,
                openMs / readMs);
    std::printf("insert before booking 0: %.2f ms, plain copy: %.2f ms, ratio %.2f\n", insertMs, copyMs,
                insertMs / copyMs);
    std::printf("append: %.2f ms, plain copy: %.2f ms, ratio %.2f\n", appendMs, copyMs, appendMs / copyMs);

    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
