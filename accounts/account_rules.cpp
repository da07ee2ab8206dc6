/*
 * Checks the account form, looks for clashes between booking file names and adds up the balances
 * of the listed accounts. For the form, a chain of take functions each stores its checked value in
 * the record or returns the error for its control, and the first error ends the chain. The
 * collision check and the total work on the account file instead, the one on decoded records, the
 * other on the raw balance bytes. No state is kept between calls.
 */
#include "accounts/account_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "resources/dialogs/konein.h"
#include "store/amount.h"
#include "store/data_files.h"
#include "store/date.h"
#include "store/files.h"
#include "store/record_file.h"
#include "store/text.h"

namespace accounts {

namespace {

namespace k = resources::konein;

constexpr int kBankNameMissing = 214, kBankTownMissing = 215, kBankStreetMissing = 216;
constexpr int kBlzTooShort = 212, kBlzBadCharacter = 213;
constexpr int kDescriptionMissing = 275;
constexpr int kHolderNameMissing = 217, kHolderTownMissing = 218, kHolderStreetMissing = 219;
constexpr int kNumberTooShort = 210, kNumberBadCharacter = 211;
constexpr int kDateInvalid = 220;
constexpr int kWholeInvalid = 221, kHundredthsInvalid = 222, kHundredthsNotTwoDigits = 223;
// Typing and the edit limits keep texts within cp1252 and their widths; a text set otherwise
// that still does not fit is refused with the general input message.
constexpr int kTextRefused = 970;

// Compared with the length up to the last character that is not a blank.
constexpr std::size_t kMinBlz = 3, kMinNumber = 8;
constexpr std::size_t kDateDigits = 2, kWholeDigits = 9, kHundredthsDigits = 2;

// Stands for any character that is neither ASCII nor an umlaut, so the character rule refuses it.
constexpr char kForeign = '\x7f';

// An empty text counts as blank too; a tab does not, since only the space character is compared.
bool isBlank(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c == ' '; });
}

// The field is assigned only when the text fits, so a refused text leaves it as it was.
template <std::size_t N>
std::optional<FieldError> takeText(std::string_view typed, platform::ControlId id, store::FixedText<N>& field)
{
    const auto text = store::FixedText<N>::from(typed);
    if (!text)
        return FieldError{id, kTextRefused};
    field = *text;
    return std::nullopt;
}

// Blanks alone count as missing. A text with anything else in it is passed on untrimmed.
template <std::size_t N>
std::optional<FieldError> takeRequired(std::string_view typed, platform::ControlId id, int missing,
                                       store::FixedText<N>& field)
{
    if (isBlank(typed))
        return FieldError{id, missing};
    return takeText(typed, id, field);
}

// One byte per character: ä, Ä become 'a', ö, Ö 'o', ü, Ü 'u'; ASCII stays.
std::string plainVowels(std::string_view utf8)
{
    static constexpr std::array<std::pair<std::string_view, char>, 6> kUmlauts{
        {{"ä", 'a'}, {"Ä", 'a'}, {"ö", 'o'}, {"Ö", 'o'}, {"ü", 'u'}, {"Ü", 'u'}}};
    std::string plain;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            plain += utf8[i++];
            continue;
        }
        // The lead byte gives the length of the UTF-8 sequence, so a foreign character becomes one
        // kForeign and not one per byte: "€" (E2 82 AC) is taken as three bytes. The min keeps a
        // sequence cut off at the end of the text from counting past it.
        const std::size_t length = std::min<std::size_t>(lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2, utf8.size() - i);
        const std::string_view character = utf8.substr(i, length);
        i += length;
        const auto umlaut = std::ranges::find(kUmlauts, character, &std::pair<std::string_view, char>::first);
        plain += umlaut != kUmlauts.end() ? umlaut->second : kForeign;
    }
    return plain;
}

