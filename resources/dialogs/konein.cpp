/*
 * Builds the template of the account dialog: a bank column and a holder column of labelled edits,
 * one row for the balance with its date, and two rows of buttons. koneinControls() collects
 * everything in one vector, with addField() placing the edits of both columns on a common grid,
 * and koneinDialog() stores the result once. The balance row and the buttons have fixed positions
 * below that grid.
 */
#include "resources/dialogs/konein.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;

// An edit is 12 units high, so 3 stay free between rows.
constexpr int kRowHeight = 15;
// Lies 10 units below the upper edge of the two frames at 22.
constexpr int kFirstRow = 32;

// A label and its edit in one row of a column; y is the row's top in dialog units.
void addField(std::vector<ControlTemplate>& controls, int columnLeft, int row, std::string_view label,
              platform::ControlId id, int limit)
{
    // Row 5, the last in the bank column, gives 32 + 75 = 107; its edit ends at 119, inside the
    // frame that ends at 128.
    const int y = kFirstRow + row * kRowHeight;
    controls.push_back({ControlKind::Static, -1, label, Rect{columnLeft + 6, y + 2, columnLeft + 58, y + 12}});
    controls.push_back({ControlKind::Edit, id, "", Rect{columnLeft + 60, y, columnLeft + 170, y + 12}, limit});
}

std::vector<ControlTemplate> koneinControls()
{
    namespace k = konein;
    std::vector<ControlTemplate> controls;

    // The band painted over the top 35 pixels ends at 17.5 units; the form starts below it.
    constexpr int kBankColumn = 8, kHolderColumn = 188;
    controls.push_back({ControlKind::GroupBox, -1, "", Rect{kBankColumn, 22, kBankColumn + 176, 128}});
    // The last argument is the input limit of the edit, so it must suit the field that the text is
    // stored in.
    addField(controls, kBankColumn, 0, "Bankinstitut", k::kBankName, 40);
    addField(controls, kBankColumn, 1, "Ort", k::kBankTown, 40);
    addField(controls, kBankColumn, 2, "Straße", k::kBankStreet, 40);
    addField(controls, kBankColumn, 3, "Telefon", k::kTelephone, 20);
    addField(controls, kBankColumn, 4, "Telefax", k::kFax, 20);
    addField(controls, kBankColumn, 5, "BLZ/Kennz.", k::kBlz, 15);

    // Starts 4 units after the bank frame, which ends at 8 + 176 = 184. The edits in it reach 188
    // + 170 = 358, 6 short of its right edge.
    controls.push_back({ControlKind::GroupBox, -1, "", Rect{kHolderColumn, 22, kHolderColumn + 176, 128}});
    addField(controls, kHolderColumn, 0, "Name", k::kHolderName, 40);
    addField(controls, kHolderColumn, 1, "Ort", k::kHolderTown, 40);
    addField(controls, kHolderColumn, 2, "Strasse", k::kHolderStreet, 40);
    addField(controls, kHolderColumn, 3, "KontoNr.", k::kAccountNumber, 15);
    addField(controls, kHolderColumn, 4, "Bezeichnung", k::kDescription, 30);

    // Balance and its date in one row.
    const ControlTemplate balanceRow[] = {
        {ControlKind::GroupBox, -1, "", Rect{8, 132, 364, 166}},
        {ControlKind::Static, -1, "Datum (TT MM JJ)", Rect{14, 145, 80, 155}},
        {ControlKind::Edit, k::kDay, "", Rect{82, 143, 98, 155}, 2},
        {ControlKind::Edit, k::kMonth, "", Rect{102, 143, 118, 155}, 2},
        {ControlKind::Edit, k::kYear, "", Rect{122, 143, 138, 155}, 2},
        {ControlKind::Static, -1, "Kontostand", Rect{156, 145, 204, 155}},
        {ControlKind::Edit, k::kWhole, "", Rect{206, 143, 262, 155}, 9},
        {ControlKind::Static, -1, ",", Rect{265, 145, 270, 155}},
        {ControlKind::Edit, k::kHundredths, "", Rect{272, 143, 288, 155}, 2},
        {ControlKind::Radio, k::kCredit, "Haben  (+)", Rect{300, 137, 360, 148}, 0, platform::kGroupStart},
        {ControlKind::Radio, k::kDebit, "Soll  (-)", Rect{300, 151, 360, 162}},
    };
    // insert copies the elements, so the local array may end with the function.
    controls.insert(controls.end(), std::begin(balanceRow), std::end(balanceRow));

    // Two rows of buttons, 56 units wide (the longest text is "Konto L&öschen").
    const auto button = [](platform::ControlId id, std::string_view text, int left, int top, int width = 56) {
        // With the usual width of 56 the buttons step by 60, which leaves 4 between them. The four
        // arrow buttons are 24 wide and step by 28, from 80 to 164.
        return ControlTemplate{ControlKind::PushButton, id, text, Rect{left, top, left + width, top + 14}};
    };
    const ControlTemplate buttons[] = {
        button(k::kNewAccount, "&Neues Konto", 8, 172),
        button(k::kChange, "Konto &Ändern", 68, 172),
        button(k::kDelete, "Konto L&öschen", 128, 172),
        button(k::kPrint, "Konto &Drucken", 188, 172),
        button(k::kCopy, "&Kopieren", 248, 172),
        button(k::kFetch, "H&olen", 308, 172),
        button(k::kReset, "&Rücksetzen", 8, 190),
        button(k::kFirst, "<<", 80, 190, 24),
        button(k::kPrevious, "<", 108, 190, 24),
        button(k::kNext, ">", 136, 190, 24),
        button(k::kLast, ">>", 164, 190, 24),
        button(k::kHelp, "&Hilfe", 248, 190),
        button(k::kBack, "&Zurück", 308, 190),
    };
    controls.insert(controls.end(), std::begin(buttons), std::end(buttons));
    return controls;
}

}  // namespace

const platform::DialogTemplate& koneinDialog()
{
    // The second button row ends at 190 + 14 = 204, 8 units above the lower edge at 212.
    static const platform::DialogTemplate dialog{"KONEIN", 4, "Konto bearbeiten...", 372, 212, koneinControls()};
    return dialog;
}

}  // namespace resources
