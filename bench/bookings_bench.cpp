// Measures the statement overview's opening and single-booking changes of every kind on a full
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
#include "bench/booking_data.h"
#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "bookings/booking_actions.h"
#include "bookings/booking_file.h"
#include "bookings/booking_search.h"
#include "bookings/search_dialogs.h"
#include "bookings/statement_overview.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/ausart.h"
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
// The booking file's name is this number with ".___" added. The two must agree, because the
// changes on the current account have to reach the same file that is put back between runs.
constexpr const char* kAccountNumber = "12345678";
constexpr const char* kBookingFileName = "12345678.___";

// Depends on k alone, so each run gets the same data. The old balance is left to the writer, or to
// the caller for a single booking. For k = 336 it gives statement 17, day 1, month 1 and year 101.
bookings::BookingRecord bookingAt(std::size_t k)
{
    bookings::BookingRecord r;
    r.statementNo = static_cast<std::int32_t>(k / 20 + 1);
    r.statementType = *store::FixedText<6>::from("GIRO");
    r.text = *store::FixedText<101>::from("Lastschrift Stadtwerke Abschlag " + std::to_string(k));
    // Days run from 1 to 28 and so exist in every month; twelve such months make the 336 bookings
    // after which the year advances.
    r.day = static_cast<std::uint16_t>(k % 28 + 1);
    r.month = static_cast<std::uint16_t>(k / 28 % 12 + 1);
    r.year = static_cast<std::uint16_t>(100 + k / 336 % 50);
    // Every third booking is a debit and the others are credits, so both signs occur in the file.
    r.amount = {12, 34, k % 3 == 0 ? '-' : '+'};
    return r;
}

// `count` bookings whose balances follow each other, written in one rewrite over any before.
void writeBookings(const fs::path& dir, std::size_t count)
{
    bench::writeBookings(dir, kBookingFileName, count, bookingAt);
}

}  // namespace

