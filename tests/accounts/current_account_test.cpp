/*
 * Tests makeAccountCurrent, which takes a position in the account file and fills the context with
 * that account, its record and the state of its booking file. Accounts and bookings are written to
 * a temporary directory first, then the call is made and the context, the menu items and the files
 * are compared. Where the last booking disagrees with the account record in balance or date, the
 * record on disk must be brought into line with it; otherwise the account file must keep its
 * bytes.
 */
#include "accounts/current_account.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixed_text.h"

#include "support/stub_main_window.h"

#include "accounts/account_file.h"
#include "platform/headless/headless_host.h"
#include "session/context.h"
#include "store/bytes.h"
#include "store/data_files.h"
#include "store/record_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using accounts::AccountFile;
using accounts::AccountRecord;
using store::SignedAmount;

// Menu items that must be enabled while an account is current and disabled while there is none.
constexpr int kStatementItems[] = {1050, 1150, 1250, 1300};

using test_support::text;

// The default date equals the one most bookings here carry, so a test can let the balance differ
// and nothing else.
AccountRecord account(std::string_view number, SignedAmount balance, std::uint16_t day = 1, std::uint16_t month = 1,
                      std::uint16_t year = 126)
{
    AccountRecord r;
    r.bankName = text<41>("Stadtsparkasse Köln");
    r.bankTown = text<41>("Köln");
    r.blz = text<16>("37050198");
    r.holderName = text<41>("Erika Müller");
    r.accountNumber = text<16>(number);
    r.day = day;
    r.month = month;
    r.year = year;
    r.balance = balance;
    r.description = text<31>("Girokonto");
    return r;
}

// A plain booking record with the fields the account record mirrors.
std::vector<char> booking(SignedAmount oldBalance, SignedAmount amount, std::uint16_t day, std::uint16_t month,
                          std::uint16_t year)
{
    std::vector<char> plain(store::kBookingRecordSize, 0);
    const std::span<char> bytes(plain);
    // Day, month and year take two bytes each from 111 on. The amount at 117 comes before the old
    // balance at 124, the reverse of the parameter order. The rest of the record stays zero.
    store::putU16(bytes.subspan(111, 2), day);
    store::putU16(bytes.subspan(113, 2), month);
    store::putU16(bytes.subspan(115, 2), year);
    store::encode(amount, bytes.subspan<117, store::kSignedAmountSize>());
    store::encode(oldBalance, bytes.subspan<124, store::kSignedAmountSize>());
    return plain;
}

// The directory is declared first because ctx and file take its path when they are built. The stub
// window is tied to ctx in the constructor, so menu changes made through the context can be read
// from it.
class CurrentAccountTest : public ::testing::Test {
protected:
    CurrentAccountTest() : ctx(host, dir.path()), file(dir.path()) { ctx.mainWindow = &window; }

    void add(const AccountRecord& r) { ASSERT_EQ(file.append(r), store::Err::Ok); }
    void addBookings(std::string_view fileName, const std::vector<std::vector<char>>& records)
    {
        store::RecordFile bookings(dir.path() / fileName, store::kBookingRecordSize);
        for (const auto& r : records)
            ASSERT_EQ(bookings.append(r), store::Err::Ok);
    }
    // True if the four items are all in the given state. With a mixture both itemsEnabled(true)
    // and itemsEnabled(false) are false, so neither call can stand in for the negation of the
    // other.
    bool itemsEnabled(bool enabled) const
    {
        for (const int id : kStatementItems)
            if (window.isMenuEnabled(id) != enabled)
                return false;
        return true;
    }

    test_support::TempDir dir;
    platform::headless::HeadlessHost host;
    session::Context ctx;
    AccountFile file;
    // The items start disabled, so finding them enabled is proof that the call did it.
    test_support::StubMainWindow window{{{1050, false}, {1150, false}, {1250, false}, {1300, false}}};
};

TEST_F(CurrentAccountTest, TakesRecordBookingFileAndTexts)
{
    add(account("11111111", {1, 0, '+'}));
    add(account("1234567890", {250, 5, '-'}, 1, 1, 126));
    // The bookings agree with the record: 0.00 - 100.05 - 150.00 = -250.05 on the same date, so
    // nothing needs correcting. The ten-digit number is split after the eighth digit, and one
    // underscore fills the extension.
    addBookings("12345678.90_", {booking({0, 0, '+'}, {100, 5, '-'}, 1, 1, 126),
                                 booking({100, 5, '-'}, {150, 0, '-'}, 1, 1, 126)});

    accounts::makeAccountCurrent(ctx, 1);

    const auto& current = ctx.currentAccount;
    ASSERT_TRUE(current.exists);
    EXPECT_EQ(current.position, 1);
    EXPECT_EQ(current.bookingFileName, "12345678.90_");
    EXPECT_EQ(current.bookingCount, 2);
    EXPECT_EQ(current.bankName, "Stadtsparkasse Köln");
    EXPECT_EQ(current.holderName, "Erika Müller");
    EXPECT_EQ(current.blz, "37050198");
    EXPECT_EQ(current.accountNumber, "1234567890");
    EXPECT_EQ(current.description, "Girokonto");
    EXPECT_EQ(current.balance, (SignedAmount{250, 5, '-'}));
    EXPECT_EQ(ctx.accountRecord, *file.read(1));
    EXPECT_TRUE(itemsEnabled(true));
    EXPECT_GT(window.invalidations, 0);
    EXPECT_TRUE(host.messages().empty());
}

