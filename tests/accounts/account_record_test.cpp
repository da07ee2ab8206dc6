/*
 * Checks the byte image of an account record in both directions. A sample record is encoded,
 * slices of the array are compared with literal bytes at the layout offsets, and decoding must
 * give the sample back. Fresh encodings are then damaged one field at a time, which must make
 * decoding yield no record, while stray bytes behind a text or in the reserved area must not
 * matter.
 */
#include "accounts/account_record.h"

#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

#include "support/fixed_text.h"

namespace {

using accounts::AccountRecord;
namespace at = accounts::account_layout;

using test_support::text;

AccountRecord sampleAccount()
{
    AccountRecord record;
    record.bankName = text<41>("Sparkasse Köln");
    record.bankTown = text<41>("Köln");
    record.bankStreet = text<41>("Hahnenstraße 57");
    record.telephone = text<21>("0221 12345");
    record.fax = text<21>("0221 12346");
    record.blz = text<16>("37050198");
    record.holderName = text<41>("Erika Mustermann");
    record.holderTown = text<41>("Bonn");
    record.holderStreet = text<41>("Heidestrasse 17");
    record.accountNumber = text<16>("123456789012345");
    record.day = 31;
    record.month = 12;
    record.year = 126;   // 2026
    record.balance = {1234567, 89, '-'};
    record.description = text<31>("Girokonto");
    return record;
}

// The length is passed in so that zero bytes take part in comparisons. The view points into the
// caller's array, which must outlive it.
std::string_view field(const std::array<char, AccountRecord::kSize>& bytes, std::size_t offset, std::size_t n)
{
    return {bytes.data() + offset, n};
}

TEST(AccountRecordCodec, PutsEveryFieldAtItsOffset)
{
    const auto bytes = accounts::encode(sampleAccount());
    const auto u8 = [&](std::size_t offset) { return static_cast<unsigned char>(bytes[offset]); };

    // Texts in cp1252 (ö is 0xF6, ß 0xDF), zero-filled to the end of their field.
    EXPECT_EQ(field(bytes, at::kBankName, 15), std::string_view("Sparkasse K\xF6ln\0", 15));
    // "Sparkasse Köln" takes 14 bytes in cp1252, one per character, so its zero filling starts at
    // index 14.
    EXPECT_TRUE(std::all_of(bytes.begin() + 14, bytes.begin() + at::kBankTown, [](char c) { return c == 0; }));
    // The literal is split after DF because the following e is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(field(bytes, at::kBankStreet, 16), std::string_view("Hahnenstra\xDF" "e 57\0", 16));
    EXPECT_EQ(field(bytes, at::kTelephone, 11), std::string_view("0221 12345\0", 11));
    EXPECT_EQ(field(bytes, at::kFax, 11), std::string_view("0221 12346\0", 11));
    EXPECT_EQ(field(bytes, at::kBlz, 9), std::string_view("37050198\0", 9));
    EXPECT_EQ(field(bytes, at::kHolderName, 16), "Erika Mustermann");
    EXPECT_EQ(field(bytes, at::kHolderTown, 5), std::string_view("Bonn\0", 5));
    EXPECT_EQ(field(bytes, at::kHolderStreet, 15), "Heidestrasse 17");
    // A number of 15 characters fills its field but for the zero byte.
    EXPECT_EQ(field(bytes, at::kAccountNumber, 16), std::string_view("123456789012345\0", 16));
    // Date and balance little-endian.
    EXPECT_EQ(u8(320), 31);
    EXPECT_EQ(u8(321), 0);
    EXPECT_EQ(u8(322), 12);
    EXPECT_EQ(u8(324), 126);
    EXPECT_EQ(u8(325), 0);
    // 1234567 is 0x0012D687, stored low byte first in four bytes; 89 is 0x59 in two bytes, and the
    // sign character follows.
    const std::array<unsigned char, 7> balance{0x87, 0xD6, 0x12, 0x00, 0x59, 0x00, '-'};
    const auto asByte = [](char c) { return static_cast<unsigned char>(c); };
    // The projection turns the stored chars into unsigned bytes. Where char is signed, 0x87 would
    // otherwise compare as -121 with 135.
    EXPECT_TRUE(std::ranges::equal(field(bytes, 326, 7), balance, {}, asByte));
    EXPECT_EQ(field(bytes, at::kDescription, 10), std::string_view("Girokonto\0", 10));
    EXPECT_TRUE(std::all_of(bytes.begin() + at::kReserved, bytes.end(), [](char c) { return c == 0; }));

    EXPECT_EQ(accounts::decodeAccountRecord(bytes), sampleAccount());
}

TEST(AccountRecordCodec, RefusesBytesNoWriterProduces)
{
    struct Case {
        const char* name;
        std::size_t offset;
        std::size_t count;
        char value;
    };
    // The text cases overwrite the whole field, so no zero is left in it. Offset 330 is the low
    // byte of the hundredths, where 100 is the first value past 99; 329 is the top byte of the
    // whole part, where 0x80 sets the sign bit.
    const Case cases[] = {
        {"bank name without its zero byte", at::kBankName, 41, 'x'},
        {"account number without its zero byte", at::kAccountNumber, 16, '9'},
        {"description without its zero byte", at::kDescription, 31, 'x'},
        {"unknown sign", 332, 1, 'x'},
        {"hundredths 100", 330, 1, 100},
        {"negative whole part", 329, 1, '\x80'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = accounts::encode(sampleAccount());
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(c.offset), c.count, c.value);
        EXPECT_EQ(accounts::decodeAccountRecord(bytes), std::nullopt);
    }
    // Bytes behind a text's zero byte and in the reserved field are not the record's business.
    auto bytes = accounts::encode(sampleAccount());
    // Index 40 is the last byte of the 41-byte name field, well behind the zero at index 14.
    bytes[at::kBankName + 40] = 'x';
    bytes[at::kReserved + 3] = 'x';
    EXPECT_EQ(accounts::decodeAccountRecord(bytes), sampleAccount());
}

}  // namespace
