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
    std::vector<ControlTemplate> controls{
        {ControlKind::Static, o::kFirstTitle, "", Rect{kListLeft + 2, 16, kListLeft + 116, 26}},
        {ControlKind::Static, o::kSecondTitle, "", Rect{kListLeft + 121, 16, kListLeft + 236, 26}},
        {ControlKind::Static, o::kThirdTitle, "", Rect{kListLeft + 242, 16, kListLeft + 356, 26}},
        {ControlKind::ListBox, o::kAddresses, "", Rect{kListLeft, 28, 372, 170}, 0,
         platform::kSorted | platform::kTabStops, std::vector<int>{119, 240, 600}},
    };
    const auto button = [&](platform::ControlId id, std::string_view text, int left, int top, int width,
                            ControlKind kind = ControlKind::PushButton) {
        controls.push_back({kind, id, text, Rect{left, top, left + width, top + 14}});
    };
    button(o::kByName, "Sortieren nach &Name ...", 8, 176, 118);
    button(o::kByPlace, "Sortieren nach &Plz/Ort ...", 131, 176, 118);
    button(o::kByStreet, "Sortieren nach S&traße ...", 254, 176, 118);
    button(o::kEdit, "&Bearbeiten", 8, 194, 58, ControlKind::DefaultButton);
    button(o::kPrintList, "&Liste drucken", 70, 194, 58);
    button(o::kPrintOne, "Einzeln &drucken", 132, 194, 58);
    button(o::kLabel, "Etiket&t", 194, 194, 58);
    button(o::kEnvelope, "Adress&Brief", 256, 194, 58);
    button(o::kSearch, "S&uchen", 318, 194, 54);
    button(o::kHelp, "&Hilfe", 256, 212, 58);
    button(o::kBack, "&Zurück", 318, 212, 54);
    return controls;
}

}  // namespace

const platform::DialogTemplate& adruebDialog()
{
    static const platform::DialogTemplate dialog{"ADRUEB", 30, "Adressenübersicht...", 380, 232, adruebControls()};
    return dialog;
}

}  // namespace resources
