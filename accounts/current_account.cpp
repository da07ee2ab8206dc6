/*
 * Makes the account at a given position the current one, or clears the current account when that
 * position yields no record. On the way the record is compared with the last entry of its booking
 * file and rewritten if the two differ, so the context receives the corrected figures.
 * ctx.currentAccount and the statement menu items change together in both cases. ctx.accountRecord
 * is replaced only on success and otherwise keeps its earlier content.
 */
#include "accounts/current_account.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

#include "accounts/account_file.h"
#include "platform/host.h"
#include "resources/menu.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/messages.h"
#include "store/amount.h"
#include "store/bytes.h"
#include "store/data_files.h"
#include "store/files.h"
#include "store/record_file.h"

namespace accounts {

using resources::OwnText;
using resources::ownText;

namespace {

// The fields of a plain booking record that the account record mirrors: the booking date
// (day, month, year − 1900) and the amount and old balance that give the new balance.
namespace booking_layout {
// Amount and old balance take seven bytes each: 117 + 7 = 124 and 124 + 7 = 131, the end of the
// booking record.
inline constexpr std::size_t kDay = 111, kMonth = 113, kYear = 115, kAmount = 117, kOldBalance = 124;
static_assert(kOldBalance + store::kSignedAmountSize == store::kBookingRecordSize);
}  // namespace booking_layout

// The menu items that are enabled and disabled together, depending on whether there is a current
// account.
constexpr int kStatementItems[] = {resources::cmd::kStatementOverview, resources::cmd::kNewBooking,
                                   resources::cmd::kPrintBookingOverview, resources::cmd::kPrintAllStatements};

constexpr std::string_view kRepairFailed = ownText(OwnText::AccountFileUnwritable);

struct BalanceAndDate {
    store::SignedAmount balance;
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;
};

// The new balance and date of the last booking; nullopt for an empty, missing or damaged file.
std::optional<BalanceAndDate> lastBooking(const std::filesystem::path& bookingFile)
{
    namespace at = booking_layout;
    const store::RecordFile file(bookingFile, store::kBookingRecordSize);
    const std::size_t count = file.count();
    if (count == 0)
        return std::nullopt;
    // Records are numbered from 0, so count - 1 is the last one; the test for 0 above keeps this
    // from wrapping.
    const auto plain = file.read(count - 1);
    // The fixed-size subspans below do not check the length themselves, so it has to be settled
    // here.
    if (!plain || plain->size() != store::kBookingRecordSize)
        return std::nullopt;
    const std::span<const char> bytes(*plain);
    const auto amount = store::decodeSignedAmount(bytes.subspan<at::kAmount, store::kSignedAmountSize>());
    const auto oldBalance = store::decodeSignedAmount(bytes.subspan<at::kOldBalance, store::kSignedAmountSize>());
    if (!amount || !oldBalance)
        return std::nullopt;
    // The new balance is not read from the record but worked out: an old balance of +100.00 and an
    // amount of -30.50 give 69.50, split again into whole part, hundredths and sign.
    return BalanceAndDate{store::splitValue(store::applyAmount(*oldBalance, *amount)),
                          store::getU16(bytes.subspan(at::kDay, 2)), store::getU16(bytes.subspan(at::kMonth, 2)),
                          store::getU16(bytes.subspan(at::kYear, 2))};
}

// Compares exactly; a difference in the balance or in one part of the date is enough to cause a
// rewrite.
bool agrees(const AccountRecord& account, const BalanceAndDate& last)
{
    return account.balance == last.balance && account.day == last.day && account.month == last.month &&
           account.year == last.year;
}

// The account record follows its bookings: when they disagree (a crash between the booking and
// the balance update), the record is rewritten with the booking file's figures.
void repairFromBookings(session::Context& ctx, AccountFile& file, std::int32_t position, AccountRecord& account,
                        const std::filesystem::path& bookingFile)
{
    const auto last = lastBooking(bookingFile);
    // Without a readable last booking there is nothing to follow, so an account with no bookings
    // keeps the balance and date it was given.
    if (!last || agrees(account, *last))
        return;
    // account refers to the caller's copy, so the corrected figures reach the context even when
    // writing them back fails and the warning appears.
    account.balance = last->balance;
    account.day = last->day;
    account.month = last->month;
    account.year = last->year;
    if (file.replace(static_cast<std::size_t>(position), account) != store::Err::Ok)
        session::showWarningText(ctx, kRepairFailed);
}

void setStatementItems(session::Context& ctx, bool enabled)
{
    // There may be no main window, and then there is no menu to update.
    if (!ctx.mainWindow)
        return;
    for (const int id : kStatementItems)
        ctx.mainWindow->setMenuEnabled(id, enabled);
    ctx.mainWindow->invalidate();
}

void noCurrentAccount(session::Context& ctx)
{
    ctx.currentAccount = {};
    setStatementItems(ctx, false);
}

}  // namespace

// A negative position is a valid way to say that no account is current.
void makeAccountCurrent(session::Context& ctx, std::int32_t position)
{
    AccountFile file(ctx.programDir);
    if (!file.exists() || position < 0) {
        noCurrentAccount(ctx);
        return;
    }
    auto account = file.read(static_cast<std::size_t>(position));
    if (!account) {
        noCurrentAccount(ctx);
        return;
    }

    // Filled locally and moved into the context at the end, so the context does not hold a
    // half-built account while the files are being read.
    session::CurrentAccount current;
    current.exists = true;
    current.position = position;
    // A number that gives no file name still makes a current account, only with an empty
    // bookingFileName. If the name exists but the file does not, the name is kept and no bookings
    // are counted.
    if (const auto name = store::bookingFileName(account->accountNumber.bytes())) {
        current.bookingFileName = *name;
        if (const auto bookingFile = store::findFileNoCase(ctx.programDir, *name)) {
            // Has to run before the balance and the record are copied below, or the context would
            // keep the outdated figures.
            repairFromBookings(ctx, file, position, *account, *bookingFile);
            current.bookingCount = static_cast<std::int32_t>(
                store::RecordFile(*bookingFile, store::kBookingRecordSize).count());
        }
    }
    current.bankName = account->bankName.text();
    current.holderName = account->holderName.text();
    current.blz = account->blz.text();
    current.accountNumber = account->accountNumber.text();
    current.description = account->description.text();
    current.balance = account->balance;

    ctx.accountRecord = *account;
    ctx.currentAccount = std::move(current);
    setStatementItems(ctx, true);
}

}  // namespace accounts
