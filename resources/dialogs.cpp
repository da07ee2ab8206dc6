/*
 * Builds the templates of four small dialogs: password prompt, password change, background choice
 * and about box. Each function keeps its template in a local static, so the first call builds it
 * and later calls return a reference to the same const object. Rectangles run left, top, right,
 * bottom in dialog units, and nothing here shows a dialog or handles a button.
 */
#include "resources/dialogs.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::DialogTemplate;
using platform::kGroupStart;

}  // namespace

const DialogTemplate& pwabfragDialog()
{
    static const DialogTemplate dialog{
        "PWABFRAG",
        13,
        "Passwort abfragen...",
        190,
        72,
        {
            {ControlKind::Static, -1, "Bitte geben Sie Ihr persönliches Passwort ein", {10, 8, 180, 18}},
            {ControlKind::MaskedEdit, pwabfrag::kPassword, "", {10, 22, 180, 34}},
            {ControlKind::DefaultButton, pwabfrag::kOk, "&OK", {10, 48, 60, 62}},
            {ControlKind::PushButton, pwabfrag::kProgramEnd, "Programm&ende", {70, 48, 120, 62}},
            {ControlKind::PushButton, pwabfrag::kHelp, "&Hilfe", {130, 48, 180, 62}},
        }};
    return dialog;
}

const DialogTemplate& passwordDialog()
{
    // Caption and labels are empty, but the labels have ids of their own instead of the -1 of
    // fixed texts, so that code can address them. Old and new password share the limit 25: with a
    // smaller one for the old field, a long password could be set but not entered again.
    static const DialogTemplate dialog{
        "PASSWORD",
        10,
        "",
        190,
        100,
        {
            {ControlKind::Static, password::kOldLabel, "", {12, 10, 178, 20}},
            {ControlKind::MaskedEdit, password::kOldPassword, "", {12, 22, 178, 34}, 25},
            {ControlKind::Static, password::kNewLabel, "", {12, 42, 178, 52}},
            {ControlKind::MaskedEdit, password::kNewPassword, "", {12, 54, 178, 66}, 25},
            {ControlKind::DefaultButton, password::kSet, "neu &einstellen", {12, 78, 66, 92}},
            {ControlKind::PushButton, password::kHelp, "&Hilfe", {72, 78, 120, 92}},
            {ControlKind::PushButton, password::kBack, "&Zurück", {126, 78, 178, 92}},
        }};
    return dialog;
}

const DialogTemplate& hingrundDialog()
{
    // Radio buttons 8 units (16 pixels) square, 20 pixels left of their 32 x 32 picture;
    // the pictures are painted at (40|120|200, 20|70|120|170) pixels.
    const auto radio = [](platform::ControlId id, int xPixels, int yPixels, unsigned style = 0) {
        // Two pixels make one unit: the picture at (120, 70) gives x = 100 / 2 = 50 and y = 35 + 4
        // = 39, so the button spans 39 to 47 vertically, centred on the picture's 35 to 51.
        const int x = (xPixels - 20) / 2;
        const int y = yPixels / 2 + 4;
        return platform::ControlTemplate{ControlKind::Radio, id, "", {x, y, x + 8, y + 8}, 0, style};
    };
    // These ids must agree with hingrund::kPictureRadio: 101 at the top left is picture 1, and
    // picture 0 with id 112 comes last at the bottom right.
    static const DialogTemplate dialog{
        "HINGRUND",
        15,
        "Hintergrund auswählen...",
        130,
        130,
        {
            radio(101, 40, 20, kGroupStart), radio(113, 120, 20), radio(103, 200, 20),
            radio(104, 40, 70),              radio(105, 120, 70), radio(106, 200, 70),
            radio(107, 40, 120),             radio(108, 120, 120), radio(109, 200, 120),
            radio(110, 40, 170),             radio(111, 120, 170), radio(112, 200, 170),
            {ControlKind::DefaultButton, hingrund::kSet, "neu &einstellen", {6, 110, 60, 124}},
            {ControlKind::PushButton, hingrund::kBack, "&Zurück", {64, 110, 94, 124}},
            {ControlKind::PushButton, hingrund::kHelp, "&Hilfe", {98, 110, 124, 124}},
        }};
    return dialog;
}

const DialogTemplate& aboutDialog()
{
    static const DialogTemplate dialog{
        "ABOUT",
        6,
        "Über ZARVELLO...",
        170,
        100,
        {
            {ControlKind::Static, -1, "ZARVELLO", {40, 12, 160, 22}},
            {ControlKind::Static, -1, "Elektronische Verwaltung von Kontoauszügen", {12, 34, 160, 44}},
            {ControlKind::Static, -1, " und Banking per Diskette", {12, 46, 160, 56}},
            {ControlKind::Static, -1, "Version 5.01", {12, 60, 160, 70}},
            {ControlKind::DefaultButton, about::kBack, "&Zurück", {60, 78, 110, 92}},
        }};
    return dialog;
}

}  // namespace resources
