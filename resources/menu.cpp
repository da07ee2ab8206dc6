/*
 * Builds the program's menu tree and the keyboard shortcuts that go with it, both as plain data.
 * Small helpers each fill one kind of MenuItem, and buildMenu nests their results into the bar,
 * its popups and their submenus. The shortcuts are written out separately: the key named after the
 * tab in a menu label is display text, and what ties it to a key press is the command id that both
 * tables share. Each accessor builds its table on the first call and hands out the same constant
 * object from then on.
 */
#include "resources/menu.h"

namespace resources {

namespace {

using platform::MenuItem;
using platform::MenuItemKind;

// The flags default to false, so a plain entry needs just id and text. To check an item without
// graying it, false has to be passed for grayed first, as the options popup does for 4550.
MenuItem item(int id, std::string_view text, bool grayed = false, bool checked = false)
{
    return {MenuItemKind::Command, id, text, grayed, checked, {}};
}

// Carries id 0, as popups do, so code that looks up items by id must not take 0 for a command.
MenuItem separator()
{
    return {MenuItemKind::Separator, 0, {}, false, false, {}};
}

// Takes the children by value and moves them on, so a nested list built in the call is not copied
// once more here.
MenuItem popup(std::string_view text, std::vector<MenuItem> items)
{
    return {MenuItemKind::Popup, 0, text, false, false, std::move(items)};
}

// Derives a row's three command ids from its number: row * 100 for all bookings, plus 1 for
// credits, plus 2 for debits. Row 31 gives 3100, 3101 and 3102. Code that receives such an id can
// get the row back by dividing by 100 and the choice from the remainder.
MenuItem quickInfoRow(std::string_view text, int row)
{
    // The test on 3500 below holds for row 35 alone, the "&Niedrigste Buchungen" submenu. If the
    // rows are renumbered, that constant has to move with them.
    const int base = row * 100;
    // The misspelt credit item of the sum row is the resource's own text.
    return popup(text, {item(base, "Gesamt"),
                        item(base + 1, base == 3500 ? "Nur Haben-Buchungeng" : "Nur Haben-Buchungen"),
                        item(base + 2, "Nur Soll-Buchungen")});
}

// The ids are literals that have to agree with the constants in cmd. Position decides what the
// user sees, not the number: 4600 stands before 4500, and 4050 sits under the options although its
// neighbours by number are address commands. The account balance submenu is spelled out instead of
// using quickInfoRow because its items 3700 to 3702 have labels of their own.
platform::Menu buildMenu()
{
    // Passed for the booking items 1050, 1150, 1250 and 1300, which therefore start out disabled
    // and stay so until the running menu enables them.
    constexpr bool grayed = true;
    // Passed for 4550, 4450 and 4455. These are fixed start values, so a saved setting that
    // differs has to be applied to the running menu afterwards.
    constexpr bool checked = true;
    return {"ZARVELLO",
            {
                popup("&Auszug", {item(1050, "Buchungs&übersicht\tF2", grayed),
                                  item(1150, "&Neue Buchung aufnehmen\tF3", grayed), separator(),
                                  item(1250, "&Drucken Buchungsübersicht", grayed),
                                  item(1300, "Drucken &alle Auszüge", grayed), separator(),
                                  item(1350, "Kontoauszug e&inlesen..."), separator(),
                                  item(1400, "&Konto auswählen\tF4"), separator(),
                                  item(1500, "Da&uerauftrag bearbeiten\tF5"),
                                  item(1550, "&Sortierte Liste Daueraufträge\tF6"), separator(),
                                  item(1600, "Programm&ende\tALT+F4")}),
                popup("&Konto", {item(2050, "Konto&übersicht anzeigen\tALT+F1"),
                                 item(2150, "&Neues Konto aufnehmen\tALT+F2"), separator(),
                                 item(2250, "&Drucken Kontenübersicht"), item(2300, "Drucken &alle Konten"),
                                 separator(), item(2370, "Gesamtübersicht in Kur&zform\tALT+F3"),
                                 item(2400, "Gesamtübersicht mit &Umsatzdaten\tALT+F5"),
                                 item(2450, "Gesamtübersicht mit &Kontostand\tALT+F6"), separator(),
                                 item(2510, "U&msatz Gesamtstatistik\tALT+F7"),
                                 item(2520, "&Haben-Buchungen Gesamtstatistik\tALT+F8"),
                                 item(2530, "S&oll-Buchungen Gesamtstatistik\tALT+F9")}),
                popup("&Quick-Info", {quickInfoRow("&Anzahl Buchungen", 31), quickInfoRow("&Summe Buchungen", 32),
                                      quickInfoRow("&Durchschnittliche Buchungen", 33), separator(),
                                      quickInfoRow("&Höchste Buchungen", 34),
                                      quickInfoRow("&Niedrigste Buchungen", 35),
                                      quickInfoRow("&Letzte Buchungen", 36), separator(),
                                      popup("&Kontostand", {item(3700, "&Höchster Haben-Kontostand"),
                                                            item(3701, "&Höchster Soll-Kontostand"),
                                                            item(3702, "&Aktueller Kontostand")})}),
                popup("A&dressen", {item(4010, "Adressen &verwalten\tSHIFT+F6"),
                                    item(4020, "Adressen&übersicht\tSHIFT+F7"), separator(),
                                    item(4030, "Adressen &drucken\tSHIFT+F8"),
                                    item(4040, "Steuerdatei für &Serienbrief\tSHIFT+F9")}),
                popup("E&xtra", {item(6050, "&Überweisungsformular ausfüllen\tCTRL+U"),
                                 item(6060, "&Nachnahmeformular ausfüllen\tCTRL+N"), separator(),
                                 item(6100, "Daten&sicherung ausführen\tCTRL+S"), separator(),
                                 item(6250, "Taschen&rechner aktivieren\tCTRL+R")}),
                popup("&Datenträgeraustausch", {item(7100, "Neue &Gutschriften-KundenDiskette\tSHIFT+F1"),
                                                item(7110, "G&utschriften-KundenDiskette bearbeiten\tSHIFT+F2"),
                                                separator(),
                                                item(7200, "Neue &Lastschriften-KundenDiskette\tSHIFT+F3"),
                                                item(7210, "L&astschriften-KundenDiskette bearbeiten\tSHIFT+F4"),
                                                separator(),
                                                item(7300, "Anzeigen Disketten&inhalt\tSHIFT+F5"),
                                                separator(), item(7400, "&SEPA-Datei erstellen...")}),
                popup("&Optionen", {item(4050, "&Zeitraum auswählen\tCTRL+F1"), separator(),
                                    item(4150, "&Passwort ändern\tCTRL+F2"),
                                    item(4200, "&Standard-Passwort einstellen"), separator(),
                                    item(4400, "&Drucklayout einstellen\tCTRL+F5"),
                                    item(4600, "&Grafiklayout einstellen\tCTRL+F6"),
                                    item(4500, "&Hintergrund einstellen\tCTRL+F7"), separator(),
                                    item(4550, "Hintergrund für Dialog&box ", false, checked),
                                    item(4450, "Bestätigungs-&Meldungen anzeigen", false, checked),
                                    item(4455, "Gesamt&kontostand anzeigen", false, checked)}),
                popup("&Hilfe", {item(5050, "&Über ZARVELLO"), separator(), item(5150, "Über &Inhalt\tF1"),
                                 separator(), item(5250, "Über &Einführung"),
                                 item(5350, "Über Funktionen im K&urzüberblick"),
                                 item(5450, "Über Funktionen in Menü &Auszug"),
                                 item(5500, "Über Funktionen in Menü &Konto"),
                                 item(5550, "Über Funktionen in Menü &QuickInfo"),
                                 item(5560, "Über Funktionen in Menü Ad&ressen"),
                                 item(5520, "Über Funktionen in Menü E&xtra"),
                                 item(5530, "Über Funktionen in Menü &Datentraegeraustausch"),
                                 item(5600, "Über Funktionen in Menü &Optionen"),
                                 item(5650, "Über Funktionen in Menü &Hilfe"), separator(),
                                 item(5700, "Ein &Beispiel...")}),
            }};
}

// Each entry is key, modifier, command id. A key may return with another modifier: F1 alone sends
// 5150, with Alt 2050, with Ctrl 4050 and with Shift 7100. No pair of key and modifier occurs
// twice; a new entry must keep it so, or one key press would stand for two commands.
platform::AcceleratorTable buildAccelerators()
{
    using platform::Key;
    using platform::kAlt;
    using platform::kCtrl;
    using platform::kNoModifier;
    using platform::kShift;
    // Commands 6050 and 6100 have two shortcuts each, Ctrl+U and F8, Ctrl+S and F9, of which the
    // menu labels name only the Ctrl form. Changing a key means editing both this list and the
    // label in buildMenu.
    return {"ZARVELLO",
            {
                {Key::F2, kNoModifier, 1050}, {Key::F3, kNoModifier, 1150}, {Key::F4, kNoModifier, 1400},
                {Key::F5, kNoModifier, 1500}, {Key::F6, kNoModifier, 1550}, {Key::F4, kAlt, 1600},
                {Key::F1, kAlt, 2050},        {Key::F2, kAlt, 2150},        {Key::F3, kAlt, 2370},
                {Key::F5, kAlt, 2400},        {Key::F6, kAlt, 2450},        {Key::F7, kAlt, 2510},
                {Key::F8, kAlt, 2520},        {Key::F9, kAlt, 2530},        {Key::F6, kShift, 4010},
                {Key::F7, kShift, 4020},      {Key::F8, kShift, 4030},      {Key::F9, kShift, 4040},
                {Key::F1, kCtrl, 4050},       {Key::F2, kCtrl, 4150},       {Key::F5, kCtrl, 4400},
                {Key::F6, kCtrl, 4600},       {Key::F7, kCtrl, 4500},       {Key::F1, kNoModifier, 5150},
                {Key::U, kCtrl, 6050},        {Key::F8, kNoModifier, 6050}, {Key::N, kCtrl, 6060},
                {Key::S, kCtrl, 6100},        {Key::F9, kNoModifier, 6100}, {Key::R, kCtrl, 6250},
                {Key::F1, kShift, 7100},      {Key::F2, kShift, 7110},      {Key::F3, kShift, 7200},
                {Key::F4, kShift, 7210},      {Key::F5, kShift, 7300},
            }};
}

}  // namespace

// The local static is initialised once, even if several threads call at the same time, and the
// reference stays valid until the program ends. As the menu is constant, later changes to gray or
// check marks have to be kept outside it.
const platform::Menu& mainMenu()
{
    static const platform::Menu menu = buildMenu();
    return menu;
}

const platform::AcceleratorTable& mainAccelerators()
{
    // Independent of the menu's static, so either accessor may be called first or alone.
    static const platform::AcceleratorTable table = buildAccelerators();
    return table;
}

}  // namespace resources
