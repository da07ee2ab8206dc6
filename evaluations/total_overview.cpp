/*
 * Shows the total overview dialog in one of three forms chosen by the function code on entry. On
 * Init it sets the headings, cuts the window down to the panel for the short form, then goes
 * through the accounts once, adding list lines and totals together and writing the panel at the
 * end. The figures are read at that point alone; later events just paint, print, show help or
 * close. The chosen mode is fixed for the life of the dialog and also serves as the print job's
 * function code.
 */
#include "evaluations/total_overview.h"

#include <cstdint>
#include <optional>

#include "accounts/account_file.h"
#include "evaluations/overview_figures.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "resources/dialogs/gesueb.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/messages.h"

namespace evaluations {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownText;
namespace ids = resources::gesueb;

constexpr int kFrameColour = 8;
constexpr platform::Point kShortFormPlace{65, 40};
constexpr int kShortFormMargin = 40;

// Codes other than 211 and 212 fall back to the short form, so an unexpected code still opens a
// usable dialog.
OverviewMode modeOf(std::int16_t function)
{
    if (function == 211)
        return OverviewMode::Turnover;
    if (function == 212)
        return OverviewMode::Balance;
    return OverviewMode::Short;
}

int helpTopic(OverviewMode mode)
{
    switch (mode) {
    case OverviewMode::Short: return 76;
    case OverviewMode::Turnover: return 77;
    case OverviewMode::Balance: return 78;
    }
    return 76;
}

void setHeadings(Dialog& dlg, OverviewMode mode)
{
    // The short form sets just the window title because narrowToPanel hides both column headings.
    switch (mode) {
    case OverviewMode::Short:
        dlg.setTitle(ownText(OwnText::KindTotalOverview));
        return;
    case OverviewMode::Turnover:
        dlg.setTitle(ownText(OwnText::OverviewTitleTurnover));
        // The headings must follow the column order of overviewLines: credit turnover first, then
        // debit turnover.
        dlg.setText(ids::kHeading1, ownText(OwnText::OverviewCreditTurnover));
        dlg.setText(ids::kHeading2, ownText(OwnText::OverviewDebitTurnover));
        return;
    case OverviewMode::Balance:
        dlg.setTitle(ownText(OwnText::OverviewTitleBalance));
        // Both columns hold balances, the opening one and then the current one, hence the same
        // heading text twice.
        dlg.setText(ids::kHeading1, ownText(OwnText::OverviewBalanceOn));
        dlg.setText(ids::kHeading2, ownText(OwnText::OverviewBalanceOn));
        return;
    }
}

// The short form keeps only the left panel: the list and its headings go, and the dialog ends
// 40 pixels right of the panel's values.
void narrowToPanel(Dialog& dlg)
{
    dlg.setVisible(ids::kList, false);
    // Disabled as well as hidden, so the list cannot take keyboard input while out of sight. It is
    // still filled with its lines afterwards.
    dlg.setEnabled(ids::kList, false);
    for (const auto id : ids::kListHeadings)
        dlg.setVisible(id, false);
    dlg.setVisible(ids::kHeading1, false);
    dlg.setVisible(ids::kHeading2, false);
    dlg.moveTo(kShortFormPlace);
    // The position comes from the dialog template and is converted to pixels, the unit of the
    // margin and the client size. Values ending at pixel 200 give a width of 240; the height stays
    // as it was.
    const platform::Rect values = platform::toPixels(dlg.dialogTemplate().control(ids::kAccounts)->rect);
    dlg.setClientSize(values.right + kShortFormMargin, dlg.clientRect().bottom - dlg.clientRect().top);
}

void fill(session::Context& ctx, Dialog& dlg, OverviewMode mode)
{
    OverviewTotals totals;
    (void)accounts::AccountFile(ctx.programDir)
        .scan(accounts::kMaxListedAccounts, [&](std::size_t, const std::optional<accounts::AccountRecord>& account) {
            if (!account)
                return true;
            // The figures are read once and used for both the totals and the lines, so the panel
            // and the list agree and the booking file is not read twice.
            const AccountFigures figures = accountFigures(ctx.programDir, *account);
            addAccount(totals, *account, figures);
            for (const auto& line : overviewLines(mode, *account, figures))
                dlg.listAdd(ids::kList, line);
            return true;
        });
    const auto texts = panelTexts(totals);
    // Matched by index with the array from panelTexts, so both need the same order and the same
    // nine entries; a swapped pair would show a sum in the wrong place.
    const platform::ControlId panel[] = {ids::kAccounts,         ids::kBookings,        ids::kBookingsPerAccount,
                                         ids::kCreditTurnover,   ids::kDebitTurnover,   ids::kTurnoverDifference,
                                         ids::kCreditBalances,   ids::kDebitBalances,   ids::kBalanceDifference};
    for (std::size_t i = 0; i < texts.size(); ++i)
        dlg.setText(panel[i], texts[i]);
}

void onCommand(session::Context& ctx, Dialog& dlg, OverviewMode mode, platform::ControlId id)
{
    switch (id) {
    case ids::kPrint: {
        const std::int16_t saved = ctx.currentFunction;
        // Uses the mode, not the code found on entry: a dialog that fell back to the short form
        // prints as 210. The saved code returns after the call, whether or not a print job is set.
        ctx.currentFunction = static_cast<std::int16_t>(mode);
        if (ctx.runPrintJob)
            ctx.runPrintJob(&dlg);
        ctx.currentFunction = saved;
        return;
    }
    case ids::kHelp:
        session::showHelp(ctx, helpTopic(mode));
        return;
    case ids::kBack:
        dlg.end(0);
        return;
    }
}

}  // namespace

void runTotalOverview(session::Context& ctx)
{
    const OverviewMode mode = modeOf(ctx.currentFunction);
    (void)ctx.host.runDialog(resources::gesuebDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            setHeadings(dlg, mode);
            // Hiding the list here is why the focus below goes to the Back button in the short
            // form: a disabled list could not hold it.
            if (mode == OverviewMode::Short)
                narrowToPanel(dlg);
            fill(ctx, dlg, mode);
            // Enter leaves the overview unless the user chose another button.
            dlg.setFocus(mode == OverviewMode::Short ? ids::kBack : ids::kList);
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kFrameColour);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            onCommand(ctx, dlg, mode, e.control);
            return;
        }
    });
}

}  // namespace evaluations
