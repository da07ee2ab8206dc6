/*
 * Builds the read-only view of a diskette's key figures: nine pairs of label and field stacked by
 * a loop, then three buttons below. One helper makes a pair, the loop moves down the page, and the
 * finished template is kept for later calls.
 */
#include "resources/dialogs/datinf.h"

namespace resources {

const platform::DialogTemplate& datinfDialog()
{
    using platform::ControlKind;
    using platform::ControlTemplate;
    using platform::Rect;
    namespace i = datinf;
    // The label sits 2 units lower than its field so that both texts line up: top 18 gives a label
    // from 20 to 30 beside a field from 18 to 30.
    const auto row = [](std::string_view label, platform::ControlId id, int top) {
        return std::vector<ControlTemplate>{
            {ControlKind::Static, -1, label, Rect{10, top + 2, 84, top + 12}},
            {ControlKind::Edit, id, "", Rect{86, top, 222, top + 12}, 0,
             platform::kReadOnly | platform::kInitiallyDisabled}};
    };
    static const platform::DialogTemplate dialog = [&] {
        // The band painted over the top 25 pixels ends at 12.5 units.
        platform::DialogTemplate d{"DATINF", 25, "Info über Datenträgeraustausch-Diskette...", 230, 196, {}};
        int top = 18;
        for (const auto& [label, id] : {std::pair<std::string_view, platform::ControlId>{"Diskettentyp:", i::kKind},
                                        {"Name/Fa.", i::kName},
                                        {"BLZ", i::kBlz},
                                        {"Konto", i::kAccount},
                                        {"Datum", i::kDate},
                                        {"Anzahl Datensätze", i::kCount},
                                        {"Summe Beträge", i::kAmountSum},
                                        {"Summe KtoNummer", i::kAccountSum},
                                        {"Summe BlzNummer", i::kBlzSum}}) {
            const auto controls = row(label, id, top);
            d.controls.insert(d.controls.end(), controls.begin(), controls.end());
            // The wider step after the date sets the count and the sums apart: tops run 18, 34,
            // 50, 66, 82, then 104, 120, 136, 152. The last field ends at 164; one more row would
            // run into the buttons at 176.
            top += id == i::kDate ? 22 : 16;
        }
        d.controls.push_back({ControlKind::DefaultButton, i::kShowRecords, "&Datensätze anzeigen",
                              Rect{8, 176, 92, 190}});
        d.controls.push_back({ControlKind::PushButton, i::kHelp, "&Hilfe", Rect{100, 176, 156, 190}});
        d.controls.push_back({ControlKind::PushButton, i::kBack, "&Zurück", Rect{164, 176, 222, 190}});
        return d;
    }();
    return dialog;
}

}  // namespace resources
