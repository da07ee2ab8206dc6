/*
 * Checks the in-memory rules of the DTAUS format: which texts and amounts are accepted, how they
 * land in fixed-width fields, and how payments are found again in a run of bytes. Typed input is
 * either converted completely or refused with nullopt. Records are compared by position, counted
 * from 1, because the format has no separators. Header, payments and trailer depend on each other:
 * a payment copies the ordering party from the header, and the trailer adds up the finished
 * payments.
 */
#include "payments/dtaus.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dtaus_fixture.h"

namespace {

using namespace payments;
using dtaus_fixture::header;
using dtaus_fixture::payment;

std::string str(std::span<const char> bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(DtausText, LettersBecomeCapitalsAndOnlyTheAllowedCharactersPass)
{
    struct Case { const char* typed; std::optional<std::string> stored; };
    // A single bad character refuses the whole text, while an empty text is valid and differs from
    // nullopt. Accepted umlauts and sharp s shrink to one byte each, DC for Ü and DF for ß. The
    // literal after \xDF is split because the following E would otherwise be read as another hex
    // digit.
    const Case cases[] = {
        {"Müller", std::nullopt},                  // lower-case umlauts are refused
        {"MÜLLER", std::string("M\xDCLLER")},
        {"Mueller & Soehne", std::string("MUELLER & SOEHNE")},
        {"Straße 5/7 .,&-+*%/$", std::string("STRA\xDF""E 5/7 .,&-+*%/$")},
        {"Ökö", std::nullopt},
        {"a_b", std::nullopt},
        {"Miete (März)", std::nullopt},
        {"Euro €", std::nullopt},
        {"", std::string()},
        {"Tab\there", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(dtausText(c.typed), c.stored);
    }
}

TEST(DtausAmount, ADecimalNumberAsAWholeWithAtMostTwoDecimals)
{
    struct Case { const char* typed; std::optional<std::uint64_t> cents; };
    // Comma and point both start the decimals, and one decimal means tens of cents: 12,5 is 1250.
    // Blanks around the number are ignored, inside it they are refused. The whole part may reach
    // 99999999, leading zeros not counted, and zero is no amount. The longest case exceeds 64 bits
    // and must be refused, not wrapped round.
    const Case cases[] = {
        {"12,5", 1250},         {"12.50", 1250},       {"99999999,99", 9999999999}, {"0,01", 1},
        {",5", 50},             {"7", 700},            {" 3,00 ", 300},             {"0000000012", 1200},
        {"100000000", std::nullopt}, {"0", std::nullopt}, {"0,00", std::nullopt}, {"-5", std::nullopt},
        {"1.000", std::nullopt},     // one thousand, not 1.00
        {"12,345", std::nullopt},    {"1,2,3", std::nullopt}, {"12a", std::nullopt}, {"+5", std::nullopt},
        {"", std::nullopt},          {",", std::nullopt},     {"1 000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(parseAmount(c.typed), c.cents);
    }
    EXPECT_EQ(amountField(1250), "00000001250");
    // The point goes before the last two of the 11 digits; leading zeros stay.
    EXPECT_EQ(amountShown("00000123450"), "000001234.50");
}

TEST(DtausRecords, HeaderHoldsItsFieldsAtTheirPositions)
{
    AInput in;
    in.kind = Kind::CustomerDebit;
    in.blz = "37050198";
    // 31 characters for a field of 27, so the name is cut after "MIT N".
    in.name = "EINE SEHR LANGE FIRMA MIT NAMEN";
    // Day, month, year: 126 is stored as 26, giving 010226.
    in.date = {1, 2, 126};
    in.account = "123456";
    const ARecord a = buildARecord(in);
    const std::string expected = "0128ALK3705019800000000EINE SEHR LANGE FIRMA MIT N010226    0000123456" +
                                 std::string(10, '0') + std::string(48, ' ');
    EXPECT_EQ(str(a), expected);
    EXPECT_EQ(kindOf(a), Kind::CustomerDebit);
}

TEST(DtausRecords, PaymentTakesTheOrderingPartyFromTheHeader)
{
    const ARecord a = header();
    CInput in = payment(1250);
    in.internalNumber = "42";
    const CSlot c = buildCSlot(in, a);
    // The length covers the 187 bytes of the fixed part, not the 256 bytes the slot takes on disk.
    EXPECT_EQ(field(c, 1, 5), "0187C");
    EXPECT_EQ(field(c, 6, 8), "00000000");
    EXPECT_EQ(field(c, 14, 8), "50010517");
    EXPECT_EQ(field(c, 22, 10), "0012345678");
    EXPECT_EQ(field(c, 32, 13), "0000000000000");
    EXPECT_EQ(field(c, 45, 6), "51000 ");
    EXPECT_EQ(field(c, 51, 11), "00000001250");
    EXPECT_EQ(field(c, 62, 8), "37050198");
    EXPECT_EQ(field(c, 70, 10), "1234567890");
    EXPECT_EQ(field(c, 80, 14), "00000000042   ");
    EXPECT_EQ(field(c, 94, 35), "ANNA SCHMIDT" + std::string(23, ' '));
    EXPECT_EQ(field(c, 129, 27), "MUSTERMANN GMBH" + std::string(12, ' '));
    // 14 blanks fill the purpose to 27 characters, three more follow, and the closing 00 is the
    // number of extension parts.
    EXPECT_EQ(field(c, 156, 32), "RECHNUNG 4711" + std::string(17, ' ') + "00");
    // Blanks from 188 to 256 complete the second 128-byte block.
    EXPECT_EQ(field(c, 188, 69), std::string(69, ' '));
}

TEST(DtausRecords, TrailerSumsAmountsAccountsAndBankCodesIn64Bits)
{
    const ARecord a = header();
    Trailer t;
    addToTrailer(t, buildCSlot(payment(1250, "A", "12345678"), a));
    addToTrailer(t, buildCSlot(payment(9999999999, "B", "1234567A"), a));   // counts up to the letter
    // 1250 + 9999999999 = 10000001249 cents, more than 32 bits can hold. The account 1234567A adds
    // 1234567.
    EXPECT_EQ(t, (Trailer{2, 10000001249, 12345678 + 1234567, 2 * 50010517ull}));
    const ERecord e = buildERecord(t);
    EXPECT_EQ(str(e), "0128E     0000002" "0010000001249" "00000000013580245" "00000000100021034" +
                          std::string(13, '0') + std::string(51, ' '));
    // Sums beyond their fields are refused, never cut.
    EXPECT_TRUE(trailerFits({9999999, 9999999999999, 99999999999999999, 99999999999999999}));
    // One more than 13 digits can show; the next line does the same to the 7-digit count.
    EXPECT_FALSE(trailerFits({1, 10000000000000, 0, 0}));
    EXPECT_FALSE(trailerFits({10000000, 0, 0, 0}));
    // Positions 11 to 64: 7 + 13 + 17 + 17 digits.
    EXPECT_EQ(str(buildERecord({})).substr(10, 54), std::string(54, '0'));
}

TEST(DtausScan, LongRecordsTakeWholeBlocksAndTheScanStopsAtTheEndOrAForeignBlock)
{
    const ARecord a = header(Kind::BankCredit);
    std::vector<char> file;
    dtaus_fixture::append(file, a);
    dtaus_fixture::append(file, dtaus_fixture::longRecord(a, 274, "ERSTER"));   // 3 parts: 384 bytes
    dtaus_fixture::append(file, buildCSlot(payment(200, "ZWEITER"), a));
    dtaus_fixture::append(file, dtaus_fixture::longRecord(a, 622, "DRITTER"));  // 15 parts: 768 bytes
    dtaus_fixture::append(file, dtaus_fixture::longRecord(a, 500, "VIERTER"));  // room for 11: 640 bytes
    dtaus_fixture::append(file, buildERecord({}));
    std::vector<std::pair<std::size_t, std::string>> seen;
    const auto count = scanPayments(file, [&](std::size_t n, std::size_t offset, std::span<const char> c) {
        // The callback sees the fixed part alone, however many blocks the record takes.
        EXPECT_EQ(c.size(), kCFixedSize);
        seen.emplace_back(offset, std::string(field(c, 94, 7)));
        return n < 10;
    });
    EXPECT_EQ(count, 4u);
    // Each start is the previous one plus its span: 128 + 384 = 512, + 256 = 768, + 768 = 1536.
    // The last record ends at 2176, where the E record stops the scan.
    const std::vector<std::pair<std::size_t, std::string>> expected{
        {128, "ERSTER "}, {512, "ZWEITER"}, {768, "DRITTER"}, {1536, "VIERTER"}};
    EXPECT_EQ(seen, expected);

    // A block that is not a C record ends the payments.
    std::vector<char> foreign(file.begin(), file.begin() + 128 + 384);
    // The scan does not search on behind the junk, so the good payment after it stays uncounted.
    std::vector<char> junk(256, 'x');
    dtaus_fixture::append(foreign, junk);
    dtaus_fixture::append(foreign, buildCSlot(payment(200), a));
    EXPECT_EQ(scanPayments(foreign, [](auto, auto, auto) { return true; }), 1u);
    // Short files have no payments.
    EXPECT_EQ(scanPayments(std::span<const char>(file.data(), 300), [](auto, auto, auto) { return true; }), 0u);
}

// Extension parts never cross a 128-byte block: two sit behind the fixed part, four in each
// further block, as the published record description and hbci4j's parser lay them out.
TEST(DtausScan, ARecordTakesTheBlocksItsExtensionPartsNeed)
{
    struct Case { const char* length; std::optional<std::size_t> parts; std::size_t span; };
    // Two parts end at 187 + 58 = 245; a third would end at 274, across the block border at 256,
    // so it opens a new block with room for four (116 bytes). Hence 6 parts take 384 bytes and 7
    // take 512. Length 384 leaves 197 bytes for parts, more than six need, and counts as seven.
    // Above 622, which is 15 parts, there is no part count, yet the span still comes back as 256.
    const Case cases[] = {
        {"0187", 0, 256},  {"0245", 2, 256},  {"0274", 3, 384},   {"0361", 6, 384},  {"0390", 7, 512},
        {"0477", 10, 512}, {"0506", 11, 640}, {"0593", 14, 640},  {"0622", 15, 768},
        {"0384", 7, 512},  // a length between two part counts reaches the next one
        {"0623", std::nullopt, 256}, {"0186", std::nullopt, 256}, {"X999", std::nullopt, 256},
        {"9999", std::nullopt, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(extensionRoom(std::string(c.length)), c.parts);
        EXPECT_EQ(recordSpan(std::string(c.length)), c.span);
    }
    // Parts 1 and 2 follow the fixed part directly, 29 apart. Part 3 would cover 246 to 274 and
    // moves to 257; part 15 would cover 629 to 657 and moves to 641.
    EXPECT_EQ(extensionPosition(1), 188u);
    EXPECT_EQ(extensionPosition(2), 217u);
    EXPECT_EQ(extensionPosition(3), 257u);
    EXPECT_EQ(extensionPosition(11), 513u);
    EXPECT_EQ(extensionPosition(14), 600u);
    EXPECT_EQ(extensionPosition(15), 641u);

    // A record whose length no C record has ends the scan: where the next one starts is unknown.
    const ARecord a = header();
    std::vector<char> file(a.begin(), a.end());
    auto slot = buildCSlot(payment(100), a);
    dtaus_fixture::append(file, slot);
    // The letter C stays in place, so it is the length alone that ends the scan after the first
    // payment.
    putField(slot, 1, "0999");
    dtaus_fixture::append(file, slot);
    EXPECT_EQ(scanPayments(file, [](auto, auto, auto) { return true; }), 1u);
}

TEST(DtausNumbers, LeadingDigitsAndPadding)
{
    // Counting stops at the first character that is no digit, so a leading letter gives 0. The 17
    // nines below fill the widest sum field of the trailer and still fit into 64 bits.
    EXPECT_EQ(leadingNumber("001234567A"), 1234567u);
    EXPECT_EQ(leadingNumber("A1"), 0u);
    EXPECT_EQ(leadingNumber("99999999999999999"), 99999999999999999u);
    EXPECT_EQ(rightAligned("12345678", 10), "0012345678");
    EXPECT_EQ(rightAligned("", 10), "0000000000");
    EXPECT_TRUE(allDigits("0123"));
    EXPECT_FALSE(allDigits("12 3"));
    EXPECT_FALSE(allDigits("-1"));
}

}  // namespace
