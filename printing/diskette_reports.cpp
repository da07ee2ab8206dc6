/*
 * Prints the papers that go with a payment diskette, cutting fields by position and width out of
 * the records in ctx.diskette.file. printDiskette picks the print by ctx.subMode. The slip and the
 * label read the A record and the first payment slot, then work down the page with advance, which
 * breaks the page when the next line would not fit. The two lists walk the payments through
 * scanFile: beginRecord makes room and is given the heading, the entry is printed, then
 * p.recordCounter goes up. Position, alignment, counter and list top live in PrintState, so the
 * order of these steps matters.
 */
#include "printing/diskette_reports.h"

#include <algorithm>
#include <string>

#include "payments/dtaus_file.h"
#include "payments/print_kinds.h"
#include "printing/print_state.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "store/cp1252.h"

namespace printing {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using payments::field;

// The field is cut out before the conversion because positions count single-byte characters; in
// UTF-8 an umlaut takes two bytes and would shift whatever follows it.
std::string text(std::span<const char> record, std::size_t position, std::size_t width)
{
    return store::cp1252ToUtf8(field(record, position, width));
}

// Names and purposes, with the umlauts other programs write the DIN 66003 way.
std::string words(std::span<const char> record, std::size_t position, std::size_t width)
{
    return payments::disketteText(field(record, position, width));
}

// Expects a payment record (C), where the bank code's 8 characters at 62 are followed directly by
// the account number's 10 at 70.
std::string orderingBlzAndAccount(std::span<const char> c)
{
    return ownString(OwnText::BlzPrefix) + text(c, 62, 8) + ownString(OwnText::AccountInfix) + text(c, 70, 10);
}

// The wording knows two cases: a credit kind gives the transfer text; a debit kind, or a record
// whose kind cannot be told, gives the debit text.
std::string_view collectiveOrder(const payments::ARecord& a)
{
    const auto kind = payments::kindOf(a);
    return ownText(kind && payments::isCredit(*kind) ? OwnText::CollectiveTransfer : OwnText::CollectiveDebit);
}

std::string_view listKindText(const payments::ARecord& a)
{
    const auto kind = payments::kindOf(a);
    // Without a recognised kind the text is empty, and the list heading then shows just the date
    // digits on that line.
    if (!kind)
        return {};
    // Leaving out a default lets the compiler warn when a new Kind has no text here; the return
    // below covers values outside the enumeration.
    switch (*kind) {
    case payments::Kind::CustomerCredit: return ownText(OwnText::ListCustomerCredit);
    case payments::Kind::CustomerDebit: return ownText(OwnText::ListCustomerDebit);
    case payments::Kind::BankCredit: return ownText(OwnText::ListBankCredit);
    case payments::Kind::BankDebit: return ownText(OwnText::ListBankDebit);
    }
    return {};
}

// Moves down by `lines` line heights; a line that would leave the paper goes to a new page.
void advance(PrintState& p, double lines, Role role)
{
    // Fractions of a line are allowed and cut to whole dots: 4.2 lines of 52 dots move 218 dots.
    // With 0 lines nothing moves and just the page check below takes place.
    p.y += static_cast<int>(lines * p.lineHeight);
    // The step is measured in p.lineHeight, but the room needed depends on the font about to be
    // used, so the role passed must be that of the next text.
    const int height = roleLineHeight(p, role);
    if (crossesBottom(p, p.y + height)) {
        newPage(p);
        p.y = 3 * p.lineHeight;
    }
}

// A line without the margin offsets, as the slip and the label draw them.
void lineOnPaper(PrintState& p, int x1, int y1, int x2, int y2)
{
    printLine(p, x1 - p.offsetX, y1 - p.offsetY, x2 - p.offsetX, y2 - p.offsetY);
}

// Fills the slip from three records: the A record for kind, date and bank code, the first payment
// for the ordering account, the last block for counts and sums. Without a readable A record or
// first payment nothing is printed.
void printSlip(session::Context& ctx, PrintState& p)
{
    const auto& file = ctx.diskette.file;
    const auto a = payments::readARecord(file);
    const auto c = payments::readSlot(file, 1);
    if (!a.ok() || !c.ok())
        return;
    // Whatever the last block holds: the entries dialog wrote the trailer just before.
    payments::ERecord e{};
    // Blanks instead of zero bytes, so the count and sum fields print empty when there is no last
    // block to read.
    e.fill(' ');
    if (const auto last = payments::readLastBlock(file))
        e = *last;
    const int left = p.leftX;
    // Values start three inches from the left and keep the right limit of a default Column; labels
    // are held to the three inches before them.
    const Column values{left + 3 * p.dpiX, Column{}.right};
    const Column labels{left, left + 3 * p.dpiX};
    // Counts, sums, dates, bank codes and account numbers print whole; only the bank's name may
    // end with "…".
    const auto labelLine = [&](double lines, OwnText label, const std::string& value, Fit fit = Fit::Condense) {
        // Moves first and prints afterwards, so `lines` is the gap above this row and p.y stays on
        // the row just printed.
        advance(p, lines, Role::Normal);
        printText(p, left + p.dpiX / 10, p.y, ownText(label), Role::Normal, Rule::Without, labels);
        printText(p, left + 3 * p.dpiX, p.y, value, Role::Normal, Rule::Without, values, fit);
    };
    p.align = platform::Align::Left;
    p.y = 8 * p.lineHeight;
    // A move of 0 lines checks that the heading fits at the start position set just above.
    advance(p, 0, Role::Heading);
    printText(p, left, p.y, ownText(OwnText::SlipTitle), Role::Heading);
    advance(p, 1, Role::Heading);
    printText(p, left, p.y, ownText(OwnText::SlipSubtitle), Role::Heading);
    advance(p, 1, Role::Normal);
    // The right end, 6.5 inches, is measured from x = 0 and not from the left margin; multiplying
    // before dividing keeps the half inch in whole numbers.
    lineOnPaper(p, left, p.y, p.dpiX * 13 / 2, p.y);
    advance(p, 3, Role::Heading);
    printText(p, left, p.y, collectiveOrder(*a), Role::Heading);
    labelLine(3, OwnText::SlipDisketteNumber, store::cp1252ToUtf8(ctx.diskette.details.disketteNumber));
    // The date field is six digits in a row; split in pairs, 010203 prints as 01.02.03.
    labelLine(1, OwnText::SlipDate, text(*a, 51, 2) + "." + text(*a, 53, 2) + "." + text(*a, 55, 2));
    labelLine(2, OwnText::SlipCount, text(e, 11, 7));
    // The sum is 13 digits without a decimal point, the last two being hundredths: 0000000123456
    // prints as 00000001234.56.
    labelLine(1, OwnText::SlipAmountSum, text(e, 18, 11) + "." + text(e, 29, 2));
    labelLine(2, OwnText::SlipAccountSum, text(e, 31, 17));
    labelLine(1, OwnText::SlipBlzSum, text(e, 48, 17));
    labelLine(2, OwnText::SlipOrderingBlz, text(*c, 62, 8));
    labelLine(1, OwnText::SlipOrderingAccount, text(*c, 70, 10));
    labelLine(2, OwnText::SlipBankName, store::cp1252ToUtf8(ctx.diskette.details.bankName), Fit::Ellipsis);
    labelLine(1, OwnText::SlipBankBlz, text(*a, 8, 8));
    advance(p, 4, Role::Normal);
    printText(p, left, p.y, store::cp1252ToUtf8(ctx.diskette.details.placeAndDate), Role::Normal);
    // The signature box stays whole on one page.
    p.y += 2 * p.lineHeight;
    const int box = 4 * p.lineHeight;
    // The two lines beyond the box cover the caption, which is printed 4.2 lines below the box
    // top. With lines of 50 dots the box is 200 high, the caption starts at 210 and 300 are
    // checked, so the caption does not slip to the next page.
    if (crossesBottom(p, p.y + box + 2 * p.lineHeight)) {
        newPage(p);
        p.y = 3 * p.lineHeight;
    }
    const int top = p.y;
    const int right = 5 * p.dpiX;
    // The box is drawn from its top left corner clockwise; p.y stays at the top edge, from which
    // the caption's distance is counted.
    lineOnPaper(p, left, top, right, top);
    lineOnPaper(p, right, top, right, top + box);
    lineOnPaper(p, right, top + box, left, top + box);
    lineOnPaper(p, left, top + box, left, top);
    advance(p, 4.2, Role::Normal);
    printText(p, left, p.y, ownText(OwnText::SlipSignature), Role::Normal);
}

// Like the slip, the label needs the A record and the first payment, and prints nothing if either
// cannot be read. It takes the ordering party's name and account from that payment.
void printLabel(session::Context& ctx, PrintState& p)
{
    const auto& file = ctx.diskette.file;
    const auto a = payments::readARecord(file);
    const auto c = payments::readSlot(file, 1);
    if (!a.ok() || !c.ok())
        return;
    const int left = p.leftX;
    p.align = platform::Align::Left;
    p.y = 3 * p.lineHeight;
    advance(p, 0, Role::SubHeading);
    printText(p, left, p.y, collectiveOrder(*a), Role::SubHeading);
    advance(p, 1, Role::SubHeading);
    printText(p, left, p.y, ownText(OwnText::LabelFileName), Role::SubHeading);
    advance(p, 1, Role::Normal);
    lineOnPaper(p, left, p.y, 4 * p.dpiX, p.y);
    advance(p, 1, Role::Normal);
    printText(p, left, p.y, ownText(OwnText::LabelOrderingParty), Role::Normal);
    advance(p, 1, Role::Normal);
    printText(p, left, p.y, words(*c, 129, 27), Role::Normal);
    advance(p, 1, Role::Normal);
    // Condensed so that a long line of bank code and account number stays complete.
    printText(p, left, p.y, orderingBlzAndAccount(*c), Role::Normal, Rule::Without, {}, Fit::Condense);
}

constexpr int kHeadLines = 6;
// Five printed lines and an empty one between payments.
constexpr int kLongLinesPerPayment = 6;
// The first long entry starts no higher than this line, counted in lines of the normal font.
constexpr int kLongFirstLine = 12;

void printListHead(session::Context& ctx, PrintState& p, const payments::ARecord& a, std::span<const char> c,
                   bool shortList)
{
    const int left = p.leftX;
    p.align = platform::Align::Left;
    p.y = 2 * p.lineHeight;
    printText(p, left, p.y, ownString(OwnText::DisketteListHeading) + ctx.diskette.path, Role::Heading);
    p.y = 4 * p.lineHeight;
    printText(p, left, p.y, std::string(listKindText(a)) + text(a, 51, 6), Role::SubHeading, Rule::Without, {},
              Fit::Condense);
    p.y += p.lineHeight;
    printText(p, left, p.y, words(c, 129, 27), Role::SubHeading);
    p.y += p.lineHeight;
    printText(p, left, p.y, orderingBlzAndAccount(c), Role::SubHeading, Rule::Without, {}, Fit::Condense);
    if (shortList) {
        p.y += 2 * p.lineHeight;
        printText(p, left, p.y, ownText(OwnText::ListAmount), Role::SubHeading, Rule::With,
                  {left, left + p.dpiX * 3 / 2});
        printText(p, left + p.dpiX * 3 / 2, p.y, ownText(OwnText::ListName), Role::SubHeading, Rule::With,
                  {left + p.dpiX * 3 / 2, left + 4 * p.dpiX});
        printText(p, left + 4 * p.dpiX, p.y, ownText(OwnText::ListPurpose), Role::SubHeading, Rule::With,
                  {left + 4 * p.dpiX, left + 7 * p.dpiX});
    }
    p.y += p.lineHeight;
    const int eighth = p.dotsPerCmX / 8;
    // The rule lies half a line down and sticks out an eighth of a centimetre on both sides of the
    // seven-inch list.
    printLine(p, left - eighth, p.y + p.lineHeight / 2, left + 7 * p.dpiX + eighth, p.y + p.lineHeight / 2);
    if (!shortList)
        printText(p, left, p.y + p.lineHeight, " ", Role::Normal);
    // longEntryTop relies on this to stay clear of a heading taller than usual.
    p.listTop = p.y + p.lineHeight;
}

// Moves down before printing, so p.y must stand on the previous entry, or on the rule right after
// a heading.
void printShortEntry(PrintState& p, std::span<const char> c, payments::Currency currency)
{
    const int left = p.leftX;
    p.y += p.lineHeight;
    printText(p, left, p.y, payments::paymentAmountText(c, currency), Role::Normal, Rule::With,
              {left, left + p.dpiX * 3 / 2}, Fit::Condense);
    printText(p, left + p.dpiX * 3 / 2, p.y, firstCharacters(words(c, 94, 27), 15), Role::Normal, Rule::With,
              {left + p.dpiX * 3 / 2, left + 4 * p.dpiX});
    printText(p, left + 4 * p.dpiX, p.y, words(c, 156, 27), Role::Normal, Rule::With,
              {left + 4 * p.dpiX, left + 7 * p.dpiX});
}

// The place follows from the record counter and not from p.y. With normal lines of 50 dots and
// listTop at 480, the start is max(600, 530) = 600, and with a counter of 2 the entry begins at
// 600 + 2 * 6 * 50 = 1200.
int longEntryTop(PrintState& p)
{
    const int normalLine = roleLineHeight(p, Role::Normal);
    return std::max(kLongFirstLine * normalLine, p.listTop + normalLine) +
           p.recordCounter * kLongLinesPerPayment * normalLine;
}

void printLongEntry(PrintState& p, std::span<const char> c, payments::Currency currency)
{
    const int left = p.leftX;
    const Column labels{left, left + p.dpiX * 3 / 2};
    const Column values{left + p.dpiX * 3 / 2, left + 7 * p.dpiX};
    // The texts are put together before the loop, where the local flag `text` hides the function
    // of that name.
    const std::pair<OwnText, std::string> lines[] = {
        {OwnText::ListAmount, payments::paymentAmountText(c, currency) + "  (" + text(c, 45, 5) + ")"},
        {OwnText::ListPurpose, words(c, 156, 27)},
        {OwnText::LongBlzAccount, text(c, 14, 8) + ", " + text(c, 22, 10)},
        {OwnText::LongName, words(c, 94, 27)},
        {OwnText::LongInternalNumber, store::cp1252ToUtf8(payments::internalNumberOf(c, currency))},
    };
    p.y = longEntryTop(p);
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        if (i > 0)
            p.y += p.lineHeight;
        const Rule rule = lines[i].first == OwnText::LongName ? Rule::Without : Rule::With;
        // Purpose and name may be shortened with an ellipsis; amounts, bank codes and numbers are
        // condensed instead, because a cut number would mislead.
        const bool text = lines[i].first == OwnText::ListPurpose || lines[i].first == OwnText::LongName;
        printText(p, left, p.y, ownText(lines[i].first), Role::Normal, rule, labels);
        printText(p, left + p.dpiX * 3 / 2, p.y, lines[i].second, Role::Normal, Rule::Without, values,
                  text ? Fit::Ellipsis : Fit::Condense);
    }
}

