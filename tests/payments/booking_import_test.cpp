/*
 * Checks how a DTAUS diskette is read for booking: the kind in the A record gives the sign, and
 * the payments become fixed-width text for the import list. The second test writes a real file and
 * reads it back, so writer and reader are checked together.
 */
#include "payments/booking_import.h"

#include <gtest/gtest.h>

#include "dtaus_fixture.h"
#include "payments/dtaus_file.h"
#include "support/temp_dir.h"

namespace {

using namespace payments;

TEST(BookingImport, TheKindGivesTheSign)
{
    EXPECT_EQ(bookingSign(dtaus_fixture::header(Kind::BankCredit)), '+');
    EXPECT_EQ(bookingSign(dtaus_fixture::header(Kind::CustomerDebit)), '+');
    EXPECT_EQ(bookingSign(dtaus_fixture::header(Kind::CustomerCredit)), '-');
    EXPECT_EQ(bookingSign(dtaus_fixture::header(Kind::BankDebit)), '-');
    auto other = dtaus_fixture::header();
    putField(other, 6, "XX");
    EXPECT_EQ(bookingSign(other), std::nullopt);
}

// The amount of 1234550 cents is split into nine digits of whole units and two of hundredths,
// 000012345 and 50. The Latin-1 \xDC comes out as Ü in UTF-8, and the name keeps its padding so
// that list columns line up.
TEST(BookingImport, PaymentsAreListedWithKeyAmountSignAndName)
{
    test_support::TempDir dir;
    const auto a = dtaus_fixture::header(Kind::CustomerDebit);
    const auto file = dir.path() / "DTAUS1.TXT";
    ASSERT_EQ(createDtausFile(file, a), store::Err::Ok);
    auto payment = dtaus_fixture::payment(1234550, "M\xDCLLER");
    payment.textKey = "05000";
    ASSERT_EQ(writeSlot(file, 1, buildCSlot(payment, a)), store::Err::Ok);
    const auto read = readDisketteForImport(file);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->payments.size(), 1u);
    const auto& p = read->payments[0];
    EXPECT_EQ(p.textKey, "05000");
    EXPECT_EQ(p.whole, "000012345");
    EXPECT_EQ(p.hundredths, "50");
    EXPECT_EQ(p.purpose, "RECHNUNG 4711              ");
    EXPECT_EQ(importListLine(1, p, bookingSign(read->aRecord)),
              "1\t| 05000\t| 000012345.50 +  | MÜLLER                     ");
    EXPECT_EQ(readDisketteForImport(dir.path() / "none").error(), store::Err::NotFound);
}

}  // namespace
