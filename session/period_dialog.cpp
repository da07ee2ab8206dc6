/*
 * Lets the user change the evaluation period. Opening fills six edits from ctx.settings; the set
 * button reads them back, checks them and stores them, while the whole-period button stores
 * kWholePeriod without reading the edits. Both end in storePeriod, which updates the settings,
 * calls writeSetting for their group and ends the dialog with 1. Going back or closing gives 0 and
 * leaves the period as it was.
 */
#include "session/period_dialog.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/host.h"
#include "resources/dialogs/zeitraum.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/messages.h"
#include "session/period.h"
#include "session/write_setting.h"

namespace session {

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace ids = resources::zeitraum;

constexpr int kPeriodChanged = 920;
constexpr int kStartInvalid = 921;
constexpr int kEndInvalid = 922;
constexpr int kStartNotBeforeEnd = 933;
constexpr int kPeriodHelp = 71;
constexpr int kPeriodFrame = 3;
constexpr std::int16_t kPeriodFunction = 405;

// Day and month as plain numbers, the year as the two digits a record would show.
void showDate(Dialog& dlg, ControlId firstEdit, const store::Date& date)
{
    // Room for two digits and the terminator: 2026 is shown as 26, and typedDate turns 26 back
    // into 2026.
    char year[4];
    std::snprintf(year, sizeof year, "%02d", store::twoDigits(date.year));
    // The edits for day, month and year must have consecutive control ids, here and in readDate.
    dlg.setText(firstEdit, std::to_string(date.day));
    dlg.setText(firstEdit + 1, std::to_string(date.month));
    dlg.setText(firstEdit + 2, year);
}

std::optional<store::Date> readDate(const Dialog& dlg, ControlId firstEdit)
{
    return typedDate(dlg.text(firstEdit), dlg.text(firstEdit + 1), dlg.text(firstEdit + 2));
}

void refuse(Context& ctx, Dialog& dlg, int message, ControlId focus)
{
    showWarning(ctx, message);
    dlg.setFocus(focus);
}

void storePeriod(Context& ctx, Dialog& dlg, const Period& chosen)
{
    // The settings change first, because writeSetting is given only the group and no values.
    setPeriod(ctx.settings, chosen);
    confirm(ctx, kPeriodChanged);
    writeSetting(ctx, SettingGroup::Period);
    dlg.end(1);
}

void onSet(Context& ctx, Dialog& dlg)
{
    // The start is checked before the end, and a refusal returns before storePeriod, so a faulty
    // entry leaves the settings unchanged and the dialog open.
    const auto start = readDate(dlg, ids::kStartDay);
    if (!start)
        return refuse(ctx, dlg, kStartInvalid, ids::kStartDay);
    const auto end = readDate(dlg, ids::kEndDay);
    if (!end)
        return refuse(ctx, dlg, kEndInvalid, ids::kEndDay);
    // dayNumber decides, not the calendar: 31.01. and 01.02. of one year both add 61 to the year's
    // part, so that pair is refused like two equal dates.
    if (dayNumber(*start) >= dayNumber(*end))
        return refuse(ctx, dlg, kStartNotBeforeEnd, ids::kStartDay);
    storePeriod(ctx, dlg, {*start, *end});
}

}  // namespace

int runPeriodDialog(Context& ctx)
{
    // Put back after the dialog, so that the caller finds its own function number in ctx again.
    const std::int16_t callerFunction = ctx.currentFunction;
    ctx.currentFunction = kPeriodFunction;
    const int code = ctx.host.runDialog(resources::zeitraumDialog(), [&ctx](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init: {
            const Period shown = period(ctx.settings);
            showDate(dlg, ids::kStartDay, shown.start);
            showDate(dlg, ids::kEndDay, shown.end);
            dlg.setFocus(ids::kStartDay);
            return;
        }
        case EventKind::Paint:
            paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kPeriodFrame);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            if (e.control == ids::kSet)
                onSet(ctx, dlg);
            else if (e.control == ids::kWholePeriod)
                storePeriod(ctx, dlg, session::kWholePeriod);
            else if (e.control == ids::kHelp)
                showHelp(ctx, kPeriodHelp);
            else if (e.control == ids::kBack)
                dlg.end(0);
            return;
        }
    });
    ctx.currentFunction = callerFunction;
    return code;
}

}  // namespace session
