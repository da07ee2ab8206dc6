/*
 * Turns the typed booking form into a BookingRecord, or names the first field that stops it. Each
 * take function checks one part of the form and writes to the record only after its own checks
 * have passed; validateBooking runs them in form order and drops the partly filled record on a
 * failure. Whether the new balance stays within the limit is not decided here, but when the
 * booking is stored.
 */
#include "bookings/booking_rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "resources/dialogs/ausein.h"
#include "store/date.h"
#include "store/fixed_text.h"
#include "store/text.h"

namespace bookings {

namespace {

namespace a = resources::ausein;

constexpr int kDateInvalid = 220;
constexpr int kStatementNoMissing = 240, kStatementNoNotDigits = 241;
constexpr int kStatementTypeMissing = 242, kTextMissing = 243;
constexpr int kWholeInvalid = 244, kHundredthsInvalid = 245, kHundredthsNotTwoDigits = 246;
// The edit limits keep typed texts within cp1252 and their widths; a text set otherwise that
// still does not fit is refused with the general input message.
constexpr int kTextRefused = 970;

constexpr std::uint32_t kMaxStatementNo = 65535;
constexpr std::size_t kDateDigits = 2, kWholeDigits = 9, kHundredthsDigits = 2, kStatementNoDigits = 5;

// Empty text counts as blank too, because all_of holds for an empty range.
bool isBlank(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c == ' '; });
}

using Failure = std::optional<BookingFieldError>;

// The blank test comes first so that an empty field gets its own message; kTextRefused is left for
// text that FixedText cannot hold. The typed text is stored with its blanks, not trimmed.
template <std::size_t N>
Failure takeRequired(std::string_view typed, platform::ControlId id, int missing, store::FixedText<N>& field)
{
    if (isBlank(typed))
        return BookingFieldError{id, missing};
    const auto text = store::FixedText<N>::from(typed);
    if (!text)
        return BookingFieldError{id, kTextRefused};
    field = *text;
    return std::nullopt;
}

Failure takeStatementNo(std::string_view typed, BookingRecord& record)
{
    if (isBlank(typed))
        return BookingFieldError{a::kStatementNo, kStatementNoMissing};
    const auto value = store::digitsValue(typed, kStatementNoDigits);
    // The digit limit alone is not enough: 70000 has five digits but exceeds 65535.
    if (!value || *value > kMaxStatementNo)
        return BookingFieldError{a::kStatementNo, kStatementNoNotDigits};
    record.statementNo = static_cast<std::int32_t>(*value);
    return std::nullopt;
}

Failure takeDate(const BookingInput& input, BookingRecord& record)
{
    const auto day = store::digitsValue(input.day, kDateDigits);
    if (!day)
        return BookingFieldError{a::kDay, kDateInvalid};
    const auto month = store::digitsValue(input.month, kDateDigits);
    if (!month)
        return BookingFieldError{a::kMonth, kDateInvalid};
    const auto year = store::digitsValue(input.year, kDateDigits);
    if (!year)
        return BookingFieldError{a::kYear, kDateInvalid};
    // The check needs the full year, since leap years depend on it. Typed 05 becomes 2005 and is
    // stored as 105.
    const int fullYear = store::windowYear(static_cast<int>(*year));
    // Here each part is a number but together they are no date, such as 31 02 05. The focus goes
    // to the day, and the box shows the information icon.
    if (!store::isValidDate(static_cast<int>(*day), static_cast<int>(*month), fullYear))
        return BookingFieldError{a::kDay, kDateInvalid, true};
    record.day = static_cast<std::uint16_t>(*day);
    record.month = static_cast<std::uint16_t>(*month);
    record.year = static_cast<std::uint16_t>(store::storedYear(fullYear));
    return std::nullopt;
}

Failure takeAmount(const BookingInput& input, BookingRecord& record)
{
    const auto whole = store::digitsValue(input.whole, kWholeDigits);
    if (!whole)
        return BookingFieldError{a::kWhole, kWholeInvalid};
    const std::string_view hundredths = input.hundredths;
    // The length is passed as its own limit, so this test looks at the characters only. Thus "5a"
    // gets kHundredthsInvalid, while "5" passes here and gets kHundredthsNotTwoDigits below.
    if (!store::digitsValue(hundredths, hundredths.size()))   // empty or not digits only
        return BookingFieldError{a::kHundredths, kHundredthsInvalid};
    if (hundredths.size() != kHundredthsDigits)
        return BookingFieldError{a::kHundredths, kHundredthsNotTwoDigits};
    record.amount.whole = *whole;
    record.amount.hundredths = static_cast<std::uint16_t>(*store::digitsValue(hundredths, kHundredthsDigits));
    // The sign comes from the selected button alone; the digit checks leave no room for a typed
    // one.
    record.amount.sign = input.credit ? '+' : '-';
    return std::nullopt;
}

}  // namespace

std::variant<BookingRecord, BookingFieldError> validateBooking(const BookingInput& input,
                                                               const store::SignedAmount& oldBalance)
{
    BookingRecord record;
    record.oldBalance = oldBalance;
    Failure error;
    // Keeps the failure while reporting it as a bool, so the || chain can stop and the error is
    // still there to return.
    const auto fails = [&error](Failure result) {
        error = result;
        return error.has_value();
    };
    // In the order of the form; || stops at the first failure.
    if (fails(takeStatementNo(input.statementNo, record)) ||
        fails(takeRequired(input.statementType, a::kStatementType, kStatementTypeMissing, record.statementType)) ||
        fails(takeRequired(input.text, a::kText, kTextMissing, record.text)) || fails(takeDate(input, record)) ||
        fails(takeAmount(input, record)))
        return *error;
    return record;
}

}  // namespace bookings
