/*
 * Checks the program's own texts, those without a message number. The table is read by position,
 * so its order has to follow the OwnText enumeration, and Count has to equal its length. No text
 * may occur twice, neither within the table nor in the numbered string table.
 */
#include "resources/own_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "resources/string_table.h"

namespace {

using resources::OwnText;
using resources::ownText;
using resources::ownTextTable;

TEST(OwnTexts, EveryEntryIsFilledAndSaidOnce)
{
    const auto table = ownTextTable();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(OwnText::Count));
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        // Entry i must carry id i; an entry inserted in the wrong place shows up here at the first
        // shifted position.
        EXPECT_EQ(static_cast<std::size_t>(table[i].id), i);
        EXPECT_FALSE(table[i].text.empty());
        // insert reports false in second when an equal text is already in the set; views compare
        // by content, not by address.
        EXPECT_TRUE(seen.insert(table[i].text).second) << "twice: \"" << table[i].text << '"';
    }
}

// A text with a number is shown by its number; our own table never repeats one.
TEST(OwnTexts, NoneRepeatsANumberedMessage)
{
    std::set<std::string_view> numbered;
    for (const auto& entry : resources::stringTable())
        numbered.insert(entry.text);
    for (const auto& entry : ownTextTable()) {
        SCOPED_TRACE(entry.text);
        EXPECT_FALSE(numbered.contains(entry.text));
    }
}

// Compares whole texts, so leading and trailing blanks count: HolderAtBank has one blank before
// and two after the word.
TEST(OwnTexts, LookupGivesExactBytes)
{
    struct Case { OwnText id; std::string_view text; };
    const Case cases[] = {
        {OwnText::WarningCaption, "Meldung an den Benutzer von ZARVELLO..."},
        {OwnText::AccountFileUnreadable, "Die Kontendatei konnte nicht gelesen werden!"},
        {OwnText::AccountFileUnwritableBalanceLater,
         "Die Kontendatei konnte nicht geschrieben werden! Der Kontostand wird beim nächsten Auswählen des Kontos "
         "nachgetragen."},
        {OwnText::HolderAtBank, " bei  "},
        {OwnText::KindTransferForm, "Überweisungsformular "},
        {OwnText::NewBalanceColumn, " Neuer Stand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ownText(c.id), c.text);
    }
}

}  // namespace
