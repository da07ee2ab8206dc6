/*
 * Describes the account overview as one static table: six figures in two mirrored blocks at the
 * top, the account list below and eight buttons at the bottom. The figures are right-aligned
 * statics that start empty, and the list has no entries yet, so the code that runs the dialog must
 * fill both.
 */
#include "resources/dialogs/konueb.h"

namespace resources {

// The four tab stops give the list five columns, the last one starting at 221. The buttons are 80
// wide and step by 88, so the fourth ends at 272 + 80 = 352, flush with the list. The default
// button is kShow, not kOk, although kOk has the number 1.
const platform::DialogTemplate& konuebDialog()
{
    using platform::ControlKind;
    // The band painted over the top 35 pixels ends at 17.5 units; the figures start below it,
    // credit accounts on the left, debit accounts on the right.
    static const platform::DialogTemplate dialog{
        "KONUEB",
        3,
        "Übersicht der vorhandenen Bankkonten...",
        360,
        246,
        {
            {ControlKind::Static, -1, "Konten mit Haben:", {10, 22, 84, 32}},
            {ControlKind::StaticRight, konueb::kCreditCount, "", {86, 22, 160, 32}},
            {ControlKind::Static, -1, "Summe Haben:", {10, 34, 84, 44}},
            {ControlKind::StaticRight, konueb::kCreditSum, "", {86, 34, 160, 44}},
            {ControlKind::Static, -1, "Mittel Haben:", {10, 46, 84, 56}},
            {ControlKind::StaticRight, konueb::kCreditMean, "", {86, 46, 160, 56}},
            {ControlKind::Static, -1, "Konten mit Soll:", {196, 22, 270, 32}},
            {ControlKind::StaticRight, konueb::kDebitCount, "", {272, 22, 346, 32}},
            {ControlKind::Static, -1, "Summe Soll:", {196, 34, 270, 44}},
            {ControlKind::StaticRight, konueb::kDebitSum, "", {272, 34, 346, 44}},
            {ControlKind::Static, -1, "Mittel Soll:", {196, 46, 270, 56}},
            {ControlKind::StaticRight, konueb::kDebitMean, "", {272, 46, 346, 56}},
            {ControlKind::ListBox, konueb::kAccounts, "", {8, 62, 352, 200}, 0, platform::kTabStops,
             {58, 116, 184, 221}},
            {ControlKind::DefaultButton, konueb::kShow, "Konto &Anzeigen", {8, 206, 88, 220}},
            {ControlKind::PushButton, konueb::kChange, "Konto &Ändern", {96, 206, 176, 220}},
            {ControlKind::PushButton, konueb::kDelete, "Konto L&öschen", {184, 206, 264, 220}},
            {ControlKind::PushButton, konueb::kPrintAccount, "Konto &drucken", {272, 206, 352, 220}},
            {ControlKind::PushButton, konueb::kPrintList, "&Liste drucken", {8, 224, 88, 238}},
            {ControlKind::PushButton, konueb::kHelp, "&Hilfe", {96, 224, 176, 238}},
            {ControlKind::PushButton, konueb::kOk, "&OK", {184, 224, 264, 238}},
            {ControlKind::PushButton, konueb::kBack, "&Zurück", {272, 224, 352, 238}},
        }};
    // The table is built on the first call, and the reference stays valid until the program ends.
    return dialog;
}

}  // namespace resources
