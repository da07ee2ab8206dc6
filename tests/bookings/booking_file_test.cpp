/*
 * Tests the operations on a booking file, a sequence of fixed-size stored bookings in which each
 * booking carries the balance that stood before it. The balances form a chain: changing, inserting
 * or deleting a booking shifts the balance of those behind it, and the account takes the balance
 * after the last one. Most tests build such a chain in a temporary directory, run an operation by
 * zero-based position, and compare the listed bookings or the raw bytes with what is expected.
 * Refused or failed operations must leave the bytes untouched, and a backup taken beforehand must
 * bring them back.
 */
#include "bookings/booking_file.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "booking_fixture.h"
#include "store/scrambler.h"

namespace {

namespace fs = std::filesystem;
using namespace booking_test;
using bookings::BookingErr;
using bookings::Changed;
using Operation = std::function<Changed(store::RecordFile&)>;
using Strings = std::vector<std::string>;

TEST(BookingFile, MissingOrEmptyFileHoldsNoBookings)
{
    test_support::TempDir dir;
    auto file = bookingFileIn(dir.path());
    EXPECT_EQ(bookings::bookingCount(file), 0u);
    EXPECT_EQ(bookings::readBooking(file, 0).error(), store::Err::NotFound);
    EXPECT_EQ(bookings::deleteBooking(file, 0).err, BookingErr::NotFound);
    // Counting, reading and a refused delete must not create the file as a side effect.
    EXPECT_FALSE(file.exists());

    test_support::writeFile(file.path(), {});
    EXPECT_EQ(bookings::bookingCount(file), 0u);
    // Inserting means placing a booking before an existing one, so position 0 of an empty file is
    // not found. The first booking has to come in through appendBooking.
    EXPECT_EQ(bookings::insertBooking(file, 0, booking("+1.00")).err, BookingErr::NotFound);
}

TEST(BookingFile, ChangesKeepTheRunningBalances)
{
    struct Case {
        const char* name;
        const char* opening;
        // The backing arrays of these lists live as long as the table only because Case is an
        // aggregate. With a constructor taking the list they would be gone before the loop reads
        // them.
        std::initializer_list<const char*> amounts;
        Operation operation;
        Strings expected;
        std::optional<std::string> last;   // new balance the account takes; none when emptied
    };
    const auto insert = [](std::size_t k, const char* a) {
        // Captured by copy, because the operation runs after this outer lambda has returned. The
        // balance of +0.00 passed here must not survive: the file gives the new booking the
        // balance of the position it takes.
        return [=](store::RecordFile& f) { return bookings::insertBooking(f, k, booking(a, "+0.00", "new")); };
    };
    const auto change = [](std::size_t k, const char* a) {
        return [=](store::RecordFile& f) { return bookings::changeBooking(f, k, booking(a, "+0.00", "new")); };
    };
    const auto remove = [](std::size_t k) {
        return [=](store::RecordFile& f) { return bookings::deleteBooking(f, k); };
    };
    // Position k itself goes too: from(1) leaves only booking 0.
    const auto from = [](std::size_t k) {
        return [=](store::RecordFile& f) { return bookings::deleteBookingsFrom(f, k); };
    };
    // Also inclusive: upTo(1) drops bookings 0 and 1. The balances of the rest stay as they are,
    // since the money moved by the dropped bookings still counts.
    const auto upTo = [](std::size_t k) {
        return [=](store::RecordFile& f) { return bookings::deleteBookingsUpTo(f, k); };
    };

    // Expected rows read "amount @ balance before it (label)", where b0, b1 and so on are the
    // positions before the operation. Example: turning +10.00 into -5.00 at position 1 moves
    // everything behind it by -15.00. The next booking goes from +130.00 to +115.00, the one after
    // from +131.00 to +116.00, and the account ends at 116.00 - 50.00 = +66.00.
    const Case cases[] = {
        {"append", "+100.00", {"+10.00"},
         [](store::RecordFile& f) { return bookings::appendBooking(f, booking("-5.50", "+110.00", "new")); },
         {"+10.00 @ +100.00 (b0)", "-5.50 @ +110.00 (new)"}, "+104.50"},
        {"insert before booking 0", "+100.00", {"+10.00", "-30.00"}, insert(0, "-5.00"),
         {"-5.00 @ +100.00 (new)", "+10.00 @ +95.00 (b0)", "-30.00 @ +105.00 (b1)"}, "+75.00"},
        {"insert before the last crossing zero", "+1.00", {"+1.00", "-2.00"}, insert(1, "-3.00"),
         {"+1.00 @ +1.00 (b0)", "-3.00 @ +2.00 (new)", "-2.00 @ -1.00 (b1)"}, "-3.00"},
        {"change a credit of 10.00 into a debit of 5.00", "+100.00", {"+20.00", "+10.00", "+1.00", "-50.00"},
         change(1, "-5.00"),
         {"+20.00 @ +100.00 (b0)", "-5.00 @ +120.00 (new)", "+1.00 @ +115.00 (b2)", "-50.00 @ +116.00 (b3)"},
         "+66.00"},
        {"change the last booking", "+100.00", {"+10.00", "+20.00"}, change(1, "-20.00"),
         {"+10.00 @ +100.00 (b0)", "-20.00 @ +110.00 (new)"}, "+90.00"},
        {"delete a credit of 20.00: +10.00 becomes -10.00", "-10.00", {"+20.00", "-5.00"}, remove(0),
         {"-5.00 @ -10.00 (b1)"}, "-15.00"},
        {"delete with a carry: 2.30 - 0.30 is 2.00", "+2.00", {"+0.30", "+1.00"}, remove(0),
         {"+1.00 @ +2.00 (b1)"}, "+3.00"},
        {"delete a debit below zero", "-1.00", {"-2.00", "+0.50"}, remove(0), {"+0.50 @ -1.00 (b1)"}, "-0.50"},
        {"delete the last booking", "+5.00", {"+1.00", "+2.00"}, remove(1), {"+1.00 @ +5.00 (b0)"}, "+6.00"},
        {"delete the only booking", "+5.00", {"+1.00"}, remove(0), {}, std::nullopt},
        {"delete from 1", "+100.00", {"+10.00", "+20.00", "+30.00"}, from(1), {"+10.00 @ +100.00 (b0)"}, "+110.00"},
        {"delete from 0", "+100.00", {"+10.00", "+20.00"}, from(0), {}, std::nullopt},
        {"delete up to 1 carries the balance on", "+100.00", {"+10.00", "+20.00", "+30.00"}, upTo(1),
         {"+30.00 @ +130.00 (b2)"}, "+160.00"},
        {"delete up to the last", "+100.00", {"+10.00", "+20.00"}, upTo(1), {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir dir;
        auto file = bookingFileIn(dir.path());
        writeChain(file, c.opening, c.amounts);

        const Changed changed = c.operation(file);

        // An ASSERT leaves the whole test, so the cases after a failed one do not run; the EXPECT
        // checks below let the loop go on.
        ASSERT_EQ(changed.err, BookingErr::Ok);
        EXPECT_EQ(listed(file), c.expected);
        // Both sides are optionals, so a case that empties the file passes only if no last balance
        // is reported at all.
        EXPECT_EQ(changed.last ? std::optional(shown(changed.last->newBalance)) : std::nullopt, c.last);
        if (changed.last) {
            EXPECT_EQ(changed.last->year, 126);
        }
        EXPECT_TRUE(file.exists());   // emptied, not removed
        EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));
    }
}

// Awkward cents, so that every split step shows in the bytes.
TEST(BookingFile, ChangeGivesTheValuesOfInsertThenDelete)
{
    // First, middle and last of the five bookings: the last has no later balance to shift.
    for (const std::size_t k : {0u, 2u, 4u}) {
        SCOPED_TRACE(k);
        test_support::TempDir once, twice;
        auto a = bookingFileIn(once.path());
        auto b = bookingFileIn(twice.path());
        writeChain(a, "+0.10", {"+0.29", "-0.30", "+2.30", "-0.07", "+0.01"});
        writeChain(b, "+0.10", {"+0.29", "-0.30", "+2.30", "-0.07", "+0.01"});
        const auto record = booking("-0.59", "+0.00", "new");

        const Changed changed = bookings::changeBooking(a, k, record);
        ASSERT_EQ(bookings::insertBooking(b, k, record).err, BookingErr::Ok);
        // The insert pushed the old booking from k to k + 1, so that is the one to delete.
        // Deleting first would leave no booking to insert before when k is the last position.
        const Changed deleted = bookings::deleteBooking(b, k + 1);

        ASSERT_EQ(changed.err, BookingErr::Ok);
        ASSERT_EQ(deleted.err, BookingErr::Ok);
        EXPECT_EQ(bytesOf(a), bytesOf(b));
        EXPECT_EQ(changed.last, deleted.last);
    }
}

TEST(BookingFile, BalanceLimitRefusesBeforeAnythingIsStored)
{
    struct Case {
        const char* name;
        const char* opening;
        std::initializer_list<const char*> amounts;
        Operation operation;
        BookingErr expected;
    };
    // Balances may run from -999999999.99 to +999999999.99. In the "inner balance" cases the final
    // balance is harmless and only one on the way is too large. For the insert, 999999000.00 +
    // 2000.00 gives 1000001000.00, although the chain ends at 2001.00. In the last case it is the
    // other way round: the remaining booking keeps +999999990.00, which is allowed, but adding its
    // 10.00 takes the account to 1000000000.00.
    const Case cases[] = {
        {"append reaching 1000000000.00", "+999999990.00", {"+0.00"},
         [](store::RecordFile& f) { return bookings::appendBooking(f, booking("+10.00", "+999999990.00")); },
         BookingErr::BalanceLimit},
        {"append reaching 999999999.99", "+999999990.00", {"+0.00"},
         [](store::RecordFile& f) { return bookings::appendBooking(f, booking("+9.99", "+999999990.00")); },
         BookingErr::Ok},
        {"append below -999999999.99", "-999999999.99", {"+0.00"},
         [](store::RecordFile& f) { return bookings::appendBooking(f, booking("-0.01", "-999999999.99")); },
         BookingErr::BalanceLimit},
        {"insert: an inner balance leaves the limit", "+0.00", {"+999999000.00", "-999999000.00", "+1.00"},
         [](store::RecordFile& f) { return bookings::insertBooking(f, 1, booking("+2000.00")); },
         BookingErr::BalanceLimit},
        {"change: an inner balance leaves the limit", "+0.00", {"+999999000.00", "+500.00", "-999999000.00"},
         [](store::RecordFile& f) { return bookings::changeBooking(f, 1, booking("+1500.00")); },
         BookingErr::BalanceLimit},
        {"delete: an inner balance leaves the limit", "+0.00",
         {"-1000.00", "+999999999.00", "+900.00", "-999999999.00"},
         [](store::RecordFile& f) { return bookings::deleteBooking(f, 0); }, BookingErr::BalanceLimit},
        {"change of the last booking", "+999999990.00", {"+1.00"},
         [](store::RecordFile& f) { return bookings::changeBooking(f, 0, booking("+10.00")); },
         BookingErr::BalanceLimit},
        {"delete: the account's new balance leaves the limit", "+999999990.00", {"-5.00", "+10.00"},
         [](store::RecordFile& f) { return bookings::deleteBooking(f, 0); }, BookingErr::BalanceLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir dir;
        auto file = bookingFileIn(dir.path());
        writeChain(file, c.opening, c.amounts);
        const auto before = bytesOf(file);

        const Changed changed = c.operation(file);

        EXPECT_EQ(changed.err, c.expected);
        // The one accepted case does change the file, so only refusals are compared with the old
        // bytes.
        if (c.expected != BookingErr::Ok) {
            EXPECT_EQ(bytesOf(file), before);
            EXPECT_FALSE(changed.last);
            EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));
        }
    }
}

