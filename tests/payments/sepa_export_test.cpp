/*
 * Drives the way from a DTAUS diskette to a SEPA file through the dialogs, with a headless host
 * pressing keys and buttons. A test writes a diskette image into a temporary folder, then run()
 * starts the drive dialog and hands a script to the SEPA dialog, which checks field texts, focus
 * and files while it is open. After run() returns, the test looks at what stays behind: the
 * messages shown, the XML files, the print jobs and the stored creditor identifier and mandates.
 * Scripts must be registered before the dialog loop starts, because control comes back to the test
 * only when the dialogs have ended.
 */
#include "payments/sepa_export.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payments/diskette_dialogs.h"
#include "payments/sepa_files.h"
#include "platform/dialog_keys.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/dateiwahl.h"
#include "resources/dialogs/laufwerk.h"
#include "resources/dialogs/sepaers.h"
#include "resources/menu.h"
#include "resources/own_texts.h"
#include "sepa_check.h"
#include "sepa_diskette.h"
#include "session/context.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace l = resources::laufwerk;
namespace s = resources::sepaers;
namespace w = resources::dateiwahl;
using namespace payments;
using platform::Button;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using sepa_diskette::Payment;

// Names and purposes are cp1252 bytes, as on a diskette. The literal after \xDF has to be split,
// since the E behind it is a hex digit and would be read as part of the escape. The cents add up
// to 123450 + 99 + 99999999999 = 100000123548, which the dialog shows as 1000001235.48 EUR.
const std::vector<Payment> kPayments = {
    {"M\xDC" "LLER & S\xD6HNE", "50010517", "12345678", 123450, "RECHNUNG 4711 STRA\xDF" "E", "4711"},
    {"ANNA SCHMIDT", "37040044", "532013000", 99, "MIETE *JANUAR* 50%", ""},
    {"BAU GMBH", "10020030", "9999999999", 99999999999, "ABSCHLAG", ""},
};

// Gives each test its own temporary folder, host and context. The folder itself holds the
// program's data, the folder below it plays the diskette, so a test can tell which of the two a
// file was written to.
class SepaExport : public ::testing::Test {
protected:
    SepaExport() : ctx(host, dir.path())
    {
        ctx.settings.showConfirmations = 1;
        fs::create_directories(drive());
        // Instead of printing, the job notes which function is current at the moment of the call.
        // That shows whether the dialog switched to the list job before it asked for the printout.
        ctx.runPrintJob = [this](platform::Dialog* caller) {
            printed.push_back(ctx.currentFunction);
            EXPECT_NE(caller, nullptr);
        };
    }
    fs::path drive() const { return dir.path() / "Diskette-A"; }

    // Replaces DTAUS1.TXT and leaves other files of the drive alone, so mandates stored there
    // outlast a second diskette. The stream is a temporary and closes at the end of the statement,
    // so the bytes are on disk before a dialog reads them.
    void writeDiskette(Kind kind, const std::vector<Payment>& payments)
    {
        const auto bytes = sepa_diskette::diskette(kind, payments);
        std::ofstream(drive() / "DTAUS1.TXT", std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                                       static_cast<std::streamsize>(bytes.size()));
    }

