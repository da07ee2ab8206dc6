/*
 * Runs the booking actions on files in a temporary directory and checks that booking file, account
 * record and session context move together. Bank builds the starting point: it writes three
 * accounts and a chain of bookings, lets a test disturb the files, then makes the middle account
 * current. The tests call the actions on its context and read the files back. Two of them follow
 * successful changes and their balances; the last one takes byte snapshots before a refused or
 * failing action and compares them afterwards, so that a half-finished change shows up.
 */
#include "bookings/booking_actions.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/stub_main_window.h"

#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "bookings/balance_update.h"
#include "booking_fixture.h"
#include "platform/headless/headless_host.h"
#include "session/context.h"
#include "store/scrambler.h"

namespace {

namespace fs = std::filesystem;
using namespace booking_test;
using accounts::AccountRecord;

// Number and balance vary and the rest is fixed, so a test can build the complete expected record
// and compare it with ==. The texts are dereferenced at once and therefore have to fit their
// FixedText.
AccountRecord account(std::string_view number, std::string_view balance)
{
    AccountRecord r;
    r.bankName = *store::FixedText<41>::from("Stadtsparkasse Köln");
    r.bankTown = *store::FixedText<41>::from("Köln");
    r.blz = *store::FixedText<16>::from("37050198");
    r.holderName = *store::FixedText<41>::from("Erika Müller");
    r.accountNumber = *store::FixedText<16>::from(number);
    r.day = 1;
    r.month = 1;
    r.year = 126;
    r.balance = amount(balance);
    return r;
}

// Three accounts; the middle one ("12345678", booking file "12345678.___") is current, with
// bookings from `opening` on. Its record agrees with them.
class Bank {
public:
    // The order matters: accounts and bookings are written first, then the account record is
    // brought to the last new balance, then `prepare` may disturb the files. The account becomes
    // current last, so the context is loaded from the prepared state. The checks are EXPECT_
    // because the fatal ASSERT_ macros cannot be used in a constructor.
    Bank(const char* opening, std::initializer_list<const char*> amounts,
         const std::function<void(store::RecordFile&)>& prepare = {})
        : ctx(host, dir.path()), accountFile(dir.path()), file(bookingFileIn(dir.path()))
    {
        ctx.mainWindow = &window;
        EXPECT_EQ(accountFile.append(account("11111111", "+7.00")), store::Err::Ok);
        EXPECT_EQ(accountFile.append(account("12345678", opening)), store::Err::Ok);
        EXPECT_EQ(accountFile.append(account("33333333", "-5.00")), store::Err::Ok);
        writeChain(file, opening, amounts);
        // Opening +0.00 with +1.00 and +2.00 ends at +3.00; that balance and the last booking's
        // date go into record 1. Without bookings the record stays at the opening balance and 1.1.
        if (const auto count = bookings::bookingCount(file); count > 0) {
            const auto last = bookings::lastBookingOf(*bookings::readBooking(file, count - 1));
            auto record = account("12345678", shown(last.newBalance));
            record.day = last.day;
            record.month = last.month;
            record.year = last.year;
            EXPECT_EQ(accountFile.replace(1, record), store::Err::Ok);
        }
        // Has to follow the fixture's own writes: with tmp.tmp blocked, the `replace` above could
        // not write the account file either.
        if (prepare)
            prepare(file);
        accounts::makeAccountCurrent(ctx, 1);
        EXPECT_TRUE(host.messages().empty());
        // The tests count invalidations from here, without those of the set-up.
        window.invalidations = 0;
    }

    std::vector<char> accountBytes() const { return test_support::readFile(accountFile.path()); }
    std::vector<char> bookingBytes() const { return bytesOf(file); }

