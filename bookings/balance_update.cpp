/*
 * Reads one account record, changes its balance and date and writes it back, touching the context
 * only after the write has succeeded. The overload for a whole booking reduces it with
 * lastBookingOf and then takes the same path.
 */
#include "bookings/balance_update.h"

#include <cstddef>

#include "accounts/account_file.h"
#include "accounts/account_rules.h"
#include "platform/host.h"
#include "session/context.h"

namespace bookings {

store::Err updateAccountBalance(session::Context& ctx, const LastBooking& last)
{
    // The sign is checked before the cast below, which would turn -1 into a huge index.
    if (!ctx.currentAccount.exists || ctx.currentAccount.position < 0)
        return store::Err::NotFound;
    const auto position = static_cast<std::size_t>(ctx.currentAccount.position);
    accounts::AccountFile file(ctx.programDir);
    if (position >= file.count())
        return store::Err::NotFound;
    auto account = file.read(position);
    if (!account)
        return store::Err::Corrupt;
    account->balance = last.newBalance;
    account->day = last.day;
    account->month = last.month;
    account->year = last.year;
    if (const store::Err err = file.replace(position, *account); err != store::Err::Ok)
        return err;

    ctx.currentAccount.balance = last.newBalance;
    ctx.accountRecord = *account;
    // Added up from the file after the replacement, so the new balance is included.
    ctx.total = accounts::totalBalance(file);
    if (ctx.mainWindow)
        ctx.mainWindow->invalidate();
    return store::Err::Ok;
}

store::Err updateAccountBalance(session::Context& ctx, const BookingRecord& booking)
{
    return updateAccountBalance(ctx, lastBookingOf(booking));
}

}  // namespace bookings