    // Menu 7400: drive A: in LAUFWERK, then `script` in SEPAERS.
    void run(HeadlessHost::DialogScript script)
    {
        ctx.currentFunction = kSepaFromDiskette;
        // Message 954 turns up on the way to the drive and needs an answer. messages() leaves it
        // out again, so the tests count just the texts they are about.
        host.answer(954, Button::Ok);
        // When the diskette is refused the drive dialog stays open after Continue. Back then ends
        // it; without that press the run would have no way out.
        host.onDialog("LAUFWERK", [](HeadlessDialog& dlg) {
            dlg.press(l::kContinue);
            if (!dlg.ended())
                dlg.press(l::kBack);
        });
        // A null script means that no SEPA dialog is expected, as for the bad diskettes.
        if (script)
            host.onDialog("SEPAERS", std::move(script));
        runDisketteDrive(ctx);
        // Printing changes the current function for a while, as the list job in `printed` shows.
        // It must be back at the menu function when the dialogs are done.
        EXPECT_EQ(ctx.currentFunction, kSepaFromDiskette);
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& m : host.messages())
            if (m.request.messageId != 954)
                texts.push_back(m.request.text);
        return texts;
    }

    // Sorted, because a directory iterator gives the entries in no particular order. The
    // comparison with ".xml" is case-sensitive, and a folder that does not exist makes the
    // iterator throw.
    std::vector<fs::path> xmlFiles(const fs::path& folder) const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".xml")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Read in binary so that offsets and line ends stay as written. A file that cannot be opened
    // gives an empty string, so compare with exists() where that difference matters.
    static std::string contents(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Prints a note and returns where the schema check cannot run. GTEST_SKIP here would mark the
    // whole test as skipped, although its dialog checks did run.
    void expectValid(const fs::path& file, const std::string& format)
    {
        if (const auto missing = sepa_check::schemaMissing(format)) {
            std::cout << "schema check skipped: " << *missing << "\n";
            return;
        }
        EXPECT_EQ(sepa_check::schemaErrors(file, format), "") << file;
    }

    // The context is built from the folder and the host, so both have to be declared before it.
    // Members are destroyed in reverse order, which lets the context go first.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    // Function numbers current at each print call, in call order.
    std::vector<std::int16_t> printed;
};

TEST_F(SepaExport, MenuItemStandsInTheDiskettePopup)
{
    const auto& menu = resources::mainMenu();
    const auto popup = std::find_if(menu.popups.begin(), menu.popups.end(),
                                    [](const auto& item) { return item.text == "&Datenträgeraustausch"; });
    ASSERT_NE(popup, menu.popups.end());
    // Guards back() and the index size() - 2 below. The new item has to be last, with a separator
    // directly before it.
    ASSERT_GE(popup->items.size(), 2u);
    EXPECT_EQ(popup->items.back().id, resources::cmd::kSepaFromDiskette);
    EXPECT_EQ(popup->items.back().text, "&SEPA-Datei erstellen...");
    EXPECT_EQ(popup->items[popup->items.size() - 2].kind, platform::MenuItemKind::Separator);
}

