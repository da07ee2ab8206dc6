/*
 * Checks how a standing order turns into its fixed plain bytes and back, before any scrambling.
 * Encoding places zero-filled cp1252 fields one after another and ends with a sign byte; decoding
 * must return an equal record or refuse the bytes. The refusal cases start from a good encoding
 * and spoil one field at a time, so a failure points to that field.
 */
#include "standingorders/standing_order_record.h"

#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using standingorders::StandingOrderRecord;
namespace at = standingorders::standing_order_layout;

template <std::size_t N> store::FixedText<N> text(std::string_view utf8)
{
    return *store::FixedText<N>::from(utf8);
}

// Every text here is shorter than its field, or just fits, so both the fill and the ending zero
// can be checked.
StandingOrderRecord sample()
{
    return {text<3>("MI"), text<6>("Giro"), text<98>("Miete Gärtnerstraße"), text<3>("3"), text<10>("850"),
            text<3>("00"), '-'};
}

// The view points into the given array, which must outlive it. Its length is explicit, so zero
// bytes inside a field take part in the comparison.
std::string_view field(const std::array<char, StandingOrderRecord::kSize>& bytes, std::size_t offset, std::size_t n)
{
    return {bytes.data() + offset, n};
}

TEST(StandingOrderRecordCodec, PutsEveryFieldAtItsOffset)
{
    const auto bytes = standingorders::encode(sample());
    // The expected view needs its length as well, since one made from the bare literal would stop
    // at the first zero.
    EXPECT_EQ(field(bytes, 0, 3), std::string_view("MI\0", 3));
    EXPECT_EQ(field(bytes, 3, 6), std::string_view("Giro\0\0", 6));
    // cp1252: ä is 0xE4, ß 0xDF; zero-filled to the end of the field.
    EXPECT_EQ(field(bytes, 9, 20), std::string_view("Miete G\xE4rtnerstra\xDF" "e\0", 20));
    // The text takes 19 bytes from offset 9, so 28 is its first zero and 106 the last byte of its
    // field.
    EXPECT_TRUE(std::all_of(bytes.begin() + 28, bytes.begin() + 107, [](char c) { return c == 0; }));
    EXPECT_EQ(field(bytes, 107, 3), std::string_view("3\0\0", 3));
    EXPECT_EQ(field(bytes, 110, 10), std::string_view("850\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(field(bytes, 120, 3), std::string_view("00\0", 3));
    EXPECT_EQ(bytes[123], '-');
    EXPECT_EQ(standingorders::decodeStandingOrderRecord(bytes), sample());
}

TEST(StandingOrderRecordCodec, FullFieldsKeepTheirZeroByte)
{
    // Each text is one byte shorter than its field, the longest that still leaves room for the
    // zero: 97 bytes in 98, for example.
    const StandingOrderRecord full{text<3>("AB"), text<6>("12345"), text<98>(std::string(97, 'x')),
                                   text<3>("31"), text<10>("999999999"), text<3>("99"), '+'};
    const auto bytes = standingorders::encode(full);
    // The last byte of a field is its offset plus its size less one; for the mark that is 0 + 3 -
    // 1 = 2.
    EXPECT_EQ(bytes[2], '\0');
    EXPECT_EQ(bytes[8], '\0');
    EXPECT_EQ(bytes[106], '\0');
    EXPECT_EQ(bytes[109], '\0');
    EXPECT_EQ(bytes[119], '\0');
    EXPECT_EQ(bytes[122], '\0');
    EXPECT_EQ(standingorders::decodeStandingOrderRecord(bytes), full);
    // A text one longer than its field allows is refused where it is made, never cut.
    EXPECT_EQ(store::FixedText<3>::from("ABC"), std::nullopt);
}

TEST(StandingOrderRecordCodec, RefusesBytesNoWriterProduces)
{
    struct Case {
        const char* name;
        std::size_t offset;
        std::size_t count;
        char value;
    };
    const Case cases[] = {
        {"mark without its zero byte", at::kMark, 3, 'x'},
        {"statement type without its zero byte", at::kStatementType, 6, 'x'},
        {"text without its zero byte", at::kText, 98, 'x'},
        {"day without its zero byte", at::kDayOfMonth, 3, '1'},
        {"whole part without its zero byte", at::kAmountWhole, 10, '9'},
        {"hundredths without their zero byte", at::kAmountHundredths, 3, '9'},
        {"unknown sign", at::kSign, 1, 'x'},
        {"empty sign", at::kSign, 1, '\0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = standingorders::encode(sample());
        // The whole field is overwritten, so no zero is left in it to end the text; the sign has
        // just its one byte.
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(c.offset), c.count, c.value);
        EXPECT_EQ(standingorders::decodeStandingOrderRecord(bytes), std::nullopt);
    }
    // Bytes behind a text's zero byte are not the record's business.
    auto bytes = standingorders::encode(sample());
    // The sample's text ends at offset 28 and this byte is at 106, so decoding still gives an
    // equal record.
    bytes[at::kText + 97] = 'x';
    EXPECT_EQ(standingorders::decodeStandingOrderRecord(bytes), sample());
}

}  // namespace
