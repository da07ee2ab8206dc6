#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "accounts/account_record.h"
#include "store/amount.h"

namespace evaluations {

// The figures of one account that the total overview lists. Sums are in cents (64-bit).
struct AccountFigures {
    std::int64_t bookings = 0;
    std::int64_t credits = 0;
    std::int64_t debits = 0;
    // Dates of the first and the last record of the booking file; all 0 without bookings.
    int firstDay = 0, firstMonth = 0, firstYear = 0;
    int lastDay = 0, lastMonth = 0, lastYear = 0;
    store::SignedAmount openingBalance;   // old balance of the first booking; 0 without one
    std::int64_t creditCents = 0;
    std::int64_t debitCents = 0;
};

// Reads the account's booking file; a missing or unreadable file counts as no bookings, a
// damaged record is skipped.
AccountFigures accountFigures(const std::filesystem::path& programDir, const accounts::AccountRecord& account);

// The sums over all accounts.
struct OverviewTotals {
    std::int64_t accounts = 0;
    std::int64_t bookings = 0;
    std::int64_t creditBalanceCents = 0;   // accounts with a credit balance
    std::int64_t debitBalanceCents = 0;    // magnitudes of the debit balances
    std::int64_t creditTurnoverCents = 0;
    std::int64_t debitTurnoverCents = 0;
};
void addAccount(OverviewTotals& totals, const accounts::AccountRecord& account, const AccountFigures& figures);

// The three forms of the overview, by their function codes.
enum class OverviewMode { Short = 210, Turnover = 211, Balance = 212 };

// The five list lines of an account (the fourth is only the number in the short form).
std::array<std::string, 5> overviewLines(OverviewMode mode, const accounts::AccountRecord& account,
                                         const AccountFigures& figures);

// The texts of the left panel, in the order: accounts, bookings, bookings per account, credit
// turnover, debit turnover, turnover difference, credit balances, debit balances, difference.
std::array<std::string, 9> panelTexts(const OverviewTotals& totals);

// Amount text (two decimals, unpadded) of cents.
std::string centsText(std::int64_t cents);
// Day "." month "." two-digit year without leading zeros.
std::string shortDate(int day, int month, int storedYear);

}  // namespace evaluations