// The whole credit path in one dialog: three refused dates, two files created in the same second,
// one printout. The five expected messages follow from that, three for the dates and two for the
// files.
TEST_F(SepaExport, CreditDisketteBecomesATransferFile)
{
    writeDiskette(Kind::CustomerCredit, kPayments);
    run([this](HeadlessDialog& d) {
        EXPECT_EQ(d.text(s::kOrderingName), "MUSTERMANN GMBH");
        EXPECT_EQ(d.text(s::kOrderingIban), "DE93 3705 0198 1234 5678 90");
        EXPECT_EQ(d.text(s::kDateLabel), "Ausführung am (TT.MM.JJ):");
        EXPECT_EQ(d.text(s::kDate), "16.12.26");
        EXPECT_EQ(d.focus(), s::kDate);
        EXPECT_FALSE(d.isVisible(s::kCreditorId));
        EXPECT_FALSE(d.isVisible(s::kStoreMandate));
        EXPECT_EQ(d.text(s::kCount), "3 Zahlungen, Summe 1000001235.48 EUR");
        // Amounts are filled with underscores to twelve places, so 0.99 gets eight of them and
        // 999999999.99 none. Account 12345678 is filled to ten digits inside the IBAN, which gives
        // the ending 0012 3456 78.
        EXPECT_EQ(d.lines(s::kPayments),
                  (std::vector<std::string>{"1\t| _____1234.50\t| MUELLER + SOEHNE\t| DE43 5001 0517 0012 3456 78",
                                            "2\t| ________0.99\t| ANNA SCHMIDT\t| DE89 3704 0044 0532 0130 00",
                                            "3\t| 999999999.99\t| BAU GMBH\t| DE73 1002 0030 9999 9999 99"}));
        EXPECT_EQ(d.text(s::kFolder), drive().string());
        EXPECT_EQ(d.text(s::kFile), "(noch nicht erstellt)");
        // Yesterday, a day that does not exist and a word. After each one the focus returns to the
        // date field, and the messages are compared below in this same order.
        for (const char* date : {"15.12.26", "31.02.27", "morgen"}) {
            d.setText(s::kDate, date);
            d.press(s::kCreate);
            EXPECT_EQ(d.focus(), s::kDate);
        }
        EXPECT_TRUE(xmlFiles(drive()).empty());
        // A year of four digits is accepted as well, though the label asks for two.
        d.setText(s::kDate, "18.12.2026");
        d.press(s::kCreate);
        EXPECT_EQ(d.text(s::kFile), "SEPA-UEB-20261216-120000.xml");
        d.press(s::kCreate);   // the same second: a second file beside the first
        EXPECT_EQ(d.text(s::kFile), "SEPA-UEB-20261216-120000-2.xml");
        d.press(s::kPrint);
        // The printout data belongs to the file created last, not to the first one of this dialog.
        EXPECT_EQ(ctx.sepaPrintout.fileName, "SEPA-UEB-20261216-120000-2.xml");
        EXPECT_EQ(ctx.sepaPrintout.requested, "18.12.2026");
        EXPECT_EQ(ctx.sepaPrintout.order.payments.size(), 3u);
        d.press(s::kBack);
    });
    const auto texts = messages();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "Das Datum liegt in der Vergangenheit. Bitte ein Datum ab heute eingeben.");
    EXPECT_TRUE(texts[1].starts_with("Das Datum ist ungültig.")) << texts[1];
    EXPECT_TRUE(texts[2].starts_with("Das Datum ist ungültig.")) << texts[2];
    EXPECT_EQ(texts[3], "Die SEPA-Datei wurde erstellt:\n" + (drive() / "SEPA-UEB-20261216-120000.xml").string() +
                            "\n3 Zahlungen, Summe 1000001235.48 EUR.");
    EXPECT_EQ(printed, (std::vector<std::int16_t>{kSepaListJob}));
    ASSERT_EQ(xmlFiles(drive()).size(), 2u);
    const std::vector<fs::path> files{drive() / "SEPA-UEB-20261216-120000.xml", drive() / "SEPA-UEB-20261216-120000-2.xml"};
    const std::string xml = contents(files[0]);
    // The message id ends in a running number besides the second. Without it both files, made at
    // 12:00:00, would carry the same id.
    EXPECT_NE(xml.find("<MsgId>ZV20261216120000-1</MsgId>"), std::string::npos);
    EXPECT_NE(contents(files[1]).find("<MsgId>ZV20261216120000-2</MsgId>"), std::string::npos) << "ids never repeat";
    EXPECT_NE(xml.find("<Dt>2026-12-18</Dt>"), std::string::npos);
    // The file holds names, accounts and amounts, so nobody but its owner may read or write it.
    EXPECT_EQ(fs::status(files[0]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    expectValid(files[0], "pain.001.001.09");
}

// Goes through the refusals of a debit in the order a user meets them: creditor identifier,
// mandate, reference, signature date. A second run then shows what was remembered. Each refused
// step gives one message, so five refusals and one created file make the six texts.
TEST_F(SepaExport, DebitsAskCreditorIdAndMandatesAndKeepThem)
{
    writeDiskette(Kind::CustomerDebit, {kPayments[0], kPayments[1]});
    run([this](HeadlessDialog& d) {
        EXPECT_EQ(d.text(s::kDateLabel), "Fälligkeit am (TT.MM.JJ):");
        EXPECT_EQ(d.text(s::kDate), "18.12.26") << "two working days after Wednesday 16.12.";
        EXPECT_TRUE(d.isVisible(s::kCreditorId));
        EXPECT_EQ(d.text(s::kCreditorId), "");
        EXPECT_EQ(d.lines(s::kSequence), (std::vector<std::string>{"Wiederkehrend (RCUR)", "Einmalig (OOFF)"}));
        EXPECT_EQ(d.listSelection(s::kSequence), 0);
        EXPECT_EQ(d.listText(s::kPayments, 0),
                  "1\t| _____1234.50\t| MUELLER + SOEHNE\t| DE43 5001 0517 0012 3456 78\t| (Mandat fehlt)");

        d.press(s::kCreate);   // no creditor identifier
        EXPECT_EQ(d.focus(), s::kCreditorId);
        d.type(s::kCreditorId, "DE97ZZZ09999999999");
        d.press(s::kCreate);   // wrong check digits
        // Blanks and small letters are accepted. After the press the field shows the compact form
        // in capitals, and the check moves on to the mandates.
        d.setText(s::kCreditorId, "de98 zzz 0999 9999 999");
        d.press(s::kCreate);   // no mandate for the first payment
        EXPECT_EQ(d.text(s::kCreditorId), "DE98ZZZ09999999999");
        // The dialog leads to the gap: the payment without a mandate is selected and the focus
        // stands in its reference field.
        EXPECT_EQ(d.focus(), s::kMandateRef);
        EXPECT_EQ(d.listSelection(s::kPayments), 0);

        d.type(s::kMandateRef, "M 1");
        d.type(s::kSignedOn, "01.02.20");
        d.press(s::kStoreMandate);   // a blank in the reference
        d.setText(s::kMandateRef, "M-1");
        d.setText(s::kSignedOn, "17.12.26");
        d.press(s::kStoreMandate);   // signed tomorrow
        d.setText(s::kSignedOn, "01.02.20");
        d.press(s::kStoreMandate);
        EXPECT_EQ(d.listSelection(s::kPayments), 1) << "on to the next payment";
        EXPECT_EQ(d.text(s::kMandateRef), "");
        EXPECT_TRUE(d.listText(s::kPayments, 0).ends_with("\t| M-1 01.02.2020"));
        d.type(s::kMandateRef, "M/2");
        d.type(s::kSignedOn, "29.02.24");
        d.press(s::kStoreMandate);
        // Entry 1 of the list is the single collection, which has to show up as OOFF in the file.
        d.select(s::kSequence, 1);
        d.press(s::kCreate);
        EXPECT_EQ(d.text(s::kFile), "SEPA-LAS-20261216-120000.xml");
        d.press(s::kBack);
    });
    const auto texts = messages();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_TRUE(texts[0].starts_with("Für Lastschriften muss die Gläubiger-Identifikationsnummer")) << texts[0];
    EXPECT_TRUE(texts[1].starts_with("Die Gläubiger-Identifikationsnummer ist ungültig.")) << texts[1];
    EXPECT_TRUE(texts[2].starts_with("Zahlung 1: Das Mandat fehlt.")) << texts[2];
    EXPECT_TRUE(texts[3].starts_with("Die Mandatsreferenz darf 1 bis 35 Zeichen haben")) << texts[3];
    EXPECT_TRUE(texts[4].starts_with("Das Unterschriftsdatum des Mandats ist ungültig")) << texts[4];
    // The creditor identifier is kept in the program's data folder and not on the diskette,
    // because it belongs to the ordering party and serves for other diskettes too.
    EXPECT_EQ(readCreditorId(dir.path()), "DE98ZZZ09999999999");
    const auto file = drive() / "SEPA-LAS-20261216-120000.xml";
    const std::string xml = contents(file);
    EXPECT_NE(xml.find("<SeqTp>OOFF</SeqTp>"), std::string::npos);
    EXPECT_NE(xml.find("<MndtId>M/2</MndtId>"), std::string::npos);
    expectValid(file, "pain.008.001.08");

    // The diskette edited later: payments reordered, one added. Each payer keeps its mandate.
    writeDiskette(Kind::CustomerDebit, {kPayments[2], kPayments[1], kPayments[0]});
    // Drops the six texts of the first run, so that the single message expected below can come
    // from the second run alone.
    host.clearMessages();
    run([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(s::kCreditorId), "DE98ZZZ09999999999");
        // Mandates are found by payer and not by position. The new payment 1 has none, while M-1,
        // typed for payment 1 of the first diskette, now stands at payment 3.
        EXPECT_TRUE(d.listText(s::kPayments, 0).ends_with("\t| (Mandat fehlt)"));
        EXPECT_TRUE(d.listText(s::kPayments, 1).ends_with("\t| M/2 29.02.2024"));
        EXPECT_TRUE(d.listText(s::kPayments, 2).ends_with("\t| M-1 01.02.2020"));
        EXPECT_EQ(d.text(s::kMandateRef), "") << "the first payment has none yet";
        d.select(s::kPayments, 2);
        EXPECT_EQ(d.text(s::kMandateRef), "M-1");
        EXPECT_EQ(d.text(s::kSignedOn), "01.02.20");
        // The third payment is selected and has a mandate, yet creating still checks the list from
        // the first payment on and moves the selection there.
        d.press(s::kCreate);
        EXPECT_EQ(d.listSelection(s::kPayments), 0) << "the payment without mandate is shown";
        d.press(s::kBack);
    });
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("Zahlung 1: Das Mandat fehlt.")) << messages()[0];
}

