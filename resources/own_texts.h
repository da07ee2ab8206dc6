/*
 * Keeps the program's own wording in one compile-time table and looks it up by enum value. The
 * value of an OwnText doubles as the index into kOwnTexts, so a lookup is one array access without
 * a search. That works only while the table follows the enum, which a check run by the compiler
 * enforces: a misplaced or forgotten entry stops the build. ownText returns a view of the stored
 * text, ownString a copy to build on, and ownTextTable the whole list for code that walks it.
 */
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace resources {

// Every text the user sees that has no number in the string table: our own messages, captions,
// labels drawn in bands, button texts a procedure sets, report headings and the print job kinds.
// Fragments that code completes with a value (a count, a bank code) keep their blanks, as the
// pieces are put together byte for byte.
enum class OwnText {
    // Message box captions and buttons
    WarningCaption,
    InfoCaption,
    QuestionCaption,
    ButtonOk,
    ButtonCancel,
    // The & here and in ButtonNo marks the next letter, J or N, as the keyboard mnemonic. ButtonOk
    // and ButtonCancel carry none.
    ButtonYes,
    ButtonNo,

    // Messages about data files
    AlreadyRunning,
    AccountFileUnreadable,
    AccountFileUnwritable,
    AccountFileNotConverted,
    EmptyAccountFileNotRemoved,
    StatementsNotDeleted,
    StatementsNotRenamed,
    // The limit of 32000 is written into the text as plain digits, so a change of the limit has to
    // be made there as well.
    TooManyBookings,
    StatementsUnreadable,
    StatementsDamaged,
    StatementsUnwritable,
    AccountFileUnreadableStatementsKept,
    // Tells the user that both the account file and the statements are unchanged, so it fits only
    // where neither has been altered when the message appears.
    AccountFileUnwritableStatementsKept,
    // Promises that the balance is brought up to date when the account is next selected, unlike
    // the entry above. It is right only where that catch-up really follows.
    AccountFileUnwritableBalanceLater,

    // Main window
    ProgramTitle,
    Banner,
    AccountBandBlz,
    // Starts with a comma because it continues the line opened by AccountBandBlz: that text, the
    // bank code, this text, the account number. Both end in two blanks before their value.
    AccountBandNumber,
    TotalBand,
    // The leading blank separates the word from the amount before it. OverviewCredit and
    // OverviewDebit hold the same words in capitals, so the pairs are not interchangeable.
    TotalCredit,
    TotalDebit,

    // Account dialogs
    NewAccountTitle,
    ChangeAccountTitle,
    DeleteAccountTitle,
    ShowAccountTitle,
    AccountCount,
    NewAccountBand,
    CurrentAccountBand,
    ExistingAccountCount,
    HolderAtBank,
    // Stands between two values and brings its own blanks: after a count of 3 it reads "3 Konten,
    // Gesamtstand: ", ready for the total.
    AccountsTotal,
    OverviewCredit,
    OverviewDebit,

    // Booking dialogs
    ChangeBookingButton,
    InsertBookingButton,
    BlzBand,
    AccountNumberBand,
    ShortAccountNumber,
    AllBookings,

    // Password and print settings
    NewPasswordLabel,
    OldPasswordLabel,
    ChangePasswordTitle,
    DefinePasswordTitle,
    PrintSettingsBand,

    // Help viewer
    HelpTitle,
    HelpContents,
    HelpBack,
    HelpClose,

    // Print jobs: the kind in the progress dialog and the document name
    KindAccounts,
    KindTotalOverview,
    KindTotalStatistics,
    // This text and KindCodForm end in a blank, unlike the other kinds. Put directly before
    // Printing, which begins with one, they give two blanks in a row.
    KindTransferForm,
    KindCodForm,
    KindAddresses,
    KindLabels,
    KindEnvelope,
    KindStatements,
    KindChart,
    KindStandingOrders,
    KindQuickInfo,
    KindDisketteNote,
    KindDisketteSticker,
    KindDisketteRecordsShort,
    KindDisketteRecordsLong,
    // Has a blank on either side, so it joins two values without further spacing.
    DeviceOnPort,
    // Follows a kind: "Konten" and this text give "Konten drucken...".
    Printing,
    DefaultDocumentName,

    // Account reports
    BankConnection,
    BankName,
    Town,
    Street,
    Telephone,
    Fax,
    Blz,
    AccountHolder,
    Description,
    Name,
    AccountNumber,
    ListAccountNumber,
    Balance,
    Date,
    AccountListHeading,
    BalanceOrDescription,
    CreditMark,
    DebitMark,

    // Booking reports
    StatementAccountNumber,
    StatementNumber,
    BookingDate,
    StatementType,
    // From here to Debits the labels end in a colon without a blank, unlike StatementNumber or
    // BookingDate. Code that sets a value right behind them has to supply the gap itself.
    Amount,
    OldBalance,
    NewBalance,
    Credits,
    Debits,
    BookingsFor,
    Period,
    // Puts the year first, so the dates printed below it must be in that order, while the period
    // dialog titles its groups "TT.MM.JJ".
    DateColumn,
    AmountColumn,
    OldBalanceColumn,
    NewBalanceColumn,

    // Standing orders
    StandingOrdersBandTitle,
    StandingOrderCount,
    CurrentStandingOrder,
    StandingOrderFileUnreadable,
    StandingOrderFileUnwritable,
    StandingOrdersInOrder,
    StandingOrdersByDay,
    // Goes after its number, as in "12 Einträge gesamt", whereas StandingOrderCount goes before
    // it.
    StandingOrderLines,
    StandingOrderMarkHeading,
    // The mark has three labels of different length: "Buchungskennzeichen", this "Kennzeichen",
    // and "Kz." in StandingOrderMarkColumn. Swapping them changes the width a layout has to hold.
    StandingOrderMark,
    StandingOrderDay,
    StandingOrderStatementType,
    StandingOrderAmount,
    StandingOrderText,
    StandingOrderListHeading,
    StandingOrderMarkColumn,
    StandingOrderDayColumn,
    StandingOrderTypeColumn,
    StandingOrderTextColumn,

    // Has to stay last, since it sizes kOwnTexts. A new enumerator before it makes the array one
    // longer; if its entry is forgotten, the last element is zero-filled, its id reads as
    // WarningCaption, which is 0 and not that index, and the build stops.
    Count   // not a text: the number of entries
};

// The id repeats what the position already says, so that eachEntryInItsPlace can compare the two.
// Lookups read only the text.
struct OwnTextEntry {
    OwnText id;
    std::string_view text;
};

// UTF-8, byte-exact, odd spacing included. In the order of OwnText, one entry each.
inline constexpr std::array<OwnTextEntry, static_cast<std::size_t>(OwnText::Count)> kOwnTexts{{
    {OwnText::WarningCaption, "Meldung an den Benutzer von ZARVELLO..."},
    {OwnText::InfoCaption, "Information an den Benutzer von ZARVELLO..."},
    {OwnText::QuestionCaption, "Abfrage an den Benutzer von ZARVELLO..."},
    {OwnText::ButtonOk, "OK"},
    {OwnText::ButtonCancel, "Abbrechen"},
    {OwnText::ButtonYes, "&Ja"},
    {OwnText::ButtonNo, "&Nein"},

    {OwnText::AlreadyRunning, "ZARVELLO ist in diesem Programmverzeichnis bereits gestartet! Das Programm wird beendet."},
    {OwnText::AccountFileUnreadable, "Die Kontendatei konnte nicht gelesen werden!"},
    {OwnText::AccountFileUnwritable, "Die Kontendatei konnte nicht geschrieben werden! Sie bleibt unverändert."},
    {OwnText::AccountFileNotConverted,
     "Die Kontendatei konnte nicht in das neue Format umgestellt werden! Sie bleibt unverändert."},
    {OwnText::EmptyAccountFileNotRemoved, "Die leere Kontendatei konnte nicht entfernt werden!"},
    {OwnText::StatementsNotDeleted,
     "Die Auszüge des Kontos konnten nicht gelöscht werden! Das Konto bleibt erhalten."},
    {OwnText::StatementsNotRenamed, "Die Auszüge des Kontos konnten nicht auf die neue Kontonummer umbenannt werden!"},
    {OwnText::TooManyBookings, "Das Konto hat bereits 32000 Buchungen - weitere Buchungen sind nicht möglich!"},
    {OwnText::StatementsUnreadable, "Die Auszüge des Kontos konnten nicht gelesen werden! Sie bleiben unverändert."},
    {OwnText::StatementsDamaged, "Die Auszüge des Kontos sind beschädigt! Sie bleiben unverändert."},
    {OwnText::StatementsUnwritable,
     "Die Auszüge des Kontos konnten nicht geschrieben werden! Sie bleiben unverändert."},
    {OwnText::AccountFileUnreadableStatementsKept,
     "Die Kontendatei konnte nicht gelesen werden! Die Auszüge bleiben unverändert."},
    {OwnText::AccountFileUnwritableStatementsKept,
     "Die Kontendatei konnte nicht geschrieben werden! Kontendatei und Auszüge bleiben unverändert."},
    {OwnText::AccountFileUnwritableBalanceLater,
     "Die Kontendatei konnte nicht geschrieben werden! Der Kontostand wird beim nächsten Auswählen des Kontos "
     "nachgetragen."},

    {OwnText::ProgramTitle, "ZARVELLO"},
    {OwnText::Banner, " ZARVELLO,  Version 5.0"},
    {OwnText::AccountBandBlz, "Aktuelles Konto:  Bankleitzahl/Kz.:  "},
    {OwnText::AccountBandNumber, ", Kontonummer:  "},
    {OwnText::TotalBand, "Gesamtkontostand: "},
    {OwnText::TotalCredit, " Guthaben"},
    {OwnText::TotalDebit, " Soll"},

    {OwnText::NewAccountTitle, "Neues Konto aufnehmen"},
    {OwnText::ChangeAccountTitle, "Konto ändern"},
    {OwnText::DeleteAccountTitle, "Konto und dazugehörige Auszüge löschen"},
    {OwnText::ShowAccountTitle, "Konto anzeigen"},
    {OwnText::AccountCount, "Anzahl Konten: "},
    {OwnText::NewAccountBand, "Neues Konto erfassen... "},
    {OwnText::CurrentAccountBand, "Aktuelles Konto: "},
    {OwnText::ExistingAccountCount, "Anzahl vorhandener Konten: "},
    {OwnText::HolderAtBank, " bei  "},
    {OwnText::AccountsTotal, " Konten, Gesamtstand: "},
    {OwnText::OverviewCredit, " GUTHABEN"},
    {OwnText::OverviewDebit, " SOLL"},

    {OwnText::ChangeBookingButton, "Buchung Ändern"},
    {OwnText::InsertBookingButton, "Buchung Einfügen"},
    {OwnText::BlzBand, "BLZ/Kz.: "},
    {OwnText::AccountNumberBand, ". KontoNr.: "},
    {OwnText::ShortAccountNumber, ", Kto: "},
    {OwnText::AllBookings, "Alle Buchungen"},

    {OwnText::NewPasswordLabel, "Bitte neues Passwort eingeben"},
    {OwnText::OldPasswordLabel, "Bitte altes Passwort eingeben"},
    {OwnText::ChangePasswordTitle, "Passwort ändern"},
    {OwnText::DefinePasswordTitle, "Passwort neu definieren"},
    {OwnText::PrintSettingsBand, "Druckereinstellung, Schriftarten, Schriftgrößen..."},

    {OwnText::HelpTitle, "ZARVELLO - Hilfe"},
    {OwnText::HelpContents, "&Inhalt"},
    {OwnText::HelpBack, "&Zurück"},
    {OwnText::HelpClose, "&Schließen"},

    {OwnText::KindAccounts, "Konten"},
    {OwnText::KindTotalOverview, "Gesamtübersicht"},
    {OwnText::KindTotalStatistics, "Gesamt-Statistik"},
    {OwnText::KindTransferForm, "Überweisungsformular "},
    {OwnText::KindCodForm, "Nachnahmeformular "},
    {OwnText::KindAddresses, "Adressen"},
    {OwnText::KindLabels, "Etiketten"},
    {OwnText::KindEnvelope, "Briefumschlag"},
    {OwnText::KindStatements, "Auszüge"},
    {OwnText::KindChart, "Grafik"},
    {OwnText::KindStandingOrders, "Daueraufträge"},
    {OwnText::KindQuickInfo, "Quick-Info"},
    {OwnText::KindDisketteNote, "Disketten-Begleitzettel"},
    {OwnText::KindDisketteSticker, "Disketten-Aufkleber"},
    {OwnText::KindDisketteRecordsShort, "Disketten-Datensätze (Kurzform)"},
    {OwnText::KindDisketteRecordsLong, "Disketten-Datensätze (Langform)"},
    {OwnText::DeviceOnPort, " auf "},
    {OwnText::Printing, " drucken..."},
    {OwnText::DefaultDocumentName, "Dokument"},

    {OwnText::BankConnection, "Bankverbindung"},
    {OwnText::BankName, "Bankinstitut"},
    {OwnText::Town, "Ort"},
    {OwnText::Street, "Straße"},
    {OwnText::Telephone, "Telefon"},
    {OwnText::Fax, "Telefax"},
    {OwnText::Blz, "Blz/Kz."},
    {OwnText::AccountHolder, "Kontoinhaber"},
    {OwnText::Description, "Bezeichnung"},
    {OwnText::Name, "Name"},
    {OwnText::AccountNumber, "KtoNr."},
    {OwnText::ListAccountNumber, "KontoNr."},
    {OwnText::Balance, "Kontostand"},
    {OwnText::Date, "Datum"},
    {OwnText::AccountListHeading, "Kontenübersicht "},
    {OwnText::BalanceOrDescription, "Kontostand/Bez."},
    {OwnText::CreditMark, " H"},
    {OwnText::DebitMark, " S"},

    {OwnText::StatementAccountNumber, "KtoNr: "},
    {OwnText::StatementNumber, "Auszugnummer: "},
    {OwnText::BookingDate, "Datum: "},
    {OwnText::StatementType, ", Auszugart: "},
    {OwnText::Amount, "Umsatz:"},
    {OwnText::OldBalance, "Alter Stand:"},
    {OwnText::NewBalance, "Neuer Stand:"},
    {OwnText::Credits, "Zugänge:"},
    {OwnText::Debits, "Abgänge:"},
    {OwnText::BookingsFor, "Buchungen für Blz/Kz.: "},
    {OwnText::Period, "Zeitraum: "},
    {OwnText::DateColumn, "JJ/MM/TT"},
    {OwnText::AmountColumn, " Umsatz"},
    {OwnText::OldBalanceColumn, " Alter Stand"},
    {OwnText::NewBalanceColumn, " Neuer Stand"},

    {OwnText::StandingOrdersBandTitle, "Daueraufträge bearbeiten..."},
    {OwnText::StandingOrderCount, "Anzahl Einträge: "},
    {OwnText::CurrentStandingOrder, "Aktueller Dauerauftrag: "},
    {OwnText::StandingOrderFileUnreadable, "Die Datei der Daueraufträge konnte nicht gelesen werden!"},
    {OwnText::StandingOrderFileUnwritable,
     "Die Datei der Daueraufträge konnte nicht geschrieben werden! Sie bleibt unverändert."},
    {OwnText::StandingOrdersInOrder, "Daueraufträge in Reihenfolge der Eingabe..."},
    {OwnText::StandingOrdersByDay, "Daueraufträge nach Datum sortiert... "},
    {OwnText::StandingOrderLines, " Einträge gesamt"},
    {OwnText::StandingOrderMarkHeading, "Buchungskennzeichen"},
    {OwnText::StandingOrderMark, "Kennzeichen"},
    {OwnText::StandingOrderDay, "Buchungstag"},
    {OwnText::StandingOrderStatementType, "Auszugart"},
    {OwnText::StandingOrderAmount, "Umsatz"},
    {OwnText::StandingOrderText, "Buchungstext"},
    {OwnText::StandingOrderListHeading, "Daueraufträge "},
    {OwnText::StandingOrderMarkColumn, "Kz."},
    {OwnText::StandingOrderDayColumn, "Tag"},
    {OwnText::StandingOrderTypeColumn, "AuszArt"},
    {OwnText::StandingOrderTextColumn, "Text"},
}};

// Compares each stored id with its index. If the entries for ButtonYes (5) and ButtonNo (6) were
// swapped, index 5 would hold id 6 and the result would be false. Only ids are compared, so a
// wrong or empty text passes unnoticed.
constexpr bool eachEntryInItsPlace()
{
    for (std::size_t i = 0; i < kOwnTexts.size(); ++i)
        if (static_cast<std::size_t>(kOwnTexts[i].id) != i)
            return false;
    return true;
}
// ownText indexes without looking at the stored id, so without this check a shifted table would
// silently show the wrong messages. Being in the header, it is evaluated wherever the table is
// included.
static_assert(eachEntryInItsPlace(), "own texts must follow the order of OwnText");

// Accepts any real text id but not Count, which would index one past the end; the array access
// does no range check at run time. The view refers to a string literal and stays valid for the
// whole program.
constexpr std::string_view ownText(OwnText id)
{
    return kOwnTexts[static_cast<std::size_t>(id)].text;
}

// The same as a string, for texts put together with values.
inline std::string ownString(OwnText id)
{
    // The copy owns its bytes, so the caller can append to it without touching the table.
    return std::string(ownText(id));
}

// Lists the entries in enum order, with the id beside each text. The span owns nothing, but the
// array behind it lasts as long as the program.
inline std::span<const OwnTextEntry> ownTextTable()
{
    return kOwnTexts;
}

}  // namespace resources
