/*
 * Works out the figures numbered 300 to 320 from an account's bookings within a period and words
 * them for lists, charts and the detail view. A scan decodes the few fields it needs from each
 * record and passes bookings inside the period to takeBooking, which gathers them in a
 * ScanResults. Means, differences, list lines and chart ranks are then derived from those results
 * without reading the file again. A result must be evaluated with the figure number it was scanned
 * for, because a scan fills only the fields that figure needs. Sums are kept as whole cents and
 * turned into floating point for means and display.
 */
#include "quickinfo/figures.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "accounts/account_record.h"
#include "bookings/booking_file.h"
#include "bookings/booking_record.h"
#include "resources/own_texts.h"
#include "store/data_files.h"
#include "store/bytes.h"
#include "store/date.h"

namespace quickinfo {

namespace {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

// The fields a figure looks at, amounts also as cents. The scan reads only these, but it takes
// a record only when a full decode would: both texts end inside their fields and both amounts
// are possible.
struct BookingRecord {
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;
    store::SignedAmount amount;
    store::SignedAmount oldBalance;
    std::int64_t amountCents = 0;       // magnitudes
    std::int64_t oldBalanceCents = 0;
};

// store::decodeSignedAmount's rules, here where every booking of every account passes.
std::optional<store::SignedAmount> amountAt(std::span<const char> plain, std::size_t offset)
{
    // An amount takes seven bytes: four for the whole part, two for the hundredths and one for the
    // sign. The caller must have checked that they lie inside the record.
    const store::SignedAmount amount{store::getU32(plain.subspan(offset, 4)), store::getU16(plain.subspan(offset + 4, 2)),
                                     plain[offset + 6]};
    constexpr std::uint32_t kMaxWhole = std::numeric_limits<std::int32_t>::max();
    // Hundredths of 100 or more, a whole part above the signed 32-bit range or a sign other than
    // plus or minus make the amount invalid.
    if (amount.whole > kMaxWhole || amount.hundredths > 99 || (amount.sign != '+' && amount.sign != '-'))
        return std::nullopt;
    return amount;
}

std::int64_t centsOf(const store::SignedAmount& amount)
{
    // Widened before multiplying, since 2147483647 × 100 doesn't fit in 32 bits.
    return std::int64_t{amount.whole} * 100 + amount.hundredths;
}

std::optional<BookingRecord> figuresOf(std::span<const char> plain)
{
    namespace at = bookings::booking_layout;
    const auto hasEnd = [&](std::size_t offset, std::size_t size) {
        return std::memchr(plain.data() + offset, '\0', size) != nullptr;
    };
    // The size test comes first, because the searches for the terminators and all later reads rely
    // on a full-length record.
    if (plain.size() < bookings::BookingRecord::kSize || !hasEnd(at::kStatementType, 6) || !hasEnd(at::kText, 101))
        return std::nullopt;
    const auto amount = amountAt(plain, at::kAmount);
    const auto oldBalance = amountAt(plain, at::kOldBalance);
    if (!amount || !oldBalance)
        return std::nullopt;
    const auto u16 = [&](std::size_t offset) { return store::getU16(plain.subspan(offset, 2)); };
    return BookingRecord{u16(at::kDay), u16(at::kMonth), u16(at::kYear), *amount, *oldBalance,
                         centsOf(*amount), centsOf(*oldBalance)};
}

// Indexed by the figure number less kFirstFigure, so the order is fixed: each run of three is one
// group, in the sequence groupOf assumes.
constexpr std::array<OwnText, 21> kTitles{
    OwnText::FigureCount,
    OwnText::FigureCreditCount,
    OwnText::FigureDebitCount,
    OwnText::FigureSum,
    OwnText::FigureCreditSum,
    OwnText::FigureDebitSum,
    OwnText::FigureMean,
    OwnText::FigureCreditMean,
    OwnText::FigureDebitMean,
    OwnText::FigureHighestCreditBalance,
    OwnText::FigureHighestDebitBalance,
    OwnText::FigureLastBalance,
    OwnText::FigureLargest,
    OwnText::FigureLargestCredit,
    OwnText::FigureLargestDebit,
    OwnText::FigureSmallest,
    OwnText::FigureSmallestCredit,
    OwnText::FigureSmallestDebit,
    OwnText::FigureLast,
    OwnText::FigureLastCredit,
    OwnText::FigureLastDebit,
};

// An unknown number is treated as the first figure, which keeps the title index within the table.
int clampFigure(int figure)
{
    return figure < kFirstFigure || figure > kLastFigure ? kFirstFigure : figure;
}

FoundDate dateOf(const BookingRecord& b)
{
    return {b.day, b.month, b.year};
}

// Count and sum advance together, because the means divide one by the other.
void addToSum(const BookingRecord& b, ScanResults& r)
{
    if (b.amount.sign == '+') {
        ++r.creditCount;
        r.creditCents += b.amountCents;
    } else {
        ++r.debitCount;
        r.debitCents += b.amountCents;
    }
}

// Strict comparisons: among equal amounts the first in file order stays chosen.
void takeLarger(const BookingRecord& b, std::int64_t& extreme, ScanResults& r, bool setsSign)
{
    const std::int64_t cents = b.amountCents;
    // A booking of 0.00 can't exceed an extreme of zero, so it leaves amount, date and sign
    // untouched.
    if (cents > extreme) {
        extreme = cents;
        r.foundDate = dateOf(b);
        // The sign is kept only for figures that mix credits and debits; the others get a fixed
        // marker when the line is written.
        if (setsSign)
            r.foundSign = b.amount.sign;
    }
}

// An extreme of 0.00 counts as none yet, so a booking of 0.00 is replaced by the next one.
void takeSmaller(const BookingRecord& b, std::int64_t& extreme, ScanResults& r, bool setsSign)
{
    const std::int64_t cents = b.amountCents;
    if (extreme == 0 || cents < extreme) {
        extreme = cents;
        r.foundDate = dateOf(b);
        if (setsSign)
            r.foundSign = b.amount.sign;
    }
}

// Overwrites without comparing, so the last booking in file order wins, whatever its date.
void takeLast(const BookingRecord& b, std::int64_t& last, ScanResults& r)
{
    last = b.amountCents;
    r.foundDate = dateOf(b);
    r.foundSign = b.amount.sign;
}

// Adds one booking to the results of one figure. Several figures share foundDate and foundSign, so
// each needs a ScanResults of its own; numbers outside the cases change nothing.
void takeBooking(const BookingRecord& b, int figure, ScanResults& r)
{
    const bool credit = b.amount.sign == '+';
    auto& ext = r.extremeCents;
    switch (figure) {
    case 300: case 301: case 302:
        ++(credit ? r.creditCount : r.debitCount);
        return;
    case 303: case 304: case 305: case 306: case 307: case 308:
        // Sums, differences and means all come from the same four totals and differ only in how
        // they are evaluated.
        addToSum(b, r);
        return;
    case 309:
        // Looks at the balance before the booking; the balance after the final one is never seen
        // here.
        if (b.oldBalance.sign == '+' && b.oldBalanceCents > r.highestCreditCents) {
            r.highestCreditCents = b.oldBalanceCents;
            r.foundDate = dateOf(b);
        }
        return;
    case 310:
        if (b.oldBalance.sign == '-' && b.oldBalanceCents > r.highestDebitCents) {
            r.highestDebitCents = b.oldBalanceCents;
            r.foundDate = dateOf(b);
        }
        return;
    case 311: {
        const store::SignedAmount balance = store::splitValue(store::applyAmount(b.oldBalance, b.amount));
        // The sign isn't stored with the balance but goes to foundSign as a letter: +100.00 before
        // a booking of -150.00 leaves 50.00 and S.
        r.currentBalance = {balance.whole, balance.hundredths, 0};
        r.foundSign = balance.sign == '+' ? 'H' : 'S';
        r.foundDate = dateOf(b);
        return;
    }
    // For figures 312 to 317 the slot is the figure less 312, and for 318 to 320 the figure less
    // 318; figureCents reads them back by the same rule.
    case 312: takeLarger(b, ext[0], r, true); return;
    case 313: if (credit) takeLarger(b, ext[1], r, false); return;
    case 314: if (!credit) takeLarger(b, ext[2], r, false); return;
    case 315: takeSmaller(b, ext[3], r, true); return;
    case 316: if (credit) takeSmaller(b, ext[4], r, false); return;
    case 317: if (!credit) takeSmaller(b, ext[5], r, false); return;
    case 318: takeLast(b, r.lastCents[0], r); return;
    case 319: if (credit) takeLast(b, r.lastCents[1], r); return;
    case 320: if (!credit) takeLast(b, r.lastCents[2], r); return;
    }
}

// Pads to at least two digits but doesn't cut longer numbers; callers reduce the value first where
// two are wanted.
std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

double meanOf(std::int64_t cents, std::int64_t count)
{
    // A count of zero yields 0.0 instead of a division by zero.
    return cents == 0 || count == 0 ? 0.0 : centsValue(cents) / static_cast<double>(count);
}

// Drops the sign, as only the whole part and the hundredths are joined.
std::int64_t splitCents(double value)
{
    const store::SignedAmount split = store::splitValue(value);
    return static_cast<std::int64_t>(split.whole) * 100 + split.hundredths;
}

// The figure columns of a list line, from the tab before the date column to the marker.
std::string figureColumns(int figure, const ScanResults& r, double& value)
{
    using store::Pad;
    // Figures that aren't tied to a single booking leave the date blank but keep its column, so
    // the columns behind it stay aligned.
    const std::string noDate = "\t| \t| ";
    switch (figure) {
    case 300: case 301: case 302: {
        const std::int64_t count = figure == 300 ? countAll(r) : figure == 301 ? r.creditCount : r.debitCount;
        value = static_cast<double>(count);
        return noDate + std::to_string(count);
    }
    case 303: {
        const std::int64_t difference = differenceCents(r);
        // The number keeps its sign while the text shows the magnitude and a letter: credits of
        // 100.00 against debits of 150.00 give -50.00 as value and 50.00 with S as text.
        value = centsValue(difference);
        return noDate + store::amountText(centsValue(difference < 0 ? -difference : difference), Pad::Underscore) +
               "  " + differenceMarker(r);
    }
    case 304: case 305: {
        const std::int64_t sum = figure == 304 ? r.creditCents : r.debitCents;
        value = centsValue(sum);
        return noDate + wholeDotHundredths(sum, Pad::Underscore) +
               ownString(figure == 304 ? OwnText::CreditMark : OwnText::DebitMark);
    }
    case 306:
        value = meanAll(r);
        return noDate + store::amountText(value, Pad::Underscore) + ownString(OwnText::CreditOrDebitMark);
    case 307: case 308:
        value = figure == 307 ? creditMean(r) : debitMean(r);
        return noDate + truncatedText(value, Pad::Underscore) +
               ownString(figure == 307 ? OwnText::CreditMark : OwnText::DebitMark);
    }
    // From here on the figure is one of 309 to 320, a single amount with the date it was found on.
    const std::int64_t cents = figureCents(r, figure);
    value = centsValue(cents);
    std::string marker;
    switch (figure) {
    case 309: case 313: case 316: case 319: marker = ownText(OwnText::CreditMark); break;
    case 310: case 314: case 317: case 320: marker = ownText(OwnText::DebitMark); break;
    default:
        // A sign only when a booking was chosen; an empty account shows the blank alone.
        marker = " ";
        // Holds plus or minus from the largest, smallest and last bookings, but H or S for the
        // last balance.
        if (r.foundSign != 0)
            marker += r.foundSign;
        break;
    }
    return "\t| " + dateText(r.foundDate) + "\t| " + wholeDotHundredths(cents, Pad::Underscore) + marker;
}

}  // namespace

Group groupOf(int figure)
{
    // Three consecutive figures form a group: 313 gives 13 / 3 = 4, the largest bookings.
    switch ((clampFigure(figure) - kFirstFigure) / 3) {
    case 0: return Group::Counts;
    case 1: return Group::Sums;
    case 2: return Group::Means;
    case 3: return Group::Balances;
    case 4: return Group::Largest;
    case 5: return Group::Smallest;
    default: return Group::Last;
    }
}

std::string_view figureTitle(int figure)
{
    return ownText(kTitles[static_cast<std::size_t>(clampFigure(figure) - kFirstFigure)]);
}

// Topics don't follow the order of the groups: the balances come fourth among the figures but have
// the last topic.
int helpTopic(int figure)
{
    switch (groupOf(figure)) {
    case Group::Counts: return 45;
    case Group::Sums: return 46;
    case Group::Means: return 47;
    case Group::Largest: return 48;
    case Group::Smallest: return 49;
    case Group::Last: return 50;
    case Group::Balances: return 51;
    }
    return 45;
}

// Runs a single figure through the scan for several, so both apply the same rules.
void scanBookingFile(const store::RecordFile& file, int figure, const PeriodTest& inPeriod, ScanResults& results)
{
    const FigureScan one{figure, &results};
    scanBookingFile(file, std::span(&one, 1), inPeriod);
}

// Reads the file once however many figures are asked for. Results are added to and never cleared,
// so each scan needs fresh results that no other entry points to.
void scanBookingFile(const store::RecordFile& file, std::span<const FigureScan> scans, const PeriodTest& inPeriod)
{
    // The balance after a booking only counts for the last booking of the period, so it is
    // worked out once, after the scan.
    std::optional<BookingRecord> last;
    (void)file.scan(bookings::kMaxBookings, [&](std::size_t, std::span<const char> plain) {
        // A damaged record is no booking; those behind it still are.
        const auto booking = figuresOf(plain);
        // Returning true keeps the scan going past a record that can't be used.
        if (!booking)
            return true;
        if (inPeriod(booking->day, booking->month, booking->year)) {
            // Replaced by each booking inside the period, so the last one in file order remains.
            last = booking;
            for (const FigureScan& scan : scans)
                if (scan.figure != 311)
                    takeBooking(*booking, scan.figure, *scan.results);
        }
        return true;
    });
    // Stays empty when no booking lies in the period; the last balance then keeps its initial
    // state.
    if (last)
        for (const FigureScan& scan : scans)
            if (scan.figure == 311)
                takeBooking(*last, scan.figure, *scan.results);
}

void scanAccount(const std::filesystem::path& programDir, const accounts::AccountRecord& account, int figure,
                 const PeriodTest& inPeriod, ScanResults& results)
{
    const auto name = store::bookingFileName(account.accountNumber.bytes());
    // An account number that gives no file name leaves the results as they were.
    if (!name)
        return;
    scanBookingFile(bookings::bookingFile(programDir, *name), figure, inPeriod, results);
}

ScanResults scannedAccount(const std::filesystem::path& programDir, const accounts::AccountRecord& account,
                           int figure, const PeriodTest& inPeriod)
{
    ScanResults results;
    scanAccount(programDir, account, figure, inPeriod, results);
    return results;
}

// Converts whole units and hundredths separately from the magnitude and puts the sign back at the
// end: -12345 becomes 123 + 0.45 and then -123.45.
double centsValue(std::int64_t cents)
{
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    const double value = static_cast<double>(magnitude / 100) + static_cast<double>(magnitude % 100) / 100.0;
    return cents < 0 ? -value : value;
}

std::int64_t countAll(const ScanResults& r)
{
    return r.creditCount + r.debitCount;
}

std::int64_t differenceCents(const ScanResults& r)
{
    return r.creditCents - r.debitCents;
}

char differenceMarker(const ScanResults& r)
{
    // Equal sums, including none at all, count as H.
    return r.creditCents >= r.debitCents ? 'H' : 'S';
}

// Credits and debits both enter as magnitudes: two credits totalling 300.00 and two debits
// totalling 100.00 give 400.00 / 4 = 100.00. A sum above zero implies at least one booking, so the
// test also protects the division.
double meanAll(const ScanResults& r)
{
    const double sum = centsValue(r.creditCents) + centsValue(r.debitCents);
    return sum == 0.0 ? 0.0 : sum / static_cast<double>(countAll(r));
}

double creditMean(const ScanResults& r)
{
    return meanOf(r.creditCents, r.creditCount);
}

double debitMean(const ScanResults& r)
{
    return meanOf(r.debitCents, r.debitCount);
}

// Covers the figures that are a single amount, 309 to 320; for counts, sums and means it returns
// 0.
std::int64_t figureCents(const ScanResults& r, int figure)
{
    switch (figure) {
    case 309: return r.highestCreditCents;
    case 310: return r.highestDebitCents;
    // The plus merely completes the signed amount; the real direction is in foundSign.
    case 311: return store::magnitudeCents({r.currentBalance.whole, r.currentBalance.hundredths, '+'});
    case 312: case 313: case 314: case 315: case 316: case 317:
        return r.extremeCents[static_cast<std::size_t>(figure - 312)];
    case 318: case 319: case 320:
        return r.lastCents[static_cast<std::size_t>(figure - 318)];
    }
    return 0;
}

// Writes the magnitude without a sign. With padding the whole part is filled to nine places: 12345
// cents with underscores become ______123.45.
std::string wholeDotHundredths(std::int64_t cents, store::Pad pad)
{
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    std::string whole = std::to_string(magnitude / 100);
    // The length test also keeps the unsigned subtraction from wrapping for longer numbers.
    if (pad != store::Pad::None && whole.size() < 9)
        whole.insert(0, 9 - whole.size(), pad == store::Pad::Zero ? '0' : '_');
    return whole + "." + twoDigits(static_cast<int>(magnitude % 100));
}

std::string truncatedText(double value, store::Pad pad)
{
    return wholeDotHundredths(splitCents(value), pad);
}

std::string dateText(const FoundDate& date)
{
    // Each part is reduced to two digits, so the text has a fixed width of eight characters.
    return twoDigits(date.day % 100) + "." + twoDigits(date.month % 100) + "." + twoDigits(store::twoDigits(date.year));
}

ListEntry listEntry(const accounts::AccountRecord& account, int figure, const ScanResults& r)
{
    ListEntry entry;
    // figureColumns fills entry.value while the line is being built, so the text and the number
    // come from the same results.
    entry.line = account.blz.text() + "\t| " + account.accountNumber.text() + figureColumns(figure, r, entry.value) +
                 "\t| " + account.description.text();
    return entry;
}

std::string listAmountText(double value)
{
    const std::string text = store::amountText(value, store::Pad::None);
    return value < 0 ? "- " + text : text;
}

double listMean(double sum, std::size_t entries)
{
    // Divides by the number of list entries, not by the number of bookings behind them; an empty
    // list gives 0.0.
    return entries == 0 ? 0.0 : sum / static_cast<double>(entries);
}

DetailFigures detailFigures(const std::filesystem::path& programDir, const accounts::AccountRecord& account,
                            const PeriodTest& inPeriod)
{
    DetailFigures d;
    d.balance = account.balance;
    // Eleven scans, each with results of its own, read the file once together.
    const FigureScan scans[] = {{300, &d.counts},        {303, &d.sums},          {309, &d.highestCredit},
                                {310, &d.highestDebit},  {311, &d.lastBalance},   {314, &d.largestDebit},
                                {317, &d.smallestDebit}, {313, &d.largestCredit}, {316, &d.smallestCredit},
                                {319, &d.lastCredit},    {320, &d.lastDebit}};
    // Without a file name the scans keep their initial results, and only the account's own balance
    // counts below.
    if (const auto name = store::bookingFileName(account.accountNumber.bytes()))
        scanBookingFile(bookings::bookingFile(programDir, *name), scans, inPeriod);
    // The balance after the last booking is no balance before a booking: the account's own
    // balance competes as well. The found date stays the scanned one.
    const std::int64_t balanceCents = store::magnitudeCents(account.balance);
    // If the highest credit before a booking was 500.00 and the account now stands at +700.00, the
    // result is 700.00. The balance competes regardless of the period.
    if (account.balance.sign == '+' && balanceCents > d.highestCredit.highestCreditCents)
        d.highestCredit.highestCreditCents = balanceCents;
    if (account.balance.sign == '-' && balanceCents > d.highestDebit.highestDebitCents)
        d.highestDebit.highestDebitCents = balanceCents;
    return d;
}

// Gives the number a chart entry is ranked by and its caption. Counts, sums and means carry a
// fixed caption, single amounts the date they were found on.
ChartRank chartRank(int figure, const ScanResults& r)
{
    const std::int64_t difference = differenceCents(r);
    switch (figure) {
    case 300: return {static_cast<double>(countAll(r)), ownString(OwnText::ChartAll)};
    case 301: return {static_cast<double>(r.creditCount), ownString(OwnText::ChartCredit)};
    case 302: return {static_cast<double>(r.debitCount), ownString(OwnText::ChartDebit)};
    // Ranked by magnitude, so a surplus and a shortfall of the same size are equal.
    case 303: return {centsValue(difference < 0 ? -difference : difference), ownString(OwnText::ChartAll)};
    case 304: return {centsValue(r.creditCents), ownString(OwnText::ChartCredit)};
    case 305: return {centsValue(r.debitCents), ownString(OwnText::ChartDebit)};
    // An account without bookings gets an empty rank with no caption, whereas the separate credit
    // and debit means keep theirs beside 0.0.
    case 306: return countAll(r) == 0 ? ChartRank{} : ChartRank{meanAll(r), ownString(OwnText::ChartAll)};
    case 307: return {r.creditCount == 0 ? 0.0 : creditMean(r), ownString(OwnText::ChartCredit)};
    case 308: return {r.debitCount == 0 ? 0.0 : debitMean(r), ownString(OwnText::ChartDebit)};
    }
    return {centsValue(figureCents(r, figure)), dateText(r.foundDate).substr(0, 8)};
}

}  // namespace quickinfo
