/*
 * Builds the template of the dialog that reads in an account statement. From top to bottom it
 * shows the file and its format, a frame comparing the statement's balances with the account's,
 * the list of bookings and two rows of buttons. Three small lambdas keep the repeated labels,
 * values and buttons uniform; the remaining controls are written out because they need other kinds
 * or sizes.
 */
#include "resources/dialogs/ktoimp.h"

namespace resources {

const platform::DialogTemplate& ktoimpDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace k = ktoimp;
    // Labels take the id -1, so they can't be addressed singly.
    const auto label = [](std::string_view text, int left, int top, int right) {
        return platform::ControlTemplate{ControlKind::Static, -1, text, Rect{left, top, right, top + 10}};
    };
    // Right-aligned, so that amounts in the same column line up at their last digits.
    const auto value = [](platform::ControlId id, int left, int top, int right) {
        return platform::ControlTemplate{ControlKind::StaticRight, id, "", Rect{left, top, right, top + 10}};
    };
    // All buttons are 70 wide. Those in the upper row step by 74, and the last in the lower row
    // ends at 373 + 70 = 443, flush with the list.
    const auto button = [](platform::ControlId id, std::string_view text, int left, int top) {
        return platform::ControlTemplate{ControlKind::PushButton, id, text, Rect{left, top, left + 70, top + 14}};
    };
    // The band over the top 50 pixels ends at 25 units. The balances stand in two columns: the
    // statement's on the left, the account's on the right, so that they can be compared.
    static const platform::DialogTemplate dialog{
        "KTOIMP",
        41,
        "Kontoauszug einlesen...",
        451,
        300,
        {
            label("Datei:", 8, 30, 50),
            {ControlKind::Static, k::kFile, "", Rect{52, 30, 330, 40}},
            label("Format:", 336, 30, 366),
            {ControlKind::Static, k::kFormat, "", Rect{368, 30, 443, 40}},
            {ControlKind::GroupBox, -1, "Kontrolle der Salden", Rect{4, 42, 447, 98}},
            label("Anfangssaldo laut Auszug:", 10, 54, 110),
            value(k::kOpening, 112, 54, 200),
            label("Kontostand vor dem Buchen:", 224, 54, 340),
            value(k::kBefore, 342, 54, 440),
            label("Endsaldo laut Auszug:", 10, 68, 110),
            value(k::kClosing, 112, 68, 200),
            label("Kontostand nach dem Buchen:", 224, 68, 340),
            value(k::kAfter, 342, 68, 440),
            {ControlKind::Static, k::kCheck, "", Rect{10, 82, 440, 92}},
            label("Buchungen:", 8, 102, 50),
            {ControlKind::Static, k::kCount, "", Rect{52, 102, 443, 112}},
            {ControlKind::ListBox, k::kEntries, "", Rect{8, 114, 443, 252}, 0,
             platform::kMultiSelect | platform::kTabStops, {44, 100, 112, 222}},
            button(k::kBook, "&Buchen", 8, 258),
            button(k::kMarkAll, "&Alle markieren", 82, 258),
            button(k::kMarkNone, "&Keine markieren", 156, 258),
            button(k::kOtherFile, "A&ndere Datei...", 230, 258),
            button(k::kPrint, "&Drucken", 8, 278),
            button(k::kHelp, "&Hilfe", 299, 278),
            button(k::kBack, "&Zurück", 373, 278),
        }};
    // The lambdas run only while the static is built, on the first call.
    return dialog;
}

}  // namespace resources
