#include "printing/standing_order_reports.h"

#include <string>

#include "printing/print_state.h"
#include "resources/own_texts.h"
#include "session/context.h"

namespace printing {

using resources::OwnText;
using resources::ownText;

namespace {

constexpr std::size_t kFirstTextLine = 50, kSecondTextLine = 48;

// Line breaks typed into the text print as blanks.
std::string printableText(const standingorders::StandingOrderRecord& order)
{
    std::string text = order.text.text();
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

}  // namespace

void printStandingOrder(session::Context& ctx, PrintState& p)
{
    const standingorders::StandingOrderRecord& order = ctx.currentStandingOrder;
    p.align = platform::Align::Left;
    const int left = p.leftX;
    const std::string amount =
        order.amountWhole.text() + "." + order.amountHundredths.text() + (order.sign == '+' ? " H" : " S");
    printTextLine(p, ownText(OwnText::StandingOrderMarkHeading), left, 2, Role::SubHeading);
    printLabelLine(p, ownText(OwnText::StandingOrderMark), order.mark.text(), 3, 1);
    printLabelLine(p, ownText(OwnText::StandingOrderDay), order.dayOfMonth.text(), 3, 1);
    printLabelLine(p, ownText(OwnText::StandingOrderStatementType), order.statementType.text(), 6, 2);
    printLabelLine(p, ownText(OwnText::StandingOrderAmount), amount, amount.size(), 2);
    printTextLine(p, ownText(OwnText::StandingOrderText), left, 2, Role::SubHeading);
    const std::string text = printableText(order);
    const std::string first = firstCharacters(text, kFirstTextLine);
    printTextLine(p, first, left, 1, Role::Normal);
    printTextLine(p, firstCharacters(std::string_view(text).substr(first.size()), kSecondTextLine), left, 1,
                  Role::Normal);
}

}  // namespace printing
