/*
 * Lays out the dialog for one booking: entry fields and two balance rows on the left, buttons on
 * the right and an import area below. Small helpers turn positions into control templates,
 * auseinControls() joins the groups into one vector, and a local static keeps the finished
 * template for later calls. The layout depends on the border kAuseinImportAreaTop: what stands
 * above it remains when the dialog is shortened.
 */
#include "resources/dialogs/ausein.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;

ControlTemplate label(std::string_view text, int left, int top, int right)
{
    // Starts 2 units lower than a field with the same top and ends level with it, so callers pass
    // one row value for both.
    return {ControlKind::Static, -1, text, Rect{left, top + 2, right, top + 12}};
}

ControlTemplate edit(platform::ControlId id, int left, int top, int right, int limit, unsigned style = 0)
{
    return {ControlKind::Edit, id, "", Rect{left, top, right, top + 12}, limit, style};
}

ControlTemplate button(platform::ControlId id, std::string_view text, int left, int top, int right,
                       unsigned style = 0)
{
    return {ControlKind::PushButton, id, text, Rect{left, top, right, top + 14}, 0, style};
}

// The first button of a pair carries kGroupStart, which makes each credit and debit pair a choice
// of its own; without it the pair would join the group before it.
ControlTemplate radio(platform::ControlId id, std::string_view text, int left, int top, bool first)
{
    return {ControlKind::Radio, id, text, Rect{left, top, left + 52, top + 11}, 0,
            first ? unsigned(platform::kGroupStart) : 0u};
}

// A balance row: label, whole part, ",", hundredths and the sign pair, all for reading only.
void addBalanceRow(std::vector<ControlTemplate>& controls, std::string_view text, int top, platform::ControlId whole,
                   platform::ControlId hundredths, platform::ControlId credit, platform::ControlId debit)
{
    controls.push_back(label(text, 8, top, 56));
    controls.push_back(edit(whole, 58, top, 114, 0, platform::kReadOnly));
    controls.push_back(label(",", 117, top, 121));
    controls.push_back(edit(hundredths, 123, top, 139, 0, platform::kReadOnly));
    // At top + 1 and 11 units high, the radio buttons end level with the 12-unit fields of the
    // row.
    controls.push_back(radio(credit, "Haben  (+)", 150, top + 1, true));
    controls.push_back(radio(debit, "Soll  (-)", 206, top + 1, false));
}

