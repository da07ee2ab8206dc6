/*
 * Plays statement imports through scripted dialogs against an account kept in a temporary folder.
 * The fixture writes a small MT940 file, makes one account current and registers the scripts with
 * the headless host before it starts the import; the scripts act as the user and check what the
 * dialogs show. Afterwards the tests look at bookings, messages and context, which carry over from
 * one import to the next within a test. The balance check is also tested alone, with plain figures
 * and neither host nor files.
 */
#include "payments/statement_import.h"

#include "payments/statement_booking.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "bookings/booking_actions.h"
#include "bookings/booking_fixture.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/dateiwahl.h"
#include "resources/dialogs/ktoimp.h"
#include "session/context.h"
#include "support/fixed_text.h"

namespace {

using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using test_support::text;
namespace k = resources::ktoimp;
namespace w = resources::dateiwahl;

// Opening 100.00 H, a debit of 155.50 and a credit of 20.00, closing 35.50 S.
constexpr std::string_view kMt940 =
    ":20:STARTUMSE\r\n"
    ":25:37040044/0532013000\r\n"
    ":28C:00012/001\r\n"
    ":60F:C260131EUR100,00\r\n"
    ":61:2602010201DR155,50NDDTNONREF//REF-0001\r\n"
    ":86:105?00LASTSCHRIFT?20Abschlag Februar?32Stadtwerke K\xF6ln\r\n"
    ":61:260202C20,NTRFNONREF\r\n"
    ":86:Umbuchung vom Sparkonto\r\n"
    ":62F:D260202EUR35,50\r\n"
    "-\r\n";

class StatementImport : public ::testing::Test {
protected:
    StatementImport() : ctx(host, dir.path())
    {
        // The first test expects one message per booking run, so confirmations have to be switched
        // on.
        ctx.settings.showConfirmations = 1;
        // Binary mode keeps the CR LF pairs as written on every platform. The temporary stream
        // closes at the end of the statement, so the file is complete before an import opens it.
        std::ofstream(dir.path() / "auszug.sta", std::ios::binary) << kMt940;
    }

    void openAccount(std::string_view blz, std::string_view number)
    {
        accounts::AccountRecord r;
        r.bankName = text<41>("Commerzbank Köln");
        r.blz = text<16>(blz);
        r.description = text<31>("Girokonto");
        r.holderName = text<41>("Erika Müller");
        r.accountNumber = text<16>(number);
        r.day = 1;
        r.month = 1;
        r.year = 126;
        // Equals the opening balance in kMt940; with another amount the balance check would report
        // a deviation.
        r.balance = booking_test::amount("+100.00");
        ASSERT_EQ(accounts::AccountFile(dir.path()).append(r), store::Err::Ok);
        // Takes record 0, so the account just appended becomes current only if the account file
        // held no record before.
        accounts::makeAccountCurrent(ctx, 0);
    }

    // Chooses `file` by typing its name in the chooser, then lets `script` play KTOIMP.
    void run(const std::string& file, HeadlessHost::DialogScript script)
    {
        host.onDialog("DATEIWAHL", [file](HeadlessDialog& d) {
            d.type(w::kName, file);
            d.press(w::kOpen);
        });
        // Without a script KTOIMP is left unregistered, for runs that must be refused before that
        // dialog opens.
        if (script)
            host.onDialog("KTOIMP", std::move(script));
        // Set anew for each run, because an import leaves the folder of the chosen file here.
        ctx.statementFolder = dir.path();
        payments::runStatementImport(ctx);
    }

    std::vector<std::string> bookings() const
    {
        // An account without a booking file counts as one without bookings, so callers can compare
        // with an empty list.
        const auto file = bookings::currentBookingFile(ctx);
        return file ? booking_test::listed(*file) : std::vector<std::string>{};
    }

