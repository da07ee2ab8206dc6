/*
 * Builds list lines by appending columns to a string. Readable and damaged entries both get six
 * columns, so they line up in the same list.
 */
#include "standingorders/standing_order_line.h"

#include "resources/own_texts.h"

namespace standingorders {

namespace {

constexpr std::string_view kSeparator = "\t| ";
constexpr std::size_t kWholePlaces = 9;

// "NO" when the day gives no number; "5" and "05" both read "05".
std::string dayText(const StandingOrderRecord& record)
{
    const int day = dayNumber(record.dayOfMonth.bytes());   // at most two digits
    if (day == 0)
        return "NO";
    // The braces make a string of two characters: day 7 gives '0' and '7', day 31 gives '3' and
    // '1'.
    return {static_cast<char>('0' + day / 10), static_cast<char>('0' + day % 10)};
}

}  // namespace

std::string damagedListLine(std::size_t number)
{
    std::string line = "NO";
    line += kSeparator;
    line += std::to_string(number);
    // Leaves the mark, statement type and amount columns empty; the separator after the loop opens
    // the text column.
    for (int empty = 0; empty < 3; ++empty)
        line += kSeparator;
    line += kSeparator;
    line += resources::ownText(resources::OwnText::StandingOrderDamagedLine);
    return line;
}

std::string listLine(const std::optional<StandingOrderRecord>& record, std::size_t number)
{
    // *record is a plain record, so this calls the overload below and not itself.
    return record ? listLine(*record, number) : damagedListLine(number);
}

std::string listLine(const StandingOrderRecord& record, std::size_t number)
{
    std::string line = dayText(record);
    line += kSeparator;
    line += std::to_string(number);
    line += kSeparator;
    line += record.mark.text();
    line += kSeparator;
    line += record.statementType.text();
    line += kSeparator;
    const std::string whole = record.amountWhole.text();
    // "1250" gets five '_' in front. The test also keeps the unsigned subtraction from wrapping
    // when the whole part is longer than 9.
    if (whole.size() < kWholePlaces)
        line.append(kWholePlaces - whole.size(), '_');
    line += whole;
    line += '.';
    line += record.amountHundredths.text();
    line += ' ';
    // An empty sign is skipped because a '\0' would become part of the string.
    if (record.sign != '\0')
        line += record.sign;
    line += kSeparator;
    line += record.text.text();
    return line;
}

}  // namespace standingorders
