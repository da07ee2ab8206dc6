/*
 * Lays out the form for a diskette's header: the ordering party in the upper box, the diskette's
 * date, bank and number in the lower one, and three buttons beneath. It holds only positions, ids
 * and length limits; filling and checking the fields falls to the code that uses the dialog. The
 * layout is built once and handed out by reference.
 */
#include "resources/dialogs/datvor.h"

namespace resources {

// The date is split into three fields of two characters, so it has to be joined from kDay, kMonth
// and kYear, and the year comes without a century. The limits for name (27), account (10) and BLZ
// (8) equal those of the payment form, so keep them in step. kOrderingParty stands beside the name
// but is listed after the three party fields, so Tab reaches it last in its box.
const platform::DialogTemplate& datvorDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace d = datvor;
    // Template order is the tab order: the ordering party first, as the bank reads the header.
    static const platform::DialogTemplate dialog{
        "DATVOR",
        22,
        "Datenträger-Vorsatz bearbeiten...",
        300,
        196,
        {
            {ControlKind::GroupBox, -1, "Auftraggeber", Rect{8, 6, 292, 74}},
            {ControlKind::Static, -1, "Name/Firma", Rect{14, 18, 98, 28}},
            {ControlKind::Edit, d::kName, "", Rect{100, 16, 220, 28}, 27},
            {ControlKind::Static, -1, "Kontonummer", Rect{14, 34, 98, 44}},
            {ControlKind::Edit, d::kAccount, "", Rect{100, 32, 160, 44}, 10},
            {ControlKind::Static, -1, "Referenznummer", Rect{14, 50, 98, 60}},
            {ControlKind::Edit, d::kReference, "", Rect{100, 48, 160, 60}, 10},
            {ControlKind::PushButton, d::kOrderingParty, "&Auftraggeber...", Rect{226, 16, 286, 30}},
            {ControlKind::GroupBox, -1, "Diskette", Rect{8, 78, 292, 170}},
            {ControlKind::Static, -1, "Datum (TTMMJJ)", Rect{14, 90, 98, 100}},
            {ControlKind::Edit, d::kDay, "", Rect{100, 88, 116, 100}, 2},
            {ControlKind::Edit, d::kMonth, "", Rect{118, 88, 134, 100}, 2},
            {ControlKind::Edit, d::kYear, "", Rect{136, 88, 152, 100}, 2},
            {ControlKind::Static, -1, "BLZ/Kennz.", Rect{14, 106, 98, 116}},
            {ControlKind::Edit, d::kBlz, "", Rect{100, 104, 150, 116}, 8},
            {ControlKind::Static, -1, "Bankname", Rect{14, 122, 98, 132}},
            {ControlKind::Edit, d::kBankName, "", Rect{100, 120, 286, 132}, 40},
            {ControlKind::Static, -1, "Diskettennummer", Rect{14, 138, 98, 148}},
            {ControlKind::Edit, d::kDisketteNumber, "", Rect{100, 136, 124, 148}, 4},
            {ControlKind::Static, -1, "Ort,Datum (für Unterschrift)", Rect{14, 154, 98, 164}},
            {ControlKind::Edit, d::kPlaceAndDate, "", Rect{100, 152, 286, 164}, 40},
            {ControlKind::DefaultButton, d::kCorrect, "Vorsatz &korrekt", Rect{8, 176, 76, 190}},
            {ControlKind::PushButton, d::kHelp, "&Hilfe", Rect{164, 176, 224, 190}},
            {ControlKind::PushButton, d::kBack, "&Zurück", Rect{232, 176, 292, 190}},
        }};
    return dialog;
}

}  // namespace resources
