#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "store/amount.h"
#include "store/fixed_text.h"

namespace accounts {

// One bank account as the account file holds it: 393 bytes, texts cp1252 and
// zero-terminated in their fields, integers little-endian.
struct AccountRecord {
    static constexpr std::size_t kSize = 393;

    store::FixedText<41> bankName;
    store::FixedText<41> bankTown;
    store::FixedText<41> bankStreet;
    store::FixedText<21> telephone;
    store::FixedText<21> fax;
    store::FixedText<16> blz;
    store::FixedText<41> holderName;
    store::FixedText<41> holderTown;
    store::FixedText<41> holderStreet;
    store::FixedText<16> accountNumber;
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;   // year - 1900, as all records keep it
    store::SignedAmount balance;
    store::FixedText<31> description;
    // 29 reserved bytes follow, always written as zero.

    bool operator==(const AccountRecord&) const = default;
};

// Offsets of the fields in the stored record.
namespace account_layout {
inline constexpr std::size_t kBankName = 0, kBankTown = 41, kBankStreet = 82, kTelephone = 123, kFax = 144,
                             kBlz = 165, kHolderName = 181, kHolderTown = 222, kHolderStreet = 263,
                             kAccountNumber = 304, kDay = 320, kMonth = 322, kYear = 324, kBalance = 326,
                             kDescription = 333, kReserved = 364;
static_assert(kBalance + store::kSignedAmountSize == kDescription);
static_assert(kReserved + 29 == AccountRecord::kSize);
}  // namespace account_layout

std::array<char, AccountRecord::kSize> encode(const AccountRecord& record);
// nullopt for bytes no writer produces: a text without its zero byte, an impossible balance.
std::optional<AccountRecord> decodeAccountRecord(std::span<const char, AccountRecord::kSize> bytes);

}  // namespace accounts