// Prints the payments in the order scanFile delivers them. The heading is reached just through
// beginRecord, so a diskette without payments gets none.
void printList(session::Context& ctx, PrintState& p, bool shortList)
{
    const auto a = payments::readARecord(ctx.diskette.file);
    if (!a.ok())
        return;
    const payments::Currency currency = payments::currencyOf(*a);
    (void)payments::scanFile(ctx.diskette.file, [&](std::size_t, std::size_t, std::span<const char> c) {
        // Captures the current payment, so a heading printed on a page break names the ordering
        // party of the entry below it.
        const auto heading = [&] { printListHead(ctx, p, *a, c, shortList); };
        const int normalLine = roleLineHeight(p, Role::Normal);
        // The last argument is the lowest dot the entry will need: the short one moves down a line
        // and fills one, the long one fills five from its top. printLongEntry works out its top
        // again because a heading printed here changes listTop.
        if (shortList)
            beginRecord(p, 1, kHeadLines, p.y + 2 * normalLine, heading);
        else
            beginRecord(p, kLongLinesPerPayment, kHeadLines, longEntryTop(p) + 5 * normalLine, heading);
        if (shortList)
            printShortEntry(p, c, currency);
        else
            printLongEntry(p, c, currency);
        // Must follow the entry, since longEntryTop places the entry by the number of those before
        // it.
        ++p.recordCounter;
        return keepGoing(p);
    });
}

}  // namespace

// A sub mode other than these four prints nothing.
void printDiskette(session::Context& ctx, PrintState& p)
{
    switch (ctx.subMode) {
    case payments::kPrintSlip: printSlip(ctx, p); return;
    case payments::kPrintLabel: printLabel(ctx, p); return;
    case payments::kPrintShortList: printList(ctx, p, true); return;
    case payments::kPrintLongList: printList(ctx, p, false); return;
    default: return;
    }
}

}  // namespace printing
