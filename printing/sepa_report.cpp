/*
 * Prints the SEPA order held in ctx.sepaPrintout: a heading, a block of labelled values, then the
 * payments one after another. Longer texts go through brokenLines, which measures them in the
 * printing font and splits them; printBroken and printValue place the resulting lines and turn the
 * page where one would cross the bottom. All helpers share p.y and leave it below what they
 * printed, so they must be called in paper order. They also expect p.align to be Left, which
 * printPayment changes for its numbers and then restores.
 */
#include "printing/sepa_report.h"

#include <string>
#include <vector>

#include "payments/iban.h"
#include "payments/sepa.h"
#include "printing/print_state.h"
#include "resources/own_texts.h"
#include "session/context.h"

namespace printing {

using resources::OwnText;
using resources::ownString;

namespace {

// The text in lines that fit from x to the right edge, broken after a blank where one is near.
std::vector<std::string> brokenLines(PrintState& p, std::string_view text, int x, Role role)
{
    platform::PrintDevice& device = *p.device;
    const platform::FontSpec previous = device.font();
    // The text is measured with the device's current font, so the role's font has to be set first;
    // the previous one is put back before returning.
    device.setFont(roleFont(p.fonts[static_cast<std::size_t>(role)], p.scale));
    // Dots from x to the last one on the page: with a page width of 2400, x at 300 and an offset
    // of 50, 2049 remain.
    const int room = p.pageWidth - 1 - (x + p.offsetX);
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::string line = fittingText(device, text, room);
        // Leaving here also keeps the loop from running forever, since an empty line would remove
        // nothing from the text.
        if (line.empty())
            break;   // not even one character fits: the engine cuts it anyway
        // If "Rent for M" is what fits of "Rent for May", the last blank is at index 8, the line
        // shrinks to "Rent for " and "May" moves to the next. A word with no usable blank before
        // it is split where the room ends. The last line is never shortened.
        if (line.size() < text.size()) {
            const auto blank = line.rfind(' ');
            if (blank != std::string::npos && blank > 0)
                line.resize(blank + 1);
        }
        // Removed before the trailing blanks are trimmed; the other way round, they would open the
        // next line.
        text.remove_prefix(line.size());
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
    }
    device.setFont(previous);
    return lines;
}

// A text line by line, each line on the page.
void printBroken(PrintState& p, std::string_view text, int x, Role role)
{
    const int height = roleLineHeight(p, role);
    for (const std::string& line : brokenLines(p, text, x, role)) {
        // Within the first three lines of a page no new page is begun, so a line that fits nowhere
        // does not leave empty pages behind. An empty text prints nothing and leaves p.y alone.
        if (p.y > 3 * height && crossesBottom(p, p.y + height)) {
            newPage(p);
            p.y = 3 * p.lineHeight;
        }
        printText(p, x, p.y, line, role);
        p.y += height;
    }
}

// A label and its value; the value goes under the label when the two do not fit beside.
void printValue(PrintState& p, OwnText label, const std::string& value)
{
    // An empty value drops its label too, so unused details leave no gap.
    if (value.empty())
        return;
    const int valueX = p.leftX + 5 * p.dotsPerCmX;
    const int height = roleLineHeight(p, Role::Normal);
    const auto labelLines = brokenLines(p, ownString(label), p.leftX, Role::Normal);
    const auto valueLines = brokenLines(p, value, valueX, Role::Normal);
    // False when the label needs several lines or when not one character of the value fits beside
    // it.
    const bool beside = labelLines.size() == 1 && !valueLines.empty();
    const int lines = static_cast<int>(beside ? valueLines.size() : 0);
    // Label and value move to the next page together: three lines of 50 dots at 1000 must fit down
    // to 1150.
    if (beside && p.y > 3 * height && crossesBottom(p, p.y + std::max(lines, 1) * height)) {
        newPage(p);
        p.y = 3 * p.lineHeight;
    }
    if (!beside) {
        printBroken(p, ownString(label), p.leftX, Role::Normal);
        printBroken(p, value, valueX, Role::Normal);
        return;
    }
    printText(p, p.leftX, p.y, labelLines.front(), Role::Normal, Rule::Without,
              {p.leftX, valueX - p.dotsPerCmX / 4});
    for (const std::string& line : valueLines) {
        // Still needed for a value with more lines than one page holds.
        if (p.y > 3 * height && crossesBottom(p, p.y + height)) {
            newPage(p);
            p.y = 3 * p.lineHeight;
        }
        printText(p, valueX, p.y, line, Role::Normal);
        p.y += height;
    }
}

// Number and amount, right-aligned so the decimal points stand under each other, and the name;
// the IBAN and mandate; the purpose. A payment starts a new page when its first line would not fit.
void printPayment(PrintState& p, const payments::SepaPayment& payment, const std::optional<payments::Mandate>& mandate,
                  bool debit)
{
    const int height = roleLineHeight(p, Role::Normal);
    if (p.y > 3 * height && crossesBottom(p, p.y + 2 * height)) {
        newPage(p);
        p.y = 3 * p.lineHeight;
    }
    // At 240 dots per centimetre the number ends 240 dots from the left margin, the amount 1200,
    // and the texts start at 1320.
    const int numberRight = p.leftX + p.dotsPerCmX;
    const int amountRight = p.leftX + 5 * p.dotsPerCmX;
    const int textX = amountRight + p.dotsPerCmX / 2;
    p.align = platform::Align::Right;
    printText(p, numberRight, p.y, std::to_string(payment.number), Role::Normal, Rule::Without,
              {p.leftX, numberRight}, Fit::Condense);
    printText(p, amountRight, p.y, payments::sepaAmount(payment.cents), Role::Normal, Rule::Without,
              {numberRight + p.dotsPerCmX / 4, amountRight}, Fit::Condense);
    p.align = platform::Align::Left;
    // Number and amount did not move p.y, so the name starts on their row; with an empty name the
    // IBAN takes that place.
    printBroken(p, payment.name, textX, Role::Normal);
    std::string account = payments::groupedIban(payment.iban);
    if (debit)
        account += "   " + (mandate ? ownString(OwnText::SepaPrintMandate) + mandate->reference +
                                          ownString(OwnText::SepaPrintSignedOn) + payments::shownDate(mandate->signedOn)
                                    : ownString(OwnText::SepaMandateMissing));
    printBroken(p, account, textX, Role::Normal);
    printBroken(p, payment.purpose, textX, Role::Normal);
    p.y += height / 2;
}

}  // namespace

