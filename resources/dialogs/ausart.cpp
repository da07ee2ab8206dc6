#include "resources/dialogs/ausart.h"

namespace resources {

const platform::DialogTemplate& ausartDialog()
{
    using platform::ControlKind;
    using platform::ControlTemplate;
    using platform::Rect;
    using namespace ausart;
    // The band over the top 35 pixels ends at 17.5 units; the headings start below it, each
    // over its tab stop of the list, past the list's left edge and the "| " that opens a column.
    // The figures stand right-aligned in two columns, so that their decimal points line up.
    const auto label = [](const char* text, int left, int top) {
        return ControlTemplate{ControlKind::Static, -1, text, Rect{left, top, left + 84, top + 10}};
    };
    const auto figure = [](platform::ControlId id, int left, int top) {
        return ControlTemplate{ControlKind::StaticRight, id, "", Rect{left, top, left + 76, top + 10}};
    };
    static const platform::DialogTemplate dialog{
        "AUSART",
        17,
        "Buchungen mit ausgewähltem Suchkriterium...",
        400,
        262,
        {
            {ControlKind::Static, -1, "Nr./Art", Rect{10, 22, 40, 31}},
            {ControlKind::Static, -1, "JJ/MM/TT", Rect{44, 22, 76, 31}},
            {ControlKind::Static, -1, "Umsatz", Rect{81, 22, 141, 31}},
            {ControlKind::Static, -1, "Alter Kontostand", Rect{146, 22, 205, 31}},
            {ControlKind::Static, -1, "Neuer Kontostand", Rect{210, 22, 270, 31}},
            {ControlKind::Static, -1, "Buchungstext", Rect{275, 22, 345, 31}},
            {ControlKind::ListBox, kBookings, "", Rect{8, 32, 392, 190}, 0, platform::kTabStops,
             {32, 69, 134, 198, 263}},

            label("Zugänge Gesamt:", 12, 196),
            figure(kCreditSum, 98, 196),
            label("Abgänge Gesamt:", 206, 196),
            figure(kDebitSum, 292, 196),
            label("Zugänge Mittelwert:", 12, 208),
            figure(kCreditMean, 98, 208),
            label("Abgänge Mittelwert:", 206, 208),
            figure(kDebitMean, 292, 208),
            label("Buchungen:", 12, 220),
            figure(kCount, 98, 220),
            label("Differenz Gesamt:", 206, 220),
            figure(kDifference, 292, 220),

            {ControlKind::DefaultButton, kGoTo, "&Gehezu", Rect{8, 240, 68, 254}},
            {ControlKind::PushButton, kPrint, "&Drucken", Rect{74, 240, 134, 254}},
            {ControlKind::PushButton, kHelp, "&Hilfe", Rect{266, 240, 326, 254}},
            {ControlKind::PushButton, kBack, "&Zurück", Rect{332, 240, 392, 254}},
        }};
    return dialog;
}

}  // namespace resources