std::vector<ControlTemplate> auseinControls()
{
    namespace a = ausein;
    std::vector<ControlTemplate> controls;

    // The band painted over the top 50 pixels ends at 25 units; the form starts below it.
    constexpr int kRow1 = 30, kRow2 = 46, kTextLabel = 60, kTextTop = 72, kTextBottom = 114;
    constexpr int kOldRow = 122, kNewRow = 138;
    // The last balance row ends at 138 + 12 = 150, above the border at 160. The buttons on the
    // right also end at 150, but this check does not cover them, so mind the border when moving
    // them.
    static_assert(kNewRow + 12 < kAuseinImportAreaTop);

    // The amount is split into two fields, with the comma as a plain label between them. Its radio
    // buttons are stacked at 42 and 54 around the row at 46; the lower one ends at 65, clear of
    // the text field at 72.
    const ControlTemplate form[] = {
        label("Laufende Nr. ", 8, kRow1, 56),
        edit(a::kRunningNo, 58, kRow1, 90, 0, platform::kReadOnly),
        label("Auszug-Nr. ", 102, kRow1, 146),
        edit(a::kStatementNo, 148, kRow1, 180, 5),
        label("Auszug-Art ", 192, kRow1, 236),
        edit(a::kStatementType, 238, kRow1, 276, 5),

        label("Datum", 8, kRow2, 56),
        edit(a::kDay, 58, kRow2, 74, 2),
        edit(a::kMonth, 78, kRow2, 94, 2),
        edit(a::kYear, 98, kRow2, 114, 2),
        label("Umsatz", 126, kRow2, 156),
        edit(a::kWhole, 158, kRow2, 206, 9),
        label(",", 209, kRow2, 213),
        edit(a::kHundredths, 215, kRow2, 231, 2),
        radio(a::kCredit, "Haben  (+)", 238, kRow2 - 4, true),
        radio(a::kDebit, "Soll  (-)", 238, kRow2 + 8, false),

        label("Buchungstext", 8, kTextLabel, 90),
        {ControlKind::MultiLineEdit, a::kText, "", Rect{8, kTextTop, 292, kTextBottom}, 100},
    };
    controls.insert(controls.end(), std::begin(form), std::end(form));

    addBalanceRow(controls, "Alter Stand", kOldRow, a::kOldWhole, a::kOldHundredths, a::kOldCredit, a::kOldDebit);
    addBalanceRow(controls, "Neuer Stand", kNewRow, a::kNewWhole, a::kNewHundredths, a::kNewCredit, a::kNewDebit);

    // The buttons stand right of the form, so the shortened dialog keeps them all.
    constexpr int kLeft = 298, kRight = 362;
    // The four browsing buttons share the width from 298 to 362: three are 15 wide with gaps of 1,
    // and the last runs from 346 to kRight, which makes it 16.
    const ControlTemplate buttons[] = {
        button(a::kNewBooking, "&Neue Buchung", kLeft, 28, kRight),
        button(a::kChange, "Buchung &Ändern", kLeft, 44, kRight),
        button(a::kDelete, "Buchung L&öschen", kLeft, 60, kRight),
        button(a::kPrint, "Buchung &Dru&cken", kLeft, 76, kRight),
        button(a::kClearText, "&Text löschen", kLeft, 98, kRight),
        button(a::kFirst, "<<", kLeft, 118, kLeft + 15),
        button(a::kPrevious, "<", kLeft + 16, 118, kLeft + 31),
        button(a::kNext, ">", kLeft + 32, 118, kLeft + 47),
        button(a::kLast, ">>", kLeft + 48, 118, kRight),
        button(a::kHelp, "&Hilfe", kLeft, 136, kLeft + 31),
        button(a::kBack, "&Zurück", kLeft + 33, 136, kRight),
    };
    controls.insert(controls.end(), std::begin(buttons), std::end(buttons));

    // The import area: standing orders on the left, diskette records on the right.
    constexpr int kAreaTop = kAuseinImportAreaTop + 4, kListTop = kAreaTop + 14, kListBottom = kListTop + 64;
    constexpr int kButtonRow = kListBottom + 4;
    // The border at 160 puts the lists at 178 to 242, the button rows at 246 and 262 and the
    // bottom of the box at 282. Lowering the border by more than 6 units needs a dialog higher
    // than 288.
    const ControlTemplate import[] = {
        {ControlKind::GroupBox, -1, "", Rect{4, kAuseinImportAreaTop, 364, kButtonRow + 36}},
        label("Dauerauftrag einlesen...", 8, kAreaTop, 176),
        {ControlKind::ListBox, a::kStandingOrders, "", Rect{8, kListTop, 176, kListBottom}, 0, platform::kTabStops,
         {15, 43, 60, 85}},
        button(a::kStandingOrderTake, "DAUAUF-Aus&wahl", 8, kButtonRow, 90),
        button(a::kStandingOrderList, "Liste DAUAU&F", 94, kButtonRow, 176),
        label("DTA-Satz einlesen...", 188, kAreaTop, 360),
        {ControlKind::ListBox, a::kDisketteRecords, "", Rect{188, kListTop, 360, kListBottom}, 0, platform::kTabStops,
         {15, 43, 60}},
        button(a::kDisketteRead, "DTA-Dis&kette...", 188, kButtonRow, 244),
        button(a::kDisketteRecordTake, "DT&A-Auswahl", 246, kButtonRow, 302),
        button(a::kDisketteRecordList, "Liste &DTA-Sätze", 304, kButtonRow, 360),
        button(a::kDisketteAll, "Alle DTA-&Sätze...", 188, kButtonRow + 16, 244),
    };
    controls.insert(controls.end(), std::begin(import), std::end(import));
    return controls;
}

}  // namespace

const platform::DialogTemplate& auseinDialog()
{
    // The height 288 includes the import area. The template is const and shared, so a mode without
    // that area cannot shorten it in place.
    static const platform::DialogTemplate dialog{"AUSEIN", 2, "Buchung erfassen...", 368, 288, auseinControls()};
    return dialog;
}

}  // namespace resources
