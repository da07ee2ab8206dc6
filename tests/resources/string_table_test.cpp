/*
 * Checks the table of numbered messages and the lookup by id. Ids have to rise strictly through
 * the table, texts must be neither empty nor too long for the message box, and an id without an
 * entry gives an empty text. Since no entry is empty, an empty result can only mean an unknown id.
 */
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using resources::stringTable;
using resources::stringText;

TEST(StringTable, IsSortedUniqueAndFitsTheMessageBox)
{
    const auto table = stringTable();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].id);
        EXPECT_FALSE(table[i].text.empty());
        // The box shows at most 250 characters; UTF-8 bytes bound the character count.
        EXPECT_LE(table[i].text.size(), 250u);
        // The first entry has no predecessor. Strictly less rules out a duplicate id as well as a
        // wrong order.
        if (i > 0) {
            EXPECT_LT(table[i - 1].id, table[i].id);
        }
    }
}

// Line breaks and trailing blanks belong to the texts: 263 contains a newline, and 953 and 954 end
// in a blank after the colon.
TEST(StringTable, LookupGivesExactTexts)
{
    struct Case { int id; std::string_view text; };
    const Case cases[] = {
        {201, "Das Konto ist mit dieser BLZ/Kennz. und Kontonr. bereits vorhanden!"},
        {213, "alphanumerische Eingaben und ()#$%&!-_ sind zugelassen!"},
        {220, "Datum ist ungültig, bitte <Tag, Monat, Jahr> überprüfen!"},
        {263, "Die Kundendiskette wurde erstellt\nBegleitzettel und Etikett-Aufkleber Drucken ?"},
        {264, "Der Eintrag für die Kundendiskette wurde gesichert"},
        {267, "Auf der Disk ist die File DTAUS1.TXT vorhanden. Soll diese überschrieben werden ?"},
        {905, "ZARVELLO.EXE konnte nicht gefunden werden - Änderung wird nicht in nächsten "
              "Programmlauf übernommen!"},
        {933, "Der Auswertungszeitraum <VON> muß kleiner Auswertungszeitraum <BIS> sein!"},
        {953, "Bitte SicherungsDiskette einlegen in Laufwerk: "},
        {954, "Bitte Kunden/Banken-Diskette einlegen in Laufwerk: "},
        {982, "Das Standard-Passwort <TAVRIN> wurde generiert!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(stringText(c.id), c.text);
    }
}

// The first and last entries are where a search through sorted ids is most easily off by one.
TEST(StringTable, FirstLastAndSharedTextsAreFound)
{
    const auto table = stringTable();
    EXPECT_EQ(stringText(table.front().id), table.front().text);
    EXPECT_EQ(stringText(table.back().id), table.back().text);
    // 211 and 213 share one text; 707 and 709 likewise.
    EXPECT_EQ(stringText(211), stringText(213));
    // Two ids may share a text; only the ids have to be unique.
    EXPECT_EQ(stringText(707), stringText(709));
}

TEST(StringTable, UnknownIdGivesEmptyText)
{
    // Takes ids below and above the table as well as gaps inside it, such as 233 between 220 and
    // 263.
    for (const int id : {0, -1, 200, 233, 300, 600, 602, 700, 999, 100000}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(stringText(id).empty());
    }
}

}  // namespace
