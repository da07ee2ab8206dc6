/*
 * Describes the dialog that turns a diskette's payments into a SEPA file, as one table from top to
 * bottom: ordering party and file, date and direct-debit fields, payment list, mandate group, then
 * folder and actions. Two small helpers fix the size of labels and plain buttons; the remaining
 * controls are spelled out. Labels left empty here have an id through which they can be filled at
 * run time.
 */
#include "resources/dialogs/sepaers.h"

namespace resources {

const platform::DialogTemplate& sepaersDialog()
{
    using platform::ControlKind;
    using platform::Rect;
    namespace s = sepaers;
    // Some captions, such as the date, creditor and mandate labels, carry an id although their
    // text is set here, so code can reach them; those with -1 cannot be told apart by id.
    const auto label = [](platform::ControlId id, std::string_view text, int left, int top, int right) {
        return platform::ControlTemplate{ControlKind::Static, id, text, Rect{left, top, right, top + 10}};
    };
    // The width is fixed at 70, so a left of 373 ends at 443, the right edge of the list. The kind
    // is fixed too, so no default button can come from here; the mandate button, 85 wide, is
    // written out instead.
    const auto button = [](platform::ControlId id, std::string_view text, int left, int top) {
        return platform::ControlTemplate{ControlKind::PushButton, id, text, Rect{left, top, left + 70, top + 14}};
    };
    // The band over the top 50 pixels ends at 25 units. No default button: Enter in a field
    // neither writes a file nor stores a half-typed mandate.
    static const platform::DialogTemplate dialog{
        "SEPAERS",
        42,
        "SEPA-Datei erstellen...",
        451,
        296,
        {
            label(-1, "Auftraggeber:", 8, 30, 70),
            label(s::kOrderingName, "", 72, 30, 443),
            label(-1, "IBAN:", 8, 42, 70),
            label(s::kOrderingIban, "", 72, 42, 230),
            label(-1, "SEPA-Datei:", 234, 42, 280),
            label(s::kFile, "", 282, 42, 443),
            label(s::kDateLabel, "Ausführung am (TT.MM.JJ):", 8, 58, 116),
            {ControlKind::Edit, s::kDate, "", Rect{118, 56, 170, 68}, 10},
            label(s::kCreditorLabel, "Gläubiger-ID:", 196, 58, 262),
            {ControlKind::Edit, s::kCreditorId, "", Rect{264, 56, 443, 68}, 35},
            label(-1, "Die Beträge der Diskette werden als Euro übernommen.", 8, 74, 194),
            label(s::kSequenceLabel, "Lastschriftart:", 196, 74, 262),
            {ControlKind::DropDownList, s::kSequence, "", Rect{264, 72, 443, 110}},
            label(-1, "Zahlungen:", 8, 88, 50),
            label(s::kCount, "", 52, 88, 443),
            {ControlKind::ListBox, s::kPayments, "", Rect{8, 100, 443, 210}, 0, platform::kTabStops,
             {18, 72, 210, 330}},
            {ControlKind::GroupBox, s::kMandateGroup, "Mandat der markierten Lastschrift", Rect{4, 212, 447, 244}},
            label(s::kMandateLabel, "Mandatsreferenz:", 10, 228, 72),
            {ControlKind::Edit, s::kMandateRef, "", Rect{74, 226, 224, 238}, 35},
            label(s::kSignedLabel, "unterschrieben am:", 230, 228, 298),
            {ControlKind::Edit, s::kSignedOn, "", Rect{300, 226, 352, 238}, 10},
            {ControlKind::PushButton, s::kStoreMandate, "Mandat ü&bernehmen", Rect{358, 225, 443, 239}},
            label(-1, "Zielordner:", 8, 252, 50),
            label(s::kFolder, "", 52, 252, 368),
            button(s::kChooseFolder, "&Ordner...", 373, 249),
            button(s::kCreate, "Datei &erstellen", 8, 276),
            button(s::kPrint, "&Drucken", 82, 276),
            button(s::kHelp, "&Hilfe", 299, 276),
            button(s::kBack, "&Zurück", 373, 276),
        }};
    // Each call returns the same object, so callers may keep the reference.
    return dialog;
}

}  // namespace resources
