/*
 * Runs the chart window and its layout dialog, and offers the entry points that open a chart. The
 * callers' choices travel through the session: an entry point sets ctx.subMode and whatever else
 * the kind needs, then calls runChart. Each paint prepares the data anew from that state, so it
 * must stay in place until the dialog has ended. The buttons change the text box flag or the
 * settings and ask for a repaint, which picks up the new values.
 */
#include "evaluations/chart_dialog.h"

#include <cstdint>
#include <string>

#include "evaluations/chart.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "resources/dialogs/grafik.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/messages.h"
#include "session/write_setting.h"
#include "store/date.h"

namespace evaluations {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownText;
namespace ids = resources::grafik;
namespace layout = resources::grlayout;

constexpr std::int16_t kPrintJob = 809;
constexpr int kChartHelp = 303;
constexpr int kLayoutHelp = 91;

void showTextButton(Dialog& dlg, bool boxShown)
{
    dlg.setText(ids::kText, ownText(boxShown ? OwnText::ChartTextOff : OwnText::ChartTextOn));
}

void paint(const session::Context& ctx, Dialog& dlg, platform::Surface& surface, bool textBox)
{
    const platform::Rect client = dlg.clientRect();
    ChartView view;
    // The geometry comes from the current client area on each paint, so nothing has to be adjusted
    // when its size changes.
    view.geometry = chartGeometry(client.right - client.left, client.bottom - client.top);
    view.chartType = ctx.settings.chartType;
    view.grid = ctx.settings.chartGrid != 0;
    view.screen = true;
    view.colourScreen = ctx.colourScreen;
    view.textBox = textBox;
    ScreenChartWriter writer(surface);
    drawChart(surface, writer, view, prepareChart(ctx));
}

void onCommand(session::Context& ctx, Dialog& dlg, bool& textBox, platform::ControlId id)
{
    switch (id) {
    case ids::kPrint: {
        // The print job is told what to do through ctx.currentFunction, so the value is swapped
        // for the call and put back afterwards.
        const std::int16_t saved = ctx.currentFunction;
        ctx.currentFunction = kPrintJob;
        if (ctx.runPrintJob)
            ctx.runPrintJob(&dlg);
        ctx.currentFunction = saved;
        // The text box is switched off after printing, even when no print function is set. Flag
        // and button text have to change together, or the button would offer the wrong action.
        textBox = false;
        showTextButton(dlg, false);
        dlg.repaint();
        return;
    }
    case ids::kText:
        textBox = !textBox;
        showTextButton(dlg, textBox);
        dlg.repaint();
        return;
    case ids::kLayout:
        (void)runChartLayout(ctx);
        dlg.repaint();
        return;
    case ids::kHelp:
        session::showHelp(ctx, kChartHelp);
        return;
    case ids::kBack:
        dlg.end(0);
        return;
    }
}

int checkedType(const Dialog& dlg)
{
    for (int type = 0; type < 5; ++type)
        if (dlg.isChecked(layout::kTypeRadio[type]))
            return type;
    return 1;
}

}  // namespace

void runChart(session::Context& ctx)
{
    bool textBox = false;
    (void)ctx.host.runDialog(resources::grafikDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            if (isTopListChart(ctx.subMode)) {
                showTextButton(dlg, false);
            } else {
                dlg.setVisible(ids::kText, false);
                dlg.setEnabled(ids::kText, false);
            }
            // Enter closes the chart; printing is asked for by its button.
            dlg.setFocus(ids::kBack);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, *e.surface, textBox);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            onCommand(ctx, dlg, textBox, e.control);
            return;
        }
    });
}

int runChartLayout(session::Context& ctx)
{
    return ctx.host.runDialog(resources::grlayoutDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init: {
            const int type = ctx.settings.chartType >= 0 && ctx.settings.chartType < 5 ? ctx.settings.chartType : 1;
            dlg.setChecked(layout::kTypeRadio[type], true);
            dlg.setChecked(layout::kGrid, ctx.settings.chartGrid != 0);
            return;
        }
        case EventKind::Paint:
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            switch (e.control) {
            case layout::kSet:
                ctx.settings.chartType = static_cast<std::int16_t>(checkedType(dlg));
                ctx.settings.chartGrid = dlg.isChecked(layout::kGrid) ? 1 : 0;
                (void)session::writeSetting(ctx, session::SettingGroup::ChartLayout);
                dlg.end(1);
                return;
            case layout::kHelp:
                session::showHelp(ctx, kLayoutHelp);
                return;
            case layout::kBack:
                dlg.end(0);
                return;
            }
            return;
        }
    });
}

void runQuickInfoChart(session::Context& ctx, platform::Dialog& list, const TopList& top)
{
    const std::int16_t savedKind = ctx.subMode;
    const std::string savedTitle = ctx.chartTitle;
    ctx.chartTopList = top;
    ctx.chartTitle = list.title();
    ctx.subMode = kChartQuickInfo;
    runChart(ctx);
    ctx.subMode = savedKind;
    ctx.chartTitle = savedTitle;
}

void runAccountChart(session::Context& ctx, int kind, std::optional<std::string_view> selectedLine)
{
    if (kind == kChartYear || kind == kChartMonth) {
        const auto period = selectedLine ? chartPeriodOfLine(*selectedLine) : std::nullopt;
        if (!period)
            return;
        ctx.chartPeriod = *period;
    }
    ctx.subMode = static_cast<std::int16_t>(kind);
    runChart(ctx);
    ctx.subMode = 0;
}

std::optional<ChartPeriod> chartPeriodOfLine(std::string_view line)
{
    const auto bar = line.find("| ");
    if (bar == std::string_view::npos || line.size() < bar + 7)
        return std::nullopt;
    const std::string_view date = line.substr(bar + 2, 5);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(date[0]) || !digit(date[1]) || date[2] != '/' || !digit(date[3]) || !digit(date[4]))
        return std::nullopt;
    return ChartPeriod{store::windowYear((date[0] - '0') * 10 + (date[1] - '0')), (date[3] - '0') * 10 + (date[4] - '0')};
}

}  // namespace evaluations
