/*
 * Shows one figure for each readable account in a list dialog, and the figures of a single account
 * in a detail dialog; the scanning and deriving are left to the functions of figures.h. Neither
 * dialog rebuilds itself: a command that calls for a fresh one ends it with 1, and the caller's
 * loop opens it again, while 0 leaves it. The choice of figure survives between two runs in
 * ctx.currentFunction, the place in the list in the caller's position. The detail view takes its
 * account from ctx.accountRecord, which the list overwrites and runQuickInfo puts back at the end.
 */
#include "quickinfo/quickinfo_dialogs.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "accounts/account_file.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "quickinfo/bar_panel.h"
#include "quickinfo/figures.h"
#include "resources/dialogs/quiein.h"
#include "resources/dialogs/quiueb.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "session/period.h"
#include "session/period_dialog.h"

namespace quickinfo {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownString;

constexpr int kNoAccounts = 202;
constexpr int kListFrameColour = 1;
constexpr int kDetailFrameColour = 7;
constexpr int kListBandHeight = 35;
constexpr int kDetailBandHeight = 65;
constexpr int kLabelSize = 13;
constexpr int kDetailHelp = 62;
// Lies outside the figures 300 to 320, so it may stand in ctx.currentFunction only while the print
// job runs.
constexpr std::int16_t kDetailPrintJob = 814;
// The accounts fill ranks 1 to 18 of the 20, so the first and the last rank stay unused.
constexpr std::size_t kChartedAccounts = 18;

// The period is captured by value: a test once made keeps to it even when the settings change, so
// a new period needs a new test and new scans.
PeriodTest periodTest(const session::Context& ctx)
{
    return [period = session::period(ctx.settings)](int day, int month, int year) {
        return session::inPeriod(period, day, month, year);
    };
}

std::string periodLine(const session::Context& ctx)
{
    const session::Period period = session::period(ctx.settings);
    return ownString(OwnText::EvaluationPeriod) + session::periodDateText(period.start) + " - " +
           session::periodDateText(period.end);
}

// The lines start at 5 and step by 15, and none is dropped when the band is full. The list band of
// 35 has room for two lines (5 and 20), the detail band of 65 for four (5, 20, 35 and 50); a
// further line needs a higher band.
void paintBand(Dialog& dlg, platform::Surface& surface, int height, const std::vector<std::string>& lines)
{
    const platform::Rect client = dlg.clientRect();
    session::drawHeaderBand(surface, client, height);
    int y = 5;
    for (const auto& line : lines) {
        session::drawLabel(surface, line, client.left + 5, y, kLabelSize, false, platform::Align::Left);
        y += 15;
    }
}

// --- The list.

struct ListState {
    // Within 300 to 320: runQuickInfoList sets it before the dialog opens, and it stays fixed for
    // that run.
    int figure = 300;
    std::vector<std::size_t> positions;   // account file position of each list line
    double sum = 0;
};

// List line i and positions[i] must mean the same account, so both are added in one step, and the
// list box has to keep the lines in the order they were added. Positions and sum are only added
// to, never reset, so call this once per fresh ListState.
void fillList(session::Context& ctx, Dialog& dlg, ListState& state)
{
    namespace ids = resources::quiueb;
    const PeriodTest inPeriod = periodTest(ctx);
    dlg.listClear(ids::kList);
    // A damaged account record gets no line; the others keep their file positions.
    (void)accounts::AccountFile(ctx.programDir)
        .scan(accounts::kMaxListedAccounts, [&](std::size_t position, const std::optional<accounts::AccountRecord>& account) {
            if (!account)
                return true;
            // Each account is scanned into results of its own, so nothing carries over from the
            // account before.
            const ListEntry entry = listEntry(*account, state.figure,
                                              scannedAccount(ctx.programDir, *account, state.figure, inPeriod));
            dlg.listAdd(ids::kList, entry.line);
            state.positions.push_back(position);
            state.sum += entry.value;
            return true;
        });
    dlg.setText(ids::kListSum, listAmountText(state.sum));
    // The mean divides by the lines shown, not by the records in the file. With records 0, 1 and 2
    // of which 1 is damaged, positions is {0, 2}; values of 10 and 20 then give the sum 30 and the
    // mean 15.
    dlg.setText(ids::kListMean, listAmountText(listMean(state.sum, state.positions.size())));
}

void initList(session::Context& ctx, Dialog& dlg, ListState& state, int& position, bool chartAvailable)
{
    namespace ids = resources::quiueb;
    dlg.setEnabled(ids::kPrint, true);
    dlg.setEnabled(ids::kChart, chartAvailable);
    dlg.setTitle(figureTitle(state.figure));
    fillList(ctx, dlg, state);
    const int count = dlg.listCount(ids::kList);
    // An empty list must leave here: the clamp below would get the upper bound -1 under the lower
    // bound 0, which std::clamp does not allow.
    if (count == 0)
        return;
    // The position may come from an earlier run with more lines: 7 in a list of 5 becomes 4.
    position = std::clamp(position, 0, count - 1);
    // The top line is selected as well, so that the detail command has an account from the start.
    dlg.listSetTopIndex(ids::kList, position);
    dlg.listSelect(ids::kList, position);
}

// Reads the record anew by its file position instead of keeping a copy from fillList. Without a
// selection, or with a line that has no position, the result is empty, and the callers must also
// expect that from a failed read.
std::optional<accounts::AccountRecord> selectedAccount(const session::Context& ctx, const Dialog& dlg,
                                                       const ListState& state)
{
    const auto line = dlg.listSelection(resources::quiueb::kList);
    if (!line || *line < 0 || static_cast<std::size_t>(*line) >= state.positions.size())
        return std::nullopt;
    return accounts::AccountFile(ctx.programDir).read(state.positions[static_cast<std::size_t>(*line)]);
}

void onDetail(session::Context& ctx, Dialog& dlg, const ListState& state)
{
    const auto account = selectedAccount(ctx, dlg, state);
    if (!account)
        return;
    // The detail view and its print have no account parameter, so the choice travels in the shared
    // record. It stays there after the view closes, until runQuickInfo restores the old one.
    ctx.accountRecord = *account;
    // 1 means that the text of the figures is wanted back after a panel. Each pass opens a new
    // dialog and scans the booking file again.
    while (runQuickInfoDetail(ctx) == 1) {
    }
}

void onChart(session::Context& ctx, Dialog& dlg, const ListState& state, int& position, const ChartRunner& chart)
{
    namespace ids = resources::quiueb;
    // Calling an empty std::function would throw, and without lines there is nothing to draw.
    if (!chart || state.positions.empty())
        return;
    // Written through to the caller, so the next list opens at the line that was on top when the
    // chart was drawn.
    position = dlg.listTopIndex(ids::kList);
    const PeriodTest inPeriod = periodTest(ctx);
    const accounts::AccountFile file(ctx.programDir);
    TopList top;
    const std::size_t first = static_cast<std::size_t>(std::max(position, 0));
    for (std::size_t k = 0; k < kChartedAccounts && first + k < state.positions.size(); ++k) {
        const auto account = file.read(state.positions[first + k]);
        // An account that can no longer be read leaves its rank as a gap; the following ones do
        // not move up, so rank k + 1 still matches line first + k.
        if (!account)
            continue;
        const ChartRank rank = chartRank(state.figure, scannedAccount(ctx.programDir, *account, state.figure, inPeriod));
        top.values[k + 1] = rank.value;
        top.texts[k + 1] = rank.text;
    }
    chart(ctx, dlg, top);
}

void onListCommand(session::Context& ctx, Dialog& dlg, ListState& state, int& position, const ChartRunner& chart,
                   platform::ControlId id)
{
    namespace ids = resources::quiueb;
    // The figure buttons are looked up in their table first; only other controls reach the switch.
    for (const auto& button : ids::kFigureButtons) {
        if (button.id == id) {
            // The state ends with this dialog, so the new figure goes into ctx, where the next
            // runQuickInfoList picks it up.
            ctx.currentFunction = static_cast<std::int16_t>(button.figure);
            dlg.end(1);
            return;
        }
    }
    switch (id) {
    case ids::kPeriod:
        (void)session::runPeriodDialog(ctx);
        // The outcome of the period dialog is ignored and the list is built again in either case.
        // The figure is written back so that the new list shows the same one, whatever the dialog
        // left here.
        ctx.currentFunction = static_cast<std::int16_t>(state.figure);
        dlg.end(1);
        return;
    case ids::kChart:
        onChart(ctx, dlg, state, position, chart);
        return;
    case ids::kDetail:
        onDetail(ctx, dlg, state);
        ctx.currentFunction = static_cast<std::int16_t>(state.figure);
        return;
    case ids::kPrint:
        // The job is handed only the dialog, so the figure has to be in ctx before the call. It is
        // set again afterwards so that a value left by the job cannot change the list's figure.
        ctx.currentFunction = static_cast<std::int16_t>(state.figure);
        if (ctx.runPrintJob)
            ctx.runPrintJob(&dlg);
        ctx.currentFunction = static_cast<std::int16_t>(state.figure);
        return;
    case ids::kHelp:
        session::showHelp(ctx, helpTopic(state.figure));
        return;
    case ids::kBack:
        dlg.end(0);
        return;
    }
}

// --- The detail view.

namespace d_ids = resources::quiein;

// The amount is a magnitude; whether it is credit or debit shows only in the mark the caller
// picks. 12345 cents give 123.45 followed by the mark.
std::string withSign(std::int64_t cents, OwnText marker)
{
    return wholeDotHundredths(cents) + ownString(marker);
}

// Also used when the scan found no booking; the date is then 0.0.0.
std::string on(const ScanResults& r)
{
    return ownString(OwnText::FoundOn) + dateText(r.foundDate);
}

// Each dated amount comes from its own scan, because a ScanResults has room for just one found
// date. Amount and date must therefore be read from the same member of d.
void showDetail(Dialog& dlg, const DetailFigures& d)
{
    using store::Pad;
    namespace q = resources::quiein;
    dlg.setText(q::kCurrentBalance, store::amountText(store::toDouble(d.balance), Pad::None) +
                                        ownString(d.balance.sign == '+' ? OwnText::CreditMark : OwnText::DebitMark));
    dlg.setText(q::kCountAll, std::to_string(countAll(d.counts)));
    dlg.setText(q::kCountCredit, std::to_string(d.counts.creditCount));
    dlg.setText(q::kCountDebit, std::to_string(d.counts.debitCount));
    dlg.setText(q::kSumCredit, withSign(d.sums.creditCents, OwnText::CreditMark));
    dlg.setText(q::kSumDebit, withSign(d.sums.debitCents, OwnText::DebitMark));
    const std::int64_t difference = differenceCents(d.sums);
    // The sign is dropped from the number and shown as a letter instead: credits of 100.00 and
    // debits of 150.00 differ by -5000 cents and appear as 50.00 S.
    dlg.setText(q::kSumAll, store::amountText(centsValue(difference < 0 ? -difference : difference), Pad::None) + " " +
                                differenceMarker(d.sums));
    dlg.setText(q::kMeanCredit, truncatedText(creditMean(d.sums)) + ownString(OwnText::CreditMark));
    dlg.setText(q::kMeanDebit, truncatedText(debitMean(d.sums)) + ownString(OwnText::DebitMark));
    dlg.setText(q::kMeanAll, store::amountText(meanAll(d.sums), Pad::None) + ownString(OwnText::CreditOrDebitMark));
    dlg.setText(q::kHighestCreditBalance, withSign(d.highestCredit.highestCreditCents, OwnText::CreditMark));
    dlg.setText(q::kHighestCreditBalanceDate, on(d.highestCredit));
    dlg.setText(q::kHighestDebitBalance, withSign(d.highestDebit.highestDebitCents, OwnText::DebitMark));
    dlg.setText(q::kHighestDebitBalanceDate, on(d.highestDebit));
    // Only 'S' gives the debit mark. The 0 of a scan that chose no booking falls to the credit
    // mark, like 'H'.
    dlg.setText(q::kLastBalance, withSign(figureCents(d.lastBalance, 311),
                                          d.lastBalance.foundSign == 'S' ? OwnText::DebitMark : OwnText::CreditMark));
    dlg.setText(q::kLastBalanceDate, on(d.lastBalance));
    // The array index is the figure minus 312, so 314 is at 2, 317 at 5, 313 at 1 and 316 at 4.
    // For lastCents it is the figure minus 318: 319 is at 1 and 320 at 2.
    dlg.setText(q::kLargestDebit, withSign(d.largestDebit.extremeCents[2], OwnText::DebitMark));
    dlg.setText(q::kLargestDebitDate, on(d.largestDebit));
    dlg.setText(q::kSmallestDebit, withSign(d.smallestDebit.extremeCents[5], OwnText::DebitMark));
    dlg.setText(q::kSmallestDebitDate, on(d.smallestDebit));
    dlg.setText(q::kLargestCredit, withSign(d.largestCredit.extremeCents[1], OwnText::CreditMark));
    dlg.setText(q::kLargestCreditDate, on(d.largestCredit));
    dlg.setText(q::kSmallestCredit, withSign(d.smallestCredit.extremeCents[4], OwnText::CreditMark));
    dlg.setText(q::kSmallestCreditDate, on(d.smallestCredit));
    dlg.setText(q::kLastCredit, withSign(d.lastCredit.lastCents[1], OwnText::CreditMark));
    dlg.setText(q::kLastCreditDate, on(d.lastCredit));
    dlg.setText(q::kLastDebit, withSign(d.lastDebit.lastCents[2], OwnText::DebitMark));
    dlg.setText(q::kLastDebitDate, on(d.lastDebit));
}

std::vector<std::string> detailBand(const session::Context& ctx)
{
    const accounts::AccountRecord& a = ctx.accountRecord;
    std::string numberLine =
        ownString(OwnText::BlzBand) + a.blz.text() + ownString(OwnText::AccountNumberBand) + a.accountNumber.text();
    // Cuts the fill characters off the end of the line only; underscores further left, such as
    // those after a short bank code, stay.
    while (!numberLine.empty() && numberLine.back() == '_')
        numberLine.pop_back();
    return {a.bankName.text(), a.description.text() + ", " + a.holderName.text(), numberLine, periodLine(ctx)};
}

// A panel takes the place of the figures until "&Wieder &Text" opens the dialog again.
void showPanel(Dialog& dlg, std::optional<Panel>& shown, Panel panel)
{
    // Must be set before the repaint below, since the paint handler reads it to decide which panel
    // to draw. Changing from one panel to another needs no more than this.
    shown = panel;
    dlg.setEnabled(d_ids::kText, true);
    dlg.setEnabled(d_ids::kPrint, false);
    for (const auto& control : dlg.dialogTemplate().controls) {
        const bool figure = control.kind == platform::ControlKind::Static ||
                            control.kind == platform::ControlKind::StaticRight;
        // Controls with the id -1 have no id of their own to address them by, so they are left as
        // they are. Nothing here makes the hidden ones visible again; that takes a newly opened
        // dialog.
        if (figure && control.id != -1)
            dlg.setVisible(control.id, false);
    }
    dlg.repaint();
}

void onDetailCommand(session::Context& ctx, Dialog& dlg, std::optional<Panel>& shown, platform::ControlId id)
{
    switch (id) {
    case d_ids::kCountPanel: showPanel(dlg, shown, Panel::Counts); return;
    case d_ids::kCreditPanel: showPanel(dlg, shown, Panel::Credit); return;
    case d_ids::kDebitPanel: showPanel(dlg, shown, Panel::Debit); return;
    case d_ids::kBalancePanel: showPanel(dlg, shown, Panel::Balances); return;
    case d_ids::kText:
        dlg.setEnabled(d_ids::kPrint, true);
        dlg.end(1);
        return;
    case d_ids::kPrint: {
        // The list's figure is kept aside while the job number takes its place, and must be back
        // before the list reads it again.
        const std::int16_t saved = ctx.currentFunction;
        ctx.currentFunction = kDetailPrintJob;
        if (ctx.runPrintJob)
            ctx.runPrintJob(&dlg);
        ctx.currentFunction = saved;
        return;
    }
    case d_ids::kHelp:
        session::showHelp(ctx, kDetailHelp);
        return;
    case d_ids::kBack:
        dlg.end(0);
        return;
    }
}

}  // namespace

