/*
 * Carries out changes to the current account's bookings and keeps the booking file, the account
 * record and the context in step. The public functions wrap a file operation in a function object
 * and hand it to carryOut, which makes a backup, runs the operation and then updates the account
 * record. If that update fails, undo restores the booking file from the backup. Refusals are shown
 * to the user here, so callers get just true or false.
 */
#include "bookings/booking_actions.h"

#include <functional>
#include <string_view>

#include "accounts/account_file.h"
#include "bookings/balance_update.h"
#include "bookings/booking_file.h"
#include "platform/host.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/messages.h"
#include "store/files.h"

namespace bookings {

using resources::OwnText;
using resources::ownText;

namespace {

constexpr int kNoStatements = 251;
constexpr int kBalanceLimit = 904;

constexpr std::string_view kTooManyBookings = ownText(OwnText::TooManyBookings);
constexpr std::string_view kBookingsUnreadable = ownText(OwnText::StatementsUnreadable);
constexpr std::string_view kBookingsDamaged = ownText(OwnText::StatementsDamaged);
constexpr std::string_view kBookingsUnwritable = ownText(OwnText::StatementsUnwritable);
constexpr std::string_view kAccountUnreadable = ownText(OwnText::AccountFileUnreadableStatementsKept);
constexpr std::string_view kAccountUnwritable = ownText(OwnText::AccountFileUnwritableStatementsKept);
constexpr std::string_view kAccountBehind = ownText(OwnText::AccountFileUnwritableBalanceLater);

// Decides which backup carryOut makes: an append needs no copy of the contents, while a rewrite
// has to read them first, and that can fail.
enum class Kind { Append, Rewrite };

void showRefusal(session::Context& ctx, BookingErr err)
{
    // There is no default branch, so a compiler can warn when a new BookingErr value has no
    // message here.
    switch (err) {
    case BookingErr::Ok: return;
    case BookingErr::BalanceLimit: session::showWarning(ctx, kBalanceLimit); return;
    case BookingErr::TooManyBookings: session::showWarningText(ctx, kTooManyBookings); return;
    case BookingErr::NotFound: session::showWarning(ctx, kNoStatements); return;
    case BookingErr::ReadFailed: session::showWarningText(ctx, kBookingsUnreadable); return;
    case BookingErr::WriteFailed: session::showWarningText(ctx, kBookingsUnwritable); return;
    case BookingErr::Corrupt: session::showWarningText(ctx, kBookingsDamaged); return;
    }
}

void followCount(session::Context& ctx, const store::RecordFile& file)
{
    // Counts from the file instead of adding or subtracting, which stays right however many
    // bookings a change removed.
    ctx.currentAccount.bookingCount = static_cast<std::int32_t>(bookingCount(file));
}

// The account record cannot take the change: the booking file goes back, so the two agree. When
// even that fails, the run follows the booking file and makeAccountCurrent repairs the record
// the next time the account becomes current.
void undo(session::Context& ctx, const store::RecordFile& file, const BookingFileBackup& backup,
          const LastBooking& last)
{
    // With the file restored, the context needs no change: the balance and the count in it were
    // not touched yet.
    if (backup.restore(file) == store::Err::Ok) {
        session::showWarningText(ctx, kAccountUnwritable);
        return;
    }
    ctx.currentAccount.balance = last.newBalance;
    followCount(ctx, file);
    session::showWarningText(ctx, kAccountBehind);
}

// Checks that the account record can be read before anything changes, keeps what is needed to
// take the change back, changes the booking file and brings the account record after it.
bool carryOut(session::Context& ctx, Kind kind, const std::function<Changed(store::RecordFile&)>& change)
{
    // No message is shown for this case; currentBookingFile also guarantees that the position cast
    // below is not negative.
    auto file = currentBookingFile(ctx);
    if (!file)
        return false;
    const accounts::AccountFile accounts(ctx.programDir);
    // The record read here is thrown away. An unreadable account file is found now, while the
    // bookings are still unchanged.
    if (!accounts.read(static_cast<std::size_t>(ctx.currentAccount.position))) {
        session::showWarningText(ctx, kAccountUnreadable);
        return false;
    }
    // Must be filled before change runs, since undo can restore only the state from before it.
    std::optional<BookingFileBackup> backup;
    if (kind == Kind::Append) {
        backup = BookingFileBackup::beforeAppend(*file);
    } else {
        auto contents = BookingFileBackup::beforeRewrite(*file);
        if (!contents.ok()) {
            showRefusal(ctx, BookingErr::ReadFailed);
            return false;
        }
        backup = std::move(*contents);
    }

    const Changed changed = change(*file);
    // The account record has not been touched at this point, so a refused change needs a message
    // and nothing more.
    if (changed.err != BookingErr::Ok) {
        showRefusal(ctx, changed.err);
        return false;
    }
    // Without a value in last there is no new balance to pass on, and the account record stays as
    // it is.
    if (changed.last && updateAccountBalance(ctx, *changed.last) != store::Err::Ok) {
        undo(ctx, *file, *backup, *changed.last);
        return false;
    }
    followCount(ctx, *file);
    // updateAccountBalance repaints the window itself, so this covers just the changes that
    // skipped it.
    if (!changed.last && ctx.mainWindow)
        ctx.mainWindow->invalidate();
    return true;
}

}  // namespace

std::optional<store::RecordFile> currentBookingFile(const session::Context& ctx)
{
    const auto& current = ctx.currentAccount;
    // The name is checked before it is joined to the program folder, so a name with a path in it
    // is not followed.
    if (!current.exists || current.position < 0 || !store::isPlainFileName(current.bookingFileName))
        return std::nullopt;
    return bookingFile(ctx.programDir, current.bookingFileName);
}

bool appendBooking(session::Context& ctx, BookingRecord record)
{
    // The record is a copy, so it can be changed here: its old balance continues from the
    // account's current one. With a balance of 100.00, the new booking starts at 100.00 whatever
    // the caller filled in.
    record.oldBalance = ctx.currentAccount.balance;
    // The inner call takes a RecordFile and so picks the overload that works on the file; it does
    // not call this function again.
    return carryOut(ctx, Kind::Append, [&](store::RecordFile& file) { return appendBooking(file, record); });
}

bool insertBooking(session::Context& ctx, std::size_t k, const BookingRecord& record)
{
    // The index k goes on unchecked; a refusal comes back in Changed and is shown by carryOut.
    return carryOut(ctx, Kind::Rewrite, [&](store::RecordFile& file) { return insertBooking(file, k, record); });
}

bool changeBooking(session::Context& ctx, std::size_t k, const BookingRecord& record)
{
    return carryOut(ctx, Kind::Rewrite, [&](store::RecordFile& file) { return changeBooking(file, k, record); });
}

bool deleteBooking(session::Context& ctx, std::size_t k)
{
    return carryOut(ctx, Kind::Rewrite, [&](store::RecordFile& file) { return deleteBooking(file, k); });
}

bool deleteBookingsFrom(session::Context& ctx, std::size_t k)
{
    return carryOut(ctx, Kind::Rewrite, [&](store::RecordFile& file) { return deleteBookingsFrom(file, k); });
}

bool deleteBookingsUpTo(session::Context& ctx, std::size_t k)
{
    return carryOut(ctx, Kind::Rewrite, [&](store::RecordFile& file) { return deleteBookingsUpTo(file, k); });
}

}  // namespace bookings
