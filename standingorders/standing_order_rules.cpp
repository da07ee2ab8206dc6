/*
 * Turns the typed form into a record, or into the first field error. Each take function checks its
 * part of the form and writes to the record only after those checks passed. The calls form one
 * chain that ends at the first failure, and the partly filled record is then dropped.
 */
#include "standingorders/standing_order_rules.h"

#include <optional>

#include "resources/dialogs/dauauf.h"
#include "store/text.h"

namespace standingorders {

namespace {

namespace d = resources::dauauf;

constexpr int kStatementTypeMissing = 242, kTextMissing = 243, kWholeInvalid = 244, kHundredthsInvalid = 245,
              kHundredthsNotTwoDigits = 246, kMarkMissing = 247, kMarkTaken = 248, kDayInvalid = 250;
// The digit limits are one less than the record fields' sizes (9 for 10 bytes, 2 for 3), which
// leaves room for the zero byte.
constexpr std::size_t kWholeDigits = 9, kHundredthsDigits = 2, kDayDigits = 2;
constexpr std::uint32_t kLastDay = 31;

using Failure = std::optional<FieldError>;

// A required text: refused when empty, and when it cannot be stored (the edit limits keep typed
// text inside the field, so only text put there otherwise can be too long).
template <std::size_t N>
Failure takeText(const std::string& typed, platform::ControlId control, int message, store::FixedText<N>& out)
{
    const auto text = store::FixedText<N>::from(typed);
    // Both causes give the same message, and out keeps its old content.
    if (typed.empty() || !text)
        return FieldError{control, message};
    out = *text;
    return std::nullopt;
}

Failure takeAmount(const StandingOrderInput& input, StandingOrderRecord& record)
{
    if (!store::digitsValue(input.whole, kWholeDigits))
        return FieldError{d::kWhole, kWholeInvalid};
    // With the text's own length as the limit, length cannot fail here: "5x" gets message 245,
    // while "5" passes on to the next check and gets 246.
    if (!store::digitsValue(input.hundredths, input.hundredths.size()))   // empty or not digits only
        return FieldError{d::kHundredths, kHundredthsInvalid};
    if (input.hundredths.size() != kHundredthsDigits)
        return FieldError{d::kHundredths, kHundredthsNotTwoDigits};
    record.amountWhole = *store::FixedText<10>::from(input.whole);
    record.amountHundredths = *store::FixedText<3>::from(input.hundredths);
    record.sign = input.credit ? '+' : '-';
    return std::nullopt;
}

Failure takeDay(const std::string& typed, StandingOrderRecord& record)
{
    const auto day = store::digitsValue(typed, kDayDigits);
    // The empty result must be ruled out before *day is read. "0" and "32" are refused.
    if (!day || *day < 1 || *day > kLastDay)
        return FieldError{d::kDay, kDayInvalid};
    record.dayOfMonth = *store::FixedText<3>::from(typed);
    return std::nullopt;
}

}  // namespace

std::variant<StandingOrderRecord, FieldError> validateStandingOrder(const StandingOrderInput& input,
                                                                    const MarkTaken& markTaken)
{
    StandingOrderRecord record;
    Failure error;
    // Keeps the latest result outside the condition, so that the failure which ended the chain can
    // be returned after it.
    const auto fails = [&error](Failure result) {
        error = result;
        return error.has_value();
    };
    // Reads record.mark, so it must run after takeText has filled it. An empty function is
    // skipped, because calling one throws.
    const auto markCheck = [&]() -> Failure {
        if (markTaken && markTaken(record.mark))
            return FieldError{d::kMark, kMarkTaken};
        return std::nullopt;
    };
    // In the order of the form; || stops at the first failure.
    if (fails(takeText(input.mark, d::kMark, kMarkMissing, record.mark)) || fails(markCheck()) ||
        fails(takeText(input.statementType, d::kStatementType, kStatementTypeMissing, record.statementType)) ||
        fails(takeText(input.text, d::kText, kTextMissing, record.text)) || fails(takeAmount(input, record)) ||
        fails(takeDay(input.day, record)))
        return *error;
    return record;
}

}  // namespace standingorders
