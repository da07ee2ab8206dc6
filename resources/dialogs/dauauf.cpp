/*
 * Lays out the form for one standing order and the buttons to store, change, print and page
 * through them. The fields are listed first and the buttons appended, which puts the fields first
 * in the tab order as well. The result is built once, on the first call, and then shared.
 */
#include "resources/dialogs/dauauf.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;

// The amount is taken in parts: up to 9 characters before the comma, 2 after it, and the sign from
// the radio buttons, so an outgoing 12,50 is 12, 50 and Soll (-). kCredit opens the radio group
// and kDebit must follow it directly, or the two would no longer exclude each other.
std::vector<ControlTemplate> dauaufControls()
{
    namespace d = dauauf;
    // The band painted over the top 50 pixels ends at 25 units; the form starts below it.
    std::vector<ControlTemplate> controls{
        {ControlKind::GroupBox, -1, "", Rect{8, 30, 300, 146}},
        {ControlKind::Static, -1, "Kennzeichen:", Rect{14, 40, 64, 50}},
        {ControlKind::Edit, d::kMark, "", Rect{66, 38, 84, 50}, 2},
        {ControlKind::Static, -1, "Buchungstag im Monat:", Rect{100, 40, 184, 50}},
        {ControlKind::Edit, d::kDay, "", Rect{186, 38, 204, 50}, 2},
        {ControlKind::Static, -1, "Auszug-Art:", Rect{14, 56, 64, 66}},
        {ControlKind::Edit, d::kStatementType, "", Rect{66, 54, 106, 66}, 5},
        {ControlKind::Static, -1, "Buchungstext", Rect{14, 72, 80, 82}},
        {ControlKind::MultiLineEdit, d::kText, "", Rect{14, 84, 294, 114}, 97},
        {ControlKind::Static, -1, "Umsatz", Rect{14, 124, 44, 134}},
        {ControlKind::Edit, d::kWhole, "", Rect{46, 122, 102, 134}, 9},
        {ControlKind::Static, -1, ",", Rect{105, 124, 110, 134}},
        {ControlKind::Edit, d::kHundredths, "", Rect{112, 122, 128, 134}, 2},
        {ControlKind::Radio, d::kCredit, "Haben  (+)", Rect{150, 118, 210, 129}, 0, platform::kGroupStart},
        {ControlKind::Radio, d::kDebit, "Soll  (-)", Rect{150, 131, 210, 142}},
    };

    // The kind stands behind the width, so the default button must spell out the usual 56. Buttons
    // of that width step by 58: left 8 ends at 64, the next starts at 66. The last button of each
    // row ends at 300, flush with the frame above.
    const auto button = [](platform::ControlId id, std::string_view text, int left, int top, int width = 56,
                           ControlKind kind = ControlKind::PushButton) {
        return ControlTemplate{kind, id, text, Rect{left, top, left + width, top + 14}};
    };
    // Enter makes a new entry: the form is mostly filled to add standing orders, and the mark
    // check keeps a second Enter from storing the same entry twice.
    const ControlTemplate buttons[] = {
        button(d::kNewEntry, "&Neueintrag", 8, 152, 56, ControlKind::DefaultButton),
        button(d::kChange, "&Ändern", 66, 152),
        button(d::kDelete, "L&öschen", 124, 152),
        button(d::kPrint, "&Drucken", 182, 152),
        button(d::kChoose, "&auswählen", 240, 152, 60),
        button(d::kCopy, "&Kopieren", 8, 170),
        button(d::kFetch, "H&olen", 66, 170),
        button(d::kReset, "&Rücksetzen", 124, 170),
        button(d::kFirst, "<<", 182, 170, 26),
        button(d::kPrevious, "<", 210, 170, 26),
        button(d::kNext, ">", 238, 170, 26),
        button(d::kLast, ">>", 266, 170, 34),
        button(d::kHelp, "&Hilfe", 182, 188, 56),
        button(d::kBack, "&Zurück", 240, 188, 60),
    };
    controls.insert(controls.end(), std::begin(buttons), std::end(buttons));
    return controls;
}

}  // namespace

const platform::DialogTemplate& dauaufDialog()
{
    static const platform::DialogTemplate dialog{"DAUAUF", 14, "Daueraufträge bearbeiten...", 308, 210,
                                                 dauaufControls()};
    return dialog;
}

}  // namespace resources
