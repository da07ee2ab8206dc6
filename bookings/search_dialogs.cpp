/*
 * Runs two modal dialogs: one asks for a search criterion, the other lists the bookings that meet
 * it. The criterion travels in ctx.search and ctx.searchText, which the first writes and the
 * second reads, so the second can also run alone once a caller has set them. Each dialog is a
 * lambda that hands its events to small helpers and ends with 1 for a taken result or 0 for a
 * closed one. The view searches once, on Init, and keeps its result in the controls; a chosen
 * booking is found again from the text of its line.
 */
#include "bookings/search_dialogs.h"

#include <cstdint>
#include <string>

#include "bookings/booking_actions.h"
#include "bookings/booking_search.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/ausart.h"
#include "resources/dialogs/suchen.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "session/period.h"

namespace bookings {

using resources::OwnText;
using resources::ownString;

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;

constexpr int kClosed = 0;
constexpr int kTaken = 1;

// --- SUCHEN

namespace s = resources::suchen;

constexpr int kInvalidAmount = 244;
constexpr int kSearchHelp = 302;

struct SearchKind {
    ControlId radio;
    std::int16_t code;
};
// Pairs each radio button with the code that goes into ctx.search.code; a new kind of search needs
// a row here to be recognised.
constexpr SearchKind kSearchKinds[] = {
    {s::kText, kTextSearch},
    {s::kAmountEqual, kAmountEqual},
    {s::kAmountAtLeast, kAmountAtLeast},
    {s::kAmountAtMost, kAmountAtMost},
};

std::int16_t chosenSearch(const Dialog& dlg)
{
    for (const SearchKind& kind : kSearchKinds)
        if (dlg.isChecked(kind.radio))
            return kind.code;
    // With no button checked the search is by text.
    return kTextSearch;
}

void openSearch(const session::Context& ctx, Dialog& dlg)
{
    // The kind starts as text on each opening, while the last search text is offered again.
    dlg.setChecked(s::kText, true);
    dlg.setText(s::kSearchText, ctx.searchText);
    dlg.setFocus(s::kSearchText);
}

void takeSearch(session::Context& ctx, Dialog& dlg)
{
    const std::int16_t code = chosenSearch(dlg);
    const std::string typed = dlg.text(s::kSearchText);
    // A text search keeps the amount of the search before it.
    double value = ctx.search.value;
    if (code != kTextSearch) {
        const auto amount = searchValue(typed);
        // Nothing in ctx has been written yet, so a refused amount leaves the former criterion
        // whole.
        if (!amount) {
            session::showWarning(ctx, kInvalidAmount);
            dlg.setFocus(s::kSearchText);
            return;
        }
        value = *amount;
    }
    ctx.search.code = code;
    ctx.search.value = value;
    ctx.searchText = searchTextOf(typed, code);
    dlg.end(kTaken);
}

// --- AUSART

namespace a = resources::ausart;

constexpr int kViewHelp = 202;
constexpr int kFrameColour = 4;
constexpr int kBandHeight = 35;
constexpr int kLabelSize = 13;
constexpr std::int16_t kPrintJob = 815;

void showView(session::Context& ctx, Dialog& dlg)
{
    if (ctx.search.code == kByStatementType)
        dlg.setEnabled(a::kGoTo, false);
    // The converted text replaces the one in ctx, so the heading drawn by paintView and the next
    // opening of the search dialog use it too.
    if (ctx.search.code == kTextSearch)
        ctx.searchText = lowerLetters(ctx.searchText);

    SearchView view;
    // Without a booking file the view stays as constructed and goes through the same display
    // steps. The lambda limits the search to the evaluation period in the settings.
    if (const auto file = currentBookingFile(ctx))
        view = searchBookings(*file, ctx.search, ctx.searchText, [&ctx](int day, int month, int storedYear) {
            return session::inPeriod(ctx.settings, day, month, storedYear);
        });
    for (const std::string& line : view.lines)
        dlg.listAdd(a::kBookings, line);

    const SearchFigures figures = searchFigures(view);
    dlg.setText(a::kCount, figures.count);
    if (view.count == 0) {
        dlg.setEnabled(a::kGoTo, false);
        dlg.setEnabled(a::kPrint, false);
    }
    dlg.setText(a::kCreditSum, figures.creditSum);
    dlg.setText(a::kCreditMean, figures.creditMean);
    dlg.setText(a::kDebitSum, figures.debitSum);
    dlg.setText(a::kDebitMean, figures.debitMean);
    dlg.setText(a::kDifference, figures.difference);
    if (!view.lines.empty())
        dlg.listSelect(a::kBookings, 0);
    dlg.setFocus(a::kBookings);
}

void paintView(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    // Offsets count from the top left of the client area; 5 and 20 start both lines inside the
    // band of height 35.
    const auto label = [&](const std::string& text, int y) {
        session::drawLabel(surface, text, client.left + 5, client.top + y, kLabelSize, false, platform::Align::Left);
    };
    const session::Period period = session::period(ctx.settings);
    label(criterionText(ctx.search, ctx.searchText), 5);
    label(ownString(OwnText::EvaluationPeriod) + session::periodDateText(period.start) + " - " +
              session::periodDateText(period.end),
          20);
}

void goToSelected(const Dialog& dlg, std::optional<std::size_t>& chosen)
{
    // showView disables this button for kByStatementType and for an empty result; no line is then
    // turned into an index.
    if (!dlg.isEnabled(a::kGoTo))
        return;
    const auto line = dlg.listSelection(a::kBookings);
    if (!line)
        return;
    // The file index is recovered from the line's text, so the lines searchBookings makes must
    // stay readable for bookingIndexOf. A line without an index leaves chosen unset and the dialog
    // open.
    const auto index = bookingIndexOf(dlg.listText(a::kBookings, *line));
    if (!index)
        return;
    chosen = index;
}

void printView(session::Context& ctx, Dialog& dlg)
{
    // The print hook finds its job in ctx.currentFunction, so the code is set for the call alone
    // and the caller's code is put back.
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = kPrintJob;
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    ctx.currentFunction = saved;
}

}  // namespace