// Every case must end with one message, without the SEPA dialog, and with the drive as it was
// before. The expected text is compared as a beginning, since a message may go on with details.
TEST_F(SepaExport, BadDiskettesAreToldAndChangeNothing)
{
    struct Case { const char* name; std::function<void()> prepare; std::string message; };
    const Case cases[] = {
        {"no DTAUS file", [] {}, "DTAUS1.TXT nicht vorhanden, oder Datei inkonsistent. Verarbeitung wird abgebrochen!"},
        {"empty diskette", [this] { writeDiskette(Kind::CustomerCredit, {}); },
         "Die Diskette enthält keine Zahlungen. Es wird keine SEPA-Datei erstellt."},
        {"bank diskette", [this] { writeDiskette(Kind::BankDebit, kPayments); },
         "Die Diskette ist eine Bankendiskette. Eine SEPA-Datei lässt sich nur aus einer Kundendiskette erstellen."},
        {"cut off",
         [this] {
             writeDiskette(Kind::CustomerCredit, kPayments);
             // Cuts inside the second payment: 128 bytes of A record, the first slot of 256, then
             // 100 of the next 256 bytes.
             fs::resize_file(drive() / "DTAUS1.TXT", 128 + 256 + 100);
         },
         "Die DTAUS-Datei der Diskette ist beschädigt oder unvollständig. Es wird keine SEPA-Datei erstellt."},
        {"a letter", [this] { std::ofstream(drive() / "DTAUS1.TXT") << "Sehr geehrte Damen und Herren"; },
         "Die Datei auf der Diskette ist keine DTAUS-Datei einer Kundendiskette. Es wird keine SEPA-Datei erstellt."},
        {"account with a letter",
         [this] {
             // The record itself can be read with a letter in the account number; it fails when
             // the IBAN is formed. Index 1 is payment 2 in the message, because payments are
             // counted from one for the user.
             auto payments = kPayments;
             payments[1].account = "1234567A";
             writeDiskette(Kind::CustomerCredit, payments);
         },
         "Zahlung 2: Aus BLZ und Kontonummer lässt sich keine IBAN bilden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case. Left-over files would spoil the entry count below and
        // could give the first case a diskette.
        fs::remove_all(drive());
        fs::create_directories(drive());
        c.prepare();
        // An empty string stands for no file here. It works because each case that writes a file
        // puts bytes into it, and the entry count below relies on the same rule: none without a
        // file, otherwise one.
        const auto before = fs::exists(drive() / "DTAUS1.TXT") ? contents(drive() / "DTAUS1.TXT") : std::string();
        host.clearMessages();
        run(nullptr);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].starts_with(c.message)) << messages()[0];
        EXPECT_EQ(fs::exists(drive() / "DTAUS1.TXT") ? contents(drive() / "DTAUS1.TXT") : std::string(), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(drive()), fs::directory_iterator()), before.empty() ? 0 : 1);
    }
    // Counted over all the cases together, as the list of dialogs is not cleared between them.
    EXPECT_EQ(std::count(host.dialogsRun().begin(), host.dialogsRun().end(), "SEPAERS"), 0);
}

