/*
 * Checks what may be entered for a DTAUS header and for a payment, and how accepted input is
 * stored. Both validators return either the finished record or one error that names the dialog
 * field and the message number. The table tests start from input that passes, change it by one
 * small function per row and compare the outcome, so a row shows the effect of its change alone.
 * The other tests read fields of the built records by position, counted from 1, and look at the
 * payment types offered for each kind.
 */
#include "payments/payment_rules.h"

#include <gtest/gtest.h>

#include "dtaus_fixture.h"
#include "resources/dialogs/dattrg.h"
#include "resources/dialogs/datvor.h"

namespace {

using namespace payments;
namespace v = resources::datvor;
namespace t = resources::dattrg;

// Has to pass as it stands, since the rows below rest on it. The empty reference is allowed.
HeaderInput goodHeader()
{
    return {"Mustermann GmbH", "37050198", "1234567890", "", "07", "03", "95", "Sparkasse KÖLN", "1", "Köln, 7.3.95"};
}

// Passes as it stands; the first bank code and the internal number may be empty.
PaymentInput goodPayment()
{
    return {"", "Anna Schmidt", "50010517", "12345678", "Rechnung 4711", "12,5", "51000 (Überweisung)", ""};
}

TEST(HeaderRules, FirstFailingFieldWins)
{
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case { const char* name; void (*change)(HeaderInput&); std::optional<FieldError> error; };
    // An account needs at least 8 characters and may contain a letter: 1234567 is refused and
    // 1234567A is accepted. Wrong characters get numbers of their own, 211 for the point and 226
    // for the underscore. A date that does not exist, such as 31.04., has the same field and
    // number as a day that is not a number and differs only in the third value.
    const Case cases[] = {
        {"all fine", [](HeaderInput&) {}, std::nullopt},
        {"no name", [](HeaderInput& h) { h.name = ""; }, FieldError{v::kName, 217}},
        {"blank name", [](HeaderInput& h) { h.name = "   "; }, FieldError{v::kName, 217}},
        {"lower-case umlaut", [](HeaderInput& h) { h.name = "Müller"; }, FieldError{v::kName, 226}},
        {"capital umlaut", [](HeaderInput& h) { h.name = "MÜLLER"; }, std::nullopt},
        {"BLZ with a letter", [](HeaderInput& h) { h.blz = "3705019A"; }, FieldError{v::kBlz, 268}},
        {"BLZ of 7 digits", [](HeaderInput& h) { h.blz = "3705019"; }, FieldError{v::kBlz, 225}},
        {"account with a blank", [](HeaderInput& h) { h.account = "1234 678"; }, FieldError{v::kAccount, 210}},
        {"short account", [](HeaderInput& h) { h.account = "1234567"; }, FieldError{v::kAccount, 210}},
        {"account 1234567A", [](HeaderInput& h) { h.account = "1234567A"; }, std::nullopt},
        {"account with a point", [](HeaderInput& h) { h.account = "12345678."; }, FieldError{v::kAccount, 211}},
        {"account with a sign", [](HeaderInput& h) { h.account = "1234567_"; }, FieldError{v::kAccount, 226}},
        {"reference with a letter", [](HeaderInput& h) { h.reference = "12a"; }, FieldError{v::kReference, 224}},
        {"day with a sign", [](HeaderInput& h) { h.day = "+7"; }, FieldError{v::kDay, 220}},
        {"month blank", [](HeaderInput& h) { h.month = " 3"; }, FieldError{v::kMonth, 220}},
        {"year empty", [](HeaderInput& h) { h.year = ""; }, FieldError{v::kYear, 220}},
        {"29.02.95", [](HeaderInput& h) { h.day = "29"; h.month = "02"; }, std::nullopt},
        {"31.04.95", [](HeaderInput& h) { h.day = "31"; h.month = "04"; }, FieldError{v::kDay, 220, true}},
        {"year 05 is 2005", [](HeaderInput& h) { h.year = "05"; }, std::nullopt},
        {"no bank name", [](HeaderInput& h) { h.bankName = ""; }, FieldError{v::kBankName, 269}},
        {"bank name with a bracket", [](HeaderInput& h) { h.bankName = "Bank (Köln)"; }, FieldError{v::kBankName, 226}},
        {"diskette number with a blank", [](HeaderInput& h) { h.disketteNumber = "1 "; },
         FieldError{v::kDisketteNumber, 270}},
        {"no place", [](HeaderInput& h) { h.placeAndDate = ""; }, FieldError{v::kPlaceAndDate, 271}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderInput input = goodHeader();
        c.change(input);
        const auto result = validateHeader(input, Kind::CustomerCredit);
        // std::get throws when the result holds the other alternative, so input that is accepted
        // by mistake fails the test here too.
        if (c.error)
            EXPECT_EQ(std::get<FieldError>(result), *c.error);
        else
            EXPECT_TRUE(std::holds_alternative<ValidHeader>(result));
    }
}

TEST(HeaderRules, TheHeaderIsStoredInCapitalsWithAnEmptyReferenceAsZeros)
{
    HeaderInput input = goodHeader();
    input.account = "1234567A";
    const auto header = std::get<ValidHeader>(validateHeader(input, Kind::CustomerDebit));
    EXPECT_EQ(field(header.aRecord, 6, 2), "LK");
    // The name fills its 27 columns with blanks, while the account is filled to 10 places with
    // zeros on the left, so 1234567A becomes 001234567A.
    EXPECT_EQ(field(header.aRecord, 24, 27), "MUSTERMANN GMBH            ");
    EXPECT_EQ(field(header.aRecord, 51, 6), "070395");
    EXPECT_EQ(field(header.aRecord, 61, 10), "001234567A");
    EXPECT_EQ(field(header.aRecord, 71, 10), "0000000000");
    // The details hold umlauts as single bytes, 0xD6 for Ö and 0xF6 for ö. The bank name is raised
    // to capitals, but place and date keep their spelling.
    EXPECT_EQ(header.details, (HeaderDetails{"SPARKASSE K\xD6LN", "1", "K\xF6ln, 7.3.95"}));
}

TEST(PaymentRules, FirstFailingFieldWins)
{
    struct Case { const char* name; void (*change)(PaymentInput&); std::optional<FieldError> error; };
    // The row with the letter in the first bank code also empties the name, which shows that the
    // bank code is checked first. Amounts have to be above zero and end at 99999999,99; a point is
    // not accepted, so 1.000 is refused and not read as a thousand. Small letters are fine in a
    // name, but a small umlaut is not.
    const Case cases[] = {
        {"all fine", [](PaymentInput&) {}, std::nullopt},
        {"first BLZ with a letter", [](PaymentInput& p) { p.firstBlz = "1234567X"; p.name = ""; },
         FieldError{t::kFirstBlz, 268}},
        {"first BLZ short", [](PaymentInput& p) { p.firstBlz = "1234567"; }, FieldError{t::kFirstBlz, 225}},
        {"no name", [](PaymentInput& p) { p.name = ""; }, FieldError{t::kName, 227}},
        {"name ü", [](PaymentInput& p) { p.name = "Jürgen"; }, FieldError{t::kName, 226}},
        {"name ue", [](PaymentInput& p) { p.name = "Juergen"; }, std::nullopt},
        {"BLZ short", [](PaymentInput& p) { p.blz = "5001051"; }, FieldError{t::kBlz, 225}},
        {"BLZ empty", [](PaymentInput& p) { p.blz = ""; }, FieldError{t::kBlz, 225}},
        {"account short", [](PaymentInput& p) { p.account = "1234"; }, FieldError{t::kAccount, 210}},
        {"no purpose", [](PaymentInput& p) { p.purpose = ""; }, FieldError{t::kPurpose, 228}},
        {"amount 100000000", [](PaymentInput& p) { p.amount = "100000000"; }, FieldError{t::kAmount, 229}},
        {"amount 0", [](PaymentInput& p) { p.amount = "0"; }, FieldError{t::kAmount, 229}},
        {"amount -5", [](PaymentInput& p) { p.amount = "-5"; }, FieldError{t::kAmount, 229}},
        {"amount 1.000", [](PaymentInput& p) { p.amount = "1.000"; }, FieldError{t::kAmount, 229}},
        {"amount 99999999,99", [](PaymentInput& p) { p.amount = "99999999,99"; }, std::nullopt},
        {"debit type on a credit diskette", [](PaymentInput& p) { p.paymentType = "04000 (Lastschrift Abbuchung)"; },
         FieldError{t::kPaymentType, 262}},
        {"no type", [](PaymentInput& p) { p.paymentType = ""; }, FieldError{t::kPaymentType, 262}},
        {"internal number with a blank", [](PaymentInput& p) { p.internalNumber = "12 3"; },
         FieldError{t::kInternalNumber, 261}},
    };
    const ARecord a = dtaus_fixture::header();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentInput input = goodPayment();
        c.change(input);
        // The kind decides which payment types are allowed, so the debit type 04000 fails on this
        // credit diskette.
        const auto result = validatePayment(input, Kind::CustomerCredit, a);
        if (c.error)
            EXPECT_EQ(std::get<FieldError>(result), *c.error);
        else
            EXPECT_TRUE(std::holds_alternative<CSlot>(result));
    }
}

TEST(PaymentRules, ThePaymentIsStoredAsTheBankReadsIt)
{
    PaymentInput input = goodPayment();
    input.internalNumber = "77";
    const auto slot = std::get<CSlot>(validatePayment(input, Kind::CustomerCredit, dtaus_fixture::header()));
    // The amount is stored in hundredths with 11 digits: "12,5" means 12.50 and becomes
    // 00000001250. The account is filled to 10 digits and the internal number to 11.
    EXPECT_EQ(field(slot, 51, 11), "00000001250");
    EXPECT_EQ(field(slot, 22, 10), "0012345678");
    // Only the five digits at the front of the chosen list entry are stored, not its description.
    EXPECT_EQ(field(slot, 45, 5), "51000");
    EXPECT_EQ(field(slot, 94, 12), "ANNA SCHMIDT");
    EXPECT_EQ(field(slot, 80, 11), "00000000077");
}

TEST(PaymentRules, EachKindOffersItsTypes)
{
    EXPECT_EQ(paymentTypes(Kind::CustomerCredit).size(), 15u);
    EXPECT_EQ(paymentTypes(Kind::CustomerDebit).size(), 6u);
    EXPECT_EQ(paymentTypes(Kind::CustomerDebit)[1], "04888 (wie 04000, Gebietsfremd))");
    // The result is the place in the list counted from 0, so 4 is the fifth of the six debit
    // types. A key of the other kind is not found.
    EXPECT_EQ(paymentTypeOfKey(Kind::CustomerDebit, "05005"), 4u);
    EXPECT_EQ(paymentTypeOfKey(Kind::CustomerCredit, "05005"), std::nullopt);
}

}  // namespace