// BLZ and account number: the first `minimum` characters present and not blank, then only
// letters, digits and ( ) # $ % & ! - _ once the umlauts are plain vowels.
template <std::size_t N>
std::optional<FieldError> takeAccountText(std::string_view typed, platform::ControlId id, std::size_t minimum,
                                          int tooShort, int badCharacter, store::FixedText<N>& field)
{
    const std::string plain = plainVowels(typed);
    // Trailing blanks are missing characters; a blank inside fails the character rule, so
    // "12 34" is refused as a wrong character, not as too short.
    const auto used = plain.find_last_not_of(' ');
    // used is an index, so used + 1 is the length without trailing blanks. For a BLZ, "12  " gives
    // used = 1 and length 2, which is below 3 and too short. npos covers empty and all-blank texts
    // and has to be tested first, because npos + 1 wraps to 0.
    if (used == std::string::npos || used + 1 < minimum)
        return FieldError{id, tooShort};
    // Runs over the whole converted text, including anything after the last counted character.
    if (!std::ranges::all_of(plain, store::isAccountTextCharacter))
        return FieldError{id, badCharacter};
    // Stores the converted text, not the typed one: "Müller12" is kept as "Muller12". Booking file
    // names are later derived from the stored number.
    return takeText(plain, id, field);
}

// A part that is not a number is reported at its own control. Three numbers that form no date,
// such as 31 02 05, are reported at the day, with the information icon.
std::optional<FieldError> takeDate(const AccountInput& input, AccountRecord& record)
{
    const auto day = store::digitsValue(input.day, kDateDigits);
    if (!day)
        return FieldError{k::kDay, kDateInvalid};
    const auto month = store::digitsValue(input.month, kDateDigits);
    if (!month)
        return FieldError{k::kMonth, kDateInvalid};
    const auto year = store::digitsValue(input.year, kDateDigits);
    if (!year)
        return FieldError{k::kYear, kDateInvalid};
    // The window must be applied before the date check, because whether 29 February exists depends
    // on the full year. A typed "05" becomes 2005 here and is stored below as 105.
    const int fullYear = store::windowYear(static_cast<int>(*year));
    if (!store::isValidDate(static_cast<int>(*day), static_cast<int>(*month), fullYear))
        return FieldError{k::kDay, kDateInvalid, true};
    record.day = static_cast<std::uint16_t>(*day);
    record.month = static_cast<std::uint16_t>(*month);
    record.year = static_cast<std::uint16_t>(store::storedYear(fullYear));
    return std::nullopt;
}

// The record's balance is set only after both parts have passed. "12" and "05" with credit false
// give whole 12, hundredths 5 and sign '-'.
std::optional<FieldError> takeBalance(const AccountInput& input, AccountRecord& record)
{
    const auto whole = store::digitsValue(input.whole, kWholeDigits);
    if (!whole)
        return FieldError{k::kWhole, kWholeInvalid};
    const std::string_view hundredths = input.hundredths;
    // Passing the text's own length as the limit leaves the length out of this test, so the two
    // mistakes get different messages: "x5" fails here, while "5" passes and fails the two-digit
    // test below.
    if (!store::digitsValue(hundredths, hundredths.size()))   // empty or not digits only
        return FieldError{k::kHundredths, kHundredthsInvalid};
    if (hundredths.size() != kHundredthsDigits)
        return FieldError{k::kHundredths, kHundredthsNotTwoDigits};
    record.balance.whole = *whole;
    // Dereferencing is fine here: the tests above have established exactly two digits.
    record.balance.hundredths = static_cast<std::uint16_t>(*store::digitsValue(hundredths, kHundredthsDigits));
    record.balance.sign = input.credit ? '+' : '-';
    return std::nullopt;
}

// Folds only A to Z; all other bytes have to match exactly.
bool equalNoCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

// Names an account number can produce that belong to the program's own files.
constexpr std::array kProgramFiles{store::kAccountFileName,        store::kStandingOrderFileName,
                                   store::kAddressFileName,        store::kMailMergeFileName,
                                   store::kDisketteHeaderFileName, store::kTextBlockFileName,
                                   store::kHelpFileName};

}  // namespace

