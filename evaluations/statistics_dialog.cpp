/*
 * Runs the statistics dialog: it offers year, month and kind, recomputes the table on a change and
 * passes the result on to the chart or the print job. compute is the centre: it reads the
 * controls, fills ctx.statisticsTable and the list, and sets the title in both State and the
 * context. Charting and printing borrow fields of the shared context for the length of the call
 * and then set them again, so the dialog carries on with its own values.
 */
#include "evaluations/statistics_dialog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "evaluations/chart_dialog.h"
#include "evaluations/statistics.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "resources/dialogs/stattyp.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "store/date.h"

namespace evaluations {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace ids = resources::stattyp;

constexpr int kFrameColour = 2;
constexpr int kBandHeight = 25;
constexpr int kLabelSize = 13;
constexpr std::int16_t kPrintJob = 224;

std::string twoDigitYear(int fullYear)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", store::twoDigits(fullYear));
    return text;
}

// Lives in runStatistics and is captured by reference in the event handler, so it must outlast the
// dialog. The title is kept here as well as in the context because the chart call replaces the
// context's copy for a while.
struct State {
    StatisticsFigure figure = StatisticsFigure::Turnover;
    // Today's year and month: used while the lists have no selection.
    std::string todayYear;
    std::string todayMonth;
    std::string title;
};

StatisticsKind kindOf(const Dialog& dlg)
{
    // Days is the result when neither of the other two buttons is checked, so a kind always comes
    // back.
    if (dlg.isChecked(ids::kMonths))
        return StatisticsKind::Months;
    if (dlg.isChecked(ids::kMonthDays))
        return StatisticsKind::MonthDays;
    return StatisticsKind::Days;
}

std::string selectedText(const Dialog& dlg, platform::ControlId id, const std::string& fallback)
{
    // An index of 0 is a valid selection; only an empty result leads to the fallback.
    const auto index = dlg.listSelection(id);
    return index ? dlg.listText(id, *index) : fallback;
}

int helpTopic(StatisticsFigure figure)
{
    switch (figure) {
    case StatisticsFigure::Turnover: return 80;
    case StatisticsFigure::Credit: return 81;
    case StatisticsFigure::Debit: return 82;
    }
    return 80;
}

// Nothing is kept between two selections: every booking of every account is read again.
void compute(session::Context& ctx, Dialog& dlg, State& state)
{
    const std::string yearText = selectedText(dlg, ids::kYear, state.todayYear);
    const std::string monthText = selectedText(dlg, ids::kMonth, state.todayMonth);
    const StatisticsKind kind = kindOf(dlg);
    // The list offers two-digit years, so the full year has to be restored before it can be
    // matched with the bookings.
    computeStatistics(ctx.programDir, state.figure, kind, store::windowYear(std::atoi(yearText.c_str())),
                      std::atoi(monthText.c_str()), ctx.statisticsTable);
    dlg.listClear(ids::kList);
    // Starts at 1 because slot 0 is unused; the upper bound follows the kind, which keeps leftover
    // zero slots of a shorter kind out of the list.
    for (int entry = 1; entry <= entryCount(kind); ++entry)
        dlg.listAdd(ids::kList, statisticsLine(state.figure, kind, entry, ctx.statisticsTable[static_cast<std::size_t>(entry)]));
    state.title = statisticsTitle(state.figure, kind, yearText, monthText);
    ctx.chartTitle = state.title;
    // The title is drawn by the Paint event rather than held in a control, so it changes on screen
    // only after a repaint.
    dlg.repaint();
}