void runQuickInfo(session::Context& ctx, const ChartRunner& chart)
{
    // A copy, not a reference: the detail command overwrites the record in ctx while the list is
    // open.
    const accounts::AccountRecord shared = ctx.accountRecord;
    // Declared outside the loop so that it outlasts the single list: another figure or period
    // opens at the same place.
    int position = 0;
    do {
        // Tested before each opening, not just the first, as the file may be gone by the time the
        // list is built again.
        if (!accounts::AccountFile(ctx.programDir).exists()) {
            session::showWarning(ctx, kNoAccounts);
            break;
        }
    } while (runQuickInfoList(ctx, position, chart) == 1);
    ctx.accountRecord = shared;
}

int runQuickInfoList(session::Context& ctx, int& position, const ChartRunner& chart)
{
    ListState state;
    // Any value outside 300 to 320 falls back to 300; a leftover 814, for example, would open the
    // list with figure 300.
    state.figure = ctx.currentFunction >= kFirstFigure && ctx.currentFunction <= kLastFigure ? ctx.currentFunction
                                                                                             : kFirstFigure;
    ctx.currentFunction = static_cast<std::int16_t>(state.figure);
    // The handler holds references to local variables, which works because runDialog returns only
    // with the dialog's end code.
    return ctx.host.runDialog(resources::quiuebDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            initList(ctx, dlg, state, position, static_cast<bool>(chart));
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kListFrameColour);
            paintBand(dlg, *e.surface, kListBandHeight, {std::string(figureTitle(state.figure)), periodLine(ctx)});
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            onListCommand(ctx, dlg, state, position, chart, e.control);
            return;
        }
    });
}

int runQuickInfoDetail(session::Context& ctx)
{
    const std::int16_t figure = ctx.currentFunction;
    // Scanned once before the dialog opens; text, panels and repaints all use this one set and so
    // agree with each other.
    const DetailFigures figures = detailFigures(ctx.programDir, ctx.accountRecord, periodTest(ctx));
    std::optional<Panel> shown;
    const int code = ctx.host.runDialog(resources::quieinDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            // Going back to the text makes sense only after a panel has hidden it, so showPanel
            // enables the button.
            dlg.setEnabled(d_ids::kText, false);
            dlg.setEnabled(d_ids::kPrint, true);
            showDetail(dlg, figures);
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kDetailFrameColour);
            paintBand(dlg, *e.surface, kDetailBandHeight, detailBand(ctx));
            // Drawn after the frame and the band, which would otherwise paint over it, and again
            // at each paint event.
            if (shown)
                drawPanel(*e.surface, dlg.clientRect(), *shown, figures, ctx.settings.chartType);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            onDetailCommand(ctx, dlg, shown, e.control);
            return;
        }
    });
    ctx.currentFunction = figure;
    return code;
}

}  // namespace quickinfo