TEST(BookingFile, HoldsAtMost32000Bookings)
{
    test_support::TempDir dir;
    auto file = bookingFileIn(dir.path());
    {
        // A stored booking takes 262 bytes. The same zero-amount record can be repeated because it
        // leaves the balance where it was, so the copies form a consistent chain without 31999
        // appends.
        std::vector<char> stored(262);
        store::scrambleTo(bookings::encode(booking("+0.00")), stored);
        // The enclosing block closes the stream, so that all records are on disk before
        // appendBooking looks at the file.
        std::ofstream out(file.path(), std::ios::binary);
        for (int k = 0; k < 31999; ++k)
            out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
    }
    ASSERT_EQ(bookings::appendBooking(file, booking("+1.00")).err, BookingErr::Ok);
    ASSERT_EQ(bookings::bookingCount(file), 32000u);
    const auto full = fs::file_size(file.path());

    EXPECT_EQ(bookings::appendBooking(file, booking("+1.00")).err, BookingErr::TooManyBookings);
    EXPECT_EQ(bookings::insertBooking(file, 0, booking("+1.00")).err, BookingErr::TooManyBookings);
    EXPECT_EQ(fs::file_size(file.path()), full);
    // A change keeps the number of bookings, so it must still work in a full file, here on the
    // last position.
    EXPECT_EQ(bookings::changeBooking(file, 31999, booking("+2.00")).err, BookingErr::Ok);

    std::size_t seen = 0;
    ASSERT_EQ(bookings::scanBookings(file, [&](std::size_t, const auto&) {
        ++seen;
        return true;
    }), store::Err::Ok);
    EXPECT_EQ(seen, 32000u);
}

