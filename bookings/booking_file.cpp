/*
 * Changes a file of fixed-size booking records in which each record carries the balance before it,
 * so a change in the middle has to move the balances of the records behind. Insert, change and
 * single delete read the figures they need, describe the work as one plan and let a common rewrite
 * carry it out. Append and the removal of a whole head or tail move no balances. Each change
 * returns an error or the last booking left afterwards, from which the account can be updated. A
 * backup taken before a change can put the file back.
 */
#include "bookings/booking_file.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <span>
#include <unistd.h>

#include "store/bytes.h"
#include "store/files.h"
#include "store/posix_file.h"

namespace bookings {

namespace {

namespace at = booking_layout;
using store::SignedAmount;
constexpr std::size_t kAmountSize = store::kSignedAmountSize;

// The fields of a booking the running balances need; the texts may be damaged without harm.
struct Figures {
    SignedAmount amount;
    SignedAmount oldBalance;
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;
};

// The caller must pass at least one whole record. The fixed extent lets the field offsets be
// checked at compile time.
std::span<const char, BookingRecord::kSize> asRecord(std::span<const char> plain)
{
    return std::span<const char, BookingRecord::kSize>(plain.data(), BookingRecord::kSize);
}

// Gives nullopt when one of the two amounts cannot be decoded; day, month and year are taken as
// stored, without a range check.
std::optional<Figures> figuresOf(std::span<const char, BookingRecord::kSize> plain)
{
    const auto amount = store::decodeSignedAmount(plain.subspan<at::kAmount, kAmountSize>());
    const auto oldBalance = store::decodeSignedAmount(plain.subspan<at::kOldBalance, kAmountSize>());
    if (!amount || !oldBalance)
        return std::nullopt;
    return Figures{*amount, *oldBalance, store::getU16(plain.subspan<at::kDay, 2>()),
                   store::getU16(plain.subspan<at::kMonth, 2>()), store::getU16(plain.subspan<at::kYear, 2>())};
}

// Unlike readBooking this accepts a record with damaged texts, so such a record does not block
// changes near it. It does not compare k with the count; the callers do that first.
store::Result<Figures> figuresAt(const store::RecordFile& file, std::size_t k)
{
    const auto plain = file.read(k);
    if (!plain)
        return store::Err::ReadFailed;
    const auto figures = figuresOf(asRecord(*plain));
    if (!figures)
        return store::Err::Corrupt;
    return *figures;
}

// An old balance of 100.00 with a debit of 30.00 gives a new balance of 70.00, together with the
// booking's own date.
LastBooking lastOf(const Figures& figures)
{
    return {store::splitValue(store::applyAmount(figures.oldBalance, figures.amount)), figures.day, figures.month,
            figures.year};
}

BookingErr fromStore(store::Err err)
{
    switch (err) {
    case store::Err::Ok: return BookingErr::Ok;
    case store::Err::NotFound: return BookingErr::NotFound;
    case store::Err::ReadFailed: return BookingErr::ReadFailed;
    case store::Err::Corrupt: return BookingErr::Corrupt;
    case store::Err::WriteFailed:
    case store::Err::Full: return BookingErr::WriteFailed;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new error lacks a case.
    return BookingErr::WriteFailed;
}

// How the old balances behind a change move: first plus an inserted amount, then minus a removed
// one, each step split again, so a change gives exactly the values of insert-then-delete.
struct Shift {
    std::optional<SignedAmount> added;
    std::optional<SignedAmount> removed;
};

// With an old balance of 150.00 and an amount changed from 50.00 to 80.00, the first step gives
// 230.00 and the second 180.00. Only the final value is compared with the limit, by the caller.
SignedAmount shifted(SignedAmount balance, const Shift& shift)
{
    if (shift.added)
        balance = store::splitValue(store::applyAmount(balance, *shift.added));
    if (shift.removed)
        balance = store::splitValue(store::toDouble(balance) - store::toDouble(*shift.removed));
    return balance;
}

// One rewrite: `removeCount` records at `position` give way to `insert`, and the old balance of
// every record behind moves by `shift`. Each moved balance and the new balance of the last record
// are checked against the limit while "tmp.tmp" is written, so a refusal leaves the file as it
// was. `lastIfNoneBehind` is the file's last booking when no record lies behind the change.
struct Rewrite {
    std::size_t position = 0;
    std::size_t removeCount = 0;
    std::optional<BookingRecord> insert;
    Shift shift;
    std::optional<LastBooking> lastIfNoneBehind;
};

Changed rewriteShifted(store::RecordFile& file, std::size_t count, const Rewrite& plan)
{
    std::optional<LastBooking> last = plan.lastIfNoneBehind;
    // Without a record behind the change the adjust step never sees a last record, so its new
    // balance is checked here, before anything is written.
    if (last && !isWithinBalanceLimit(last->newBalance))
        return {BookingErr::BalanceLimit, {}};

    std::array<char, BookingRecord::kSize> inserted{};
    store::RecordFile::Splice splice{.position = plan.position, .removeCount = plan.removeCount, .insert = {},
                                     .adjust = {}};
    if (plan.insert) {
        inserted = encode(*plan.insert);
        splice.insert.push_back(inserted);
    }
    bool overLimit = false;
    splice.adjust = [&](std::size_t index, std::span<char> plain) -> store::Err {
        const std::span<char, BookingRecord::kSize> bytes(plain.data(), BookingRecord::kSize);
        auto figures = figuresOf(bytes);
        if (!figures)
            return store::Err::Corrupt;
        figures->oldBalance = shifted(figures->oldBalance, plan.shift);
        if (!isWithinBalanceLimit(figures->oldBalance)) {
            overLimit = true;
            return store::Err::Corrupt;   // stops the rewrite; overLimit says why
        }
        // Only the bytes of the old balance are replaced; the other fields, damaged texts
        // included, stay as they were read.
        store::encode(figures->oldBalance, bytes.subspan<at::kOldBalance, kAmountSize>());
        // count was taken before the change, so this test works with positions in the old file:
        // with 10 records the last has index 9, even while one is being inserted.
        if (index + 1 == count) {
            last = lastOf(*figures);
            if (!isWithinBalanceLimit(last->newBalance)) {
                overLimit = true;
                return store::Err::Corrupt;
            }
        }
        return store::Err::Ok;
    };
    const store::Err err = file.rewrite(splice);
    // Must be tested before err, since the adjust step reports Corrupt for a crossed limit too and
    // the user would be told of a damaged file.
    if (overLimit)
        return {BookingErr::BalanceLimit, {}};
    if (err != store::Err::Ok)
        return {fromStore(err), {}};
    return {BookingErr::Ok, last};
}

// A plain rewrite without balance moves.
Changed dropRecords(store::RecordFile& file, std::size_t position, std::size_t removeCount,
                    std::optional<LastBooking> last)
{
    // The records that stay keep their stored old balances, even when those before them go: the
    // first one left still starts from the balance the removed bookings led to.
    const store::Err err = file.rewrite({.position = position, .removeCount = removeCount, .insert = {}, .adjust = {}});
    if (err != store::Err::Ok)
        return {fromStore(err), {}};
    return {BookingErr::Ok, last};
}

Changed failed(store::Err err) { return {fromStore(err), {}}; }

}  // namespace

// Compares the magnitude, so the limit holds for credit and debit alike; a balance exactly at the
// limit is allowed.
bool isWithinBalanceLimit(const SignedAmount& balance)
{
    return store::magnitudeCents(balance) <= kBalanceLimitCents;
}

LastBooking lastBookingOf(const BookingRecord& record)
{
    return {store::splitValue(newBalance(record)), record.day, record.month, record.year};
}

store::RecordFile bookingFile(const std::filesystem::path& programDir, std::string_view fileName)
{
    return store::RecordFile(store::resolveNoCase(programDir, fileName), BookingRecord::kSize);
}

std::size_t bookingCount(const store::RecordFile& file)
{
    return file.count();
}

// An index past the end gives NotFound, so callers can tell it from a failed read and from a
// record that cannot be decoded.
store::Result<BookingRecord> readBooking(const store::RecordFile& file, std::size_t k)
{
    if (k >= file.count())
        return store::Err::NotFound;
    const auto plain = file.read(k);
    if (!plain)
        return store::Err::ReadFailed;
    const auto record = decodeBookingRecord(asRecord(*plain));
    if (!record)
        return store::Err::Corrupt;
    return *record;
}

store::Err scanBookings(const store::RecordFile& file,
                        const std::function<bool(std::size_t k, const std::optional<BookingRecord>&)>& fn,
                        std::size_t first)
{
    return file.scan(
        kMaxBookings,
        [&fn](std::size_t k, std::span<const char> plain) { return fn(k, decodeBookingRecord(asRecord(plain))); },
        first);
}

// The old balance in the record is used as given, so the caller must have set it to the account's
// current balance. The cap and the limit are checked before the file is touched.
Changed appendBooking(store::RecordFile& file, const BookingRecord& record)
{
    if (file.count() >= kMaxBookings)
        return {BookingErr::TooManyBookings, {}};
    const LastBooking last = lastBookingOf(record);
    if (!isWithinBalanceLimit(last.newBalance))
        return {BookingErr::BalanceLimit, {}};
    if (const store::Err err = file.append(encode(record)); err != store::Err::Ok)
        return failed(err);
    return {BookingErr::Ok, last};
}

Changed insertBooking(store::RecordFile& file, std::size_t k, BookingRecord record)
{
    const std::size_t count = file.count();
    // k equal to the count is refused too: a booking at the end goes through appendBooking.
    if (k >= count)
        return {BookingErr::NotFound, {}};
    if (count >= kMaxBookings)
        return {BookingErr::TooManyBookings, {}};
    const auto before = figuresAt(file, k);
    if (!before.ok())
        return failed(before.error());
    // The balance in the file wins over what the caller passed, which keeps the chain unbroken.
    // Inserting a credit of 20.00 before a booking with old balance 150.00 gives the new record
    // 150.00 and moves that booking to 170.00.
    record.oldBalance = before->oldBalance;
    // Booking k itself lies behind the insertion, so the rewrite meets the last record and no
    // substitute is needed.
    return rewriteShifted(file, count,
                          {.position = k, .removeCount = 0, .insert = record, .shift = {.added = record.amount},
                           .lastIfNoneBehind = {}});
}

Changed changeBooking(store::RecordFile& file, std::size_t k, BookingRecord record)
{
    const std::size_t count = file.count();
    if (k >= count)
        return {BookingErr::NotFound, {}};
    const auto replaced = figuresAt(file, k);
    if (!replaced.ok())
        return failed(replaced.error());
    record.oldBalance = replaced->oldBalance;
    std::optional<LastBooking> last;
    // The last booking has none behind it, so its new balance is worked out here; otherwise the
    // rewrite finds it at the end of the file.
    if (k + 1 == count)
        last = lastBookingOf(record);
    return rewriteShifted(file, count,
                          {.position = k, .removeCount = 1, .insert = record,
                           .shift = {.added = record.amount, .removed = replaced->amount}, .lastIfNoneBehind = last});
}

Changed deleteBooking(store::RecordFile& file, std::size_t k)
{
    const std::size_t count = file.count();
    if (k >= count)
        return {BookingErr::NotFound, {}};
    const auto removed = figuresAt(file, k);
    if (!removed.ok())
        return failed(removed.error());
    std::optional<LastBooking> last;
    // When the last booking goes, the one before it becomes the last. Deleting the sole booking
    // leaves last empty, which tells the caller that the file holds none.
    if (k + 1 == count && k > 0) {
        const auto before = figuresAt(file, k - 1);
        if (!before.ok())
            return failed(before.error());
        last = lastOf(*before);
    }
    return rewriteShifted(file, count,
                          {.position = k, .removeCount = 1, .insert = {}, .shift = {.removed = removed->amount},
                           .lastIfNoneBehind = last});
}

Changed deleteBookingsFrom(store::RecordFile& file, std::size_t k)
{
    const std::size_t count = file.count();
    if (k >= count)
        return {BookingErr::NotFound, {}};
    std::optional<LastBooking> last;
    // Booking k - 1 becomes the last one; with k = 0 the file is emptied and last stays empty.
    if (k > 0) {
        const auto before = figuresAt(file, k - 1);
        if (!before.ok())
            return failed(before.error());
        last = lastOf(*before);
    }
    // With 10 records and k = 7, the three at 7, 8 and 9 go.
    return dropRecords(file, k, count - k, last);
}

Changed deleteBookingsUpTo(store::RecordFile& file, std::size_t k)
{
    const std::size_t count = file.count();
    if (k >= count)
        return {BookingErr::NotFound, {}};
    std::optional<LastBooking> last;
    // The final booking survives unless k is the last index. Its figures do not change, so they
    // can be read before the rewrite.
    if (k + 1 < count) {
        const auto lastRecord = figuresAt(file, count - 1);
        if (!lastRecord.ok())
            return failed(lastRecord.error());
        last = lastOf(*lastRecord);
    }
    // Booking k goes as well, hence k + 1: with k = 3 the first four records are removed.
    return dropRecords(file, 0, k + 1, last);
}

// An append only adds at the end, so existence and length are enough to undo it; no contents are
// kept.
BookingFileBackup BookingFileBackup::beforeAppend(const store::RecordFile& file)
{
    BookingFileBackup backup;
    backup.m_existed = file.exists();
    // The append cuts a torn tail off first, so the whole records are what there is to keep.
    backup.m_length = file.count() * file.storedSize();
    return backup;
}

// Must be called before the rewrite replaces the file. The open handle keeps the old contents
// readable even after another file has taken the name.
store::Result<BookingFileBackup> BookingFileBackup::beforeRewrite(const store::RecordFile& file)
{
    BookingFileBackup backup;
    auto old = store::openForReading(file.path());
    if (!old.ok()) {
        // A file that does not exist yet is no failure: the backup then records nothing to bring
        // back, and restore removes whatever was created.
        if (old.error() != store::Err::NotFound)
            return store::Err::ReadFailed;
        return backup;
    }
    const auto length = store::fileSize(old->fd());
    if (!length.ok())
        return store::Err::ReadFailed;
    backup.m_existed = true;
    backup.m_length = *length;
    backup.m_oldFile = std::move(*old);
    return backup;
}

// Undoes the change in one of three ways: a file that was not there is removed, a rewritten one is
// copied back from the old handle, and an appended one is cut to its former length.
store::Err BookingFileBackup::restore(const store::RecordFile& file) const
{
    if (!m_existed) {
        // ENOENT counts as success, because the change may have failed before it created the file.
        if (::unlink(file.path().c_str()) != 0 && errno != ENOENT)
            return store::Err::WriteFailed;
        (void)store::syncDirectory(file.path().parent_path());   // the file is gone either way
        return store::Err::Ok;
    }
    if (m_oldFile) {
        return store::writeViaTemp(file.path(), [&](store::BufferedWriter& out) {
            return store::copyRange(m_oldFile->fd(), 0, m_length, out);
        });
    }
    store::FileHandle handle(::open(file.path().c_str(), O_WRONLY | O_CLOEXEC));
    // The cut is flushed to disk before success is reported, and a failed close counts as a failed
    // write.
    if (!handle.isOpen() || ::ftruncate(handle.fd(), static_cast<off_t>(m_length)) != 0 || ::fsync(handle.fd()) != 0 ||
        !handle.close())
        return store::Err::WriteFailed;
    return store::Err::Ok;
}

}  // namespace bookings
