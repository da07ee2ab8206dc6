/*
 * Lays out the list of standing orders, with six headings over two list boxes that share one
 * place: one keeps its rows unsorted, the other sorts them. Code picks a list by its id. The
 * template is built on the first call and reused.
 */
#include "resources/dialogs/dauwahl.h"

namespace resources {

const platform::DialogTemplate& dauwahlDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace w = dauwahl;
    // The band painted over the top 35 pixels ends at 17.5 units; the headings start below it,
    // each over its tab stop of the lists.
    constexpr int kListLeft = 8, kHeadingTop = 22, kHeadingBottom = 32;
    // Both lists take the same stops, so one row of headings fits either. Each heading after the
    // first stands 2 units past its stop: 20 gives 8 + 22 = 30 for Nr., and 169 gives 8 + 171 =
    // 179 for Buchungstext. Change a stop and its heading together.
    const std::vector<int> tabStops{20, 47, 73, 107, 169};
    static const platform::DialogTemplate dialog{
        "DAUWAHL",
        16,
        "Daueraufträge...",
        392,
        200,
        {
            {ControlKind::Static, -1, "Tag", Rect{kListLeft + 2, kHeadingTop, kListLeft + 20, kHeadingBottom}},
            {ControlKind::Static, -1, "Nr.", Rect{kListLeft + 22, kHeadingTop, kListLeft + 46, kHeadingBottom}},
            {ControlKind::Static, -1, "Kennz.", Rect{kListLeft + 49, kHeadingTop, kListLeft + 72, kHeadingBottom}},
            {ControlKind::Static, -1, "Ausz.Art", Rect{kListLeft + 75, kHeadingTop, kListLeft + 106, kHeadingBottom}},
            {ControlKind::Static, -1, "Umsatz", Rect{kListLeft + 109, kHeadingTop, kListLeft + 168, kHeadingBottom}},
            {ControlKind::Static, -1, "Buchungstext",
             Rect{kListLeft + 171, kHeadingTop, kListLeft + 240, kHeadingBottom}},
            {ControlKind::ListBox, w::kEntries, "", Rect{kListLeft, 34, 384, 174}, 0, platform::kTabStops, tabStops},
            {ControlKind::ListBox, w::kSorted, "", Rect{kListLeft, 34, 384, 174}, 0,
             platform::kTabStops | platform::kSorted, tabStops},
            {ControlKind::DefaultButton, w::kChoose, "&Auswählen", Rect{8, 180, 72, 194}},
            {ControlKind::PushButton, w::kPrint, "&Drucken", Rect{80, 180, 144, 194}},
            {ControlKind::PushButton, w::kHelp, "&Hilfe", Rect{248, 180, 312, 194}},
            {ControlKind::PushButton, w::kBack, "&Zurück", Rect{320, 180, 384, 194}},
        }};
    return dialog;
}

}  // namespace resources