TEST(BookingFile, DamagedFileIsReadWithoutCrashing)
{
    test_support::TempDir dir;
    auto file = bookingFileIn(dir.path());
    writeChain(file, "+0.00", {"+1.00", "+2.00", "+3.00"});
    // With 262 bytes per booking, offset 262 is the start of booking 1.
    auto bytes = bytesOf(file);
    // Booking 1: its amount sign stored under a key no writer uses, so the raw byte stays.
    bytes[262 + 2 * bookings::booking_layout::kAmount + 12] = static_cast<char>(200);
    bytes.resize(bytes.size() + 100, '\x07');   // a torn tail
    test_support::writeFile(file.path(), bytes);

    // Only whole bookings count: 3 * 262 + 100 = 886 bytes still hold three, and the 100 left over
    // are not a booking 3.
    EXPECT_EQ(bookings::bookingCount(file), 3u);
    EXPECT_EQ(bookings::readBooking(file, 1).error(), store::Err::Corrupt);
    EXPECT_EQ(bookings::readBooking(file, 3).error(), store::Err::NotFound);
    EXPECT_EQ(listed(file), (Strings{"+1.00 @ +0.00 (b0)", "damaged", "+3.00 @ +3.00 (b2)"}));
    std::vector<bool> decoded;
    const auto note = [&](std::size_t, const auto& r) {
        decoded.push_back(r.has_value());
        return true;
    };
    // A damaged booking reaches the callback as a result without a value; the scan goes on behind
    // it and still ends with Ok.
    ASSERT_EQ(bookings::scanBookings(file, note), store::Err::Ok);
    EXPECT_EQ(decoded, (std::vector<bool>{true, false, true}));

    // A change that must move the damaged balance is refused; one behind it is not.
    EXPECT_EQ(bookings::deleteBooking(file, 0).err, BookingErr::Corrupt);
    // Deleting booking 0 would lower the balances behind it by 1.00, but that of booking 1 cannot
    // be read. The refusal leaves even the torn tail in place.
    EXPECT_EQ(bytesOf(file), bytes);
    EXPECT_EQ(bookings::changeBooking(file, 2, booking("+4.00")).err, BookingErr::Ok);
    // The damaged booking is itself among those removed, so it does not stand in the way.
    EXPECT_EQ(bookings::deleteBookingsFrom(file, 1).err, BookingErr::Ok);
    EXPECT_EQ(listed(file), (Strings{"+1.00 @ +0.00 (b0)"}));
}

