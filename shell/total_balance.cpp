/*
 * Scans the account file once and adds each readable balance to a credit or a debit sum, chosen by
 * its sign. The sums stay in integers and turn into floating point only for the final subtraction,
 * so adding up many accounts gathers no rounding error.
 */
#include "shell/total_balance.h"

#include <cstdint>

#include "store/amount.h"
#include "store/data_files.h"
#include "store/record_file.h"

namespace shell {

namespace {

constexpr std::size_t kMaxAccounts = 1000;
constexpr std::size_t kBalanceOffset = 326;

struct GroupSum {
    std::int64_t whole = 0;
    std::int64_t hundredths = 0;

    void add(const store::SignedAmount& amount)
    {
        whole += amount.whole;
        hundredths += amount.hundredths;
        // Carries into the whole part: 12 and 70 plus 3 and 45 gives 15 and 115, which becomes 16
        // and 15.
        if (hundredths >= 100) {
            whole += hundredths / 100;
            hundredths %= 100;
        }
    }
    double value() const { return static_cast<double>(whole) + static_cast<double>(hundredths) / 100.0; }
};

}  // namespace

session::TotalBalance computeTotalBalance(const std::filesystem::path& programDir)
{
    session::TotalBalance total;
    const auto path = store::findFileNoCase(programDir, store::kAccountFileName);
    if (!path)
        return total;
    GroupSum credit, debit;
    const store::RecordFile accounts(*path, store::kAccountRecordSize);
    (void)accounts.scan(kMaxAccounts, [&](std::size_t, std::span<const char> plain) {
        const auto balance = store::decodeSignedAmount(
            std::span<const char, store::kSignedAmountSize>(plain.subspan(kBalanceOffset, store::kSignedAmountSize)));
        if (balance)   // a damaged balance counts for nothing
            (balance->sign == '+' ? credit : debit).add(*balance);
        return true;
    });
    total.value = credit.value() - debit.value();
    // The value keeps its own sign as well: credits of 100.00 against debits of 250.50 give -150.5
    // and '-'.
    total.sign = total.value >= 0 ? '+' : '-';
    return total;
}

}  // namespace shell
