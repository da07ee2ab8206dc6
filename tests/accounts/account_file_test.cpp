/*
 * Runs AccountFile against real files in a temporary directory: missing file, append, replace,
 * remove, and one damaged record. The helpers build a record from its number and turn a scan back
 * into a list of numbers, so order can be compared as plain strings. Each test has its own
 * directory, so no accounts carry over.
 */
#include "accounts/account_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using accounts::AccountFile;
using accounts::AccountRecord;

// The results of from are dereferenced unchecked, so the number has to fit both fields, in the
// second with "Bank " in front.
AccountRecord account(const std::string& number)
{
    AccountRecord record;
    record.accountNumber = *store::FixedText<16>::from(number);
    record.bankName = *store::FixedText<41>::from("Bank " + number);
    record.balance = {100, 5, '+'};
    return record;
}

// The callback returns true for each record and notes an empty one as "damaged", so positions stay
// visible in the list. The scan has to report Ok even for a missing file, where the list stays
// empty.
std::vector<std::string> numbers(const AccountFile& file)
{
    std::vector<std::string> seen;
    EXPECT_EQ(file.scan(1000, [&](std::size_t, const std::optional<AccountRecord>& record) {
        seen.push_back(record ? std::string(record->accountNumber.bytes()) : "damaged");
        return true;
    }), store::Err::Ok);
    return seen;
}

TEST(AccountFile, MissingFileHasNoAccounts)
{
    test_support::TempDir dir;
    const AccountFile file(dir.path());
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(file.count(), 0u);
    EXPECT_EQ(file.read(0), std::nullopt);
    EXPECT_TRUE(numbers(file).empty());
    EXPECT_EQ(file.path(), dir.path() / "k0000000.000");
}

TEST(AccountFile, AppendReplaceRemoveKeepTheOrder)
{
    test_support::TempDir dir;
    AccountFile file(dir.path());
    for (const char* number : {"11111111", "22222222", "33333333"})
        ASSERT_EQ(file.append(account(number)), store::Err::Ok);
    EXPECT_EQ(file.count(), 3u);
    // Three records make 2358 bytes, each 786 stored bytes holding 393 plain ones.
    EXPECT_EQ(std::filesystem::file_size(file.path()), 3u * 786u);   // stored scrambled, twice the size
    EXPECT_EQ(file.read(1), account("22222222"));
    EXPECT_EQ(file.read(3), std::nullopt);

    ASSERT_EQ(file.replace(1, account("44444444")), store::Err::Ok);
    EXPECT_EQ(numbers(file), (std::vector<std::string>{"11111111", "44444444", "33333333"}));
    ASSERT_EQ(file.remove(0), store::Err::Ok);
    EXPECT_EQ(numbers(file), (std::vector<std::string>{"44444444", "33333333"}));
    // After the removal the valid positions are 0 and 1. Replacing at 2 has to fail and must not
    // append, which the unchanged count confirms.
    EXPECT_NE(file.replace(2, account("55555555")), store::Err::Ok);   // behind the end
    EXPECT_EQ(file.count(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "tmp.tmp"));

    ASSERT_EQ(file.removeFile(), store::Err::Ok);
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(file.removeFile(), store::Err::Ok);   // already gone
}

TEST(AccountFile, FindsTheUpperCaseSpellingAndHandsDamagedRecordsOnAsEmpty)
{
    test_support::TempDir dir;
    {
        AccountFile file(dir.path());
        ASSERT_EQ(file.append(account("11111111")), store::Err::Ok);
        ASSERT_EQ(file.append(account("22222222")), store::Err::Ok);
        ASSERT_EQ(file.append(account("33333333")), store::Err::Ok);
    }
    std::filesystem::rename(dir.path() / "k0000000.000", dir.path() / "K0000000.000");
    // Stored byte 2k + 1 is plain byte k shifted; the middle account's sign '+' becomes ','.
    auto bytes = test_support::readFile(dir.path() / "K0000000.000");
    // The offset is 786 + 664 + 1 = 1451, inside the middle record, which covers bytes 786 to
    // 1571. Its neighbours stay readable.
    ++bytes[786 + 2 * 332 + 1];
    test_support::writeFile(dir.path() / "K0000000.000", bytes);

    AccountFile file(dir.path());
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.path(), dir.path() / "K0000000.000");
    EXPECT_EQ(file.read(1), std::nullopt);
    EXPECT_EQ(numbers(file), (std::vector<std::string>{"11111111", "damaged", "33333333"}));
    // The new record has to go into the upper-case file. The count of 4 includes the damaged
    // account, which keeps its place.
    ASSERT_EQ(file.append(account("44444444")), store::Err::Ok);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "k0000000.000"));
    EXPECT_EQ(file.count(), 4u);
}

}  // namespace