int runSearchDialog(session::Context& ctx)
{
    return ctx.host.runDialog(resources::suchenDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            openSearch(ctx, dlg);
            return;
        case EventKind::Paint:
            return;
        case EventKind::Close:
            dlg.end(kClosed);
            return;
        case EventKind::Command:
            // Controls also notify about other things, such as changed text; those must not start
            // a search.
            if (e.notify != platform::Notify::Clicked)
                return;
            if (e.control == s::kSearch)
                takeSearch(ctx, dlg);
            else if (e.control == s::kHelp)
                session::showHelp(ctx, kSearchHelp);
            else if (e.control == s::kBack)
                dlg.end(kClosed);
            return;
        }
    });
}

std::optional<std::size_t> runSearchView(session::Context& ctx)
{
    // Kept outside the handler because it must outlast the single events, and runDialog itself
    // returns just a number.
    std::optional<std::size_t> chosen;
    const int code = ctx.host.runDialog(resources::ausartDialog(), [&ctx, &chosen](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            showView(ctx, dlg);
            return;
        case EventKind::Paint:
            paintView(ctx, dlg, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(kClosed);
            return;
        case EventKind::Command:
            if (e.notify != platform::Notify::Clicked)
                return;
            switch (e.control) {
            case a::kGoTo:
                goToSelected(dlg, chosen);
                if (chosen)
                    dlg.end(kTaken);
                return;
            case a::kPrint:
                printView(ctx, dlg);
                return;
            case a::kHelp:
                session::showHelp(ctx, kViewHelp);
                return;
            case a::kBack:
                dlg.end(kClosed);
                return;
            }
            return;
        }
    });
    // An index is handed out only with the result 1, so closing the dialog yields nullopt.
    return code == kTaken ? chosen : std::nullopt;
}

}  // namespace bookings