void printSepaList(session::Context& ctx, PrintState& p, platform::Dialog*)
{
    const payments::SepaPrintout& out = ctx.sepaPrintout;
    const payments::SepaOrder& order = out.order;
    const bool debit = order.kind == payments::SepaKind::DirectDebit;
    p.align = platform::Align::Left;
    p.y = 3 * p.lineHeight;
    printBroken(p, ownString(debit ? OwnText::SepaPrintDebits : OwnText::SepaPrintTransfers), p.leftX, Role::Heading);
    p.y += roleLineHeight(p, Role::Normal);
    printValue(p, OwnText::LabelOrderingParty, order.name);
    printValue(p, OwnText::SepaPrintIban, payments::groupedIban(order.iban));
    printValue(p, debit ? OwnText::SepaPrintCollection : OwnText::SepaPrintExecution, out.requested);
    printValue(p, OwnText::SepaPrintCreditorId, out.creditorId);
    printValue(p, OwnText::SepaPrintSequence, out.sequence);
    printValue(p, OwnText::SepaPrintDiskette, out.diskette);
    // Without the substitute text, printValue would leave out the whole row for an empty file
    // name.
    printValue(p, OwnText::SepaPrintFile, out.fileName.empty() ? ownString(OwnText::SepaNotWritten) : out.fileName);
    printValue(p, OwnText::SepaPrintMessageId, out.messageId);
    printValue(p, OwnText::SepaPrintCount, std::to_string(order.payments.size()));
    printValue(p, OwnText::SepaPrintSum, payments::sepaAmount(order.totalCents));
    printBroken(p, ownString(OwnText::SepaPrintAsEuro), p.leftX, Role::Normal);
    p.y += roleLineHeight(p, Role::Normal);
    // Mandates are matched to payments by index. Where that list is shorter, a payment gets none,
    // and a debit then prints the text for a missing mandate.
    for (std::size_t i = 0; i < order.payments.size() && keepGoing(p); ++i)
        printPayment(p, order.payments[i], i < out.mandates.size() ? out.mandates[i] : std::nullopt, debit);
}

}  // namespace printing
