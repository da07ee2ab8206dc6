/*
 * Shows the bookings of the current account page by page and starts what can be done with them:
 * entry, deletion, printing and searches. One View lives as long as the dialog and holds page and
 * count; the list box has just the lines of that page, so page and line together give a booking's
 * index in the file. Entry and the printing of a selected booking first load it into
 * ctx.bookingRecord, and ctx.currentFunction carries the mode or job. When an entry ends with 0,
 * the bookings are counted anew before the list is refilled.
 */
#include "bookings/statement_overview.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bookings/booking_actions.h"
#include "bookings/booking_entry.h"
#include "bookings/booking_file.h"
#include "bookings/booking_search.h"
#include "bookings/search_dialogs.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/ausueb.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "session/period.h"
#include "session/period_dialog.h"
#include "store/amount.h"
#include "store/date.h"

namespace bookings {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace ids = resources::ausueb;

constexpr int kNoStatements = 251;
constexpr int kFirstBookingStays = 252;
constexpr int kHelpContext = 31;
constexpr int kFrameColour = 1;
constexpr int kBandHeight = 35;
constexpr std::string_view kListTitle = ownText(OwnText::AllBookings);

// Values for ctx.currentFunction: the modes are set before runBookingEntry, the jobs before the
// print hook.
constexpr std::int16_t kShowMode = 802;
constexpr std::int16_t kChangeMode = 803;
constexpr std::int16_t kDeleteFromMode = 804;
constexpr std::int16_t kDeleteUpToMode = 805;
// The same number stands for a print job in search_dialogs.cpp, so the code alone does not tell
// the two uses apart.
constexpr std::int16_t kDeleteMode = 815;
constexpr std::int16_t kInsertMode = 816;
constexpr std::int16_t kPrintBookingJob = 806;
constexpr std::int16_t kPrintStatementJob = 807;
constexpr std::int16_t kPrintListJob = 810;

constexpr platform::ControlId kPagingButtons[] = {ids::kNextPage, ids::kPreviousPage, ids::kLastPage,
                                                  ids::kFirstPage};

// The page the overview shows and what it knows of the file.
struct View {
    // Counts from 0, and stays within 0 to last.
    int page = 0;
    // Derived from count and 0 for an empty file; countAgain sets the two together.
    int last = 0;
    // The number at the last count; the file may have changed since then.
    std::size_t count = 0;
};

std::size_t currentCount(const session::Context& ctx)
{
    const auto file = currentBookingFile(ctx);
    // A missing current file counts as empty.
    return file ? bookingCount(*file) : 0;
}

void showPeriod(const session::Context& ctx, Dialog& dlg)
{
    const session::Period shown = session::period(ctx.settings);
    dlg.setText(ids::kPeriodStart, session::periodDateText(shown.start));
    dlg.setText(ids::kPeriodEnd, session::periodDateText(shown.end));
}

// Enabled from 500 bookings on, even when they fill only one page.
void enablePaging(Dialog& dlg, std::size_t count)
{
    for (const auto id : kPagingButtons)
        dlg.setEnabled(id, count >= static_cast<std::size_t>(kOverviewPageSize));
}

// A damaged booking keeps an empty line, so that every line still names its file index.
void fillList(const session::Context& ctx, Dialog& dlg, const View& view)
{
    dlg.listClear(ids::kBookings);
    const auto file = currentBookingFile(ctx);
    const std::size_t first = static_cast<std::size_t>(view.page) * kOverviewPageSize;
    // With 500 lines a page and 1203 bookings, page 2 runs from index 1000 up to but not including
    // 1203.
    const std::size_t end = std::min(first + kOverviewPageSize, view.count);
    // One open of the file for the whole page.
    std::size_t k = first;
    if (file)
        (void)scanBookings(
            *file,
            [&](std::size_t index, const std::optional<BookingRecord>& booking) {
                // Bookings added after the last count are left out, so that the list agrees with
                // the range and count shown below it.
                if (index >= end)
                    return false;
                dlg.listAdd(ids::kBookings, booking ? overviewLine(*booking) : std::string());
                // The next index still without a line; wherever the scan ends, the loop after it
                // goes on from here.
                k = index + 1;
                return true;
            },
            first);
    for (; k < end; ++k)   // lines the file no longer had
        dlg.listAdd(ids::kBookings, std::string());
    dlg.setText(ids::kRange, overviewRangeText(view.page, view.count));
    dlg.setText(ids::kCount, std::to_string(view.count));
    enablePaging(dlg, view.count);
    if (dlg.listCount(ids::kBookings) > 0)
        dlg.listSelect(ids::kBookings, 0);
}

void countAgain(const session::Context& ctx, View& view)
{
    view.count = currentCount(ctx);
    view.last = lastOverviewPage(view.count);
}

void open(session::Context& ctx, Dialog& dlg, View& view)
{
    showPeriod(ctx, dlg);
    countAgain(ctx, view);
    // The dialog starts at the end of the file: on the last page and, further down, on its last
    // line instead of the first one that fillList selects.
    view.page = view.last;
    fillList(ctx, dlg, view);
    if (const int lines = dlg.listCount(ids::kBookings); lines > 0)
        dlg.listSelect(ids::kBookings, lines - 1);
}

// After the booking file changed: the page stays unless it is gone.
void refresh(session::Context& ctx, Dialog& dlg, View& view)
{
    countAgain(ctx, view);
    // Going from 1001 to 1000 bookings lowers the last page from 2 to 1, so a user on page 2 is
    // moved to page 1.
    view.page = std::min(view.page, view.last);
    fillList(ctx, dlg, view);
    // The account in the session carries its own count, which must follow the file.
    ctx.currentAccount.bookingCount = static_cast<std::int32_t>(view.count);
}

void turnPage(const session::Context& ctx, Dialog& dlg, View& view, platform::ControlId button)
{
    int page = view.page;
    switch (button) {
    case ids::kNextPage:
        // Goes on only if the following page has at least one booking: with 1000 bookings page 1
        // is the last, as 2 * 500 is not below 1000.
        if (static_cast<std::size_t>(view.page + 1) * kOverviewPageSize < view.count)
            page = view.page + 1;
        break;
    case ids::kPreviousPage:
        if (view.page > 0)
            page = view.page - 1;
        break;
    case ids::kLastPage:
        page = view.last;
        break;
    case ids::kFirstPage:
        page = 0;
        break;
    }
    // Refilling the same page would move the selection back to its first line.
    if (page == view.page)
        return;
    view.page = page;
    fillList(ctx, dlg, view);
}

// The file index of the selected line; nothing without a selection (or a current account).
std::optional<std::size_t> selectedIndex(const Dialog& dlg, const View& view)
{
    const auto line = dlg.listSelection(ids::kBookings);
    if (!line)
        return std::nullopt;
    return static_cast<std::size_t>(view.page) * kOverviewPageSize + static_cast<std::size_t>(*line);
}

// The selected booking into the shared record; false when there is none or it cannot be read.
bool loadSelected(session::Context& ctx, const Dialog& dlg, const View& view)
{
    const auto index = selectedIndex(dlg, view);
    const auto file = currentBookingFile(ctx);
    if (!index || !file)
        return false;
    auto booking = readBooking(*file, *index);
    if (!booking.ok())
        return false;
    // Record and index change together and only after a successful read, so a failure leaves the
    // former booking in ctx.
    ctx.bookingRecord = booking.value();
    ctx.bookingIndex = static_cast<std::int32_t>(*index);
    return true;
}

std::int16_t entryMode(platform::ControlId button)
{
    switch (button) {
    case ids::kChange: return kChangeMode;
    case ids::kInsert: return kInsertMode;
    case ids::kDelete: return kDeleteMode;
    case ids::kDeleteFrom: return kDeleteFromMode;
    case ids::kDeleteUpTo: return kDeleteUpToMode;
    // Of the buttons that onCommand sends to openEntry, just kShow ends up here.
    default: return kShowMode;
    }
}

// The file must keep its first booking: the account's opening balance lives in it.
bool keepsFirstBooking(platform::ControlId button, std::size_t index, std::size_t count)
{
    // A sole booking cannot be deleted; with two or more, even index 0 passes.
    if (button == ids::kDelete)
        return count != 1;
    // These two are refused on the first booking whatever the count.
    if (button == ids::kDeleteFrom || button == ids::kDeleteUpTo)
        return index != 0;
    return true;
}

void openEntry(session::Context& ctx, Dialog& dlg, View& view, platform::ControlId button)
{
    const auto index = selectedIndex(dlg, view);
    if (!index)
        return;
    // Asked before the booking is loaded, so a refusal leaves ctx.bookingRecord and the function
    // code as they were.
    if (!keepsFirstBooking(button, *index, view.count)) {
        session::showWarning(ctx, kFirstBookingStays);
        return;
    }
    if (!loadSelected(ctx, dlg, view))
        return;
    // The mode is not put back here after the entry dialog, whereas runPrintJob restores the
    // former code.
    ctx.currentFunction = entryMode(button);
    // Only the result 0 leads to a recount and a refill, which selects the first line of the page.
    // The main window is redrawn after any result.
    if (runBookingEntry(ctx) == 0)
        refresh(ctx, dlg, view);
    if (ctx.mainWindow)
        ctx.mainWindow->invalidate();
}

void runPrintJob(session::Context& ctx, Dialog& dlg, std::int16_t job)
{
    // The print hook finds its job in ctx.currentFunction; the former code is put back after the
    // call, also when there is no hook.
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = job;
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    ctx.currentFunction = saved;
}

void printSelected(session::Context& ctx, Dialog& dlg, const View& view, std::int16_t job)
{
    // The load puts the booking into the shared record before the job starts; without a readable
    // selection nothing is printed.
    if (loadSelected(ctx, dlg, view))
        runPrintJob(ctx, dlg, job);
}

void printList(session::Context& ctx, Dialog& dlg)
{
    const auto file = currentBookingFile(ctx);
    // Asked again here because the file may have gone since runStatementOverview looked for it.
    if (!file || !file->exists()) {
        session::showWarning(ctx, kNoStatements);
        return;
    }
    ctx.listTitle = kListTitle;
    runPrintJob(ctx, dlg, kPrintListJob);
}

// The statement number is the line's text before its first tab, the year the two digits after
// the first "\t| " (windowed as typed years are). False for a line without them.
bool takeStatement(std::string_view line, SearchCriterion& criterion)
{
    const std::size_t tab = line.find('\t');
    const std::size_t date = line.find("\t| ");
    // The length check makes sure that both year digits exist. If the number is 7 and the date
    // column begins with 24, the tab is at 1 and the digits are at 4 and 5, so 6 characters are
    // just enough. The empty line of a damaged booking has no tab and is refused.
    if (tab == 0 || tab == std::string_view::npos || date == std::string_view::npos || line.size() < date + 5)
        return false;
    const char tens = line[date + 3];
    const char ones = line[date + 4];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return false;
    // Written only after all checks, so a refused line leaves the criterion unchanged.
    criterion.statementNumber = std::string(line.substr(0, tab));
    criterion.statementYear = store::windowYear((tens - '0') * 10 + (ones - '0'));
    return true;
}

// The statement type stands between the line's first "* " and the tab after it.
bool takeStatementType(std::string_view line, SearchCriterion& criterion)
{
    // overviewLine sets this star before the type. The first match counts, so no column before it
    // may contain a star followed by a blank.
    const std::size_t star = line.find("* ");
    if (star == std::string_view::npos)
        return false;
    const std::string_view rest = line.substr(star + 2);
    // If no tab follows, find gives npos and the whole rest of the line is taken.
    criterion.statementType = std::string(rest.substr(0, rest.find('\t')));
    return true;
}

// Shows booking `index` of the file: its page, with its line selected.
void goToBooking(const session::Context& ctx, Dialog& dlg, View& view, std::size_t index)
{
    if (index >= view.count)
        return;
    const int page = static_cast<int>(index / kOverviewPageSize);
    if (page != view.page) {
        view.page = page;
        fillList(ctx, dlg, view);
    }
    dlg.listSelect(ids::kBookings, static_cast<int>(index % kOverviewPageSize));
}

void openSearchView(session::Context& ctx, Dialog& dlg, View& view, std::int16_t code)
{
    SearchCriterion& criterion = ctx.search;
    // These two searches take their values from the selected line. Without a selection, or with a
    // line that cannot be parsed, the command ends before the search code is changed.
    if (code == kSameStatement || code == kSameStatementType) {
        const auto line = dlg.listSelection(ids::kBookings);
        if (!line)
            return;
        const std::string text = dlg.listText(ids::kBookings, *line);
        if (code == kSameStatement ? !takeStatement(text, criterion) : !takeStatementType(text, criterion))
            return;
    }
    // The criterion is a reference to ctx.search, which is where runSearchView reads it.
    criterion.code = code;
    if (const auto index = runSearchView(ctx))
        goToBooking(ctx, dlg, view, *index);
    dlg.repaint();
}

void search(session::Context& ctx, Dialog& dlg, View& view)
{
    // The result 1 means that a criterion was taken; it is already in ctx for the view that
    // follows.
    if (runSearchDialog(ctx) != 1)
        return;
    if (const auto index = runSearchView(ctx))
        goToBooking(ctx, dlg, view, *index);
    dlg.repaint();
}

void changePeriod(session::Context& ctx, Dialog& dlg)
{
    (void)session::runPeriodDialog(ctx);
    // The list needs no refill, because fillList does not filter by period.
    showPeriod(ctx, dlg);
}

void onCommand(session::Context& ctx, Dialog& dlg, View& view, platform::ControlId id)
{
    // Commands from other controls, such as the booking list, match no case and do nothing.
    switch (id) {
    case ids::kNextPage:
    case ids::kPreviousPage:
    case ids::kLastPage:
    case ids::kFirstPage:
        turnPage(ctx, dlg, view, id);
        return;
    case ids::kShow:
    case ids::kChange:
    case ids::kInsert:
    case ids::kDelete:
    case ids::kDeleteFrom:
    case ids::kDeleteUpTo:
        openEntry(ctx, dlg, view, id);
        return;
    case ids::kPrintBooking:
        printSelected(ctx, dlg, view, kPrintBookingJob);
        return;
    case ids::kPrintStatement:
        printSelected(ctx, dlg, view, kPrintStatementJob);
        return;
    case ids::kPrintList:
        printList(ctx, dlg);
        return;
    case ids::kPeriod:
        changePeriod(ctx, dlg);
        return;
    case ids::kStatementView:
        openSearchView(ctx, dlg, view, kSameStatement);
        return;
    case ids::kStatementTypeView:
        openSearchView(ctx, dlg, view, kSameStatementType);
        return;
    case ids::kTypeTableView:
        openSearchView(ctx, dlg, view, kByStatementType);
        return;
    case ids::kCreditsView:
        openSearchView(ctx, dlg, view, kCreditsOnly);
        return;
    case ids::kDebitsView:
        openSearchView(ctx, dlg, view, kDebitsOnly);
        return;
    case ids::kAllView:
        openSearchView(ctx, dlg, view, kCreditsAndDebits);
        return;
    case ids::kSearch:
        search(ctx, dlg, view);
        return;
    case ids::kHelp:
        session::showHelp(ctx, kHelpContext);
        return;
    case ids::kBack:
        dlg.end(0);
        return;
    }
}

std::string withoutTrailingUnderscores(std::string text)
{
    // Only the end is trimmed: 12_34__ becomes 12_34.
    while (!text.empty() && text.back() == '_')
        text.pop_back();
    return text;
}

void paintBand(const session::Context& ctx, Dialog& dlg, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::drawHeaderBand(surface, client, kBandHeight);
    const auto& account = ctx.currentAccount;
    std::string numbers = ownString(OwnText::BlzBand) + account.blz + ownString(OwnText::ShortAccountNumber) +
                          withoutTrailingUnderscores(account.accountNumber);
    if (!account.description.empty())
        numbers += ", " + account.description;
    // Both lines must fit the band of height 35, hence the offsets 5 and 20.
    session::drawLabel(surface, account.bankName + ", " + account.holderName, client.left + 5, client.top + 5, 13,
                       false, platform::Align::Left);
    session::drawLabel(surface, numbers, client.left + 5, client.top + 20, 13, false, platform::Align::Left);
}

}  // namespace

