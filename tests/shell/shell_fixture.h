/*
 * Builds sample account records and appends them to an account file, so that a shell test can
 * start from known balances.
 */
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "support/program_file.h"
#include "store/amount.h"
#include "store/data_files.h"
#include "store/record_file.h"

namespace shell_test {

using test_support::TempDir;

// Appends an account whose only filled fields are BLZ, number and balance.
inline void addAccount(const std::filesystem::path& file, const store::SignedAmount& balance,
                       const std::string& blz = "37050198", const std::string& number = "12345678")
{
    // The record starts as zeros, so fields not written here stay empty, and the default texts,
    // copied without a terminator, end at the zero bytes after them.
    std::vector<char> plain(store::kAccountRecordSize, 0);
    std::copy(blz.begin(), blz.end(), plain.begin() + 165);
    std::copy(number.begin(), number.end(), plain.begin() + 304);
    store::encode(balance, std::span<char, store::kSignedAmountSize>(plain.data() + 326, store::kSignedAmountSize));
    ASSERT_EQ(store::RecordFile(file, store::kAccountRecordSize).append(plain), store::Err::Ok);
}

}  // namespace shell_test
