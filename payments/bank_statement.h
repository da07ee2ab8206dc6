#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/date.h"

namespace payments {

// A balance of a bank statement in cents, credit positive.
struct StatementBalance {
    std::int64_t cents = 0;
    store::Date date;
    bool operator==(const StatementBalance&) const = default;
};

// One entry of a bank statement. Texts are UTF-8.
struct StatementEntry {
    store::Date bookingDate;
    std::int64_t cents = 0;       // magnitude
    bool credit = false;
    std::string counterparty;
    std::string purpose;          // the purpose lines joined by blanks
    std::string bankReference;    // the bank's own reference of the entry, if it gives one
    std::string transactionCode;  // up to 5 characters, e.g. "NTRF"; becomes the statement type
    bool operator==(const StatementEntry&) const = default;
};

// The statements of one file for one account, one after the other: opening balance of the
// first, closing balance of the last, every entry in the file's order.
struct BankStatement {
    std::string format;           // "camt.053.001.08", "MT940", ...
    std::string iban;             // compact; empty when the file names bank code and number only
    std::string blz;              // MT940 accounts given as bank code/number
    std::string accountNumber;
    std::int32_t statementNumber = 0;   // of the first statement, 0 when the file gives none
    std::optional<StatementBalance> opening;
    std::optional<StatementBalance> closing;
    std::vector<StatementEntry> entries;
};

enum class StatementProblem {
    Unreadable,      // the file cannot be read
    TooLarge,        // beyond what any bank sends for one account
    NotAStatement,   // neither camt.052/053 nor MT940
    Damaged,         // a required field is missing or malformed
    Forbidden,       // XML with a document type (entities) or other constructs no bank uses
    Currency,        // amounts in a currency other than euro
    SeveralAccounts, // statements of more than one account
};

using StatementRead = std::variant<BankStatement, StatementProblem>;

inline constexpr std::size_t kMaxStatementFileSize = 32u << 20;

// Reads camt.052, camt.053 (versions 02 to 08) or MT940 from the bytes of a file.
StatementRead readBankStatement(std::string_view bytes);
StatementRead readBankStatementFile(const std::string& path);

// A decimal amount as banks write it ("1234.5", "1234,56", "0.10") in cents; nullopt for
// anything else, more than two decimals that are not zero included.
std::optional<std::int64_t> decimalCents(std::string_view text, char decimalPoint);

}  // namespace payments
