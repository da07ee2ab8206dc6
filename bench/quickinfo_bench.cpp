// Measures the Quick-Info list over 1000 accounts of 1000 bookings and the detail view (eleven
// scans) of an account with a full booking file, each against one plain read of the same
// booking files, and the peak memory of the detail view for a small and a full file.
#include <array>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_util.h"
#include "bench/booking_data.h"
#include "accounts/account_file.h"
#include "bookings/booking_file.h"
#include "platform/headless/headless_host.h"
#include "quickinfo/quickinfo_dialogs.h"
#include "resources/dialogs/quiein.h"
#include "resources/dialogs/quiueb.h"
#include "session/context.h"
#include "store/data_files.h"

namespace {

namespace fs = std::filesystem;
using bench::die;
using bench::median;
using bench::plainRead;

constexpr std::size_t kAccounts = 1000;
constexpr std::size_t kListBookings = 1000;

bookings::BookingRecord bookingAt(std::size_t k)
{
    // For k = 1000, 1000 % 28 = 20 gives day 21, 1000 / 28 = 35 and 35 % 12 = 11 give month 12,
    // and 1000 / 336 = 2 gives the stored year 102: 21 December 2002.
    bookings::BookingRecord r;
    r.statementNo = static_cast<std::int32_t>(k / 20 + 1);
    r.statementType = *store::FixedText<6>::from("GIRO");
    r.text = *store::FixedText<101>::from("Lastschrift Stadtwerke Abschlag " + std::to_string(k));
    r.day = static_cast<std::uint16_t>(k % 28 + 1);
    r.month = static_cast<std::uint16_t>(k / 28 % 12 + 1);
    // 336 is 12 months of 28 days, so the year moves on just when the month starts again at 1 and
    // the dates rise without a gap in the order. After 50 such years, at k = 16800, they start
    // over at 100.
    r.year = static_cast<std::uint16_t>(100 + k / 336 % 50);
    r.amount = {static_cast<std::uint32_t>(k % 500), static_cast<std::uint16_t>(k % 100), k % 3 == 0 ? '-' : '+'};
    return r;
}

void writeBookings(const fs::path& dir, const std::string& name, std::size_t count)
{
    bench::writeBookings(dir, name, count, bookingAt);
}

accounts::AccountRecord accountNumbered(std::size_t n)
{
    accounts::AccountRecord a;
    a.bankName = *store::FixedText<41>::from("Stadtsparkasse");
    a.holderName = *store::FixedText<41>::from("Erika Mustermann");
    a.blz = *store::FixedText<16>::from("37050198");
    a.accountNumber = *store::FixedText<16>::from(std::to_string(10000000 + n));
    a.description = *store::FixedText<31>::from("Girokonto");
    a.balance = {1234, 56, '+'};
    return a;
}

// Uses the store's own rule for the file name, so the bench writes its bookings where the program
// looks for them. The account number must be one that yields a name, as the result is dereferenced
// unchecked.
std::string bookingName(const accounts::AccountRecord& a)
{
    return *store::bookingFileName(a.accountNumber.bytes());
}

// The highest resident memory since the process started, which Linux gives in KiB. It can rise but
// never fall, so the order of the calls decides what a value means.
long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("quickinfo_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    platform::headless::HeadlessHost host;
    session::Context ctx(host, dir);

    // The detail view: a small account first, then a full one, so the peak shows what the
    // full file adds.
    const auto small = accountNumbered(0);
    const auto full = accountNumbered(1);
    writeBookings(dir, bookingName(small), kListBookings);
    writeBookings(dir, bookingName(full), bookings::kMaxBookings);
    // Registered once, this serves the views of both accounts and all measured runs; pressing the
    // button ends the dialog and lets runQuickInfoDetail return.
    host.onDialog("QUIEIN", [](platform::headless::HeadlessDialog& d) { d.press(resources::quiein::kBack); });
    // The detail view takes its account from the context, so this is set before the call.
    ctx.accountRecord = small;
    (void)quickinfo::runQuickInfoDetail(ctx);
    // Read before the full file is touched for the first time; later the small account's peak
    // could no longer be told apart.
    const long smallPeak = peakKiB();
    ctx.accountRecord = full;
    const fs::path fullPath = bookings::bookingFile(dir, bookingName(full)).path();
    // Reads the same file as the detail view, which makes the two times comparable.
    const double fullReadMs = median([&] { (void)plainRead(fullPath); });
    const double detailMs = median([&] { (void)quickinfo::runQuickInfoDetail(ctx); });
    const long fullPeak = peakKiB();
    // The list below uses the first two account numbers again, so the detail view's files, one of
    // them far larger, are cleared away first.
    fs::remove(fullPath);
    fs::remove(bookings::bookingFile(dir, bookingName(small)).path());

    // The list: one booking file written, the others copies of it.
    accounts::AccountFile accountFile(dir);
    std::vector<fs::path> paths;
    writeBookings(dir, "template.___", kListBookings);
    for (std::size_t n = 0; n < kAccounts; ++n) {
        const auto account = accountNumbered(n);
        if (accountFile.append(account) != store::Err::Ok)
            die("write account");
        // Keeps the paths in account order for the plain read, which so covers the same files as
        // the list.
        paths.push_back(dir / bookingName(account));
        fs::copy_file(dir / "template.___", paths.back(), fs::copy_options::overwrite_existing);
    }
    const double listReadMs = median([&] {
        for (const auto& path : paths)
            (void)plainRead(path);
    });
    int lines = 0;
    // Notes the line count for the check after the measurement and then closes the list, so that
    // the runs need no user.
    host.onDialog("QUIUEB", [&](platform::headless::HeadlessDialog& d) {
        lines = d.listCount(resources::quiueb::kList);
        d.press(resources::quiueb::kBack);
    });
    ctx.currentFunction = 312;
    const double listMs = median([&] {
        // A new variable for each run, so that a position left by one run cannot influence the
        // next.
        int position = 0;
        (void)quickinfo::runQuickInfoList(ctx, position);
    });
    // A list that stayed short would give a time that looks good but means nothing.
    if (lines != static_cast<int>(kAccounts))
        die("the list did not show every account");

    std::printf("Quick-Info list, %zu accounts of %zu bookings (median of %d runs): %.1f ms, plain read %.1f ms, "
                "ratio %.2f\n",
                kAccounts, kListBookings, bench::kRepeats, listMs, listReadMs, listMs / listReadMs);
    // The last figure divides by the eleven scans: a total ratio of 22 would be 2.00 plain reads
    // per scan.
    std::printf("Quick-Info detail, %zu bookings (eleven scans): %.1f ms, plain read %.2f ms, ratio %.2f "
                "(%.2f per scan)\n",
                bookings::kMaxBookings, detailMs, fullReadMs, detailMs / fullReadMs, detailMs / fullReadMs / 11);
    std::printf("peak RSS: detail of %zu bookings %ld KiB, of %zu bookings %ld KiB\n", kListBookings, smallPeak,
                bookings::kMaxBookings, fullPeak);

    // The error code keeps a failed clean-up from throwing after the results are printed.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
