/*
 * Tests the total over the balances in an account file. Accounts are appended to a file in a
 * temporary directory, and totalBalance then reads them through AccountFile and returns a signed
 * value together with a sign character. The cases cover the arithmetic, a missing file, the limit
 * on accounts counted and records that cannot be decoded.
 */
#include "accounts/account_file.h"
#include "accounts/account_rules.h"

#include <gtest/gtest.h>

#include "../shell/shell_fixture.h"

namespace {

using shell_test::addAccount;
using store::SignedAmount;

TEST(TotalBalance, NetsCreditAndDebitGroups)
{
    struct Case {
        const char* name;
        std::vector<SignedAmount> balances;
        double value;
        char sign;
    };
    // 10.50 - 10.70 gives -0.20, and a total of zero takes the plus sign. 60 + 70 + 99 hundredths
    // are 2.29, which with the whole 1 makes 3.29. The two large balances fit a signed 32-bit
    // number, but their sum does not.
    const Case cases[] = {
        {"credit 10.50, debit 10.70", {{10, 50, '+'}, {10, 70, '-'}}, -0.20, '-'},
        {"exactly zero is credit", {{3, 0, '+'}, {3, 0, '-'}}, 0.0, '+'},
        {"hundredths carry", {{0, 60, '+'}, {0, 70, '+'}, {1, 99, '+'}}, 3.29, '+'},
        {"large sums stay exact", {{2'000'000'000, 1, '+'}, {2'000'000'000, 2, '+'}}, 4'000'000'000.03, '+'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell_test::TempDir dir;
        for (const auto& balance : c.balances)
            addAccount(dir.path() / "k0000000.000", balance);
        const auto total = accounts::totalBalance(accounts::AccountFile(dir.path()));
        // Decimal fractions such as 0.20 have no exact double, so the values are compared within a
        // tolerance.
        EXPECT_NEAR(total.value, c.value, 1e-6);
        EXPECT_EQ(total.sign, c.sign);
    }
}

TEST(TotalBalance, MissingFileIsZeroCreditAndTheNameIsFoundInAnyCase)
{
    shell_test::TempDir dir;
    auto total = accounts::totalBalance(accounts::AccountFile(dir.path()));
    EXPECT_EQ(total.value, 0.0);
    EXPECT_EQ(total.sign, '+');

    addAccount(dir.path() / "K0000000.000", {7, 5, '-'});
    total = accounts::totalBalance(accounts::AccountFile(dir.path()));
    EXPECT_NEAR(total.value, -7.05, 1e-9);
    EXPECT_EQ(total.sign, '-');
}

// Counting the 1001st account would give 1500 instead of 1000.
TEST(TotalBalance, StopsAfterAThousandAccountsAndSkipsDamagedBalances)
{
    shell_test::TempDir dir;
    const auto file = dir.path() / "k0000000.000";
    for (int i = 0; i < 1000; ++i)
        addAccount(file, {1, 0, '+'});
    addAccount(file, {500, 0, '+'});
    EXPECT_NEAR(accounts::totalBalance(accounts::AccountFile(dir.path())).value, 1000.0, 1e-9);

    shell_test::TempDir damaged;
    addAccount(damaged.path() / "k0000000.000", {1, 0, '+'});
    addAccount(damaged.path() / "k0000000.000", {2, 0, '+'});
    store::RecordFile accounts(damaged.path() / "k0000000.000", store::kAccountRecordSize);
    auto plain = *accounts.read(1);
    // Offset 332 holds the sign of the balance. Records count from 0 here, so the damaged one is
    // the second, and 1.00 remains of 1.00 + 2.00.
    plain[332] = '?';   // neither credit nor debit
    ASSERT_EQ(accounts.replace(1, plain), store::Err::Ok);
    EXPECT_NEAR(accounts::totalBalance(accounts::AccountFile(damaged.path())).value, 1.0, 1e-9);
}

}  // namespace