// Both cases end with a position that has no account. The case without a file has to come first,
// because the rounds share one directory and the second one creates the file.
TEST_F(CurrentAccountTest, NoAccountThereLeavesNoCurrentAccount)
{
    struct Case {
        const char* name;
        bool withFile;
        std::int32_t position;
    };
    const Case cases[] = {{"no account file", false, 0}, {"behind the end", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withFile && !file.exists())
            add(account("11111111", {}));
        // In the second case this makes account 0 current, so the next call has something to
        // clear: the old name must go and the menu items must be disabled again.
        accounts::makeAccountCurrent(ctx, 0);
        ASSERT_EQ(ctx.currentAccount.exists, c.withFile);

        accounts::makeAccountCurrent(ctx, c.position);
        EXPECT_FALSE(ctx.currentAccount.exists);
        EXPECT_TRUE(ctx.currentAccount.bookingFileName.empty());
        EXPECT_TRUE(itemsEnabled(false));
    }
}

// An account without bookings is still a full current account, with its menu items enabled. Its
// number has exactly eight characters, so the extension is underscores alone.
TEST_F(CurrentAccountTest, MissingBookingFileCountsNoBookings)
{
    add(account("12345678", {5, 0, '+'}));
    accounts::makeAccountCurrent(ctx, 0);
    EXPECT_EQ(ctx.currentAccount.bookingFileName, "12345678.___");
    EXPECT_EQ(ctx.currentAccount.bookingCount, 0);
    EXPECT_TRUE(itemsEnabled(true));
}

TEST_F(CurrentAccountTest, RecordFollowsTheLastBooking)
{
    // The old balance, amount and date go into the last booking; the expected balance is the old
    // one plus the signed amount.
    struct Case {
        const char* name;
        SignedAmount oldBalance, amount;
        std::uint16_t day, month, year;
        SignedAmount expected;
    };
    // 50.00 - 20.30 gives 29.70. The second case keeps 100.00 and moves the date alone. 10.00 -
    // 25.50 gives -15.50, stored as 15 and 50 with a minus sign, since the parts themselves carry
    // none.
    const Case cases[] = {
        {"balance differs", {50, 0, '+'}, {20, 30, '-'}, 1, 1, 126, {29, 70, '+'}},
        {"date differs", {100, 0, '+'}, {0, 0, '+'}, 3, 4, 99, {100, 0, '+'}},
        {"crosses zero", {10, 0, '+'}, {25, 50, '-'}, 1, 1, 126, {15, 50, '-'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory and context per case, so that a record corrected in one round cannot
        // influence the next.
        test_support::TempDir own;
        session::Context local(host, own.path());
        AccountFile accountsThere(own.path());
        ASSERT_EQ(accountsThere.append(account("11111111", {7, 0, '+'})), store::Err::Ok);
        ASSERT_EQ(accountsThere.append(account("22222222", {100, 0, '+'}, 1, 1, 126)), store::Err::Ok);
        store::RecordFile bookings(own.path() / "22222222.___", store::kBookingRecordSize);
        // This first booking would give a balance of 0.00, which no case expects, so taking the
        // wrong booking would show.
        ASSERT_EQ(bookings.append(booking({0, 0, '+'}, {0, 0, '+'}, 1, 1, 126)), store::Err::Ok);
        ASSERT_EQ(bookings.append(booking(c.oldBalance, c.amount, c.day, c.month, c.year)), store::Err::Ok);

        accounts::makeAccountCurrent(local, 1);

        const auto stored = accountsThere.read(1);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->balance, c.expected);
        EXPECT_EQ(stored->day, c.day);
        EXPECT_EQ(stored->month, c.month);
        EXPECT_EQ(stored->year, c.year);
        EXPECT_EQ(local.currentAccount.balance, c.expected);
        EXPECT_EQ(local.accountRecord, *stored);
        // The neighbouring record must not be touched by the correction.
        EXPECT_EQ(accountsThere.read(0)->balance, (SignedAmount{7, 0, '+'}));
    }
}

// 50.00 - 20.30 is the 29.70 already in the first record, and the dates match. The second booking
// file exists but has no last booking to compare with, so the balance of -12.00 stands.
TEST_F(CurrentAccountTest, AgreeingOrEmptyBookingFileLeavesTheRecord)
{
    add(account("11111111", {29, 70, '+'}, 2, 3, 126));
    addBookings("11111111.___", {booking({50, 0, '+'}, {20, 30, '-'}, 2, 3, 126)});
    add(account("22222222", {12, 0, '-'}));
    test_support::writeFile(dir.path() / "22222222.___", {});
    // Taken after both accounts are stored and before the calls, so the comparison covers just
    // what makeAccountCurrent does to the file.
    const auto before = test_support::readFile(file.path());

    accounts::makeAccountCurrent(ctx, 0);
    accounts::makeAccountCurrent(ctx, 1);

    EXPECT_EQ(test_support::readFile(file.path()), before);
    EXPECT_EQ(ctx.currentAccount.bookingCount, 0);
    EXPECT_EQ(ctx.currentAccount.balance, (SignedAmount{12, 0, '-'}));
}

}  // namespace
