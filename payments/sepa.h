#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "payments/dtaus.h"
#include "store/date.h"

// SEPA payment files made from a customer diskette: credit transfers as pain.001.001.09, direct
// debits as pain.008.001.08. The diskette is read whole and checked against its trailer first,
// so a damaged or cut file never turns into a file with payments missing.
namespace payments {

// --- Texts and identifiers

// A text in the SEPA character set (a-z A-Z 0-9 / - ? : ( ) . , ' + and the blank): umlauts
// are written out (Ä as AE or Ae by the letters around it, ß as SS or ss), other accented
// Latin letters lose their accent, "&" becomes "+", tabs and line breaks a blank, anything else
// ".". Blanks at either end are dropped; the result is cut to `maxLength` characters. `utf8`
// that is not valid UTF-8 has its bad bytes replaced too.
std::string sepaText(std::string_view utf8, std::size_t maxLength);

// Whether every character is in the SEPA character set.
bool isSepaText(std::string_view text);

// A reference such as a mandate reference: 1 to 35 characters of the SEPA set without blanks,
// neither starting nor ending with "/" and without "//".
bool isSepaReference(std::string_view text);

// A creditor identifier as typed, blanks dropped and letters made capitals; nullopt when it
// holds other characters.
std::optional<std::string> compactCreditorId(std::string_view typed);
// Country (2 letters), check digits, a 3-character business code and the national part; the
// check digits follow ISO 7064 mod 97-10 over the national part and the country, without the
// business code. German identifiers are 18 characters with 11 digits of national part.
bool isValidCreditorId(std::string_view typed);

// A date of the real calendar (leap years counted), years 1950 to 2099.
bool isCalendarDate(const store::Date& date);
// "TT.MM.JJ" or "TT.MM.JJJJ"; a two-digit year is windowed (00-49 is 20yy, 50-99 19yy).
std::optional<store::Date> parseShownDate(std::string_view text);
// "TT.MM.JJJJ".
std::string shownDate(const store::Date& date);
// Days from `from` to `to` (negative when `to` lies before).
long daysBetween(const store::Date& from, const store::Date& to);
// The date `days` later.
store::Date addDays(const store::Date& date, int days);
// Monday 0 ... Sunday 6.
int weekday(const store::Date& date);

// Cents as the file writes them: "1234.50".
std::string sepaAmount(std::uint64_t cents);

// --- The customer diskette as SEPA reads it

// One payment of the diskette. Texts are UTF-8, blanks at the end dropped.
struct DiskettePayment {
    std::size_t number = 0;       // from 1, in file order
    std::string blz;              // 8 characters as stored
    std::string account;          // 10 characters as stored
    std::string name;             // with its continuation parts
    std::string purpose;          // the purpose lines joined by blanks
    std::uint64_t cents = 0;
    std::string internalNumber;   // digits without leading zeros; empty for none
};

struct CustomerDiskette {
    Kind kind = Kind::CustomerCredit;
    std::string orderingName;
    std::string orderingBlz;       // 8 characters as stored
    std::string orderingAccount;   // 10 characters as stored
    std::vector<DiskettePayment> payments;
};

enum class DisketteProblem {
    Unreadable,    // the file cannot be read
    TooLarge,      // far beyond any diskette
    NotADtausFile, // no A record of a known kind
    BankDiskette,  // a bank's diskette: nothing to order
    Damaged,       // a payment record broken or cut off, or bytes behind the trailer
    NoTrailer,     // the E record is missing: the editing was not left properly
    Mismatch,      // the E record's count or sums disagree with the payments
};

using DisketteRead = std::variant<CustomerDiskette, DisketteProblem>;

inline constexpr std::size_t kMaxDisketteFileSize = kMaxDtausFileSize;

DisketteRead readCustomerDiskette(std::span<const char> bytes);
DisketteRead readCustomerDisketteFile(const std::filesystem::path& file);

// --- The order

enum class SepaKind { Transfer, DirectDebit };

// Mandate of one direct debit: the reference and the day it was signed.
struct Mandate {
    std::string reference;
    store::Date signedOn;
    bool operator==(const Mandate&) const = default;
};

struct SepaPayment {
    std::size_t number = 0;    // on the diskette
    std::string name;          // SEPA text, at most 70
    std::string iban;
    std::uint64_t cents = 0;
    std::string purpose;       // SEPA text, at most 140
    std::string endToEndId;    // the internal number, or "NOTPROVIDED"
    std::string mandateKey;    // who pays: bank code, account and name as on the diskette
};

struct SepaOrder {
    SepaKind kind = SepaKind::Transfer;
    std::string name;    // ordering party, SEPA text, at most 70
    std::string iban;
    std::vector<SepaPayment> payments;
    std::uint64_t totalCents = 0;
};

enum class OrderProblem {
    Empty,           // no payment at all
    OrderingIban,    // no IBAN from the ordering party's bank code and account
    PaymentIban,     // no IBAN for a payment
    PaymentAmount,   // an amount of 0
    PaymentName,     // a name with nothing left in the SEPA set
};

struct OrderError {
    OrderProblem problem;
    std::size_t payment = 0;   // its number on the diskette, for the payment problems
    bool operator==(const OrderError&) const = default;
};

std::variant<SepaOrder, OrderError> sepaOrder(const CustomerDiskette& diskette);

// The key under which a payment's mandate is kept: bank code, account and name, so that
// changing or reordering the diskette's entries keeps each mandate with its payer.
std::string mandateKey(std::string_view blz, std::string_view account, std::string_view name);

// --- The file

enum class SequenceType { Recurring, OneOff };   // RCUR, OOFF

struct SepaFileHeader {
    std::string messageId;
    store::DateTime created;
    store::Date requested;   // execution date (transfers) or collection date (debits)
    std::string creditorId;  // debits: compact
    SequenceType sequence = SequenceType::Recurring;
    std::vector<std::optional<Mandate>> mandates;   // debits: one per payment, in order
};

enum class FileProblem {
    RequestedDate,      // not a calendar date
    NoCreditorId,
    BadCreditorId,
    NoMandate,          // a debit without mandate reference
    BadMandate,         // a reference outside the rules
    BadSignatureDate,   // missing, not a date, or after the collection date
    Xml,                // the XML library failed
};

struct FileError {
    FileProblem problem;
    std::size_t payment = 0;   // its number on the diskette, for the mandate problems
    bool operator==(const FileError&) const = default;
};

// The XML of the file, UTF-8; or the first thing missing or wrong.
std::variant<std::string, FileError> sepaXml(const SepaOrder& order, const SepaFileHeader& header);

// What the payment list print shows: the order as the dialog has it, the other values as shown.
struct SepaPrintout {
    SepaOrder order;
    std::vector<std::optional<Mandate>> mandates;   // debits: one per payment
    std::string diskette;     // "A:DTAUS1.TXT"
    std::string requested;    // the date as typed
    std::string creditorId;
    std::string sequence;
    std::string fileName;     // empty until a file was written
    std::string messageId;
};

// A message id no other file of this program repeats: "ZV" + date and time + a counter.
std::string sepaMessageId(const store::DateTime& created, unsigned counter);
// "SEPA-UEB-20261216-120000.xml" or "SEPA-LAS-...".
std::string sepaFileName(SepaKind kind, const store::DateTime& created);
// pain.001.001.09 or pain.008.001.08.
std::string_view sepaFormat(SepaKind kind);

}  // namespace payments