void init(session::Context& ctx, Dialog& dlg, State& state)
{
    // List position i stands for the year 1980 + i, which the preselection below relies on: 1997
    // is position 17.
    for (int i = 0; i < kStatisticsYears; ++i)
        dlg.listAdd(ids::kYear, twoDigitYear(kFirstStatisticsYear + i));
    for (int month = 1; month <= 12; ++month)
        dlg.listAdd(ids::kMonth, std::to_string(month));
    const store::Date today = ctx.host.today();
    const int fullYear = today.year;
    state.todayYear = twoDigitYear(fullYear);
    state.todayMonth = std::to_string(today.month);
    // A year outside 1980..2049 has no line to select; the list then stays unselected and
    // selectedText returns today's year text.
    if (fullYear >= kFirstStatisticsYear && fullYear < kFirstStatisticsYear + kStatisticsYears)
        dlg.listSelect(ids::kYear, fullYear - kFirstStatisticsYear);
    if (today.month >= 1 && today.month <= 12)
        dlg.listSelect(ids::kMonth, today.month - 1);
    dlg.setChecked(ids::kDays, true);
    // Comes last because compute reads the lists and buttons set above.
    compute(ctx, dlg, state);
}

void onCommand(session::Context& ctx, Dialog& dlg, State& state, const DialogEvent& e)
{
    switch (e.control) {
    case ids::kYear:
    case ids::kMonth:
        // Other notifications of the lists are ignored, as each computation reads all the booking
        // files again.
        if (e.notify == platform::Notify::SelChange)
            compute(ctx, dlg, state);
        return;
    case ids::kDays:
    case ids::kMonths:
    case ids::kMonthDays:
        compute(ctx, dlg, state);
        return;
    // The chart uses the table left by the last compute; nothing is recomputed here, since a
    // change of list or button has already done so.
    case ids::kChart: {
        // The chart title shows the year with four digits.
        const std::int16_t saved = ctx.currentFunction;
        const std::string yearText = selectedText(dlg, ids::kYear, state.todayYear);
        ctx.chartTitle = statisticsTitle(state.figure, kindOf(dlg),
                                         std::to_string(store::windowYear(std::atoi(yearText.c_str()))),
                                         selectedText(dlg, ids::kMonth, state.todayMonth));
        // The enum values 900..902 serve directly as the chart kind, so renumbering them would
        // change which chart is requested.
        ctx.subMode = static_cast<std::int16_t>(kindOf(dlg));
        runChart(ctx);
        // The kind is cleared to 0, not put back to its earlier value, and the title returns to
        // the form with the two-digit year.
        ctx.subMode = 0;
        ctx.chartTitle = state.title;
        ctx.currentFunction = saved;
        return;
    }
    case ids::kPrint: {
        const std::int16_t saved = ctx.currentFunction;
        // The job code is in place just for the call and is replaced by the saved function
        // afterwards, even when no print job is set.
        ctx.currentFunction = kPrintJob;
        if (ctx.runPrintJob)
            ctx.runPrintJob(&dlg);
        ctx.currentFunction = saved;
        return;
    }
    case ids::kHelp:
        session::showHelp(ctx, helpTopic(state.figure));
        return;
    case ids::kBack:
        dlg.end(0);
        return;
    }
}

}  // namespace

void runStatistics(session::Context& ctx)
{
    State state;
    // Read once before the dialog opens, so later changes to currentFunction do not alter the
    // figure. Any code other than 222 and 223 gives the turnover.
    if (ctx.currentFunction == 222)
        state.figure = StatisticsFigure::Credit;
    else if (ctx.currentFunction == 223)
        state.figure = StatisticsFigure::Debit;
    (void)ctx.host.runDialog(resources::stattypDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            init(ctx, dlg, state);
            return;
        case EventKind::Paint: {
            const platform::Rect client = dlg.clientRect();
            // Painting order matters: the frame goes down first, the band over it, and the title
            // on top of the band.
            session::paintDialogFrame(ctx, client, *e.surface, kFrameColour);
            session::drawHeaderBand(*e.surface, client, kBandHeight);
            session::drawLabel(*e.surface, state.title, client.left + 15, client.top + 5, kLabelSize, false,
                               platform::Align::Left);
            return;
        }
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            onCommand(ctx, dlg, state, e);
            return;
        }
    });
}

}  // namespace evaluations
