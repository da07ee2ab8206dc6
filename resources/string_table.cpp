/*
 * Maps message numbers to their fixed German texts. The numbers have gaps, so a number cannot
 * serve as an index; the entries are kept in ascending order instead and stringText finds one by
 * binary search. The compiler checks that order, because the search depends on it. stringTable
 * exposes the same array for code that needs all entries rather than a single one.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <array>

namespace resources {

namespace {

// Texts are byte-exact, odd spellings and trailing blanks included; callers that append a
// variable part (a drive letter, a count) rely on the trailing blank.
constexpr std::array kStrings = {
    StringEntry{201, "Das Konto ist mit dieser BLZ/Kennz. und Kontonr. bereits vorhanden!"},
    StringEntry{202, "Es sind keine Konten eingetragen!"},
    StringEntry{203, "Sie haben noch kein Passwort vergeben. Bitte definieren Sie Ihr persönliches Passwort!"},
    StringEntry{210, "<Kontonummer> muß mindestens 8-stellig sein!"},
    StringEntry{211, "alphanumerische Eingaben und ()#$%&!-_ sind zugelassen!"},
    StringEntry{212, "<BLZ/Kennz.> muß mindestens 3-stellig sein!"},
    StringEntry{213, "alphanumerische Eingaben und ()#$%&!-_ sind zugelassen!"},
    StringEntry{214, "<Bankinstitut> muß eingegeben werden!"},
    StringEntry{215, "<Bank-Ort> muß eingegeben werden!"},
    StringEntry{216, "<Bank-Strasse> muß eingegeben werden!"},
    StringEntry{217, "<Kunden-Name> muß eingegeben werden!"},
    StringEntry{218, "<Kunden-Ort> muß eingegeben werden!"},
    StringEntry{219, "<Kunden-Strasse> muß eingegeben werden!"},
    StringEntry{220, "Datum ist ungültig, bitte <Tag, Monat, Jahr> überprüfen!"},
    StringEntry{221, "Kontostand ist ungültig, bitte Vorkommateil überprüfen!"},
    StringEntry{222, "Kontostand ist ungültig, bitte Nachkommateil überprüfen!"},
    StringEntry{223, "Kontostand ist ungültig, Nachkommateil bitte 2-stellig angeben!"},
    StringEntry{224, "Referenznummer kann nur mit Ziffern versorgt werden!"},
    StringEntry{225, "<BLZ/Kennz.> muß mindestens 8-stellig sein!"},
    StringEntry{226, "Nur Buchstaben und die Sonderzeichen .,&-+*%/$ sind als Eingabe zugelassen!"},
    StringEntry{227, "Überweisungsempfänger/ Zahlungspflichtiger muß angegeben sein!"},
    StringEntry{228, "Verwendungszweck muß angegeben sein!"},
    StringEntry{229, "Betrag ist ungültig. Betrag muß > 0 und < 99999999.99 sein!"},
    StringEntry{230, "Die Buchung wurde aufgenommen!"},
    StringEntry{231, "Die Buchung wurde modifiziert!"},
    StringEntry{232, "Der Löschauftrag wurde durchgeführt!"},
    StringEntry{234, "Wollen Sie AB der aktuellen Buchung wirklich löschen?"},
    StringEntry{235, "Wollen Sie BIS zur aktuellen Buchung wirklich löschen?"},
    StringEntry{236, "Der Dauerauftrag wurde aufgenommen!"},
    StringEntry{237, "Der Dauerauftrag wurde modifiziert!"},
    StringEntry{238, "Der Dauerauftrag wurde gelöscht!"},
    StringEntry{239, "Wollen Sie den Dauerauftrag wirklich löschen?"},
    StringEntry{240, "<Auszugnummer> muß eingegeben werden!"},
    StringEntry{241, "<Auszugnummer> kann nur aus Ziffern bestehen!"},
    StringEntry{242, "<Auszugart> muß eingegeben werden!"},
    StringEntry{243, "<Buchungstext> muß eingegeben werden!"},
    StringEntry{244, "Umsatz ist ungültig, bitte Vorkommateil überprüfen!"},
    StringEntry{245, "Umsatz ist ungültig, bitte Nachkommateil überprüfen!"},
    StringEntry{246, "Umsatz ist ungültig, Nachkommateil bitte 2-stellig angeben!"},
    StringEntry{247, "<Kennzeichen> muß eingegeben werden!"},
    StringEntry{248, "<Kennzeichen> bereits eingetragen!"},
    StringEntry{249, "Es sind keine Daueraufträge vorhanden!"},
    StringEntry{250, "Der voraussichtliche Buchungstag im Monat muß >0 und <=31 sein!"},
    StringEntry{251, "Es sind keine Auszüge eingetragen!"},
    StringEntry{252, "Ab der ersten Buchung kann nicht gelöscht werden! Löschen Sie ggf. das Konto!"},
    StringEntry{260, "Wollen Sie die aktuelle Buchung wirklich löschen?"},
    StringEntry{261, "Interne Nummer kann nur mit Ziffern versorgt werden!"},
    StringEntry{262, "Zahlungsart ist ungültig, bitte aus Liste auswählen!"},
    StringEntry{263, "Die Kundendiskette wurde erstellt\nBegleitzettel und Etikett-Aufkleber Drucken ?"},
    StringEntry{264, "Der Eintrag für die Kundendiskette wurde gesichert"},
    StringEntry{265, "DTAUS1.TXT nicht vorhanden, oder Datei inkonsistent. Verarbeitung wird abgebrochen!"},
    StringEntry{266, "Auf einer Diskette können nur Gutschriften oder nur Lastschriften sein!"},
    StringEntry{267, "Auf der Disk ist die File DTAUS1.TXT vorhanden. Soll diese überschrieben werden ?"},
    StringEntry{268, "Beim Datenträgeraustausch kann die <BLZ/Kennz.> nur Ziffern (0 bis 9) enthalten!"},
    StringEntry{269, "<Bank-Name> muß eingegeben werden!"},
    StringEntry{270, "Nur Ziffern sind zugelassen!"},
    StringEntry{271, "Ort, Datum muß angegeben sein (für Erstellung Begleitzettel)!"},
    StringEntry{272, "Die Diskette ist keine Banken-Diskette. Verarbeitung wird abgebrochen!"},
    StringEntry{273, "Die Datensätze der Banken/Kunden-Diskette für die Datenerfassung sind verfügbar!"},
    StringEntry{274, "Die Buchung wurde eingefügt!"},
    StringEntry{275, "<Kontobezeichnung> muß eingegeben werden!"},
    StringEntry{601, "Die Druckereinstellungen wurden geändert!"},
    StringEntry{603, "Die Standard-Font-Einstellungen wurden eingestellt!"},
    StringEntry{604, "Die Druckereinstellungen wurden NICHT geändert!"},
    StringEntry{702, "Das neue Konto wurde aufgenommen!"},
    StringEntry{703, "Das Konto wurde modifiziert!"},
    StringEntry{704, "Das Konto und alle Auszüge wurden gelöscht!"},
    StringEntry{706, "Wollen Sie das Konto mit seinen Auszügen wirklich löschen?"},
    StringEntry{707, "Wollen Sie wirklich löschen?"},
    StringEntry{708, "Datensatz oder Datensätze wurde(n) gelöscht!"},
    StringEntry{709, "Wollen Sie wirklich löschen?"},
    StringEntry{710, "Die Löschung des Textbausteines wurde durchgeführt!"},
    StringEntry{711, "Der Textbaustein wurde aufgenommen!"},
    StringEntry{900, "Es ist kein Drucker installiert!"},
    StringEntry{901, "Drucken ist nicht möglich!"},
    StringEntry{902, "Standard-WINDOWS-Applikation WINHELP kann nicht gestartet werden!"},
    StringEntry{904, "Buchung kann nicht ausgeführt werden weil Maximalwert (+- 999999999) überschritten wurde!"},
    StringEntry{905, "ZARVELLO.EXE konnte nicht gefunden werden - Änderung wird nicht in nächsten Programmlauf übernommen!"},
    StringEntry{908, "Die Ausrichtung wurde durchgeführt!"},
    StringEntry{909, "Die Adresse wurde gesichert!"},
    StringEntry{911, "Es sind keine Adressen vorhanden!"},
    StringEntry{912, "Der Eintrag wurde gelöscht!"},
    StringEntry{913, "Die Adresse ist bereits vorhanden!"},
    StringEntry{914, "Es ist kein Inhalt im Zwischenpuffer vorhanden!"},
    StringEntry{915, "Der Eintrag wurde kopiert!"},
    StringEntry{916, "Das Feld muss versorgt werden!"},
    StringEntry{917, "Das Feld muss numerisch versorgt werden!"},
    StringEntry{919, "Soll die Funktion durchgeführt werden?"},
    StringEntry{920, "Der Auswertungszeitraum wurde geändert!"},
    StringEntry{921, "Der Auswertungszeitraum <VON> ist fehlerhaft!"},
    StringEntry{922, "Der Auswertungszeitraum <BIS> ist fehlerhaft!"},
    StringEntry{933, "Der Auswertungszeitraum <VON> muß kleiner Auswertungszeitraum <BIS> sein!"},
    StringEntry{950, "Wollen Sie wirklich beenden?"},
    StringEntry{951, "Die Kontonummer der Bankendiskette ist nicht identisch mit dem aktuellen Konto! Weiter ?"},
    StringEntry{953, "Bitte SicherungsDiskette einlegen in Laufwerk: "},
    StringEntry{954, "Bitte Kunden/Banken-Diskette einlegen in Laufwerk: "},
    StringEntry{970, "Eingabe ist fehlerhaft!"},
    StringEntry{971, "Das Alte Passwort wurde nicht korrekt angegeben!"},
    StringEntry{972, "Das aktuelle Passwort wurde nicht korrekt angegeben!"},
    StringEntry{980, "Das Passwort wurde geändert!"},
    StringEntry{982, "Das Standard-Passwort <TAVRIN> wurde generiert!"},
};

// Looks for the first pair of neighbours whose ids do not rise; finding none means the ids are
// strictly ascending from start to end. Gaps are fine: 232 followed by 234 passes. An entry 235
// placed before 234 would be found, since 235 >= 234, and the result would be false.
constexpr bool sortedAndUnique()
{
    // Uses >= rather than > so that two equal ids count as a violation too; with > a duplicate
    // would pass, and stringText would only ever return the first of the two. Texts are not
    // compared, so the same wording may appear under several numbers, as it does for 211 and 213
    // or for 707 and 709.
    return std::ranges::adjacent_find(kStrings, [](const StringEntry& a, const StringEntry& b) {
               return a.id >= b.id;
           }) == kStrings.end();
}
// A new entry must go in at the place its number demands, not at the end of its topic. On an
// unsorted table the binary search could miss an entry that is there, and the user would get an
// empty message; here that becomes a build error.
static_assert(sortedAndUnique(), "string table must be sorted by id without duplicates");

}  // namespace

// Gives read-only access to the entries in ascending id order. The span carries the length, which
// the compiler counts from the initialiser, so adding an entry needs no change here.
std::span<const StringEntry> stringTable()
{
    // The array is a constant with static lifetime, so a caller may keep the span without copying
    // the entries.
    return kStrings;
}

// Returns an empty view for a number that is not in the table instead of failing. No entry has an
// empty text, so an empty result reliably means an unknown number, and a caller that shows
// messages can test for it.
std::string_view stringText(int id)
{
    // Finds the first entry whose id is not less than the one wanted, comparing just the id member
    // through the projection. For 250 that is the entry itself; for 233, which does not exist, it
    // is 234; for a number above 982 it is the end.
    const auto it = std::ranges::lower_bound(kStrings, id, {}, &StringEntry::id);
    // Being at or after the wanted place is not yet a match, so the id has to be compared as well:
    // 233 lands on 234 and is rejected. The test for the end must come first, because the end
    // iterator must not be dereferenced.
    if (it == kStrings.end() || it->id != id)
        return {};
    // The text is handed out as stored, without a copy or any replacement. Line breaks such as the
    // one in 263 and the names in angle brackets are part of the wording, and a drive letter for
    // 953 or 954 has to be appended by the caller to a string of its own.
    return it->text;
}

}  // namespace resources
