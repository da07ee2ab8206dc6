/*
 * Lays out the form for a diskette's payments: the ordering party at the top for reading only, one
 * payment to edit below it, then the text blocks, and at the foot the buttons for lists, printing
 * and finishing. Small helpers turn a few coordinates into labels, fields and buttons of fixed
 * heights, and the resulting list goes into a template built on the first call. Fetching, checking
 * and saving payments is left to the code that uses the ids.
 */
#include "resources/dialogs/dattrg.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;

// A group box comes before what it frames, and a field after its label. The payment type's
// rectangle runs from 134 to 214, over the button row at 158, because it includes the list when
// dropped down; cut to one line, it would leave no room for the choices.
std::vector<ControlTemplate> dattrgControls()
{
    namespace d = dattrg;
    // Takes the top of the field beside it and drops the text by 2 units: top 86 gives a label
    // from 88 to 98 next to a field from 86 to 98.
    const auto label = [](std::string_view text, int left, int top, int right) {
        return ControlTemplate{ControlKind::Static, -1, text, Rect{left, top + 2, right, top + 12}};
    };
    // Disabled as well as read-only, so the ordering party can be neither changed nor reached with
    // Tab here.
    const auto shown = [](platform::ControlId id, int left, int top, int right) {
        return ControlTemplate{ControlKind::Edit, id, "", Rect{left, top, right, top + 12}, 0,
                               platform::kReadOnly | platform::kInitiallyDisabled};
    };
    // The limit caps the number of characters, not their kind: 8 for a BLZ, 10 for an account, 27
    // for a name or purpose.
    const auto edit = [](platform::ControlId id, int left, int top, int right, int limit) {
        return ControlTemplate{ControlKind::Edit, id, "", Rect{left, top, right, top + 12}, limit};
    };
    // Unlike the other helpers this takes a width, not a right edge: left 14 and width 66 end at
    // 80. The kind comes last, so only the button that answers Enter has to name it.
    const auto button = [](platform::ControlId id, std::string_view text, int left, int top, int width,
                           ControlKind kind = ControlKind::PushButton) {
        return ControlTemplate{kind, id, text, Rect{left, top, left + width, top + 14}};
    };
    // The band painted over the top 30 pixels ends at 15 units. Enter saves the entry.
    return {
        {ControlKind::GroupBox, -1, "Auftraggeber", Rect{8, 18, 412, 62}},
        label("Name/Firma", 14, 28, 64),
        shown(d::kOrderingName, 66, 28, 200),
        label("BLZ", 210, 28, 240),
        shown(d::kOrderingBlz, 242, 28, 292),
        label("Konto", 14, 44, 64),
        shown(d::kOrderingAccount, 66, 44, 130),
        label("Referenznummer", 210, 44, 270),
        shown(d::kReference, 272, 44, 332),

        {ControlKind::GroupBox, -1, "", Rect{8, 66, 412, 178}},
        {ControlKind::Static, d::kPartyLabel, "", Rect{14, 72, 120, 82}},
        label("Name/Firma", 14, 86, 64),
        edit(d::kName, 66, 86, 200, 27),
        label("BLZ", 210, 86, 240),
        edit(d::kBlz, 242, 86, 292, 8),
        label("Kto", 300, 86, 318),
        edit(d::kAccount, 320, 86, 380, 10),
        label("BLZ erstbeteiligtes Institut (freigestellt)", 14, 102, 200),
        edit(d::kFirstBlz, 242, 102, 292, 8),
        label("Zweck", 14, 118, 64),
        edit(d::kPurpose, 66, 118, 200, 27),
        label("Betrag", 210, 118, 240),
        edit(d::kAmount, 242, 118, 300, 11),
        label("Zahlungsart", 14, 134, 64),
        {ControlKind::DropDownList, d::kPaymentType, "", Rect{66, 134, 240, 214}},
        label("Interne Nummer", 250, 134, 300),
        edit(d::kInternalNumber, 302, 134, 362, 11),
        button(d::kSave, "Eintrag &sichern", 14, 158, 66, ControlKind::DefaultButton),
        button(d::kNew, "&NEU", 84, 158, 40),
        button(d::kDeleteEntry, "Eintrag l&öschen", 128, 158, 66),
        button(d::kClearInput, "Eingabe l&öschen", 198, 158, 66),
        button(d::kFirst, "<<", 280, 158, 28),
        button(d::kPrevious, "<", 310, 158, 28),
        button(d::kNext, ">", 340, 158, 28),
        button(d::kLast, ">>", 370, 158, 28),

        {ControlKind::GroupBox, -1, "Buchungen über Textbausteine...", Rect{8, 182, 412, 262}},
        {ControlKind::ListBox, d::kTextBlocks, "", Rect{14, 194, 330, 256}, 0, platform::kTabStops,
         std::vector<int>{50, 80, 215}},
        button(d::kTakeUpBlock, "TBS au&fnehmen", 338, 194, 68),
        button(d::kFetchBlock, "TBS h&olen", 338, 212, 68),
        button(d::kDeleteBlock, "TBS löschen", 338, 230, 68),

        button(d::kShowList, "L&iste anzeigen...", 8, 268, 78),
        button(d::kPrintSlip, "&Begleitzettel drucken", 90, 268, 90),
        button(d::kPrintLabel, "&Aufkleber drucken", 184, 268, 76),
        button(d::kPrintShort, "Einträge K&urz", 264, 268, 70),
        button(d::kPrintLong, "Einträge L&ang", 338, 268, 74),
        button(d::kDeleteAll, "&Alle Einträge löschen", 8, 286, 90),
        button(d::kFinish, "&Kundendiskette..", 184, 286, 76),
        button(d::kHelp, "&Hilfe", 264, 286, 70),
        button(d::kBack, "&Zurück", 338, 286, 74),
    };
}

}  // namespace

const platform::DialogTemplate& dattrgDialog()
{
    static const platform::DialogTemplate dialog{"DATTRG", 23, "Elektronischer Datenträgeraustausch...", 420, 306,
                                                 dattrgControls()};
    return dialog;
}

}  // namespace resources
