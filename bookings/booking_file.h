#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "bookings/booking_record.h"
#include "store/amount.h"
#include "store/posix_file.h"
#include "store/record_file.h"
#include "store/result.h"

// The booking file of an account: scrambled 131-byte records (262 bytes stored) in the order the
// user made them, nothing else. The running balances hold throughout:
//   newBalance(k) = oldBalance(k) + amount(k),  oldBalance(k) = newBalance(k - 1) for k > 0,
// and the account record holds the new balance and the date of the last booking. The account
// record is not touched here: each change returns what it must take (see booking_actions.h).

namespace bookings {

// Readers stop after this many bookings; appends and inserts refuse to go beyond, so every
// reader sees every booking.
inline constexpr std::size_t kMaxBookings = 32000;

// The balances an account may reach: -999 999 999.99 ... 999 999 999.99.
inline constexpr std::int64_t kBalanceLimitCents = 99'999'999'999;
bool isWithinBalanceLimit(const store::SignedAmount& balance);

// Why a change was not made. After every value but Ok the file is as it was.
enum class [[nodiscard]] BookingErr {
    Ok,
    BalanceLimit,      // a balance the change would store leaves the limit (message 904)
    TooManyBookings,   // the file holds kMaxBookings already
    NotFound,          // no booking at that position (a missing file has none)
    ReadFailed,
    WriteFailed,
    Corrupt,           // an amount or balance the change needs holds impossible bytes
};

// What the account record takes after a change: the new balance and the date of the last
// booking of the file.
struct LastBooking {
    store::SignedAmount newBalance;
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;   // year - 1900
    bool operator==(const LastBooking&) const = default;
};

// The new balance of `record` split into sign and magnitude, and its date.
LastBooking lastBookingOf(const BookingRecord& record);

struct [[nodiscard]] Changed {
    BookingErr err = BookingErr::Ok;
    // When Ok: the last booking of the changed file, which the account record must follow;
    // nullopt when the file is empty afterwards (the account record stays as it is).
    std::optional<LastBooking> last;
};

// The booking file `fileName` (see store::bookingFileName) of a program directory, found without
// regard to case; a file that does not exist yet is created under this spelling.
store::RecordFile bookingFile(const std::filesystem::path& programDir, std::string_view fileName);

// Whole records in the file: a short tail is not a booking; 0 for a missing file.
std::size_t bookingCount(const store::RecordFile& file);
// NotFound at or behind the end, ReadFailed, Corrupt for impossible bytes.
store::Result<BookingRecord> readBooking(const store::RecordFile& file, std::size_t k);
// Hands bookings 0, 1, ... to `fn` (a damaged one as nullopt, so positions stay right) until the
// end, kMaxBookings or `fn` returns false. A missing file is Ok with no call.
// Starts at booking `first` when given.
store::Err scanBookings(const store::RecordFile& file,
                        const std::function<bool(std::size_t k, const std::optional<BookingRecord>&)>& fn,
                        std::size_t first = 0);

// Every change below checks before it stores anything. Rewrites go crash-safely through
// "tmp.tmp"; a record whose old balance moves is rewritten with splitValue of the moved value.

// Adds `record` as it is behind the last booking; its old balance must be the account's
// balance. BalanceLimit when its new balance leaves the limit.
Changed appendBooking(store::RecordFile& file, const BookingRecord& record);
// Puts `record` before booking k (k < count), with the old balance of booking k; the old balance
// of booking k and of every one behind moves by the new amount.
Changed insertBooking(store::RecordFile& file, std::size_t k, BookingRecord record);
// Replaces booking k in one rewrite with the values of insert (k) and then delete (k + 1): the
// record keeps the old balance of booking k, the bookings behind move by new minus old amount.
Changed changeBooking(store::RecordFile& file, std::size_t k, BookingRecord record);
// Removes booking k; the old balances behind it move back by its amount.
Changed deleteBooking(store::RecordFile& file, std::size_t k);
// Removes bookings k, k + 1, ... to the end; no balance moves.
Changed deleteBookingsFrom(store::RecordFile& file, std::size_t k);
// Removes bookings 0 ... k. No balance moves: the first one left keeps its stored old balance,
// so the account's running balance carries on.
Changed deleteBookingsUpTo(store::RecordFile& file, std::size_t k);

// The booking file as it was before one change, to put back when the account record cannot
// follow the change, so that the two never disagree. Move-only.
class BookingFileBackup {
public:
    // Before an append: its length is enough, the append only adds behind it.
    static BookingFileBackup beforeAppend(const store::RecordFile& file);
    // Before a rewrite: the old file is kept open, as a rewrite puts a new file in its place and
    // leaves the old one as it is. Good for one rewrite only, not behind an append.
    // ReadFailed when it cannot be opened.
    static store::Result<BookingFileBackup> beforeRewrite(const store::RecordFile& file);

    // After an append the file is cut back to its old length, after a rewrite its old bytes are
    // written back through "tmp.tmp"; a file that did not exist before is removed. Synced.
    store::Err restore(const store::RecordFile& file) const;

private:
    BookingFileBackup() = default;

    bool m_existed = false;
    std::size_t m_length = 0;
    std::optional<store::FileHandle> m_oldFile;   // set for a rewrite
};

}  // namespace bookings