// On a failure the partly filled record is dropped and only the error is returned. The order of
// the chain decides which of several mistakes is reported.
std::variant<AccountRecord, FieldError> validateAccount(const AccountInput& input)
{
    AccountRecord record;
    std::optional<FieldError> error;
    // Keeps the latest result outside the chain, so that the error is still at hand once || has
    // stopped.
    const auto fails = [&error](std::optional<FieldError> result) {
        error = result;
        return error.has_value();
    };
    // In the order of the form; || stops at the first failure.
    if (fails(takeRequired(input.bankName, k::kBankName, kBankNameMissing, record.bankName)) ||
        fails(takeRequired(input.bankTown, k::kBankTown, kBankTownMissing, record.bankTown)) ||
        fails(takeRequired(input.bankStreet, k::kBankStreet, kBankStreetMissing, record.bankStreet)) ||
        fails(takeText(input.telephone, k::kTelephone, record.telephone)) ||
        fails(takeText(input.fax, k::kFax, record.fax)) ||
        fails(takeAccountText(input.blz, k::kBlz, kMinBlz, kBlzTooShort, kBlzBadCharacter, record.blz)) ||
        fails(takeRequired(input.description, k::kDescription, kDescriptionMissing, record.description)) ||
        fails(takeRequired(input.holderName, k::kHolderName, kHolderNameMissing, record.holderName)) ||
        fails(takeRequired(input.holderTown, k::kHolderTown, kHolderTownMissing, record.holderTown)) ||
        fails(takeRequired(input.holderStreet, k::kHolderStreet, kHolderStreetMissing, record.holderStreet)) ||
        fails(takeAccountText(input.accountNumber, k::kAccountNumber, kMinNumber, kNumberTooShort,
                              kNumberBadCharacter, record.accountNumber)) ||
        fails(takeDate(input, record)) || fails(takeBalance(input, record)))
        return *error;
    return record;
}

// Goes through three tests: the program's own files, the other accounts, then the directory. self
// is the account's position in the account file, or nullopt when there is no account to leave out.
store::Result<bool> findBookingFileCollision(const std::filesystem::path& programDir, std::string_view accountNumber,
                                             std::optional<std::size_t> self)
{
    const auto name = store::bookingFileName(accountNumber);
    if (!name)
        return false;   // such a number has no booking file
    // Comes before self is looked at, so a program file's name is a collision even for the account
    // that already has it.
    if (std::ranges::any_of(kProgramFiles, [&](std::string_view file) { return equalNoCase(file, *name); }))
        return true;

    bool othersName = false;
    std::optional<std::string> ownName;
    constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();
    const store::Err read = AccountFile(programDir).scan(
        kWholeFile, [&](std::size_t position, const std::optional<AccountRecord>& account) {
            // A damaged record, or a number that gives no file name, cannot claim a name and is
            // passed over.
            const auto accountsName = account ? store::bookingFileName(account->accountNumber.bytes()) : std::nullopt;
            if (!accountsName)
                return true;
            if (self && position == *self) {
                // The account's own name is remembered instead of compared, so that keeping its
                // number does not count as a collision in the last test.
                ownName = *accountsName;
                return true;
            }
            othersName = equalNoCase(*accountsName, *name);
            // False ends the scan at the first match; going on would let the next account
            // overwrite othersName. ownName may then still be unset, which does not matter because
            // the match alone decides the result.
            return !othersName;
        });
    if (read != store::Err::Ok)
        return read;
    // Has to wait for the read check above, since an incomplete scan proves nothing about the
    // other accounts.
    if (othersName)
        return true;
    // A file of that name that no other account owns: the account's own, or left behind.
    return store::findFileNoCase(programDir, *name).has_value() && !(ownName && equalNoCase(*ownName, *name));
}

session::TotalBalance totalBalance(const AccountFile& file)
{
    struct GroupSum {
        std::int64_t whole = 0;
        std::int64_t hundredths = 0;
        void add(const store::SignedAmount& amount)
        {
            // Carries full hundreds at once, so hundredths stays below 100 after each call: 1.75
            // plus 2.50 gives 3 and 125, which becomes 4 and 25.
            whole += amount.whole;
            hundredths += amount.hundredths;
            whole += hundredths / 100;
            hundredths %= 100;
        }
        // The sums stay integers until here, so no rounding error builds up from account to
        // account.
        double value() const { return static_cast<double>(whole) + static_cast<double>(hundredths) / 100.0; }
    };

    session::TotalBalance total;
    if (!file.exists())
        return total;
    GroupSum credit, debit;
    // Only the balance bytes are read, so an account with a damaged text still counts.
    (void)store::RecordFile(file.path(), AccountRecord::kSize)
        .scan(kMaxListedAccounts, [&](std::size_t, std::span<const char> plain) {
            const auto balance = store::decodeSignedAmount(
                plain.subspan(account_layout::kBalance).first<store::kSignedAmountSize>());
            // Any sign other than '+' goes to the debit group. Both groups hold amounts without
            // their sign.
            if (balance)
                (balance->sign == '+' ? credit : debit).add(*balance);
            return true;
        });
    // The value itself can be negative: credits of 150.00 and debits of 200.50 give -50.5 and '-'.
    // Zero counts as '+'.
    total.value = credit.value() - debit.value();
    total.sign = total.value >= 0 ? '+' : '-';
    return total;
}

}  // namespace accounts
