/*
 * Checks what was typed into the header and payment forms and turns it into DTAUS records. Each
 * validator goes through its fields in order, stops at the first bad one and returns that control
 * with a message number. Free text is tested for blanks first, then converted, and length limits
 * apply to the converted text. buildARecord and buildCSlot are reached once the fields before them
 * have passed, so they get complete values.
 */
#include "payments/payment_rules.h"

#include <algorithm>

#include "resources/dialogs/datvor.h"
#include "resources/dialogs/dattrg.h"
#include "resources/own_texts.h"
#include "store/cp1252.h"
#include "store/date.h"
#include "store/text.h"

namespace payments {

namespace {

using resources::OwnText;

// Message numbers for FieldError::message. Several fields share a number, so the control in the
// FieldError tells which one is meant.
constexpr int kDateInvalid = 220;
constexpr int kReferenceNotDigits = 224;
constexpr int kBlzTooShort = 225;
constexpr int kNotDtausText = 226;
constexpr int kNameMissing = 217;
constexpr int kAccountTooShort = 210;
constexpr int kAccountNotAlphanumeric = 211;
constexpr int kPartyMissing = 227;
constexpr int kPurposeMissing = 228;
constexpr int kAmountInvalid = 229;
constexpr int kInternalNumberNotDigits = 261;
constexpr int kPaymentTypeInvalid = 262;
constexpr int kBlzNotDigits = 268;
constexpr int kBankNameMissing = 269;
constexpr int kOnlyDigits = 270;
constexpr int kPlaceAndDateMissing = 271;

// Blanks alone are no input: a payment to nobody must not reach the bank.
bool isEmpty(std::string_view text)
{
    // True for an empty text too, since all_of holds when there is nothing to test.
    return std::ranges::all_of(text, [](char c) { return c == ' '; });
}

// A bank code: digits only (268), exactly 8 of them (225).
std::optional<int> blzError(std::string_view blz)
{
    // The digit test comes first: "1234X" gives 268 although it is also too short. Nine or more
    // digits give 268 as well, not 225.
    if (!allDigits(blz))
        return kBlzNotDigits;
    if (blz.size() < 8)
        return kBlzTooShort;
    if (blz.size() > 8)
        return kBlzNotDigits;
    return std::nullopt;
}

// An account number after the text check: 8 to 10 letters or digits.
std::optional<int> accountError(std::string_view account)
{
    // A blank among the first eight characters ends the number early: "12345 6789" has it at index
    // 5 and is too short. A later blank falls through to the character test below and gives 211.
    const auto blank = account.find(' ');
    if (account.size() < 8 || (blank != std::string_view::npos && blank < 8))
        return kAccountTooShort;
    const bool alphanumeric = std::ranges::all_of(account, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (!alphanumeric || account.size() > 10)
        return kAccountNotAlphanumeric;
    return std::nullopt;
}

// Reads one of the three date boxes. Whether the parts form a real day is decided afterwards in
// validateHeader.
std::optional<int> datePart(std::string_view text)
{
    const auto value = store::digitsValue(text, 2);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

// Name, bank code and account of the ordering party, into `a`.
std::optional<FieldError> orderingPartyError(const HeaderInput& input, AInput& a)
{
    namespace d = resources::datvor;
    if (isEmpty(input.name))
        return FieldError{d::kName, kNameMissing};
    const auto name = dtausText(input.name);
    if (!name)
        return FieldError{d::kName, kNotDtausText};
    a.name = *name;

    if (const auto error = blzError(input.blz))
        return FieldError{d::kBlz, *error};
    // Stored as typed, because blzError lets nothing but eight digits through.
    a.blz = input.blz;

    const auto account = dtausText(input.account);
    if (!account)
        return FieldError{d::kAccount, kNotDtausText};
    if (const auto error = accountError(*account))
        return FieldError{d::kAccount, *error};
    a.account = *account;
    return std::nullopt;
}

}  // namespace

std::variant<ValidHeader, FieldError> validateHeader(const HeaderInput& input, Kind kind,
                                                     const std::optional<ARecord>& existing)
{
    namespace d = resources::datvor;
    AInput a;
    a.kind = kind;
    // For an existing diskette the party fields of `a` stay empty. That does no harm, as the
    // record built from them then only supplies date and reference.
    if (!existing) {
        if (const auto error = orderingPartyError(input, a))
            return *error;
    }

    if (!allDigits(input.reference) || input.reference.size() > 10)
        return FieldError{d::kReference, kReferenceNotDigits};
    a.reference = input.reference;

    const auto day = datePart(input.day);
    if (!day)
        return FieldError{d::kDay, kDateInvalid};
    const auto month = datePart(input.month);
    if (!month)
        return FieldError{d::kMonth, kDateInvalid};
    const auto year = datePart(input.year);
    if (!year)
        return FieldError{d::kYear, kDateInvalid};
    // Two-digit years below 50 are this century's.
    const int fullYear = *year < 50 ? 2000 + *year : 1900 + *year;
    if (!store::isValidDate(*day, *month, fullYear))
        return FieldError{d::kDay, kDateInvalid, true};
    // The record takes the two-digit year. The full year served the check: 49 was tested as 2049,
    // 50 as 1950.
    a.date = {*day, *month, *year};

    if (isEmpty(input.bankName))
        return FieldError{d::kBankName, kBankNameMissing};
    const auto bankName = dtausText(input.bankName);
    if (!bankName || bankName->size() > 40)
        return FieldError{d::kBankName, kNotDtausText};

    // The value is dropped because just the digits matter here; the details keep the typed string
    // with any leading zeros.
    if (!store::digitsValue(input.disketteNumber, 4))
        return FieldError{d::kDisketteNumber, kOnlyDigits};

    if (isEmpty(input.placeAndDate))
        return FieldError{d::kPlaceAndDate, kPlaceAndDateMissing};
    // This text needs to fit cp1252, not the narrower DTAUS set. The limit of 40 is counted after
    // conversion, where a letter is one byte; in UTF-8 an umlaut takes two.
    const auto placeAndDate = store::utf8ToCp1252(input.placeAndDate);
    if (!placeAndDate || placeAndDate->size() > 40 || placeAndDate->find('\0') != std::string::npos)
        return FieldError{d::kPlaceAndDate, kNotDtausText};

    const HeaderDetails details{*bankName, input.disketteNumber, *placeAndDate};
    if (!existing)
        return ValidHeader{buildARecord(a), details};
    // Only the fields the form changes are put into the diskette's own header.
    const ARecord rebuilt = buildARecord(a);
    // Position 51 holds the six characters of the date, position 71 the ten of the reference.
    ARecord kept = *existing;
    putField(kept, 51, field(rebuilt, 51, 6));
    putField(kept, 71, field(rebuilt, 71, 10));
    return ValidHeader{kept, details};
}

std::variant<CSlot, FieldError> validatePayment(const PaymentInput& input, Kind kind, const ARecord& aRecord)
{
    namespace d = resources::dattrg;
    CInput c;

    // The first bank code is optional, but a single blank is not empty and is reported as an
    // error.
    if (!input.firstBlz.empty()) {
        if (const auto error = blzError(input.firstBlz))
            return FieldError{d::kFirstBlz, *error};
        c.firstBlz = input.firstBlz;
    }

    if (isEmpty(input.name))
        return FieldError{d::kName, kPartyMissing};
    const auto name = dtausText(input.name);
    if (!name || name->size() > 27)
        return FieldError{d::kName, kNotDtausText};
    c.name = *name;

    if (const auto error = blzError(input.blz))
        return FieldError{d::kBlz, *error};
    c.blz = input.blz;

    const auto account = dtausText(input.account);
    if (!account)
        return FieldError{d::kAccount, kNotDtausText};
    if (const auto error = accountError(*account))
        return FieldError{d::kAccount, *error};
    c.account = *account;

    if (isEmpty(input.purpose))
        return FieldError{d::kPurpose, kPurposeMissing};
    const auto purpose = dtausText(input.purpose);
    if (!purpose || purpose->size() > 27)
        return FieldError{d::kPurpose, kNotDtausText};
    c.purpose = *purpose;

    const auto cents = parseAmount(input.amount);
    if (!cents)
        return FieldError{d::kAmount, kAmountInvalid};
    c.cents = *cents;

    if (!paymentTypeOfKey(kind, input.paymentType))
        return FieldError{d::kPaymentType, kPaymentTypeInvalid};
    // The lookup above has made sure of at least five characters, so this is a complete key from
    // the list of this kind.
    c.textKey = input.paymentType.substr(0, 5);

    if (!allDigits(input.internalNumber) || input.internalNumber.size() > 11)
        return FieldError{d::kInternalNumber, kInternalNumberNotDigits};
    c.internalNumber = input.internalNumber;

    return buildCSlot(c, aRecord);
}

bool hasLetter(std::string_view account)
{
    return std::ranges::any_of(account, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

std::vector<std::string_view> paymentTypes(Kind kind)
{
    using resources::ownText;
    if (isCredit(kind)) {
        std::vector<std::string_view> lines;
        // Counts up from the first enumerator, so the fifteen credit entries of OwnText must stay
        // consecutive and in list order. The six debit entries below depend on the same.
        for (int i = 0; i < 15; ++i)
            lines.push_back(ownText(OwnText(int(OwnText::CreditType1) + i)));
        return lines;
    }
    std::vector<std::string_view> lines;
    for (int i = 0; i < 6; ++i)
        lines.push_back(ownText(OwnText(int(OwnText::DebitType1) + i)));
    return lines;
}

std::optional<std::size_t> paymentTypeOfKey(Kind kind, std::string_view text)
{
    // A shorter text cannot hold a whole key. The index returned further down is the line's place
    // in paymentTypes(kind).
    if (text.size() < 5)
        return std::nullopt;
    const auto lines = paymentTypes(kind);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].substr(0, 5) == text.substr(0, 5))
            return i;
    return std::nullopt;
}

}  // namespace payments