    // Members are initialised in this order: `dir` and `host` must exist before the context and
    // the files built from them.
    test_support::TempDir dir;
    platform::headless::HeadlessHost host;
    test_support::StubMainWindow window;
    session::Context ctx;
    accounts::AccountFile accountFile;
    store::RecordFile file;
};

TEST(UpdateAccountBalance, WritesBalanceAndDateIntoTheCurrentAccountsRecord)
{
    Bank bank("+10.00", {});
    auto booking = booking_test::booking("-30.50", "+10.00");
    booking.day = 28;
    booking.month = 2;
    booking.year = 99;

    ASSERT_EQ(bookings::updateAccountBalance(bank.ctx, booking), store::Err::Ok);

    const auto record = bank.accountFile.read(1);
    ASSERT_TRUE(record);
    // +10.00 - 30.50 = -20.50, with the date of the booking.
    auto expected = account("12345678", "-20.50");
    expected.day = 28;
    expected.month = 2;
    expected.year = 99;
    EXPECT_EQ(*record, expected);
    EXPECT_EQ(bank.accountFile.read(0)->balance, amount("+7.00"));
    EXPECT_EQ(bank.accountFile.read(2)->balance, amount("-5.00"));
    EXPECT_EQ(bank.ctx.currentAccount.balance, amount("-20.50"));
    EXPECT_EQ(bank.ctx.accountRecord, expected);
    // The total runs over the three accounts: 7.00 - 20.50 - 5.00 = -18.50.
    EXPECT_NEAR(bank.ctx.total.value, -18.50, 1e-9);
    EXPECT_EQ(bank.ctx.total.sign, '-');
    EXPECT_GT(bank.window.invalidations, 0);
}

TEST(BookingActions, AccountRecordFollowsEveryChange)
{
    Bank bank("+100.00", {});
    ASSERT_FALSE(bank.file.exists());

    // The old balance comes from the account, whatever the caller put there.
    ASSERT_TRUE(bookings::appendBooking(bank.ctx, booking("-30.00", "+999.00")));
    EXPECT_EQ(listed(bank.file), (std::vector<std::string>{"-30.00 @ +100.00 (Miete)"}));
    EXPECT_EQ(bank.accountFile.read(1)->balance, amount("+70.00"));
    // The date comes from the booking; the record started at 1.1.
    EXPECT_EQ(bank.accountFile.read(1)->day, 15);
    EXPECT_EQ(bank.accountFile.read(1)->month, 3);
    EXPECT_EQ(bank.ctx.currentAccount.bookingCount, 1);
    // 7.00 + 70.00 - 5.00; the neighbours' balances count too.
    EXPECT_NEAR(bank.ctx.total.value, 72.0, 1e-9);

    ASSERT_TRUE(bookings::insertBooking(bank.ctx, 0, booking("+5.00", "+0.00", "vorher")));
    // The inserted booking starts from +100.00, not from the +0.00 passed in, and ends at +105.00.
    // The later debit moves along: +105.00 - 30.00 = +75.00.
    EXPECT_EQ(bank.accountFile.read(1)->balance, amount("+75.00"));
    EXPECT_EQ(bank.ctx.currentAccount.balance, amount("+75.00"));
    EXPECT_EQ(bank.ctx.currentAccount.bookingCount, 2);

    // The change gives +105.00 - 40.00 = +65.00. Deleting the +5.00 in front of it then puts the
    // debit back on +100.00, so the account ends at +60.00.
    ASSERT_TRUE(bookings::changeBooking(bank.ctx, 1, booking("-40.00")));
    ASSERT_TRUE(bookings::deleteBooking(bank.ctx, 0));
    EXPECT_EQ(listed(bank.file), (std::vector<std::string>{"-40.00 @ +100.00 (Miete)"}));
    EXPECT_EQ(bank.accountFile.read(1)->balance, amount("+60.00"));

    // Emptied: the record keeps the balance it has.
    ASSERT_TRUE(bookings::deleteBookingsUpTo(bank.ctx, 0));
    // The index is inclusive: up to 0 removes booking 0, here the last one left.
    EXPECT_EQ(bookings::bookingCount(bank.file), 0u);
    EXPECT_EQ(bank.accountFile.read(1)->balance, amount("+60.00"));
    EXPECT_EQ(bank.ctx.currentAccount.bookingCount, 0);
    EXPECT_TRUE(bank.host.messages().empty());
    // Five actions have run since the counter was reset.
    EXPECT_GE(bank.window.invalidations, 5);
}

TEST(BookingActions, RefusalOrFailureLeavesBookingFileAndAccountRecordAsTheyWere)
{
    // A directory takes the name of the temporary file, so opening tmp.tmp for writing fails.
    const auto blockTemp = [](store::RecordFile& f) { fs::create_directory(f.path().parent_path() / "tmp.tmp"); };
    // Writes the same scrambled zero booking kMaxBookings times straight into the file, 32000
    // records of 262 bytes. The file is then exactly full and one more append must be refused.
    const auto fillUp = [](store::RecordFile& f) {
        std::vector<char> stored(262);
        store::scrambleTo(bookings::encode(booking("+0.00")), stored);
        std::ofstream out(f.path(), std::ios::binary);
        for (std::size_t k = 0; k < bookings::kMaxBookings; ++k)
            out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
    };
    // A `messageId` of 0 stands for a message that brings its own text. An empty `text` means that
    // the wording is not compared.
    struct Case {
        const char* name;
        const char* opening;
        std::initializer_list<const char*> amounts;
        std::function<void(store::RecordFile&)> prepare;
        std::function<bool(session::Context&)> action;
        int messageId;
        std::string_view text;
    };
    // In the second case the final balance would be harmless: +999999000.00 + 2000.00 =
    // +1000001000.00 breaks the limit in the middle, while the chain would end at +2001.00.
    // Checking the last balance alone would miss it.
    const Case cases[] = {
        {"904: new balance 1000000000.00", "+999999990.00", {"+0.00"}, {},
         [](session::Context& c) { return bookings::appendBooking(c, booking("+10.00")); }, 904, {}},
        {"904: an inner balance", "+0.00", {"+999999000.00", "-999999000.00", "+1.00"}, {},
         [](session::Context& c) { return bookings::insertBooking(c, 1, booking("+2000.00")); }, 904, {}},
        {"32000 bookings", "+0.00", {}, fillUp,
         [](session::Context& c) { return bookings::appendBooking(c, booking("+1.00")); }, 0,
         "Das Konto hat bereits 32000 Buchungen - weitere Buchungen sind nicht möglich!"},
        {"no such booking", "+0.00", {"+1.00"}, {},
         [](session::Context& c) { return bookings::deleteBooking(c, 1); }, 251, {}},
        {"the rewrite cannot write tmp.tmp", "+0.00", {"+1.00", "+2.00"}, blockTemp,
         [](session::Context& c) { return bookings::deleteBooking(c, 0); }, 0,
         "Die Auszüge des Kontos konnten nicht geschrieben werden! Sie bleiben unverändert."},
        {"the account record cannot be read", "+0.00", {"+1.00"}, {},
         [](session::Context& c) {
             // The three records have positions 0 to 2, so reading record 3 fails.
             c.currentAccount.position = 3;
             return bookings::changeBooking(c, 0, booking("+2.00"));
         },
         0, "Die Kontendatei konnte nicht gelesen werden! Die Auszüge bleiben unverändert."},
        {"the account record cannot follow an append", "+0.00", {"+1.00"}, blockTemp,
         [](session::Context& c) { return bookings::appendBooking(c, booking("+2.00")); }, 0,
         "Die Kontendatei konnte nicht geschrieben werden! Kontendatei und Auszüge bleiben unverändert."},
        {"the account record cannot follow the first booking", "+0.00", {}, blockTemp,
         [](session::Context& c) { return bookings::appendBooking(c, booking("+2.00")); }, 0,
         "Die Kontendatei konnte nicht geschrieben werden! Kontendatei und Auszüge bleiben unverändert."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bank bank(c.opening, c.amounts, c.prepare);
        // Taken after `prepare`, so the disturbed state is what has to survive.
        const bool hadBookings = bank.file.exists();
        const auto bookingsBefore = bank.bookingBytes();
        const auto accountsBefore = bank.accountBytes();
        const auto current = bank.ctx.currentAccount;

        EXPECT_FALSE(c.action(bank.ctx));

        // Matters for the first booking: a failed append must not leave a new file behind, not
        // even an empty one.
        EXPECT_EQ(bank.file.exists(), hadBookings);
        EXPECT_EQ(bank.bookingBytes(), bookingsBefore);
        EXPECT_EQ(bank.accountBytes(), accountsBefore);
        EXPECT_EQ(bank.ctx.currentAccount.balance, current.balance);
        EXPECT_EQ(bank.ctx.currentAccount.bookingCount, current.bookingCount);
        // Fatal, because the next line takes element 0. The local `shown` hides the fixture's
        // function of that name.
        ASSERT_EQ(bank.host.messages().size(), 1u);
        const auto& shown = bank.host.messages()[0].request;
        EXPECT_EQ(shown.messageId, c.messageId);
        if (!c.text.empty()) {
            EXPECT_EQ(shown.text, c.text);
        }
        EXPECT_EQ(shown.icon, platform::Icon::Exclamation);
    }
}

}  // namespace