TEST(BookingFile, FailedRewriteLeavesTheFileAsItWas)
{
    // Each position exists in the two-booking file below, so the error can only come from the
    // rewrite and not from a missing booking.
    const Operation operations[] = {
        [](store::RecordFile& f) { return bookings::insertBooking(f, 0, booking("+1.00")); },
        [](store::RecordFile& f) { return bookings::changeBooking(f, 1, booking("+1.00")); },
        [](store::RecordFile& f) { return bookings::deleteBooking(f, 0); },
        [](store::RecordFile& f) { return bookings::deleteBookingsFrom(f, 1); },
        [](store::RecordFile& f) { return bookings::deleteBookingsUpTo(f, 0); },
    };
    test_support::TempDir dir;
    auto file = bookingFileIn(dir.path());
    writeChain(file, "+0.00", {"+1.00", "+2.00"});
    const auto before = bytesOf(file);
    fs::create_directory(dir.path() / "tmp.tmp");   // the rewrite cannot write its temporary file
    // All operations share one file: each must leave it unchanged, so the next starts from the
    // same state.
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        const Changed changed = operations[i](file);
        EXPECT_EQ(changed.err, BookingErr::WriteFailed);
        EXPECT_EQ(bytesOf(file), before);
    }
}

TEST(BookingFileBackup, PutsTheFileBackAsItWas)
{
    test_support::TempDir dir;
    auto file = bookingFileIn(dir.path());

    // Taken while there is no file yet, so restoring has to remove the file that the append
    // created.
    const auto beforeFirst = bookings::BookingFileBackup::beforeAppend(file);
    ASSERT_EQ(bookings::appendBooking(file, booking("+1.00")).err, BookingErr::Ok);
    ASSERT_EQ(beforeFirst.restore(file), store::Err::Ok);
    EXPECT_FALSE(file.exists());

    writeChain(file, "+0.00", {"+1.00", "+2.00"});
    const auto before = bytesOf(file);
    const auto beforeAppend = bookings::BookingFileBackup::beforeAppend(file);
    // +3.00 is the balance after the two bookings, 0.00 + 1.00 + 2.00, so the appended booking
    // continues the chain.
    ASSERT_EQ(bookings::appendBooking(file, booking("+1.00", "+3.00")).err, BookingErr::Ok);
    ASSERT_EQ(beforeAppend.restore(file), store::Err::Ok);
    EXPECT_EQ(bytesOf(file), before);

    // Unlike beforeAppend, this can fail, so the result is checked before it is used. Either
    // backup has to be taken before the change it is meant to undo.
    const auto beforeRewrite = bookings::BookingFileBackup::beforeRewrite(file);
    ASSERT_TRUE(beforeRewrite.ok());
    ASSERT_EQ(bookings::changeBooking(file, 0, booking("-9.00")).err, BookingErr::Ok);
    // Without a real difference here, the comparison after restoring would prove nothing.
    ASSERT_NE(bytesOf(file), before);
    ASSERT_EQ(beforeRewrite->restore(file), store::Err::Ok);
    EXPECT_EQ(bytesOf(file), before);

    // The old file is read back only when it is restored, long after the rewrite replaced it.
    const auto beforeEmptying = bookings::BookingFileBackup::beforeRewrite(file);
    ASSERT_TRUE(beforeEmptying.ok());
    ASSERT_EQ(bookings::deleteBookingsFrom(file, 0).err, BookingErr::Ok);
    ASSERT_EQ(beforeEmptying->restore(file), store::Err::Ok);
    EXPECT_EQ(bytesOf(file), before);
}

}  // namespace