    // The declaration order matters: members are constructed in this order, and ctx is built from
    // both the host and the folder path.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
};

TEST_F(StatementImport, BooksTheMarkedEntriesAndChecksTheBalances)
{
    // The trailing underscore and the missing leading zero must not prevent the match with
    // 37040044/0532013000 in the statement.
    openAccount("37040044", "532013000_");
    run("auszug.sta", [](HeadlessDialog& d) {
        EXPECT_EQ(d.text(k::kFormat), "MT940");
        EXPECT_EQ(d.text(k::kOpening), "100.00 H");
        EXPECT_EQ(d.text(k::kClosing), "35.50 S");
        EXPECT_EQ(d.text(k::kBefore), "100.00 H");
        // Both entries start out marked: 100.00 - 155.50 + 20.00 = -35.50, shown as 35.50 S.
        EXPECT_EQ(d.text(k::kAfter), "35.50 S");
        EXPECT_EQ(d.text(k::kCheck), "Die Salden stimmen überein: Endsaldo des Auszugs = Kontostand nach dem Buchen.");
        ASSERT_EQ(d.listCount(k::kEntries), 2);
        // Name and text come from the parts ?32 and ?20 of the :86: line, and the single byte F6
        // in the file has become an ö.
        EXPECT_EQ(d.listText(k::kEntries, 0), "01.02.2026\t| 155.50 S\t| Stadtwerke Köln\t| Abschlag Februar");
        EXPECT_TRUE(d.listIsMarked(k::kEntries, 0));
        EXPECT_TRUE(d.listIsMarked(k::kEntries, 1));

        d.select(k::kEntries, 1);   // unmarks the credit
        // Only the debit is left: 100.00 - 155.50 = -55.50, which is 20.00 away from the closing
        // balance of -35.50.
        EXPECT_EQ(d.text(k::kAfter), "55.50 S");
        EXPECT_EQ(d.text(k::kCheck), "Achtung: Der Kontostand nach dem Buchen weicht um 20.00 vom Endsaldo des Auszugs ab!");
        d.press(k::kBook);
        EXPECT_EQ(d.text(k::kCount), "2 Einträge, davon bereits gebucht: 1");
        // Booking keeps the dialog open and recalculates it, so the balance before the next run
        // already includes the debit.
        EXPECT_EQ(d.text(k::kBefore), "55.50 S");
        EXPECT_NE(d.listText(k::kEntries, 0).find("(gebucht) Stadtwerke"), std::string::npos);
        EXPECT_FALSE(d.listIsMarked(k::kEntries, 0));
        EXPECT_TRUE(d.listIsMarked(k::kEntries, 1)) << "what is left to book is marked again";
        d.select(k::kEntries, 0);   // a booked entry cannot be marked
        EXPECT_FALSE(d.listIsMarked(k::kEntries, 0));
        d.press(k::kBook);
        EXPECT_FALSE(d.isEnabled(k::kBook));
        EXPECT_EQ(d.text(k::kCheck), "Die Salden stimmen überein: Endsaldo des Auszugs = Kontostand nach dem Buchen.");
        d.press(k::kBack);
    });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{0, 0})) << "one confirmation per booking run";
    // The figure after @ is the balance before that booking: 100.00 - 155.50 gives the -55.50 from
    // which the credit starts.
    EXPECT_EQ(bookings(), (std::vector<std::string>{"-155.50 @ +100.00 (Stadtwerke Köln, Abschlag Februar)",
                                                    "+20.00 @ -55.50 (Umbuchung vom Sparkonto)"}));
    // The fixture method bookings() does not hide the namespace here, since a name in front of ::
    // is looked up only among namespaces, types and templates.
    const auto first = *bookings::readBooking(*bookings::currentBookingFile(ctx), 0);
    // The number comes from :28C:00012/001 without its leading zeros and sheet number, the type
    // from the four letters after the amount in the :61: line.
    EXPECT_EQ(first.statementNo, 12);
    EXPECT_EQ(first.statementType.text(), "NDDT");
    EXPECT_EQ(booking_test::shown(ctx.currentAccount.balance), "-35.50");

    // Read again: the debit is known by its reference, the credit by date, amount and text.
    run("auszug.sta", [](HeadlessDialog& d) {
        EXPECT_EQ(d.text(k::kCount), "2 Einträge, davon bereits gebucht: 2");
        EXPECT_FALSE(d.isEnabled(k::kBook));
        d.press(k::kBack);
    });
    // Emptying the references and changing the text below removes both ways to recognise the
    // debit. The credit is still found by date, amount and text, so the count drops from 2 to 1
    // and not to 0.
    std::ofstream(dir.path() / "ktoimp.ref", std::ios::trunc) << "";
    auto changed = *bookings::readBooking(*bookings::currentBookingFile(ctx), 0);
    changed.text = text<101>("Strom");
    ASSERT_TRUE(bookings::changeBooking(ctx, 0, changed));
    run("auszug.sta", [](HeadlessDialog& d) {
        EXPECT_EQ(d.text(k::kCount), "2 Einträge, davon bereits gebucht: 1") << "neither reference nor text";
        d.press(k::kBack);
    });
}

