/*
 * Lays out the address form as one list of controls that becomes a const dialog template. Two
 * local helpers append to that list: one adds a label with its edit field, the other a button in a
 * six-column grid, and what fits neither is appended directly. The list is built on the first call
 * for the dialog, and later calls get the same object.
 */
#include "resources/dialogs/adress.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;

std::vector<ControlTemplate> adressControls()
{
    namespace a = adress;
    std::vector<ControlTemplate> controls;
    // The label starts 2 units below the edit field and both end at top + 12, which lines the text
    // up with the entry. Rows follow 15 units apart, so a field higher than 15 would run into the
    // next row.
    const auto field = [&](std::string_view label, platform::ControlId id, int left, int top, int right, int limit,
                           int labelLeft, int labelRight) {
        controls.push_back({ControlKind::Static, -1, label, Rect{labelLeft, top + 2, labelRight, top + 12}});
        controls.push_back({ControlKind::Edit, id, "", Rect{left, top, right, top + 12}, limit});
    };
    // The band painted over the top 25 pixels ends at 12.5 units; the form starts below it.
    controls.push_back({ControlKind::Static, -1, "Anrede", Rect{8, 20, 60, 30}});
    controls.push_back({ControlKind::DropDownList, a::kSalutation, "", Rect{62, 18, 130, 31}});
    field("Zusatz 1", a::kAddition1, 62, 33, 200, 25, 8, 60);
    field("Name/Fa.", a::kName, 62, 48, 200, 25, 8, 60);
    field("Zusatz 2", a::kAddition2, 62, 63, 200, 25, 8, 60);
    field("Strasse/Nr.", a::kStreet, 62, 78, 200, 25, 8, 60);
    controls.push_back({ControlKind::Static, -1, "Plz / Ort", Rect{8, 95, 60, 105}});
    controls.push_back({ControlKind::Edit, a::kPostcode, "", Rect{62, 93, 90, 105}, 5});
    controls.push_back({ControlKind::Edit, a::kTown, "", Rect{94, 93, 200, 105}, 25});
    field("Land", a::kCountry, 62, 108, 130, 15, 8, 60);
    field("Telefon", a::kTelephone, 62, 123, 160, 20, 8, 60);
    field("Telefax", a::kFax, 62, 138, 160, 20, 8, 60);
    field("BTX", a::kVideotex, 62, 153, 160, 20, 8, 60);
    field("Bankinstitut", a::kBankName, 282, 18, 412, 25, 210, 280);
    field("Bankleitzahl/Kz.", a::kBankCode, 282, 33, 350, 15, 210, 280);
    field("Kontonummer", a::kAccountNumber, 282, 48, 350, 15, 210, 280);
    controls.push_back({ControlKind::Static, -1, "Bemerkung", Rect{210, 64, 280, 74}});
    controls.push_back({ControlKind::MultiLineEdit, a::kRemark, "", Rect{210, 75, 412, 110}, 200});
    // The number behind each line's tab lies beyond the list's width.
    const std::vector<int> tabStops{200};
    controls.push_back({ControlKind::Static, -1, "Name...", Rect{210, 114, 300, 124}});
    // The 0 holds the place of the limit, which comes before style and tab stops. Both lists are
    // 98 units wide; one widened past the stop at 200 would bring the number into view.
    controls.push_back({ControlKind::ListBox, a::kNames, "", Rect{210, 125, 308, 168}, 0,
                        platform::kSorted | platform::kTabStops | platform::kGermanOrder, tabStops});
    controls.push_back({ControlKind::Static, -1, "Ort...", Rect{314, 114, 404, 124}});
    controls.push_back({ControlKind::ListBox, a::kTowns, "", Rect{314, 125, 412, 168}, 0,
                        platform::kSorted | platform::kTabStops | platform::kGermanOrder, tabStops});

    const auto button = [&](platform::ControlId id, std::string_view text, int column, int top) {
        // Buttons are 64 wide with gaps of 4: column 5 starts at 8 + 5 * 68 = 348 and ends at 412,
        // level with the right-hand fields. A seventh column would not fit into the 420 units of
        // the dialog.
        const int left = 8 + column * 68;
        controls.push_back({ControlKind::PushButton, id, text, Rect{left, top, left + 64, top + 14}});
    };
    // The letter after each & is the button's keyboard shortcut and occurs once among these
    // buttons, so a new caption needs a letter that is still free.
    button(a::kSave, "&Sichern", 0, 176);
    button(a::kCopy, "Eingabe ko&pieren", 1, 176);
    button(a::kFetch, "Eingabe h&olen", 2, 176);
    button(a::kClearForm, "Eingabe l&öschen", 3, 176);
    button(a::kNew, "&NEU", 4, 176);
    button(a::kDelete, "&Löschen", 5, 176);
    button(a::kFirst, "<<", 0, 194);
    button(a::kPrevious, " <", 1, 194);
    button(a::kNext, " >", 2, 194);
    button(a::kLast, ">>", 3, 194);
    button(a::kSearch, "S&uchen", 4, 194);
    button(a::kPrint, "&Drucken", 5, 194);
    button(a::kLabel, "Eti&kett", 0, 212);
    button(a::kEnvelope, "Adress&Brief", 1, 212);
    button(a::kHelp, "&Hilfe", 4, 212);
    button(a::kBack, "&Zurück", 5, 212);
    return controls;
}

}  // namespace

const platform::DialogTemplate& adressDialog()
{
    static const platform::DialogTemplate dialog{"ADRESS", 29, "Adressen verwalten...", 420, 234, adressControls()};
    return dialog;
}

}  // namespace resources