int main()
{
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("bookings_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Becomes record 0 of a new account file, the one makeAccountCurrent selects below.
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
    // The yardstick for the overview and the views. A length of 0 would make their ratios
    // meaningless, so it ends the run.
    const double readMs = median([&] {
        if (plainRead(bookingPath) == 0)
            die("empty booking file");
    });

    platform::headless::HeadlessHost host;
    session::Context ctx(host, dir);
    accounts::makeAccountCurrent(ctx, 0);
    if (!ctx.currentAccount.exists)
        die("no current account");
    // Filled by the dialog handler while the overview runs, and checked afterwards.
    std::size_t lines = 0;
    // The work is the first argument and the preparation the second, though the preparation runs
    // first. It registers the handler anew before each run, outside the measured time.
    const double openMs = median(
        [&] { bookings::runStatementOverview(ctx); },
        [&] {
            host.onDialog("AUSUEB", [&](platform::headless::HeadlessDialog& d) {
                lines = static_cast<std::size_t>(d.listCount(resources::ausueb::kBookings));
            });
        });
    // A shorter list would mean that the time measured is not that of opening a full page.
    if (lines != static_cast<std::size_t>(bookings::kOverviewPageSize))
        die("the overview did not fill a page");

    // The statement-type view listing every booking, in file order and grouped by type.
    const auto viewMs = [&](std::int16_t code) {
        // The code in the context chooses which listing runSearchView opens, so it is set before
        // the runs.
        ctx.search.code = code;
        std::size_t listed = 0;
        const double ms = median([&] { (void)bookings::runSearchView(ctx); },
                                 [&] {
                                     host.onDialog("AUSART", [&](platform::headless::HeadlessDialog& d) {
                                         listed = static_cast<std::size_t>(d.listCount(resources::ausart::kBookings));
                                     });
                                 });
        // More lines than bookings are accepted; fewer would mean that part of the file was not
        // listed.
        if (listed < kBookings)
            die("the view did not list every booking");
        return ms;
    };
    const double groupedViewMs = viewMs(bookings::kByStatementType);
    const double allViewMs = viewMs(bookings::kCreditsAndDebits);

    // One booking more than that does not fit, so inserts and appends start from one less.
    const fs::path original = dir / "original.___";
    writeBookings(dir, kBookings - 1);
    // This copy is never changed itself; each measured change starts from it.
    plainCopy(bookingPath, original);
    auto file = bookings::bookingFile(dir, kBookingFileName);
    // With kBookings - 1 bookings in the file, the last one has the index kBookings - 2.
    const auto last = bookings::readBooking(file, kBookings - 2);
    if (!last.ok())
        die("read bookings");
    auto appended = bookingAt(8);
    // Continues from the last booking's new balance, so the balances still follow each other after
    // the append.
    appended.oldBalance = bookings::lastBookingOf(last.value()).newBalance;
    // One append fills the file, so it is put back before each run; a second append in a row would
    // not fit.
    const double appendMs = median(
        [&] {
            if (bookings::appendBooking(file, appended).err != bookings::BookingErr::Ok)
                die("append");
        },
        [&] { plainCopy(original, bookingPath); });
    // The yardstick for all changes. It writes a file of the same length and syncs it.
    const double copyMs = median([&] { plainCopy(original, dir / "copy.___"); });

    // Each rewrite on the file alone, and as the dialogs carry it out on the current account:
    // with the account record checked before and following after, and the old file kept to
    // put back.
    struct Rewrite {
        // The two forms report differently: the one on the file returns an error value, the one on
        // the account just true or false.
        const char* name;
        std::function<bookings::Changed()> onFile;
        std::function<bool()> onAccount;
    };
    // The lambdas hold references to `file` and `ctx`, so they work on the state each preparation
    // leaves. The last two rows delete nearly everything: one keeps booking 0, the other the final
    // booking, as kBookings - 3 is the index of the last but one.
    const Rewrite rewrites[] = {
        {"insert before booking 0", [&] { return bookings::insertBooking(file, 0, bookingAt(7)); },
         [&] { return bookings::insertBooking(ctx, 0, bookingAt(7)); }},
        {"change booking 0", [&] { return bookings::changeBooking(file, 0, bookingAt(9)); },
         [&] { return bookings::changeBooking(ctx, 0, bookingAt(9)); }},
        {"delete booking 0", [&] { return bookings::deleteBooking(file, 0); },
         [&] { return bookings::deleteBooking(ctx, 0); }},
        {"delete from booking 1", [&] { return bookings::deleteBookingsFrom(file, 1); },
         [&] { return bookings::deleteBookingsFrom(ctx, 1); }},
        {"delete up to the last but one", [&] { return bookings::deleteBookingsUpTo(file, kBookings - 3); },
         [&] { return bookings::deleteBookingsUpTo(ctx, kBookings - 3); }},
    };
    struct Figures {
        double onFile = 0;
        double onAccount = 0;
    };
    std::vector<Figures> figures;
    for (const auto& rewrite : rewrites) {
        Figures f;
        f.onFile = median(
            [&] {
                if (const auto e = rewrite.onFile().err; e != bookings::BookingErr::Ok)
                    die(std::string(rewrite.name) + " " + std::to_string(static_cast<int>(e)));
            },
            [&] { plainCopy(original, bookingPath); });
        f.onAccount = median(
            [&] {
                // A message shown to the user counts as a failure even when the call returned
                // true.
                if (!rewrite.onAccount() || !host.messages().empty())
                    die(std::string(rewrite.name) + " on the account");
            },
            [&] {
                // The order matters: the file is put back first, then the account is read against
                // it, and the messages are cleared last so that none from the preparation is taken
                // for one from the measured change.
                plainCopy(original, bookingPath);
                accounts::makeAccountCurrent(ctx, 0);   // the record follows the file again
                host.clearMessages();
            });
        figures.push_back(f);
    }

    std::printf("booking file: %zu bookings (%.1f MiB); changes on %zu; median of %d runs\n", kBookings,
                static_cast<double>(fs::file_size(original) + 262) / (1024.0 * 1024.0), kBookings - 1, kRepeats);
    // Opening and viewing are compared with the plain read, the changes further down with the
    // plain copy.
    std::printf("open overview (count + 500 lines): %.2f ms, plain read: %.2f ms, ratio %.2f\n", openMs, readMs,
                openMs / readMs);
    std::printf("statement-type view, all bookings: %.2f ms, ratio %.2f; grouped by type: %.2f ms, ratio %.2f\n",
                allViewMs, allViewMs / readMs, groupedViewMs, groupedViewMs / readMs);
    std::printf("plain copy of the file: %.2f ms\n", copyMs);
    std::printf("append: %.2f ms, ratio %.2f\n", appendMs, appendMs / copyMs);
    std::printf("%-30s %9s %6s %12s %6s\n", "", "file", "ratio", "on account", "ratio");
    // The figures were added in the order of the rewrites, so one index serves both.
    for (std::size_t i = 0; i < figures.size(); ++i)
        std::printf("%-30s %6.2f ms %6.2f %9.2f ms %6.2f\n", rewrites[i].name, figures[i].onFile,
                    figures[i].onFile / copyMs, figures[i].onAccount, figures[i].onAccount / copyMs);

    // A directory that cannot be removed does not change the result, as the figures are already
    // printed.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
