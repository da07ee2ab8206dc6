#include "printing/address_reports.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "addresses/address_file.h"
#include "addresses/address_lines.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "printing/print_state.h"
#include "resources/dialogs/adrueb.h"
#include "resources/dialogs/druadar.h"
#include "resources/own_texts.h"
#include "session/context.h"

namespace printing {

using addresses::AddressRecord;
using resources::OwnText;
using resources::ownText;

namespace {

constexpr std::size_t kRemarkLine = 50;
constexpr int kLabelLines = 9;   // the country stands on the eighth line below the salutation

bool isPrintSelection(const platform::Dialog* caller)
{
    return caller && caller->dialogTemplate().name == resources::druadarDialog().name;
}

// The addresses of the marked lines of the print selection, in list order.
void forEachMarked(session::Context& ctx, platform::Dialog* caller,
                   const std::function<void(const std::string& line, const AddressRecord&)>& fn)
{
    if (!isPrintSelection(caller))
        return;
    namespace d = resources::druadar;
    const addresses::AddressFile file(ctx.programDir);
    for (int i = 0; i < caller->listCount(d::kAddresses); ++i) {
        if (!caller->listIsMarked(d::kAddresses, i))
            continue;
        const std::string line = caller->listText(d::kAddresses, i);
        const auto number = addresses::lineNumber(line);
        if (const auto record = number ? file.read(*number) : std::nullopt)
            fn(line, *record);
    }
}

// The remark's lines as typed, each cut into pieces of 50 characters; a remark without line
// breaks gives the four lines of 50.
std::vector<std::string> remarkLines(const AddressRecord& r)
{
    std::vector<std::string> lines;
    std::string text = r.remark.text();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = std::string_view(text).substr(start, end - start);
        do {
            const std::string piece = firstCharacters(line, kRemarkLine);
            lines.push_back(piece);
            line.remove_prefix(piece.size());
        } while (!line.empty());
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

void printSheet(PrintState& p, const AddressRecord& r)
{
    p.align = platform::Align::Left;
    const int left = p.leftX;
    // Postcodes, call numbers, bank codes and account numbers print whole, narrower if need be.
    const auto label = [&](OwnText text, const auto& field, int k, Fit fit = Fit::Ellipsis) {
        printLabelLine(p, ownText(text), field.text(), field.kWidth, k, fit);
    };
    printTextLine(p, ownText(OwnText::SheetAddress), left, 2, Role::SubHeading);
    label(OwnText::SheetSalutation, r.salutation, 1);
    label(OwnText::SheetName, r.name, 1);
    label(OwnText::SheetAddition1, r.addition1, 1);
    label(OwnText::SheetAddition2, r.addition2, 2);
    label(OwnText::SheetPostcode, r.postcode, 1, Fit::Condense);
    label(OwnText::SheetTown, r.town, 1);
    label(OwnText::SheetCountry, r.country, 2);
    printTextLine(p, ownText(OwnText::SheetCall), left, 2, Role::SubHeading);
    label(OwnText::SheetTelephone, r.telephone, 1, Fit::Condense);
    label(OwnText::SheetFax, r.fax, 1, Fit::Condense);
    label(OwnText::SheetVideotex, r.videotex, 3, Fit::Condense);
    printTextLine(p, ownText(OwnText::BankConnection), left, 2, Role::SubHeading);
    label(OwnText::SheetBankName, r.bankName, 1);
    label(OwnText::SheetBankCode, r.bankCode, 1, Fit::Condense);
    label(OwnText::SheetAccountNumber, r.accountNumber, 3, Fit::Condense);
    printTextLine(p, ownText(OwnText::SheetRemark), left, 2, Role::SubHeading);
    for (const std::string& line : remarkLines(r))
        printTextLine(p, line, left, 1, Role::Normal);
}

// The address block of a label or an envelope, its salutation line at `top`.
void printAddressBlock(PrintState& p, const AddressRecord& r, int x, int top)
{
    p.align = platform::Align::Left;
    const int lh = roleLineHeight(p, Role::Labels);
    const auto line = [&](const std::string& text, int row, Fit fit = Fit::Ellipsis) {
        printText(p, x, top + row * lh, text, Role::Labels, Rule::Without, {}, fit);
    };
    line(r.salutation.text(), 0);
    line(r.name.text(), 1);
    line(r.addition1.text(), 2);
    if (!r.addition2.empty())
        line(r.addition2.text(), 3);
    line(r.street.text(), 5);
    line(addresses::postcodeAndTown(r), 6, Fit::Condense);   // a letter must not lose its postcode
    if (!r.country.empty())
        line(r.country.text(), 8);
}

// Labels stack down the page from the job's first line, labelCount to a page.
struct LabelRun {
    int firstTop = 0;
    int slotOnPage = 0;
};

void printLabel(session::Context& ctx, PrintState& p, LabelRun& run, const AddressRecord& r)
{
    if (r.name.empty())
        return;
    const int perPage = std::max<int>(1, ctx.settings.labelCount);
    // A damaged settings block must not stack labels upwards off the paper.
    const int step = std::max<int>(0, ctx.settings.labelLength) / 10 * p.dotsPerCmY;
    const int height = kLabelLines * roleLineHeight(p, Role::Labels);
    const auto topOf = [&](int slot) { return slot * step + run.firstTop; };
    // A label that would run off the paper starts the next page, as a full page does.
    if (run.slotOnPage >= perPage || (run.slotOnPage > 0 && crossesBottom(p, topOf(run.slotOnPage) + height))) {
        newPage(p);
        run.slotOnPage = 0;
    }
    printAddressBlock(p, r, p.leftX, topOf(run.slotOnPage));
    ++run.slotOnPage;
    ++p.recordCounter;
}

void printEnvelope(session::Context& ctx, PrintState& p, const AddressRecord& r)
{
    if (r.name.empty())
        return;
    const int top = p.dotsPerCmY * (ctx.settings.letterFormat == 1 ? 10 : 5);
    printAddressBlock(p, r, 5 * p.dotsPerCmX, top);
}

// The right ends of the overview's three columns: 2.33, 4.66 and 7 inches from the left.
std::array<Column, 3> overviewColumns(const PrintState& p, std::array<int, 3>& ends)
{
    ends = {p.leftX + p.dpiX * 233 / 100, p.leftX + p.dpiX * 466 / 100, p.leftX + 7 * p.dpiX};
    const int gap = p.dotsPerCmX / 4;
    return {Column{p.leftX + gap, ends[0]}, Column{ends[0] + gap, ends[1]}, Column{ends[1] + gap, ends[2]}};
}

void printOverviewRow(PrintState& p, const std::array<std::string, 3>& texts, Role role)
{
    std::array<int, 3> ends{};
    const auto columns = overviewColumns(p, ends);
    printBar(p, role);
    p.align = platform::Align::Right;
    for (std::size_t i = 0; i < texts.size(); ++i)
        printText(p, ends[i], p.y, texts[i].empty() ? " " : texts[i], role, Rule::With, columns[i]);
}

void printOverviewHeading(PrintState& p, const std::array<std::string, 3>& titles, bool firstPage)
{
    p.y = 3 * p.lineHeight;
    if (firstPage) {
        p.align = platform::Align::Left;
        printText(p, p.leftX, p.y, ownText(OwnText::AddressListHeading), Role::Heading);
        p.y += 3 * p.lineHeight;
    }
    printOverviewRow(p, titles, Role::SubHeading);
    p.y += p.lineHeight;
    const int eighth = p.dotsPerCmX / 8;
    printLine(p, p.leftX - eighth, p.y + p.lineHeight / 2, p.leftX + 7 * p.dpiX + eighth, p.y + p.lineHeight / 2);
    p.y += p.lineHeight;
}

std::string beforeTab(const std::string& text)
{
    return text.substr(0, text.find('\t'));
}

// Field n of an address list line. The columns are split at their "\t| " separators only, so a
// '|' inside a name (from a file of an older version; the form refuses it) stays in its field,
// and it prints as '¦' so that it never reads as a column rule.
std::string addressField(std::string_view line, int n)
{
    constexpr std::string_view kSeparator = "\t| ";
    constexpr std::size_t kScan = 300;   // as far as the other list prints read a line
    line = line.substr(0, std::min(line.size(), kScan));
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t at = line.find(kSeparator, start);
        if (at == std::string_view::npos)
            return {};
        start = at + kSeparator.size();
    }
    const std::size_t end = std::min(line.find("\t|", start), line.size());
    std::string field;
    for (const char c : line.substr(start, end - start)) {
        if (c == '|')
            field += "\u00a6";
        else
            field += c;
    }
    return field;
}

}  // namespace

void printAddressSheets(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    if (isPrintSelection(caller)) {
        const int firstLine = p.y;
        forEachMarked(ctx, caller, [&](const std::string&, const AddressRecord& r) {
            printSheet(p, r);
            newPage(p);
            p.y = firstLine;
            p.host->processEvents();
        });
        return;
    }
    const auto stored = addresses::AddressFile(ctx.programDir).read(static_cast<std::size_t>(ctx.addressNumber));
    printSheet(p, stored.value_or(ctx.currentAddress));
    newPage(p);
}

void printAddressList(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    (void)ctx;
    namespace o = resources::adrueb;
    if (!caller || caller->dialogTemplate().name != resources::adruebDialog().name)
        return;
    const std::array<std::string, 3> titles{caller->text(o::kFirstTitle), caller->text(o::kSecondTitle),
                                            caller->text(o::kThirdTitle)};
    bool firstPage = true;
    const int lines = caller->listCount(o::kAddresses);
    for (int i = 0; i < lines || (i == 0 && firstPage); ++i) {
        // The row's rule reaches half a line below it.
        const bool full = p.recordCounter > p.linesPerPage ||
                          crossesBottom(p, p.y + roleLineHeight(p, Role::Normal) * 3 / 2);
        if (firstPage || full) {
            if (!firstPage) {
                newPage(p);
                p.recordCounter = 0;
            }
            printOverviewHeading(p, titles, firstPage);
            firstPage = false;
        }
        if (i >= lines)
            break;
        const std::string line = caller->listText(o::kAddresses, i);
        printOverviewRow(p, {addressField(line, 0), addressField(line, 1), addressField(line, 2)}, Role::Normal);
        p.y += p.lineHeight;
        ++p.recordCounter;
        p.host->processEvents();
    }
}

void printMarkedLabels(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    p.recordCounter = 0;
    LabelRun run{p.y, 0};
    forEachMarked(ctx, caller, [&](const std::string&, const AddressRecord& r) {
        printLabel(ctx, p, run, r);
        p.host->processEvents();
    });
}

void printMarkedEnvelopes(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    forEachMarked(ctx, caller, [&](const std::string&, const AddressRecord& r) {
        if (r.name.empty())
            return;
        printEnvelope(ctx, p, r);
        newPage(p);
        p.host->processEvents();
    });
}

void printAddressLabel(session::Context& ctx, PrintState& p)
{
    p.recordCounter = 0;
    LabelRun run{p.y, 0};
    printLabel(ctx, p, run, ctx.currentAddress);
}

void printAddressEnvelope(session::Context& ctx, PrintState& p)
{
    printEnvelope(ctx, p, ctx.currentAddress);
}

void printAddressTable(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    const Column nameColumn{p.leftX + p.dotsPerCmX / 4, p.leftX + p.dpiX * 7 / 2};
    const Column placeColumn{nameColumn.right + p.dotsPerCmX / 4, p.leftX + 7 * p.dpiX};
    forEachMarked(ctx, caller, [&](const std::string& line, const AddressRecord&) {
        // A row that would run off the paper goes to the next page, as a full page does.
        if (p.recordCounter > 0 && crossesBottom(p, p.y + roleLineHeight(p, Role::Normal) * 3 / 2)) {
            p.recordCounter = 0;
            p.y = p.offsetY;
            newPage(p);
        }
        printBar(p, Role::Normal);
        p.align = platform::Align::Right;
        printText(p, nameColumn.right, p.y, addressField(line, 0), Role::Normal, Rule::With, nameColumn);
        printText(p, placeColumn.right, p.y, beforeTab(addressField(line, 1)), Role::Normal, Rule::With, placeColumn);
        p.y += p.lineHeight;
        if (++p.recordCounter > p.linesPerPage) {
            p.recordCounter = 0;
            p.y = p.offsetY;
            newPage(p);
        }
        p.host->processEvents();
    });
}

}  // namespace printing