TEST_F(StatementImport, RefusesFilesOfOtherAccountsAndOtherFiles)
{
    std::ofstream(dir.path() / "fremd.xml") << R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY x SYSTEM "file:///etc/passwd">]><Document>&x;</Document>)";
    std::ofstream(dir.path() / "brief.txt") << "Sehr geehrte Damen und Herren";
    struct Case {
        const char* blz;
        const char* number;
        const char* file;
        // Only the beginning of the message is compared, so a case may leave out the rest of the
        // wording.
        std::string message;
    };
    // The IBANs consist of DE, two check digits, the bank code and the account number padded to
    // ten digits. The first case differs from the statement only in the bank code; in the last one
    // the letter X rules out an IBAN.
    const Case cases[] = {
        {"10020030", "532013000", "auszug.sta",
         "Der Kontoauszug gehört zu einem anderen Konto (IBAN DE89 3704 0044 0532 0130 00) als das aktuelle Konto "
         "(IBAN DE32 1002 0030 0532 0130 00). Es wird nichts gebucht."},
        {"37040044", "532013000", "fremd.xml", "Die Datei enthält eine Dokumenttyp-Angabe"},
        {"37040044", "532013000", "brief.txt", "Die Datei ist kein Kontoauszug"},
        {"37040044", "53201X", "auszug.sta", "Für das aktuelle Konto lässt sich keine IBAN bilden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // openAccount makes record 0 current, so the account of the previous case has to go first;
        // otherwise the later cases would still run with bank code 10020030.
        std::filesystem::remove(dir.path() / "k0000000.000");
        openAccount(c.blz, c.number);
        // The host collects messages across runs, and each case expects exactly one of its own.
        host.clearMessages();
        run(c.file, nullptr);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].request.text.substr(0, c.message.size()), c.message);
        EXPECT_TRUE(bookings().empty());
    }
    // An entry here would mean that a file was refused only after the import dialog had opened.
    EXPECT_EQ(std::count(host.dialogsRun().begin(), host.dialogsRun().end(), "KTOIMP"), 0);
}

TEST_F(StatementImport, ChooserWalksTheFoldersAndRefusesMissingFiles)
{
    openAccount("37040044", "532013000");
    std::filesystem::create_directories(dir.path() / "Bank" / "2026");
    std::filesystem::create_directories(dir.path() / ".versteckt");
    std::ofstream(dir.path() / "Bank" / "2026" / "februar.sta", std::ios::binary) << kMt940;
    std::ofstream(dir.path() / "Bank" / "Zettel.txt") << "";
    std::ofstream(dir.path() / "Bank" / "april.sta") << "";
    host.onDialog("DATEIWAHL", [](HeadlessDialog& d) {
        EXPECT_EQ(d.focus(), w::kName);
        d.type(w::kName, "fehlt.sta");
        d.press(w::kOpen);   // 'Diese Datei gibt es nicht'
        d.setText(w::kName, "Bank");
        d.press(w::kOpen);   // a folder typed in is entered
        std::vector<std::string> lines;
        for (int i = 0; i < d.listCount(w::kEntries); ++i)
            lines.push_back(d.listText(w::kEntries, i));
        // The parent comes first, then folders, then files sorted without regard to case; by
        // character code Zettel.txt would precede april.sta.
        EXPECT_EQ(lines, (std::vector<std::string>{"[..]", "[2026]", "april.sta", "Zettel.txt"}));
        d.select(w::kEntries, 1);
        EXPECT_EQ(d.text(w::kName), "");
        // Selecting a folder has cleared the name, so Open acts on the selected line instead of a
        // typed name.
        d.press(w::kOpen);   // the selected folder
        d.select(w::kEntries, 1);
        EXPECT_EQ(d.text(w::kName), "februar.sta");
        d.doubleClick(w::kEntries, 1);
    });
    host.onDialog("KTOIMP", [](HeadlessDialog& d) {
        EXPECT_EQ(d.text(k::kFile), "februar.sta");
        d.press(k::kBack);
    });
    ctx.statementFolder = dir.path();
    payments::runStatementImport(ctx);
    // The one message is for fehlt.sta; entering folders and leaving the import without booking
    // raise none.
    EXPECT_EQ(host.messageIds().size(), 1u);
    EXPECT_EQ(ctx.statementFolder, dir.path() / "Bank" / "2026") << "the next file is looked for there";
}

TEST(StatementBalanceCheck, SaysWhichBalanceDisagrees)
{
    payments::BankStatement s;
    // Amounts are whole cents with the sign of the balance: 10000 is 100.00 H and -3550 is 35.50
    // S.
    s.opening = payments::StatementBalance{10000, {31, 1, 2026}};
    s.closing = payments::StatementBalance{-3550, {2, 2, 2026}};
    // The opening balance is compared with before - booked, so entries already booked do not count
    // as a deviation: -5550 + 15550 = 10000. In the third case both ends are off by 10.00, and the
    // opening balance is the one reported.
    struct Case { std::int64_t before, booked, after; const char* text; };
    const Case cases[] = {
        {10000, 0, -3550, "Die Salden stimmen überein: Endsaldo des Auszugs = Kontostand nach dem Buchen."},
        {-5550, -15550, -3550, "Die Salden stimmen überein: Endsaldo des Auszugs = Kontostand nach dem Buchen."},
        {9000, 0, -4550, "Achtung: Der Anfangssaldo des Auszugs weicht um 10.00 vom Kontostand vor diesen Buchungen ab!"},
        {10000, 0, -5550, "Achtung: Der Kontostand nach dem Buchen weicht um 20.00 vom Endsaldo des Auszugs ab!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(payments::balanceCheckText(s, c.before, c.booked, c.after), c.text);
    EXPECT_EQ(payments::balanceCheckText(payments::BankStatement{}, 0, 0, 0),
              "Der Auszug nennt keine Salden; sie können nicht verglichen werden.");
}

}  // namespace
