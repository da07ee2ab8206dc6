/*
 * Converts a standing order between its separate fields and the flat 124-byte form, using one
 * offset table for both directions. The two helpers take offset and width as template arguments,
 * so a field reaching past the record does not compile. Decoding gives either a whole record or
 * nothing.
 */
#include "standingorders/standing_order_record.h"

namespace standingorders {

namespace {

namespace at = standing_order_layout;
using Bytes = std::span<const char, StandingOrderRecord::kSize>;

template <std::size_t Offset, std::size_t N>
void put(const store::FixedText<N>& text, std::span<char, StandingOrderRecord::kSize> out)
{
    text.writeTo(out.template subspan<Offset, N>());
}

template <std::size_t Offset, std::size_t N> std::optional<store::FixedText<N>> get(Bytes in)
{
    return store::FixedText<N>::fromField(in.template subspan<Offset, N>());
}

}  // namespace

std::array<char, StandingOrderRecord::kSize> encode(const StandingOrderRecord& record)
{
    std::array<char, StandingOrderRecord::kSize> bytes{};
    const std::span<char, StandingOrderRecord::kSize> out(bytes);
    put<at::kMark>(record.mark, out);
    put<at::kStatementType>(record.statementType, out);
    put<at::kText>(record.text, out);
    put<at::kDayOfMonth>(record.dayOfMonth, out);
    put<at::kAmountWhole>(record.amountWhole, out);
    put<at::kAmountHundredths>(record.amountHundredths, out);
    // Copied without a check: the '\0' of an emptied form is written as it is, and decoding then
    // refuses those bytes.
    bytes[at::kSign] = record.sign;
    return bytes;
}

std::optional<StandingOrderRecord> decodeStandingOrderRecord(Bytes bytes)
{
    // Each offset plus its width gives the next offset, as 9 + 98 = 107 for the day.
    const auto mark = get<at::kMark, 3>(bytes);
    const auto statementType = get<at::kStatementType, 6>(bytes);
    const auto text = get<at::kText, 98>(bytes);
    const auto day = get<at::kDayOfMonth, 3>(bytes);
    const auto whole = get<at::kAmountWhole, 10>(bytes);
    const auto hundredths = get<at::kAmountHundredths, 3>(bytes);
    const char sign = bytes[at::kSign];
    if (!mark || !statementType || !text || !day || !whole || !hundredths || (sign != '+' && sign != '-'))
        return std::nullopt;
    return StandingOrderRecord{*mark, *statementType, *text, *day, *whole, *hundredths, sign};
}

int dayNumber(std::string_view dayText)
{
    int value = 0;
    for (const char c : dayText) {
        if (c < '0' || c > '9')
            break;
        // "31" gives 3, then 3 * 10 + 1 = 31; "5x" stops at the x and gives 5.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace standingorders