TEST_F(SepaExport, AFailingWriteLeavesNoFileAndTheDialogOpen)
{
    writeDiskette(Kind::CustomerCredit, kPayments);
    // A folder with the name of the temporary file blocks the write. This works for any user,
    // whereas removed write permission would not stop root.
    fs::create_directory(drive() / "tmp.tmp");
    run([this](HeadlessDialog& d) {
        d.press(s::kCreate);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.text(s::kFile), "(noch nicht erstellt)");
        fs::remove(drive() / "tmp.tmp");
        // Creating again in the same dialog has to succeed. The name has no "-2", so the failed
        // attempt left nothing that occupies the first one.
        d.press(s::kCreate);
        EXPECT_EQ(d.text(s::kFile), "SEPA-UEB-20261216-120000.xml");
        d.press(s::kBack);
    });
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], "Die SEPA-Datei konnte nicht geschrieben werden. Es wurde keine Datei angelegt.");
    EXPECT_EQ(xmlFiles(drive()).size(), 1u);
}

// Walks the folder dialog with Enter, whose effect depends on the name field: a typed path or a
// marked folder is entered, an empty name chooses the folder shown.
TEST_F(SepaExport, TheFileGoesToAFolderChosenByKeyboard)
{
    writeDiskette(Kind::CustomerCredit, kPayments);
    fs::create_directories(dir.path() / "Bank" / "SEPA");
    // A plain file beside the subfolder, to show that the list leaves files out.
    std::ofstream(dir.path() / "Bank" / "brief.txt") << "";
    host.onDialog("DATEIWAHL", [this](HeadlessDialog& d) {
        EXPECT_EQ(d.text(w::kOpen), "Ordner &wählen");
        // The dialog shows the resolved path. The temporary folder may lie behind a symbolic link,
        // so the plain path need not match.
        EXPECT_EQ(d.text(w::kFolder), fs::weakly_canonical(drive()).string());
        d.setText(w::kName, (dir.path() / "Bank").string());
        d.key(platform::DialogKey::Enter);   // enters the folder typed in
        EXPECT_EQ(d.lines(w::kEntries), (std::vector<std::string>{"[..]", "[SEPA]"})) << "folders only";
        d.select(w::kEntries, 1);
        EXPECT_EQ(d.text(w::kName), "SEPA");
        d.key(platform::DialogKey::Enter);   // enters the marked folder
        EXPECT_EQ(d.text(w::kName), "");
        d.key(platform::DialogKey::Enter);   // chooses the folder shown
    });
    run([](HeadlessDialog& d) {
        d.press(s::kChooseFolder);
        d.press(s::kCreate);
        d.press(s::kBack);
    });
    EXPECT_EQ(xmlFiles(dir.path() / "Bank" / "SEPA").size(), 1u);
    EXPECT_TRUE(xmlFiles(drive()).empty());
}

