// Measures the statistics over 1000 accounts of 1000 bookings each: one recomputation of the
// statistics dialog against one plain read of all booking files, and against SQLite summing the
// same bookings per day of the year from a table; then one repaint of the chart dialog.
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <sqlite3.h>

#include "accounts/account_file.h"
#include "bench/bench_util.h"
#include "bench/booking_data.h"
#include "bookings/booking_file.h"
#include "evaluations/chart_dialog.h"
#include "evaluations/statistics.h"
#include "evaluations/statistics_dialog.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/grafik.h"
#include "resources/dialogs/stattyp.h"
#include "session/context.h"
#include "store/data_files.h"
#include "store/date.h"

namespace {

namespace fs = std::filesystem;
using bench::die;
using bench::median;
using bench::plainRead;

// Multiplied by kBookings this gives a million bookings, which is also the number of rows loaded
// into the SQLite table.
constexpr std::size_t kAccounts = 1000;
constexpr std::size_t kBookings = 1000;
constexpr int kYear = 2026;   // the year "today" selects

// Two years of bookings, most of them in the year the statistics show.
bookings::BookingRecord bookingAt(std::size_t k)
{
    // For k = 800, 800 % 28 = 16 gives day 17, 800 / 28 = 28 and 28 % 12 = 4 give month 5, and the
    // stored year is 125: the booking is dated 17 May 2025 and has the amount +300.00.
    bookings::BookingRecord r;
    r.statementNo = static_cast<std::int32_t>(k / 20 + 1);
    // The result of from is dereferenced unchecked here and below, so a text put in must fit the
    // size of its field.
    r.statementType = *store::FixedText<6>::from("GIRO");
    r.text = *store::FixedText<101>::from("Lastschrift Stadtwerke Abschlag " + std::to_string(k));
    // Days stop at 28 so that the date exists in February too; the month moves on after 28
    // bookings.
    r.day = static_cast<std::uint16_t>(k % 28 + 1);
    r.month = static_cast<std::uint16_t>(k / 28 % 12 + 1);
    // Stored years count from 1900, so 126 is kYear. The 200 bookings from k = 800 on fall in the
    // year before, and both the statistics and the SQL query have to leave them out.
    r.year = static_cast<std::uint16_t>(k < 800 ? 126 : 125);
    r.amount = {static_cast<std::uint32_t>(k % 500), static_cast<std::uint16_t>(k % 100), k % 3 == 0 ? '-' : '+'};
    return r;
}

accounts::AccountRecord accountNumbered(std::size_t n)
{
    accounts::AccountRecord a;
    a.bankName = *store::FixedText<41>::from("Stadtsparkasse");
    a.holderName = *store::FixedText<41>::from("Erika Mustermann");
    a.blz = *store::FixedText<16>::from("37050198");
    // The booking file is named after this number, so the numbers must differ or two accounts
    // would share one file.
    a.accountNumber = *store::FixedText<16>::from(std::to_string(10000000 + n));
    a.description = *store::FixedText<31>::from("Girokonto");
    return a;
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    // SQLite may fail without setting a message, hence the fallback text.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        die(std::string("sqlite: ") + (error ? error : "?"));
}

// The bookings of every account in one table: year, month, day and signed amount.
sqlite3* loadIntoSqlite(const fs::path& dir, const std::vector<fs::path>& paths)
{
    // The open database passes to the caller, who has to close it.
    sqlite3* db = nullptr;
    if (sqlite3_open((dir / "bookings.sqlite").c_str(), &db) != SQLITE_OK)
        die("open sqlite");
    exec(db, "CREATE TABLE booking(year INTEGER, month INTEGER, day INTEGER, amount REAL)");
    // One transaction around all inserts; without it SQLite would commit every row on its own, and
    // loading would take far longer.
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    // Prepared once and run again for each booking, so the SQL text is parsed a single time.
    sqlite3_prepare_v2(db, "INSERT INTO booking VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
    for (const auto& path : paths) {
        (void)bookings::scanBookings(bookings::bookingFile(dir, path.filename().string()),
                                     [&](std::size_t, const std::optional<bookings::BookingRecord>& b) {
                                         // The table holds the four-digit year because sqliteDays
                                         // compares it with a year such as 2026, not with the
                                         // stored 126.
                                         sqlite3_bind_int(insert, 1, store::fullYearFromStored(b->year));
                                         sqlite3_bind_int(insert, 2, b->month);
                                         sqlite3_bind_int(insert, 3, b->day);
                                         sqlite3_bind_double(insert, 4, store::toDouble(b->amount));
                                         if (sqlite3_step(insert) != SQLITE_DONE)
                                             die("insert");
                                         // A statement that has run must be reset before new
                                         // values can be bound to it.
                                         sqlite3_reset(insert);
                                         return true;
                                     });
    }
    // sqlite3_close refuses to close a database that still has unfinalized statements, so the
    // insert goes before the handle is returned.
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    return db;
}

// The same sums per day of the year (February with 29 days) as the statistics.
evaluations::StatisticsTable sqliteDays(sqlite3* db, int year)
{
    // CASE gives the days before the month in a leap year, so 1 March becomes 60 + 1 = 61 and 31
    // December 335 + 31 = 366. The limits on month and day keep the entry between 1 and 366, which
    // makes it usable as a table index without a further check.
    static const char* sql =
        "SELECT (CASE month WHEN 1 THEN 0 WHEN 2 THEN 31 WHEN 3 THEN 60 WHEN 4 THEN 91 WHEN 5 THEN 121 "
        "WHEN 6 THEN 152 WHEN 7 THEN 182 WHEN 8 THEN 213 WHEN 9 THEN 244 WHEN 10 THEN 274 WHEN 11 THEN 305 "
        "ELSE 335 END) + day AS entry, SUM(amount) FROM booking "
        "WHERE year = ? AND month BETWEEN 1 AND 12 AND day BETWEEN 1 AND 31 GROUP BY entry";
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    sqlite3_bind_int(query, 1, year);
    // Starts at zero because GROUP BY returns no row for a day without bookings, such as the 29th
    // to 31st of a month here.
    evaluations::StatisticsTable table{};
    while (sqlite3_step(query) == SQLITE_ROW)
        table[static_cast<std::size_t>(sqlite3_column_int(query, 0))] = sqlite3_column_double(query, 1);
    sqlite3_finalize(query);
    return table;
}

}  // namespace

int main()
{
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("evaluations_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    platform::headless::HeadlessHost host;
    // A fixed date makes the result independent of the day the bench runs. Its year must be the
    // one given to sqliteDays, or the comparison of the sums fails.
    host.setToday({16, 12, kYear});
    session::Context ctx(host, dir);

    accounts::AccountFile accountFile(dir);
    std::vector<fs::path> paths;
    // All accounts get the same bookings, so the records are written once and the file is then
    // copied under each account's name.
    bench::writeBookings(dir, "template.___", kBookings, bookingAt);
    for (std::size_t n = 0; n < kAccounts; ++n) {
        const auto account = accountNumbered(n);
        if (accountFile.append(account) != store::Err::Ok)
            die("write account");
        paths.push_back(dir / *store::bookingFileName(account.accountNumber.bytes()));
        fs::copy_file(dir / "template.___", paths.back(), fs::copy_options::overwrite_existing);
    }
    fs::remove(dir / "template.___");

    const double readMs = median([&] {
        for (const auto& path : paths)
            (void)plainRead(path);
    });

    // One recomputation: the dialog opens, computes the day table and fills its 366 lines.
    int lines = 0;
    // The handler stands in for the user: it notes the number of lines and presses the button that
    // ends the dialog, so that runStatistics returns. It has to be registered before the first
    // run.
    host.onDialog("STATTYP", [&](platform::headless::HeadlessDialog& d) {
        lines = d.listCount(resources::stattyp::kList);
        d.press(resources::stattyp::kBack);
    });
    ctx.currentFunction = 221;
    const double statisticsMs = median([&] { evaluations::runStatistics(ctx); });
    // Guards against timing a dialog that stopped early; a leap year's 366 days are listed
    // although 2026 has 365.
    if (lines != 366)
        die("the statistics did not list every day");
    const evaluations::StatisticsTable ours = ctx.statisticsTable;

    // Loading stays outside the measurement, so the SQLite figure covers the query alone.
    sqlite3* db = loadIntoSqlite(dir, paths);
    evaluations::StatisticsTable theirs{};
    const double sqliteMs = median([&] { theirs = sqliteDays(db, kYear); });
    sqlite3_close(db);
    // The two sides may add the doubles in a different order and differ in the last bits, so less
    // than half a cent counts as equal.
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (ours[i] - theirs[i] > 0.005 || theirs[i] - ours[i] > 0.005)
            die("SQLite sums differ at entry " + std::to_string(i));

    // One repaint of the chart of these statistics, and of a year's balance of one account.
    const auto repaint = [&](int kind) {
        // Stays negative when the handler is never called, which the check after runChart turns
        // into an error.
        double ms = -1;
        host.onDialog("GRAFIK", [&](platform::headless::HeadlessDialog& d) {
            ms = median([&] { (void)d.paint(); });
            if (d.paint().ops().size() < 100)
                die("the chart drew almost nothing");
            d.close();
        });
        // Tells runChart which chart to draw, so it is set before the call.
        ctx.subMode = static_cast<std::int16_t>(kind);
        evaluations::runChart(ctx);
        if (ms < 0)
            die("the chart did not open");
        return ms;
    };
    const double chartMs = repaint(evaluations::kChartStatisticsDays);
    // The year chart works on one account, so the first one is made current by hand, with the
    // fields set here.
    ctx.currentAccount.exists = true;
    ctx.currentAccount.bookingFileName = paths.front().filename().string();
    ctx.chartPeriod = {kYear, 12};
    const double yearChartMs = repaint(evaluations::kChartYear);

    // A ratio of 2.00 means that the recomputation takes twice as long as reading the files.
    std::printf("statistics recomputation, %zu accounts of %zu bookings (median of %d runs): %.1f ms, plain read "
                "%.1f ms, ratio %.2f\n",
                kAccounts, kBookings, bench::kRepeats, statisticsMs, readMs, statisticsMs / readMs);
    std::printf("SQLite, the same sums per day of the year over a table of the same bookings: %.1f ms (statistics "
                "%.2f times its time)\n",
                sqliteMs, statisticsMs / sqliteMs);
    std::printf("chart repaint: statistics per day of the year %.2f ms, balance per day of a year over %zu "
                "bookings %.2f ms\n",
                chartMs, kBookings, yearChartMs);

    // With an error code remove_all reports failure instead of throwing, so a failed clean-up does
    // not spoil a finished run.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
