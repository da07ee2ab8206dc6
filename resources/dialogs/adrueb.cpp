/*
 * Lays out the address overview: a wide list under three column titles, with a row of sort buttons
 * and two rows of action buttons below. The titles stay empty here because their texts depend on
 * the sort key. The controls are built on the first call and kept in a const template that later
 * calls share.
 */
#include "resources/dialogs/adrueb.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;

std::vector<ControlTemplate> adruebControls()
{
    namespace o = adrueb;
    // The band painted over the top 25 pixels ends at 12.5 units; each title stands over its
    // tab stop of the list, the last stop lies beyond the list's width.
    constexpr int kListLeft = 8;
    // Each title starts 2 units right of its column: the stop at 119 puts the second at 8 + 121 =
    // 129, the stop at 240 the third at 250. A changed stop means moving its title as well.
    std::vector<ControlTemplate> controls{
        {ControlKind::Static, o::kFirstTitle, "", Rect{kListLeft + 2, 16, kListLeft + 116, 26}},
        {ControlKind::Static, o::kSecondTitle, "", Rect{kListLeft + 121, 16, kListLeft + 236, 26}},
        {ControlKind::Static, o::kThirdTitle, "", Rect{kListLeft + 242, 16, kListLeft + 356, 26}},
        {ControlKind::ListBox, o::kAddresses, "", Rect{kListLeft, 28, 412, 170}, 0,
         platform::kSorted | platform::kTabStops | platform::kFixedColumns | platform::kGermanOrder,
         std::vector<int>{119, 240, 600}},
    };
    const auto button = [&](platform::ControlId id, std::string_view text, int left, int top, int width,
                            ControlKind kind = ControlKind::PushButton) {
        controls.push_back({kind, id, text, Rect{left, top, left + width, top + 14}});
    };
    button(o::kByName, "Sortieren nach &Name ...", 8, 176, 132);
    button(o::kByPlace, "Sortieren nach &Plz/Ort ...", 144, 176, 132);
    button(o::kByStreet, "Sortieren nach S&traße ...", 280, 176, 132);
    // Column 5 starts at 8 + 5 * 68 = 348, so a 64-unit button ends at 412, level with the list
    // and the sort buttons.
    const auto column = [](int i) { return 8 + i * 68; };
    button(o::kEdit, "&Bearbeiten", column(0), 194, 64, ControlKind::DefaultButton);
    button(o::kPrintList, "&Liste drucken", column(1), 194, 64);
    button(o::kPrintOne, "Einzeln &drucken", column(2), 194, 64);
    button(o::kLabel, "Etiket&t", column(3), 194, 64);
    button(o::kEnvelope, "Adress&Brief", column(4), 194, 64);
    button(o::kSearch, "S&uchen", column(5), 194, 64);
    button(o::kHelp, "&Hilfe", column(4), 212, 64);
    button(o::kBack, "&Zurück", column(5), 212, 64);
    return controls;
}

}  // namespace

const platform::DialogTemplate& adruebDialog()
{
    static const platform::DialogTemplate dialog{"ADRUEB", 30, "Adressenübersicht...", 420, 232, adruebControls()};
    return dialog;
}

}  // namespace resources
