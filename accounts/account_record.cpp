/*
 * Converts an AccountRecord to its fixed-size byte image and back. Both directions use the offsets
 * in account_layout: put and get handle the texts, the store functions the integers and the signed
 * balance. Encoding reports no failure, while decoding builds a record only once every text and
 * the balance have proved readable. A field that moves or changes width has to change in the
 * layout, in encode and in decodeAccountRecord together.
 */
#include "accounts/account_record.h"

#include "store/bytes.h"

namespace accounts {

namespace {

namespace at = account_layout;
// 393 - 364 = 29 bytes; it only feeds the size check in decodeAccountRecord.
constexpr std::size_t kReservedSize = AccountRecord::kSize - at::kReserved;

// N is deduced from the member's type, so the width written follows the record. Offset and width
// are compile-time constants, so a field reaching past the record does not compile.
template <std::size_t Offset, std::size_t N>
void put(const store::FixedText<N>& text, std::span<char, AccountRecord::kSize> out)
{
    text.writeTo(out.template subspan<Offset, N>());
}

// N cannot be deduced from the byte span, so each caller spells out the width, which has to match
// the member it fills.
template <std::size_t Offset, std::size_t N>
std::optional<store::FixedText<N>> get(std::span<const char, AccountRecord::kSize> in)
{
    return store::FixedText<N>::fromField(in.template subspan<Offset, N>());
}

}  // namespace

std::array<char, AccountRecord::kSize> encode(const AccountRecord& record)
{
    std::array<char, AccountRecord::kSize> bytes{};   // the reserved field stays zero
    const std::span<char, AccountRecord::kSize> out(bytes);
    put<at::kBankName>(record.bankName, out);
    put<at::kBankTown>(record.bankTown, out);
    put<at::kBankStreet>(record.bankStreet, out);
    put<at::kTelephone>(record.telephone, out);
    put<at::kFax>(record.fax, out);
    put<at::kBlz>(record.blz, out);
    put<at::kHolderName>(record.holderName, out);
    put<at::kHolderTown>(record.holderTown, out);
    put<at::kHolderStreet>(record.holderStreet, out);
    put<at::kAccountNumber>(record.accountNumber, out);
    store::putU16(out.subspan<at::kDay, 2>(), record.day);
    store::putU16(out.subspan<at::kMonth, 2>(), record.month);
    store::putU16(out.subspan<at::kYear, 2>(), record.year);
    // The balance takes the seven bytes 326 to 332 and ends right before the description at 333.
    store::encode(record.balance, out.subspan<at::kBalance, store::kSignedAmountSize>());
    put<at::kDescription>(record.description, out);
    return bytes;
}

std::optional<AccountRecord> decodeAccountRecord(std::span<const char, AccountRecord::kSize> bytes)
{
    // 333 + 31 + 29 = 393: description and reserved bytes fill the record exactly to its end.
    static_assert(at::kDescription + 31 + kReservedSize == AccountRecord::kSize);
    const auto bankName = get<at::kBankName, 41>(bytes);
    const auto bankTown = get<at::kBankTown, 41>(bytes);
    const auto bankStreet = get<at::kBankStreet, 41>(bytes);
    const auto telephone = get<at::kTelephone, 21>(bytes);
    const auto fax = get<at::kFax, 21>(bytes);
    const auto blz = get<at::kBlz, 16>(bytes);
    const auto holderName = get<at::kHolderName, 41>(bytes);
    const auto holderTown = get<at::kHolderTown, 41>(bytes);
    const auto holderStreet = get<at::kHolderStreet, 41>(bytes);
    const auto accountNumber = get<at::kAccountNumber, 16>(bytes);
    const auto balance = store::decodeSignedAmount(bytes.subspan<at::kBalance, store::kSignedAmountSize>());
    const auto description = get<at::kDescription, 31>(bytes);
    // One unreadable field rejects the whole record, and the test must come before the
    // dereferences below. Day, month and year are not part of it: callers get whatever 16-bit
    // values are stored.
    if (!bankName || !bankTown || !bankStreet || !telephone || !fax || !blz || !holderName || !holderTown ||
        !holderStreet || !accountNumber || !balance || !description)
        return std::nullopt;

    AccountRecord record;
    record.bankName = *bankName;
    record.bankTown = *bankTown;
    record.bankStreet = *bankStreet;
    record.telephone = *telephone;
    record.fax = *fax;
    record.blz = *blz;
    record.holderName = *holderName;
    record.holderTown = *holderTown;
    record.holderStreet = *holderStreet;
    record.accountNumber = *accountNumber;
    record.day = store::getU16(bytes.subspan<at::kDay, 2>());
    record.month = store::getU16(bytes.subspan<at::kMonth, 2>());
    record.year = store::getU16(bytes.subspan<at::kYear, 2>());
    record.balance = *balance;
    record.description = *description;
    return record;
}

}  // namespace accounts
