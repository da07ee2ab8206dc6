#include "resources/dialogs/zeitraum.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

// One date: its label, the group titled with the date's form, and the three edits in it.
void addDate(std::vector<ControlTemplate>& controls, std::string_view label, int top, platform::ControlId firstEdit)
{
    controls.push_back({ControlKind::Static, -1, label, {10, top, 130, top + 10}});
    controls.push_back({ControlKind::GroupBox, -1, "TT.MM.JJ", {10, top + 12, 130, top + 42}});
    for (int i = 0; i < 3; ++i) {
        const int left = 20 + 38 * i;
        controls.push_back({ControlKind::Edit, firstEdit + i, "", {left, top + 23, left + 24, top + 35}, 2});
    }
}

// Each date's pair of buttons sits to the right of its group, at the same height.
std::vector<ControlTemplate> controls()
{
    std::vector<ControlTemplate> all;
    addDate(all, "Beginn des Auswertungszeitraumes", 8, zeitraum::kStartDay);
    addDate(all, "Ende des Auswertungszeitraumes ", 56, zeitraum::kEndDay);
    all.push_back({ControlKind::DefaultButton, zeitraum::kSet, "neu &einstellen", {140, 20, 206, 34}});
    all.push_back({ControlKind::PushButton, zeitraum::kWholePeriod, "&Ganzer Zeitraum", {140, 36, 206, 50}});
    all.push_back({ControlKind::PushButton, zeitraum::kHelp, "&Hilfe", {140, 68, 206, 82}});
    all.push_back({ControlKind::PushButton, zeitraum::kBack, "&Zurück", {140, 84, 206, 98}});
    return all;
}

}  // namespace

const platform::DialogTemplate& zeitraumDialog()
{
    static const platform::DialogTemplate dialog{"ZEITRAUM", 11, "Auswertungszeitraum...", 216, 108, controls()};
    return dialog;
}

}  // namespace resources