// The columns are read back by takeStatement and takeStatementType: the statement number must come
// first, the date second, and the star directly before the type. A change to the order or the
// separators has to be made there too.
std::string overviewLine(const BookingRecord& booking)
{
    std::string line;
    // Saves repeated growth; a longer line is still possible.
    line.reserve(128);
    line += std::to_string(booking.statementNo);
    line += "\t| ";
    line += dateColumn(booking);
    line += "\t| ";
    line += amountColumn(booking.amount);
    line += "\t| ";
    line += amountColumn(booking.oldBalance);
    line += "\t| ";
    line += newBalanceColumn(booking);
    line += "\t| * ";
    line += booking.statementType.text();
    line += "\t| ";
    line += textColumn(booking);
    return line;
}

int lastOverviewPage(std::size_t count)
{
    // Zero is handled apart because count is unsigned and count - 1 would wrap. 500 bookings give
    // page 0, 501 give page 1.
    return count == 0 ? 0 : static_cast<int>((count - 1) / kOverviewPageSize);
}

std::string overviewRangeText(int page, std::size_t count)
{
    if (count == 0)
        return "0 - 0";
    // The text counts from 1: page 2 of 1203 bookings has first = 1000 and reads 1001 - 1203.
    const std::size_t first = static_cast<std::size_t>(page) * kOverviewPageSize;
    return std::to_string(first + 1) + " - " + std::to_string(std::min(first + kOverviewPageSize, count));
}

int runStatementOverview(session::Context& ctx)
{
    const auto file = currentBookingFile(ctx);
    // Gives the same 0 as a closed dialog, so a caller cannot tell the two apart.
    if (!file || !file->exists()) {
        session::showWarning(ctx, kNoStatements);
        return 0;
    }
    // Shared by all events through the lambda's reference, so it must live until runDialog
    // returns.
    View view;
    return ctx.host.runDialog(resources::ausuebDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            open(ctx, dlg, view);
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kFrameColour);
            paintBand(ctx, dlg, *e.surface);
            // The paging buttons are set again with each painting, from the count of the last
            // refill.
            enablePaging(dlg, view.count);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            onCommand(ctx, dlg, view, e.control);
            return;
        }
    });
}

}  // namespace bookings
