/*
 * Builds the template of the print layout dialog from code instead of one long table. Three
 * helpers each append a framed column to the same vector, controls() adds the bottom buttons, and
 * drumenuDialog() keeps the result in a static template. The helpers share the frame edges kTop
 * and kBottom and otherwise use fixed positions, so a change in one column must be checked against
 * that frame.
 */
#include "resources/dialogs/drumenu.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;

// Three columns below the band painted over the top 25 pixels (12.5 units): the layout
// settings, the sample font, the five role buttons; the dialog's buttons run along the bottom.
constexpr int kTop = 18, kBottom = 142;

// Each row pairs a label with its drop-down list; the lists start without entries here.
void addLayoutColumn(std::vector<ControlTemplate>& controls)
{
    namespace d = drumenu;
    struct Row {
        std::string_view label;
        platform::ControlId combo;
    };
    constexpr Row rows[] = {{"Druckzeilen", d::kPrintLines},          {"Rand links", d::kLeftMargin},
                            {"Rand oben", d::kTopMargin},             {"Etiketten-Anzahl", d::kLabelCount},
                            {"Etiketten-Länge", d::kLabelLength},      {"Brief-Format", d::kLetterFormat}};
    controls.push_back({ControlKind::GroupBox, -1, "", Rect{8, kTop, 134, kBottom}});
    // The bound must match the number of entries in rows.
    for (int i = 0; i < 6; ++i) {
        // Rows are 19 units apart: the last one, i = 5, starts at 27 + 95 = 122 and its list ends
        // at 135, above the frame's edge at 142.
        const int top = 27 + 19 * i;
        controls.push_back({ControlKind::Static, -1, rows[i].label, Rect{14, top + 2, 72, top + 12}});
        controls.push_back({ControlKind::DropDownList, rows[i].combo, "", Rect{74, top, 128, top + 13}});
    }
}

void addSampleColumn(std::vector<ControlTemplate>& controls)
{
    namespace d = drumenu;
    controls.push_back({ControlKind::GroupBox, -1, "", Rect{142, kTop, 290, kBottom}});
    controls.push_back({ControlKind::Static, -1, "verfügbare Schriftarten ...", Rect{148, 25, 284, 35}});
    controls.push_back({ControlKind::DropDownList, d::kFaces, "", Rect{148, 36, 284, 49}, 0, platform::kSorted});
    // Only the left edge differs between the three lists. Each is 40 wide with a gap of 8, so the
    // last one ends at 244 + 40 = 284, flush with the font list above.
    const struct {
        std::string_view label;
        platform::ControlId combo;
        int left;
    } sizes[] = {{"Höhe", d::kHeight, 148}, {"Breite", d::kWidth, 196}, {"Dicke", d::kWeight, 244}};
    for (const auto& size : sizes) {
        controls.push_back({ControlKind::Static, -1, size.label, Rect{size.left, 54, size.left + 40, 64}});
        controls.push_back({ControlKind::DropDownList, size.combo, "", Rect{size.left, 65, size.left + 40, 78}});
    }
    controls.push_back({ControlKind::CheckBox, d::kItalic, "Kursiv", Rect{148, 83, 196, 95}});
    controls.push_back({ControlKind::CheckBox, d::kUnderline, "Unterstrichen", Rect{204, 83, 284, 95}});
    // Tall enough for the largest sample font (30 pixels).
    controls.push_back({ControlKind::Static, d::kSample, "Beispieltext", Rect{148, 100, 284, 136}});
}

void addRoleColumn(std::vector<ControlTemplate>& controls)
{
    namespace d = drumenu;
    // Indexed by role like d::kRoleButton, so both must keep the same order.
    constexpr std::string_view texts[] = {"&Normaler Text...", "Ü&berschrift...", "&Teil-Überschrift",
                                          "&Koordinaten...", "&Etiketten..."};
    controls.push_back({ControlKind::GroupBox, -1, "", Rect{298, kTop, 392, kBottom}});
    // Each button shows its text in its role's font, so they are taller than usual.
    for (int role = 0; role < 5; ++role) {
        // Role 4 starts at 25 + 92 = 117 and ends at 136, which leaves 6 units to the frame.
        const int top = 25 + 23 * role;
        controls.push_back({ControlKind::PushButton, d::kRoleButton[role], texts[role], Rect{304, top, 386, top + 19}});
    }
}

std::vector<ControlTemplate> controls()
{
    namespace d = drumenu;
    std::vector<ControlTemplate> all;
    addLayoutColumn(all);
    addSampleColumn(all);
    addRoleColumn(all);
    all.push_back({ControlKind::PushButton, d::kStandardFonts, "Standard-F&onts", Rect{8, 150, 80, 164}});
    all.push_back({ControlKind::PushButton, d::kSaveAll, "Alles &Sichern", Rect{84, 150, 156, 164}});
    all.push_back({ControlKind::PushButton, d::kHelp, "&Hilfe", Rect{244, 150, 316, 164}});
    all.push_back({ControlKind::PushButton, d::kBack, "&Zurück", Rect{320, 150, 392, 164}});
    return all;
}

}  // namespace

const platform::DialogTemplate& drumenuDialog()
{
    // controls() runs once, on the first call; later calls return the same object.
    static const platform::DialogTemplate dialog{"DRUMENU", 27, "Druck-Layout gestalten ...", 400, 172, controls()};
    return dialog;
}

}  // namespace resources