// Without a mouse: Tab walks the fields (the hidden debit fields left out), Enter in a field
// writes nothing, the mnemonics press their buttons.
TEST_F(SepaExport, UsableByKeyboardAlone)
{
    using platform::DialogKey;
    writeDiskette(Kind::CustomerCredit, kPayments);
    run([this](HeadlessDialog& d) {
        // The starting focus plus seven Tab presses give eight entries. A credit has seven stops,
        // so the eighth is the date field again and proves that the circle closes.
        std::vector<platform::ControlId> order{d.focus()};
        for (int i = 0; i < 7; ++i) {
            d.key(DialogKey::Tab);
            order.push_back(d.focus());
        }
        EXPECT_EQ(order, (std::vector<platform::ControlId>{s::kDate, s::kPayments, s::kChooseFolder, s::kCreate,
                                                           s::kPrint, s::kHelp, s::kBack, s::kDate}));
        d.key(DialogKey::Enter);
        EXPECT_TRUE(xmlFiles(drive()).empty()) << "Enter in a field writes no file";
        // The letters show their buttons by what follows: e creates the file, d prints the list, h
        // opens help and z ends the dialog.
        d.alt(U'e');
        EXPECT_EQ(xmlFiles(drive()).size(), 1u);
        d.alt(U'd');
        d.alt(U'h');
        d.alt(U'z');
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(printed, (std::vector<std::int16_t>{kSepaListJob}));
    ASSERT_FALSE(host.helpCalls().empty());
    EXPECT_EQ(host.helpCalls().back().context, 710);

    writeDiskette(Kind::CustomerDebit, kPayments);
    run([](HeadlessDialog& d) {
        std::vector<platform::ControlId> order{d.focus()};
        // With the debit fields the circle is longer. Seven presses get as far as the folder
        // button and cover the fields that a credit hides.
        for (int i = 0; i < 7; ++i) {
            d.key(DialogKey::Tab);
            order.push_back(d.focus());
        }
        EXPECT_EQ(order, (std::vector<platform::ControlId>{s::kDate, s::kCreditorId, s::kSequence, s::kPayments,
                                                           s::kMandateRef, s::kSignedOn, s::kStoreMandate,
                                                           s::kChooseFolder}));
        d.type(s::kMandateRef, "M-1");
        d.type(s::kSignedOn, "01.02.20");
        // Stores the mandate typed above; the selection moving on to payment 2 is the sign that it
        // was accepted.
        d.alt(U'b');
        EXPECT_EQ(d.listSelection(s::kPayments), 1);
        d.alt(U'z');
    });
}

// A mandate file too large to read is told and never replaced by the one mandate typed now.
TEST_F(SepaExport, AMandateFileThatCannotBeReadIsNotWritten)
{
    writeDiskette(Kind::CustomerDebit, {kPayments[0]});
    const auto mandates = drive() / "SEPAMAND.TXT";
    std::ofstream(mandates, std::ios::binary) << "50010517\t0012345678\tANNA\tM-9\t2024-01-01\n";
    // Growing the file by resize_file fills it with zero bytes up to one byte over the limit. The
    // good line at the start stays, so a program that read just the beginning would find M-9 and
    // might write back a shortened file.
    fs::resize_file(mandates, kMaxMandateFileSize + 1);
    run([](HeadlessDialog& d) {
        d.type(s::kMandateRef, "M-1");
        d.type(s::kSignedOn, "01.02.20");
        d.press(s::kStoreMandate);
        EXPECT_EQ(d.focus(), s::kMandateRef);
        d.press(s::kBack);
    });
    const std::string told = resources::ownString(resources::OwnText::SepaMandatesUnreadable);
    // The text comes twice in a run with a single press of the store button, so the user hears of
    // the file apart from that attempt too.
    EXPECT_EQ(messages(), (std::vector<std::string>{told, told}));
    EXPECT_EQ(fs::file_size(mandates), kMaxMandateFileSize + 1);
    EXPECT_TRUE(contents(mandates).starts_with("50010517\t0012345678\tANNA\tM-9\t"));
}

}  // namespace
