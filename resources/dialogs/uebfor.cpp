/*
 * Builds the template of the payment form used for both credit transfers and cash on delivery.
 * uebforControls() lists payee, amount with purpose, and payer, followed by the buttons and the
 * two alignment lists; uebforDialog() stores the result once. What differs between the forms is
 * left to run time: the outer frame starts hidden, and the payer's bank, account and code labels
 * have ids so that they can be reached, while the other labels use -1.
 */
#include "resources/dialogs/uebfor.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;

// The hidden frame, 3 to 239 across and 18 to 206 down, encloses the three group boxes of the
// form, so showing it surrounds them without moving a control.
std::vector<ControlTemplate> uebforControls()
{
    namespace u = uebfor;
    // The 2 added to the top sets the caption lower in its row: for a row at 32 it covers 34 to 44
    // and ends level with the edit field, which covers 32 to 44.
    const auto label = [](platform::ControlId id, std::string_view text, int left, int top, int right) {
        return ControlTemplate{ControlKind::Static, id, text, Rect{left, top + 2, right, top + 12}};
    };
    // The limit is the number of characters accepted: 40 for names, banks and purpose lines, 15
    // for account numbers and bank codes, 12 for the amount.
    const auto edit = [](platform::ControlId id, int left, int top, int right, int limit) {
        return ControlTemplate{ControlKind::Edit, id, "", Rect{left, top, right, top + 12}, limit};
    };
    // Takes the right edge because widths differ, 90 for the upper four against 42 for help.
    const auto button = [](platform::ControlId id, std::string_view text, int left, int top, int right) {
        return ControlTemplate{ControlKind::PushButton, id, text, Rect{left, top, right, top + 14}};
    };
    // The band over the top 30 pixels ends at 15 units. The fields come in the order the
    // paper form has them, which is also the tab order.
    return {
        {ControlKind::GroupBox, u::kCodFrame, "", Rect{3, 18, 239, 206}, 0, platform::kInitiallyHidden},
        {ControlKind::GroupBox, -1, "Empfänger", Rect{8, 20, 234, 82}},
        label(-1, "Name/Firma", 14, 32, 62),
        edit(u::kPayeeName, 64, 32, 228, 40),
        label(-1, "Kontonummer", 14, 48, 62),
        edit(u::kPayeeAccount, 64, 48, 130, 15),
        label(-1, "BLZ/Kennz.", 136, 48, 174),
        edit(u::kPayeeBlz, 176, 48, 228, 15),
        label(-1, "bei", 14, 64, 62),
        edit(u::kPayeeBank, 64, 64, 228, 40),
        {ControlKind::GroupBox, -1, "", Rect{8, 82, 234, 136}},
        label(-1, "Betrag", 14, 88, 62),
        edit(u::kAmount, 64, 88, 130, 12),
        label(-1, "Zweck", 14, 104, 62),
        edit(u::kPurpose, 64, 104, 228, 40),
        label(-1, "Noch Zweck", 14, 120, 62),
        edit(u::kPurpose2, 64, 120, 228, 40),
        {ControlKind::GroupBox, -1, "Zahlungspflichtiger", Rect{8, 138, 234, 202}},
        label(-1, "Name/Firma", 14, 150, 62),
        edit(u::kPayerName, 64, 150, 228, 40),
        label(u::kPayerBankLabel, "Bankinstitut", 14, 166, 62),
        edit(u::kPayerBank, 64, 166, 228, 40),
        label(u::kPayerAccountLabel, "Kontonummer", 14, 182, 62),
        edit(u::kPayerAccount, 64, 182, 130, 15),
        label(u::kPayerBlzLabel, "BLZ/Kennz.", 136, 182, 174),
        edit(u::kPayerBlz, 176, 182, 228, 15),

        button(u::kAddressChooser, "&Empfänger...", 246, 22, 336),
        button(u::kAccountChooser, "&Zahlung durch...", 246, 40, 336),
        button(u::kClear, "Inhalt l&öschen", 246, 58, 336),
        button(u::kPrint, "&Formular Drucken", 246, 76, 336),
        {ControlKind::GroupBox, -1, "Ausrichtung (cm)", Rect{244, 96, 338, 184}},
        label(-1, "Horiz.", 250, 104, 288),
        label(-1, "Vertikal", 294, 104, 332),
        {ControlKind::ListBox, u::kShiftX, "", Rect{250, 116, 288, 162}},
        {ControlKind::ListBox, u::kShiftY, "", Rect{294, 116, 332, 162}},
        button(u::kAlign, "&Ausrichten", 250, 166, 332),
        button(u::kHelp, "&Hilfe", 246, 190, 288),
        button(u::kBack, "&Zurück", 292, 190, 338),
    };
}

}  // namespace

const platform::DialogTemplate& uebforDialog()
{
    static const platform::DialogTemplate dialog{"UEBFOR", 26, "Zahlungsverkehr...", 344, 212, uebforControls()};
    return dialog;
}

}  // namespace resources
