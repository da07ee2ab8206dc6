/*
 * Holds the templates of two dialogs: the chart window, which has only a row of buttons because
 * the plot is drawn on its free area, and the dialog that sets chart type and grid lines. Each
 * function builds its template on the first call and returns the same object afterwards.
 */
#include "resources/dialogs/grafik.h"

namespace resources {

using platform::ControlKind;

// The labels lie at about 382 + 20 = 402 pixels, and the buttons start at 208 units, pixel 416, so
// they stay clear of each other.
const platform::DialogTemplate& grafikDialog()
{
    namespace g = grafik;
    // 640 × 450 pixels: the plot ends at 85 % of the height, its labels 20 pixels below; the
    // buttons take the last 30 pixels.
    static const platform::DialogTemplate dialog{
        "GRAFIK",
        19,
        "Grafik",
        320,
        225,
        {
            {ControlKind::PushButton, g::kPrint, "Grafik &Drucken", {6, 208, 70, 221}},
            {ControlKind::PushButton, g::kText, "Grafik &Text anzeigen", {76, 208, 140, 221}},
            {ControlKind::PushButton, g::kLayout, "&Layout einstellen", {146, 208, 210, 221}},
            {ControlKind::PushButton, g::kHelp, "&Hilfe", {216, 208, 260, 221}},
            {ControlKind::DefaultButton, g::kBack, "&Zurück", {266, 208, 314, 221}},
        }};
    return dialog;
}

// The radio buttons stand in the order of the chart types 0 to 4, as in kTypeRadio. kGroupStart on
// the first opens their group, and on the check box it ends it.
const platform::DialogTemplate& grlayoutDialog()
{
    namespace l = grlayout;
    static const platform::DialogTemplate dialog{
        "GRLAYOUT",
        20,
        "Grafiklayout einstellen",
        150,
        120,
        {
            {ControlKind::GroupBox, -1, "Grafiktyp", {6, 4, 144, 74}},
            {ControlKind::Radio, l::kBars2d, "2D-Balkengrafik", {12, 14, 140, 24}, 0, platform::kGroupStart},
            {ControlKind::Radio, l::kBars3d, "3D-Balkengrafik", {12, 26, 140, 36}},
            {ControlKind::Radio, l::kEllipses, "Ellipsengrafik", {12, 38, 140, 48}},
            {ControlKind::Radio, l::kLines, "Liniengrafik", {12, 50, 140, 60}},
            {ControlKind::Radio, l::kPolygon, "Polygongrafik", {12, 62, 140, 72}},
            {ControlKind::CheckBox, l::kGrid, "Gitterlinien", {12, 80, 140, 90}, 0, platform::kGroupStart},
            {ControlKind::DefaultButton, l::kSet, "Neu &einstellen", {6, 100, 58, 114}},
            {ControlKind::PushButton, l::kHelp, "&Hilfe", {62, 100, 100, 114}},
            {ControlKind::PushButton, l::kBack, "&Zurück", {104, 100, 144, 114}},
        }};
    return dialog;
}

}  // namespace resources
