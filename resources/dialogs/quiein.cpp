/*
 * Builds the template of the account figures dialog: rows of labels, right-aligned values and
 * dates on top, two rows of buttons below. controls() lists the figures through small helpers that
 * fix kind and height, then appends the buttons, and quieinDialog() wraps the result in a
 * template. Values and dates start with empty text and are reached through their ids.
 */
#include "resources/dialogs/quiein.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

// The figures end at 173 units and the buttons start at 250, so the space between stays empty.
std::vector<ControlTemplate> controls()
{
    namespace q = quiein;
    // The label ids run from 201 to 215 without a gap and match kFirstLabel and kLastLabel, the
    // range by which the labels are hidden; a label added here needs the next id and a raised
    // kLastLabel.
    const auto label = [](int id, const char* text, int left, int top, int right) {
        return ControlTemplate{ControlKind::Static, id, text, {left, top, right, top + 9}};
    };
    // Right-aligned, so the numbers of a column line up at their right edge, such as 190 for the
    // GESAMT column.
    const auto value = [](int id, int left, int top, int right) {
        return ControlTemplate{ControlKind::StaticRight, id, "", {left, top, right, top + 9}};
    };
    const auto date = [](int id, int left, int top, int right) {
        return ControlTemplate{ControlKind::Static, id, "", {left, top, right, top + 9}};
    };
    // The band painted over the top 65 pixels ends at 32.5 units.
    std::vector<ControlTemplate> c{
        label(201, "Aktueller Kontostand ", 8, 38, 110),
        value(q::kCurrentBalance, 112, 38, 190),
        label(202, "GESAMT", 112, 52, 190),
        label(203, "HABEN", 196, 52, 274),
        label(204, "SOLL", 280, 52, 358),
        label(205, "Anzahl", 8, 62, 110),
        value(q::kCountAll, 112, 62, 190),
        value(q::kCountCredit, 196, 62, 274),
        value(q::kCountDebit, 280, 62, 358),
        label(206, "Summe", 8, 72, 110),
        value(q::kSumAll, 112, 72, 190),
        value(q::kSumCredit, 196, 72, 274),
        value(q::kSumDebit, 280, 72, 358),
        label(207, "Mittel", 8, 82, 110),
        value(q::kMeanAll, 112, 82, 190),
        value(q::kMeanCredit, 196, 82, 274),
        value(q::kMeanDebit, 280, 82, 358),
        label(208, "Maximaler Kontostand Haben", 8, 98, 126),
        value(q::kHighestCreditBalance, 128, 98, 206),
        date(q::kHighestCreditBalanceDate, 212, 98, 290),
        label(209, "Maximaler Kontostand Soll", 8, 108, 126),
        value(q::kHighestDebitBalance, 128, 108, 206),
        date(q::kHighestDebitBalanceDate, 212, 108, 290),
        label(210, "Letzter Stand im Zeitraum", 8, 118, 126),
        value(q::kLastBalance, 128, 118, 206),
        date(q::kLastBalanceDate, 212, 118, 290),
        label(211, "HABEN", 60, 134, 220),
        label(212, "SOLL", 230, 134, 392),
        label(213, "Maximum", 8, 144, 58),
        value(q::kLargestCredit, 60, 144, 138),
        date(q::kLargestCreditDate, 142, 144, 220),
        value(q::kLargestDebit, 230, 144, 308),
        date(q::kLargestDebitDate, 312, 144, 392),
        label(214, "Minimum", 8, 154, 58),
        value(q::kSmallestCredit, 60, 154, 138),
        date(q::kSmallestCreditDate, 142, 154, 220),
        value(q::kSmallestDebit, 230, 154, 308),
        date(q::kSmallestDebitDate, 312, 154, 392),
        label(215, "Letzte", 8, 164, 58),
        value(q::kLastCredit, 60, 164, 138),
        date(q::kLastCreditDate, 142, 164, 220),
        value(q::kLastDebit, 230, 164, 308),
        date(q::kLastDebitDate, 312, 164, 392),
    };
    // Appends to c through the reference, so the buttons follow the figures in the order of the
    // calls.
    const auto button = [&](ControlKind kind, platform::ControlId id, const char* text, int column, int row,
                            unsigned style = platform::kStyleNone) {
        // Columns are 98 apart and buttons 92 wide, leaving a gap of 6: column 3 spans 302 to 394
        // of the 400-unit width, and row 1 spans 268 to 282 of 292.
        const int left = 8 + column * 98;
        const int top = 250 + row * 18;
        c.push_back({kind, id, text, {left, top, left + 92, top + 14}, 0, style});
    };
    button(ControlKind::PushButton, q::kCountPanel, "&Anz. Buchungen ", 0, 0);
    button(ControlKind::PushButton, q::kCreditPanel, "&Haben Buchungen", 1, 0);
    button(ControlKind::PushButton, q::kDebitPanel, "&Soll Buchungen", 2, 0);
    button(ControlKind::PushButton, q::kBalancePanel, "Max-&Kontostand ", 3, 0);
    button(ControlKind::PushButton, q::kText, "&Wieder &Text", 0, 1, platform::kInitiallyDisabled);
    button(ControlKind::PushButton, q::kPrint, "&Drucken", 1, 1);
    button(ControlKind::PushButton, q::kHelp, "&Hilfe", 2, 1);
    button(ControlKind::DefaultButton, q::kBack, "&Zurück", 3, 1);
    return c;
}

}  // namespace

const platform::DialogTemplate& quieinDialog()
{
    // controls() runs on the first call only; the static keeps the returned reference valid
    // afterwards.
    static const platform::DialogTemplate dialog{"QUIEIN", 9, "Quick-Info für ausgewähltes Konto", 400, 292,
                                                 controls()};
    return dialog;
}

}  // namespace resources
