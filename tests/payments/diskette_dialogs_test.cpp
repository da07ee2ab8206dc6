/*
 * Drives the diskette dialogs from end to end without a screen. A test registers scripts by dialog
 * name and answers by message number on the headless host, then starts runDisketteDrive or
 * runRecordList, which opens the dialogs and so runs the scripts. Scripts and answers must
 * therefore be in place before the step that needs them. Afterwards the test looks at the messages
 * shown, the session context and the bytes of DTAUS1.TXT. Sizes follow from the layout: 128 bytes
 * for the A record, 256 for each payment slot and 128 for the trailer.
 */
#include "payments/diskette_dialogs.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dtaus_fixture.h"
#include "foreign_diskette.h"
#include "sepa_check.h"
#include "payments/dtaus_file.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/datinf.h"
#include "resources/dialogs/dattrg.h"
#include "resources/dialogs/datvor.h"
#include "resources/dialogs/datwah.h"
#include "resources/dialogs/laufwerk.h"
#include "resources/own_texts.h"
#include "resources/string_table.h"
#include "session/context.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace l = resources::laufwerk;
namespace v = resources::datvor;
namespace t = resources::dattrg;
namespace w = resources::datwah;
namespace i = resources::datinf;
using namespace payments;
using platform::Button;
using platform::Icon;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;

// Disk number, date and reference are left as the dialog offers them. The ö in the place also
// checks the conversion from UTF-8 to the Latin-1 of the stored details.
void fillHeader(HeadlessDialog& dlg)
{
    dlg.type(v::kName, "Mustermann GmbH");
    dlg.type(v::kAccount, "1234567890");
    dlg.type(v::kBlz, "37050198");
    dlg.type(v::kBankName, "Sparkasse");
    dlg.type(v::kPlaceAndDate, "Köln, 16.12.26");
}

// Clearing first keeps values of the entry shown before out of the new one. The payment type is
// not set, so a test that depends on it must select it afterwards.
void fillPayment(HeadlessDialog& dlg, std::string_view name, std::string_view amount)
{
    dlg.press(t::kClearInput);
    dlg.type(t::kName, name);
    dlg.type(t::kBlz, "50010517");
    dlg.type(t::kAccount, "12345678");
    dlg.type(t::kPurpose, "Rechnung");
    dlg.type(t::kAmount, amount);
}

// The header of an existing diskette without header details: the three fields they fill.
void confirmHeader(HeadlessDialog& dlg)
{
    dlg.type(v::kBankName, "BANK");
    dlg.type(v::kDisketteNumber, "1");
    dlg.type(v::kPlaceAndDate, "Bonn");
    dlg.press(v::kCorrect);
}

// Counts and entry numbers are painted, not held in controls, so they are read from what a paint
// run draws. The strings are copied because the surface ends with this function. In the payment
// dialog the last text is the entry line, which is why tests take back().
std::vector<std::string> bandTexts(HeadlessDialog& dlg)
{
    const auto surface = dlg.paint();
    std::vector<std::string> texts;
    for (const auto* text : surface.texts())
        texts.push_back(text->text);
    return texts;
}

// Gives each test its own temporary folder, host and session. Drive a: is the subfolder
// Diskette-A, while files that belong to the program, such as header details and text blocks, lie
// in the folder above it.
class DisketteTest : public ::testing::Test {
protected:
    DisketteTest() : ctx(host, dir.path())
    {
        // Set here so that the message lists the tests expect do not depend on a default.
        ctx.settings.showConfirmations = 1;
        fs::create_directories(drive());
    }
    fs::path drive() const { return dir.path() / "Diskette-A"; }
    fs::path file() const { return drive() / "DTAUS1.TXT"; }

    // Chooses drive A: in LAUFWERK for the task; `inside` runs after "Fortsetzen...".
    int runTask(std::int16_t task, HeadlessHost::DialogScript header = {}, HeadlessHost::DialogScript entries = {})
    {
        ctx.currentFunction = task;
        // Message 954 asks for the diskette to be put in. The answer has to be given before the
        // run, as a question without an answer counts as Cancel.
        host.answer(954, Button::Ok);
        host.onDialog("LAUFWERK", [](HeadlessDialog& dlg) {
            EXPECT_EQ(dlg.lines(l::kDrives), (std::vector<std::string>{"[-a-]", "[-b-]"}));
            EXPECT_EQ(dlg.listSelection(l::kDrives), 0);
            dlg.press(l::kContinue);
            // When the task is refused, for example for a missing file, the drive dialog stays
            // open. Going back then ends it, so that the run returns and the test can look at the
            // message.
            if (!dlg.ended())
                dlg.press(l::kBack);
        });
        // Scripts are registered just when given, so a test that expects a refusal at the drive
        // can leave them out.
        if (header)
            host.onDialog("DATVOR", std::move(header));
        if (entries)
            host.onDialog("DATTRG", std::move(entries));
        return runDisketteDrive(ctx);
    }

    // Writes A record and payments but no trailer, as a diskette left open would look. Payment k
    // is over k units, 100 times k in cents, and is named NAME k, so tests can tell entries and
    // sums apart. A test that needs a closed diskette calls writeTrailer afterwards.
    void writeDiskette(Kind kind, int payments)
    {
        std::vector<char> bytes;
        const ARecord a = dtaus_fixture::header(kind);
        dtaus_fixture::append(bytes, a);
        for (int k = 1; k <= payments; ++k)
            dtaus_fixture::append(bytes, buildCSlot(dtaus_fixture::payment(100 * k, "NAME " + std::to_string(k)), a));
        test_support::writeFile(file(), bytes, fs::perms(0600));
    }

    void writeBytes(const std::vector<char>& bytes) { test_support::writeFile(file(), bytes, fs::perms(0600)); }

    // The texts of the boxes shown, but the drive question.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (const auto& m : host.messages())
            if (m.request.messageId != 954)
                texts.push_back(m.request.text);
        return texts;
    }

    // The order matters: ctx is built from host and dir, so both must be declared before it.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
};

std::string own(resources::OwnText id)
{
    return resources::ownString(id);
}

// Follows one payment through the whole task: header, form, file, trailer and the details kept
// beside it. The trailer comes from leaving with Back, which counts as success and returns 1.
TEST_F(DisketteTest, NewDisketteFromHeaderToTrailer)
{
    const int result = runTask(
        kNewCreditDiskette,
        [](HeadlessDialog& dlg) {
            EXPECT_EQ(dlg.text(v::kDisketteNumber), "1");
            EXPECT_EQ(dlg.text(v::kDay) + dlg.text(v::kMonth) + dlg.text(v::kYear), "161226");
            fillHeader(dlg);
            dlg.press(v::kCorrect);
        },
        [this](HeadlessDialog& dlg) {
            EXPECT_EQ(dlg.title(), "Kundendiskette bearbeiten <Überweisungen>, Disk-Nummer: 1");
            EXPECT_EQ(dlg.text(t::kPartyLabel), "Empfänger:");
            EXPECT_EQ(dlg.text(t::kOrderingName), "MUSTERMANN GMBH");
            EXPECT_EQ(dlg.listCount(t::kPaymentType), 15);
            // A new entry has the number after the last stored one, so an empty diskette shows
            // entry 1 of 0. After the first save the form moves on to entry 2 of 1.
            EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 1 von 0 (Neueintrag)");
            // With no payment only the form, its save, the text blocks, help and back act.
            for (const auto id : {t::kNew, t::kDeleteEntry, t::kFinish, t::kShowList, t::kDeleteAll, t::kFirst,
                                  t::kPrevious, t::kNext, t::kLast, t::kPrintSlip, t::kPrintLabel})
                EXPECT_FALSE(dlg.isEnabled(id)) << id;
            fillPayment(dlg, "Anna Schmidt", "12,5");
            dlg.press(t::kSave);
            EXPECT_EQ(host.messageIds(), (std::vector<int>{954, 264}));
            EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 2 von 1 (Neueintrag)");
            EXPECT_EQ(dlg.text(t::kName), "");
            EXPECT_EQ(dlg.focus(), t::kName);
            dlg.press(t::kNext);   // the new entry is the last one
            EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 2 von 1 (Neueintrag)");
            dlg.press(t::kPrevious);
            EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 1 von 1 (Update)");
            // Going back shows the entry as stored and not as typed: the name in capitals, the
            // amount 12,5 as nine digits with two decimals, the account filled up to ten digits.
            EXPECT_EQ(dlg.text(t::kName), "ANNA SCHMIDT");
            EXPECT_EQ(dlg.text(t::kAmount), "000000012.50");
            EXPECT_EQ(dlg.text(t::kAccount), "0012345678");
            dlg.press(t::kBack);
        });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(host.messageIds().front(), 954);
    EXPECT_EQ(host.messages().front().request.text, "Bitte Kunden/Banken-Diskette einlegen in Laufwerk: a:");
    EXPECT_EQ(host.messages().front().request.icon, Icon::Information);
    // 128 for the A record, 256 for the one payment and 128 for the trailer.
    EXPECT_EQ(fs::file_size(file()), 512u);
    const auto e = readTrailer(file());
    ASSERT_TRUE(e);
    // Positions count from 1. The 20 characters are two fields side by side: seven digits of
    // count, 0000001, and thirteen digits of cents, 0000000001250.
    EXPECT_EQ(field(*e, 11, 20), "00000010000000001250");
    // Bank name, disk number and place are kept outside the diskette file, in the program's
    // folder. The bank name is stored in capitals, the place as typed.
    EXPECT_EQ(readHeaderDetails(dir.path()), (HeaderDetails{"SPARKASSE", "1", "K\xF6ln, 16.12.26"}));
    EXPECT_EQ(ctx.diskette.path, "a:DTAUS1.TXT");
}

// A diskette written through the dialogs reads back the same in hbci4j's DTAUS parser, a
// banking library of its own: kind, ordering account, each payment, count and the trailer's sums.
TEST_F(DisketteTest, ABankingLibraryReadsTheDisketteAsWritten)
{
    if (const auto missing = sepa_check::readerMissing())
        GTEST_SKIP() << *missing;
    struct Payment { const char* name; const char* blz; const char* account; const char* purpose; const char* amount; };
    // The third amount makes the sum 10000086249 cents, more than 32 bits can hold, and the sum of
    // the accounts passes that limit too. An ß has to survive the change to capitals.
    const Payment payments[] = {
        {"Anna Schmidt", "50010517", "12345678", "Rechnung 4711", "12,5"},
        {"JÜRGEN GRÖßE", "37040044", "532013000", "Miete Dezember", "850"},   // umlauts as capitals only
        {"BÄCKEREI ÖZ & Co", "10020030", "9876543210", "Brot + BRÖTCHEN", "99999999,99"},
    };
    runTask(kNewCreditDiskette,
            [](HeadlessDialog& dlg) {
                fillHeader(dlg);
                dlg.press(v::kCorrect);
            },
            [&](HeadlessDialog& dlg) {
                for (const auto& p : payments) {
                    dlg.press(t::kClearInput);
                    dlg.type(t::kName, p.name);
                    dlg.type(t::kBlz, p.blz);
                    dlg.type(t::kAccount, p.account);
                    dlg.type(t::kPurpose, p.purpose);
                    dlg.type(t::kAmount, p.amount);
                    dlg.press(t::kSave);
                }
                dlg.press(t::kBack);
            });
    const auto e = readTrailer(file());
    ASSERT_TRUE(e);
    // The trailer pads its numbers with zeros and the other reader does not, so 0000003 has to
    // become 3 before the two are compared.
    const auto number = [&](std::size_t position, std::size_t width) {
        return std::to_string(leadingNumber(field(*e, position, width)));
    };
    // Checked against a fixed number because the comparison below takes its count from this same
    // trailer.
    EXPECT_EQ(number(11, 7), "3");
    EXPECT_EQ(sepa_check::readDtausBack(file()),
              "type=credit\n"
              "account=37050198 1234567890\n"
              "count=" + number(11, 7) + "\n"
              "cents=" + number(18, 13) + "\n"
              "accounts=" + number(31, 17) + "\n"
              "blzs=" + number(48, 17) + "\n"
              "payment 50010517 0012345678 1250 51 ANNA SCHMIDT RECHNUNG 4711\n"
              "payment 37040044 0532013000 85000 51 JÜRGEN GRÖßE MIETE DEZEMBER\n"
              "payment 10020030 9876543210 9999999999 51 BÄCKEREI ÖZ & CO BROT + BRÖTCHEN\n");
}

// The whole task by keyboard: Enter continues with the selected drive, Tab walks the header in
// the order the bank reads it, Enter confirms and saves, Alt+Z leaves.
TEST_F(DisketteTest, ADisketteIsWrittenByKeyboardAlone)
{
    using platform::DialogKey;
    // runTask would press the buttons of the drive dialog, so this test sets up the task by
    // itself.
    ctx.currentFunction = kNewDebitDiskette;
    host.answer(954, Button::Ok);
    host.onDialog("LAUFWERK", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.focus(), l::kDrives);
        dlg.key(DialogKey::Enter);
    });
    host.onDialog("DATVOR", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.focus(), v::kName);
        // The reference is left empty but is still a stop on the way; after it Tab must land on
        // the ordering party. The fields after that are filled directly, without checking the
        // order.
        const std::pair<platform::ControlId, std::string_view> fields[] = {
            {v::kName, "Mustermann"}, {v::kAccount, "1234567890"}, {v::kReference, ""}};
        for (const auto& [id, text] : fields) {
            EXPECT_EQ(dlg.focus(), id);
            dlg.type(id, text);
            dlg.key(DialogKey::Tab);
        }
        EXPECT_EQ(dlg.focus(), v::kOrderingParty);
        dlg.type(v::kBlz, "37050198");
        dlg.type(v::kBankName, "Sparkasse");
        dlg.type(v::kPlaceAndDate, "Bonn");
        dlg.key(DialogKey::Enter);
    });
    host.onDialog("DATTRG", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.focus(), t::kName);
        fillPayment(dlg, "Anna", "5");
        dlg.key(DialogKey::Enter);
        // Enter has saved the payment: the form stands on the next new entry, just as after the
        // save button.
        EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 2 von 1 (Neueintrag)");
        dlg.alt(U'z');
    });
    EXPECT_EQ(runDisketteDrive(ctx), 1);
    EXPECT_EQ(fs::file_size(file()), 512u);
}

TEST_F(DisketteTest, AnExistingFileIsKeptWhenTheUserCancels)
{
    writeDiskette(Kind::CustomerCredit, 2);
    const auto before = test_support::readFile(file());
    // Message 267 comes up because the drive already holds a file. Cancel must end the task with 0
    // before any header dialog opens.
    host.answer(267, Button::Cancel);
    EXPECT_EQ(runTask(kNewDebitDiskette), 0);
    EXPECT_EQ(host.messageIds(), (std::vector<int>{954, 267}));
    EXPECT_EQ(test_support::readFile(file()), before);
    // Leaving the header of a new diskette keeps the old file, too.
    host.answer(267, Button::Ok);
    // Even after OK the old file must last until the new header is confirmed. If it were emptied
    // right after the question, going back here would lose two payments.
    EXPECT_EQ(runTask(kNewDebitDiskette, [](HeadlessDialog& dlg) { dlg.press(v::kBack); }), 0);
    EXPECT_EQ(test_support::readFile(file()), before);
}

TEST_F(DisketteTest, EditingRefusesTheOtherKindForeignLongRecordsAndMissingFiles)
{
    // The drive is still empty here, so 265 is the answer to a missing file. A file of the other
    // kind gives 266 instead.
    EXPECT_EQ(runTask(kEditCreditDiskette), 0);
    EXPECT_EQ(host.messageIds().back(), 265);
    writeDiskette(Kind::CustomerCredit, 1);
    const auto before = test_support::readFile(file());
    EXPECT_EQ(runTask(kEditDebitDiskette), 0);
    EXPECT_EQ(host.messageIds().back(), 266);
    EXPECT_EQ(test_support::readFile(file()), before);

    auto bytes = before;
    // A record of 274 bytes does not fit the fixed 256-byte slots by which entries are found and
    // rewritten. The diskette is therefore refused as a whole and left as it is.
    dtaus_fixture::append(bytes, dtaus_fixture::longRecord(dtaus_fixture::header(), 274, "LANG"));
    test_support::writeFile(file(), bytes, fs::perms(0600));
    EXPECT_EQ(runTask(kEditCreditDiskette), 0);
    EXPECT_EQ(host.messageIds().back(), 265);
    EXPECT_EQ(test_support::readFile(file()), bytes);
}

TEST_F(DisketteTest, EditingShowsTheHeaderAndStartsOnTheNewEntry)
{
    writeDiskette(Kind::CustomerDebit, 3);
    // The disk number is not in the DTAUS file, so it is stored here first for the header dialog
    // to show. It also lets the header be confirmed without typing anything.
    ASSERT_EQ(writeHeaderDetails(dir.path(), {"SPARKASSE", "7", "Bonn"}), store::Err::Ok);
    const int result = runTask(
        kEditDebitDiskette,
        [](HeadlessDialog& dlg) {
            EXPECT_EQ(dlg.text(v::kName), "MUSTERMANN GMBH");
            EXPECT_EQ(dlg.text(v::kAccount), "1234567890");
            // Name and ordering party belong to the existing file and are shown but locked.
            EXPECT_FALSE(dlg.isEnabled(v::kName));
            EXPECT_FALSE(dlg.isEnabled(v::kOrderingParty));
            EXPECT_EQ(dlg.text(v::kDisketteNumber), "7");
            EXPECT_EQ(dlg.text(v::kDay) + dlg.text(v::kMonth) + dlg.text(v::kYear), "070395");
            dlg.press(v::kCorrect);
        },
        [this](HeadlessDialog& dlg) {
            EXPECT_EQ(dlg.title(), "Kundendiskette bearbeiten <Lastschriften>, Disk-Nummer: 7");
            EXPECT_EQ(dlg.text(t::kPartyLabel), "Zahlungspflichiger:");
            EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 4 von 3 (Neueintrag)");
            // Deleting the second of three.
            dlg.press(t::kPrevious);
            // From the new entry 4 two steps back lead to entry 2.
            dlg.press(t::kPrevious);
            EXPECT_EQ(dlg.text(t::kName), "NAME 2");
            host.answer(707, Button::Ok);
            dlg.press(t::kDeleteEntry);
            // After a deletion the entry before the deleted one is shown, here entry 1 of the
            // remaining 2.
            EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 1 von 2 (Update)");
            // Closing the window ends the task like Back: it returns 1 and the trailer is written.
            // Two payments are left, so the file has 128 + 512 + 128 = 768 bytes.
            dlg.close();
        });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(fs::file_size(file()), 768u);
    std::vector<std::string> names;
    (void)scanFile(file(), [&](std::size_t, std::size_t, std::span<const char> c) {
        names.emplace_back(field(c, 94, 6));
        return true;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"NAME 1", "NAME 3"}));
}

// With no entry before the deleted one, the form falls back to an empty new entry, and the buttons
// that need a payment are disabled again. The closed file is A record and trailer, 256 bytes.
TEST_F(DisketteTest, DeletingTheOnlyEntryLeavesAnEmptyNewEntry)
{
    writeDiskette(Kind::CustomerCredit, 1);
    runTask(kEditCreditDiskette, confirmHeader, [this](HeadlessDialog& dlg) {
        dlg.press(t::kFirst);
        host.answer(707, Button::Ok);
        dlg.press(t::kDeleteEntry);
        EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 1 von 0 (Neueintrag)");
        EXPECT_EQ(dlg.text(t::kName), "");
        EXPECT_FALSE(dlg.isEnabled(t::kDeleteEntry));
        EXPECT_FALSE(dlg.isEnabled(t::kFinish));
        dlg.press(t::kBack);
    });
    EXPECT_EQ(fs::file_size(file()), 256u);
}

TEST_F(DisketteTest, AStoredKeyTheKindDoesNotOfferIsNotChangedUnseen)
{
    writeDiskette(Kind::CustomerCredit, 1);
    auto slot = readSlot(file(), 1).value();
    // Position 45 holds the five-digit text key. It is written past the dialogs, since the list of
    // payment types has no such key to choose.
    putField(slot, 45, "99999");
    ASSERT_EQ(writeSlot(file(), 1, slot), store::Err::Ok);
    runTask(kEditCreditDiskette, confirmHeader, [this](HeadlessDialog& dlg) {
        dlg.press(t::kFirst);
        // With nothing selected, the save must stop with 262 and put the focus on the list. If the
        // dialog picked a first type instead, saving would replace the stored key without a word.
        EXPECT_EQ(dlg.listSelection(t::kPaymentType), std::nullopt);
        dlg.press(t::kSave);
        EXPECT_EQ(host.messageIds().back(), 262);
        EXPECT_EQ(dlg.focus(), t::kPaymentType);
        dlg.press(t::kBack);
    });
    EXPECT_EQ(field(readSlot(file(), 1).value(), 45, 5), "99999");
}

TEST_F(DisketteTest, TextBlocksOfTheOtherKindAreNotTakenOver)
{
    // The block carries key 51000, which the credit tests use, while the diskette below holds
    // debits.
    ASSERT_EQ(TextBlockFile(dir.path()).append({"Anna", "50010517", "12345678", "Miete", "00000500,00", "51000", ""}),
              store::Err::Ok);
    writeDiskette(Kind::CustomerDebit, 0);
    runTask(kEditDebitDiskette, confirmHeader, [this](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.lines(t::kTextBlocks), std::vector<std::string>{"00000500,00\t| 51000\t| Miete\t| Anna"});
        host.clearMessages();
        dlg.press(t::kFetchBlock);
        // The form stays empty: the block is refused as a whole, not taken over without its key.
        EXPECT_EQ(host.messageIds(), std::vector<int>{266});
        EXPECT_EQ(dlg.text(t::kName), "");
        // A block of this kind is taken up and fetched back.
        fillPayment(dlg, "Otto", "7,5");
        dlg.select(t::kPaymentType, 2);
        dlg.press(t::kTakeUpBlock);
        EXPECT_EQ(dlg.listCount(t::kTextBlocks), 2);
        dlg.press(t::kClearInput);
        dlg.select(t::kTextBlocks, 1);
        dlg.press(t::kFetchBlock);
        // A text block keeps the name as typed, so Otto comes back in mixed case, and its amount
        // has a comma. Capitals and the plain number of cents come with saving to the diskette.
        EXPECT_EQ(dlg.text(t::kName), "Otto");
        EXPECT_EQ(dlg.text(t::kAmount), "00000007,50");
        EXPECT_EQ(dlg.listSelection(t::kPaymentType), 2);
        dlg.press(t::kSave);
        EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 2 von 1 (Neueintrag)");
        host.answer(709, Button::Ok);
        dlg.select(t::kTextBlocks, 0);
        dlg.press(t::kDeleteBlock);
        EXPECT_EQ(dlg.listCount(t::kTextBlocks), 1);
        dlg.press(t::kBack);
    });
    const auto slot = readSlot(file(), 1);
    // Type 2 of the debit list is stored as key 05000, and 7,50 as eleven digits of cents.
    EXPECT_EQ(field(*slot, 45, 5), "05000");
    EXPECT_EQ(field(*slot, 51, 11), "00000000750");
}

TEST_F(DisketteTest, AFailedWriteIsToldAndNotConfirmed)
{
    writeDiskette(Kind::CustomerCredit, 1);
    runTask(kEditCreditDiskette, confirmHeader, [this](HeadlessDialog& dlg) {
        const auto before = test_support::readFile(file());
        // A folder with the name of the temporary file keeps that file from being created, so the
        // write fails before the diskette file is touched.
        fs::create_directory(drive() / "tmp.tmp");
        fillPayment(dlg, "Anna", "1");
        host.clearMessages();
        dlg.press(t::kSave);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].request.text,
                  "Die Datei auf der Diskette konnte nicht geschrieben werden. Die Diskette blieb, wie sie war.");
        // The form still stands on the new entry, so the payment does not count as saved and can
        // be tried again.
        EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 2 von 1 (Neueintrag)");
        EXPECT_EQ(test_support::readFile(file()), before);
        // Removed before leaving, so that the obstacle affects just the save under test.
        fs::remove(drive() / "tmp.tmp");
        dlg.press(t::kBack);
    });
}

TEST_F(DisketteTest, FinishingAsksToPrintAndEndsTheTask)
{
    writeDiskette(Kind::CustomerCredit, 2);
    // The answer No avoids printing; the diskette must be closed with its trailer all the same.
    host.answer(263, Button::No);
    EXPECT_EQ(runTask(kEditCreditDiskette, confirmHeader, [](HeadlessDialog& dlg) {
        dlg.press(t::kFinish);
        EXPECT_EQ(dlg.endCode(), 1);
    }), 1);
    const auto& asked = host.messages().back();
    EXPECT_EQ(asked.request.messageId, 263);
    EXPECT_EQ(asked.request.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(fs::file_size(file()), 128u + 512u + 128u);
}

TEST_F(DisketteTest, RecordListShowsFiveLinesAPaymentAndChoosesOne)
{
    writeDiskette(Kind::CustomerCredit, 12);
    // The list is opened directly and not through the drive dialog, so the test fills in the file,
    // path and counts that opening a diskette would set. Current is 13, the new entry behind the
    // 12 stored ones.
    ctx.diskette.file = file();
    ctx.diskette.path = "a:DTAUS1.TXT";
    ctx.diskette.count = 12;
    ctx.diskette.current = 13;
    ctx.currentFunction = kEditCreditDiskette;
    host.onDialog("DATWAH", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.listCount(w::kRecords), 60);
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Dateiname: a:DTAUS1.TXT", "Anzahl Datensätze: 12"}));
        // The new entry has no lines in the list, so the last payment is selected instead: its
        // first line is (12 - 1) * 5 = 55.
        EXPECT_EQ(dlg.listSelection(w::kRecords), 55);
        const auto lines = dlg.lines(w::kRecords);
        EXPECT_EQ(lines[0], "1\t| 000000001.00\t| 51000");
        EXPECT_EQ(lines[1], "\t| RECHNUNG 4711              ");
        EXPECT_EQ(lines[2], "\t| 50010517, 0012345678");
        EXPECT_EQ(lines[3], "\t| NAME 1                     ");
        EXPECT_EQ(lines[4], std::string(150, '-'));
        // A line within a payment chooses that payment: 17 / 5 is 3, counted from zero, which is
        // entry 4.
        dlg.select(w::kRecords, 17);
        dlg.press(w::kChoose);
    });
    EXPECT_EQ(runRecordList(ctx), 1);
    EXPECT_EQ(ctx.diskette.current, 4u);
}

TEST_F(DisketteTest, InfoShowsHeaderAndTrailerAndRefusesOtherKinds)
{
    writeDiskette(Kind::CustomerDebit, 2);
    // Count and sums are read from the trailer, which writeDiskette leaves out.
    ASSERT_EQ(writeTrailer(file()), store::Err::Ok);
    EXPECT_EQ(runTask(kShowDiskette), 1);
    // The info dialog ran without a script: check it with one.
    host.onDialog("DATINF", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.text(i::kKind), "Kundendiskette <Lastschriften>");
        EXPECT_EQ(dlg.text(i::kName), "MUSTERMANN GMBH            ");
        EXPECT_EQ(dlg.text(i::kDate), "070395");
        EXPECT_EQ(dlg.text(i::kCount), "0000002");
        // The payments are over 1.00 and 2.00. Both go to account 12345678, so the account sum is
        // 24691356, filled up to 17 digits.
        EXPECT_EQ(dlg.text(i::kAmountSum), "00000000003.00");
        EXPECT_EQ(dlg.text(i::kAccountSum), "00000000024691356");
        EXPECT_EQ(bandTexts(dlg), std::vector<std::string>{"Dateiname: a:DTAUS1.TXT"});
        dlg.press(i::kBack);
    });
    EXPECT_EQ(runTask(kShowDiskette), 1);

    auto bytes = test_support::readFile(file());
    // Offset 5 is position 6, where the kind of the diskette begins. With an unknown kind the info
    // reports 265, yet the task still returns 1.
    bytes[5] = 'X';
    test_support::writeFile(file(), bytes, fs::perms(0600));
    host.clearMessages();
    EXPECT_EQ(runTask(kShowDiskette), 1);
    EXPECT_EQ(host.messageIds().back(), 265);
}

TEST_F(DisketteTest, ReadingForBookingChecksTheAccount)
{
    ctx.currentAccount.accountNumber = "1234567890";
    // A hundred bytes are less than one A record, so there is no header to compare with the
    // account; message 272 and result 0 follow.
    test_support::writeFile(file(), std::vector<char>(100, ' '), fs::perms(0600));
    EXPECT_EQ(runTask(kReadDisketteForBooking), 0);
    EXPECT_EQ(host.messageIds().back(), 272);

    writeDiskette(Kind::BankCredit, 2);
    host.clearMessages();
    EXPECT_EQ(runTask(kReadDisketteForBooking), 1);
    // The header's account equals the current one, so 273 follows straight after the drive
    // question, without 951 between them.
    EXPECT_EQ(host.messageIds(), (std::vector<int>{954, 273}));

    // A diskette for another account is not refused outright: 951 asks, and the answer decides
    // between 0 and 1.
    ctx.currentAccount.accountNumber = "999";
    host.clearMessages();
    EXPECT_EQ(runTask(kReadDisketteForBooking), 0);   // 951 unanswered: Cancel
    EXPECT_EQ(host.messageIds(), (std::vector<int>{954, 951}));
    host.answer(951, Button::Ok);
    EXPECT_EQ(runTask(kReadDisketteForBooking), 1);
    EXPECT_EQ(ctx.diskette.file, file());
}

// Opening a diskette for editing and leaving it without a change leaves it as it was to the byte,
// whoever wrote it: also the header confirmed as it stood, and a diskette without trailer.
TEST_F(DisketteTest, OpeningAndLeavingWithoutAChangeKeepsTheDisketteToTheByte)
{
    using foreign_diskette::Payment;
    // The trailer makes this a closed diskette, which must not be closed a second time or
    // rewritten on leaving.
    const auto ownClosed = [this] {
        writeDiskette(Kind::CustomerCredit, 2);
        ASSERT_EQ(writeTrailer(file()), store::Err::Ok);
    };
    const auto foreign = [this] {
        // Another program's Mark diskette with DIN 66003 umlauts, the sender's name too.
        writeBytes(foreign_diskette::bytes({Kind::CustomerCredit,
                                            Currency::DeutscheMark,
                                            {Payment{"M]LLER", 1250, 2, "F}R M[RZ"}, Payment{"ANNA", 5, 0}},
                                            true,
                                            "B[CKEREI GR\\~E"}));
    };
    struct Case { const char* name; std::function<void()> prepare; bool closeWindow; std::string sender; };
    // The case without trailer must stay without one: adding it on leaving would already be a
    // change to the file.
    const Case cases[] = {
        {"own, closed, left by Zurück", ownClosed, false, "MUSTERMANN GMBH"},
        {"own, closed, window closed", ownClosed, true, "MUSTERMANN GMBH"},
        {"own, without trailer", [this] { writeDiskette(Kind::CustomerCredit, 3); }, false, "MUSTERMANN GMBH"},
        {"another program's, umlauts", foreign, false, "BÄCKEREI GRÖßE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Read after prepare, since each case puts a different file in place.
        const auto before = test_support::readFile(file());
        host.clearMessages();
        const int result = runTask(
            kEditCreditDiskette,
            [&](HeadlessDialog& dlg) {
                EXPECT_EQ(dlg.text(v::kName), c.sender);
                // The three fields filled here are kept outside the diskette file, so typing them
                // does not count as a change to it.
                confirmHeader(dlg);
                // The disabled name is the diskette's own: no message puts the focus on it.
                EXPECT_TRUE(dlg.ended());
                EXPECT_EQ(shown(), std::vector<std::string>{});
            },
            [&](HeadlessDialog& dlg) {
                EXPECT_EQ(dlg.text(t::kOrderingName), c.sender);
                // Walking through the entries loads each one into the form. Loading alone must not
                // mark an entry as changed.
                dlg.press(t::kFirst);
                dlg.press(t::kNext);
                dlg.press(t::kLast);
                if (c.closeWindow)
                    dlg.close();
                else
                    dlg.press(t::kBack);
            });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(test_support::readFile(file()), before);
    }
}

TEST_F(DisketteTest, AChangedHeaderOrEntryGetsTheTrailer)
{
    writeDiskette(Kind::CustomerCredit, 2);   // left open by a crash: no trailer
    runTask(kEditCreditDiskette,
            [](HeadlessDialog& dlg) {
                // Unlike the fields of confirmHeader, the reference is part of the A record, so
                // this is a real change to the file. It is stored at position 71, filled up to ten
                // digits.
                dlg.type(v::kReference, "42");
                confirmHeader(dlg);
            },
            [](HeadlessDialog& dlg) { dlg.press(t::kBack); });
    auto bytes = test_support::readFile(file());
    ASSERT_EQ(bytes.size(), 128u + 512u + 128u);
    EXPECT_EQ(field(bytes, 71, 10), "0000000042");
    // The trailer starts at offset 640, position 641 counted from 1: length 0128, type E, five
    // blanks and the count of two payments.
    EXPECT_EQ(field(bytes, 128 + 512 + 1, 17), "0128E     0000002");

    // The header as it stood, one entry saved again unchanged: the user saved, so it is written.
    bytes.resize(128 + 512);
    // The shortened bytes have lost the trailer again but keep the reference 42, so the second run
    // starts from an open diskette.
    writeBytes(bytes);
    runTask(kEditCreditDiskette, confirmHeader, [](HeadlessDialog& dlg) {
        dlg.press(t::kFirst);
        dlg.press(t::kSave);
        dlg.press(t::kBack);
    });
    EXPECT_EQ(fs::file_size(file()), 128u + 512u + 128u);
}

TEST_F(DisketteTest, AEuroDisketteOpensForReadingOnly)
{
    using foreign_diskette::Payment;
    // The amounts 1.00, 2.51 and 0.01 add up to 3.52, which the info must show with EUR.
    writeBytes(foreign_diskette::bytes(
        {Kind::CustomerCredit, Currency::Euro, {Payment{"ANNA", 100, 11}, Payment{"M]LLER", 251, 15}, Payment{"OTTO", 1}}}));
    const auto before = test_support::readFile(file());
    host.onDialog("DATINF", [this](HeadlessDialog& info) {
        EXPECT_EQ(info.text(i::kCount), "0000003");
        EXPECT_EQ(info.text(i::kAmountSum), "00000000003.52 EUR");
        // The list opens from within the info dialog, so its script is registered here, before the
        // button is pressed.
        host.onDialog("DATWAH", [](HeadlessDialog& list) {
            EXPECT_FALSE(list.isEnabled(w::kChoose));
            EXPECT_EQ(bandTexts(list).back(), "Anzahl Datensätze: 3");
            const auto lines = list.lines(w::kRecords);
            ASSERT_EQ(lines.size(), 15u);
            EXPECT_EQ(lines[5], "2\t| 000000002.51 EUR\t| 51000");
            EXPECT_EQ(lines[8], "\t| MÜLLER                     ");
            EXPECT_EQ(lines[10], "3\t| 000000000.01 EUR\t| 51000");
        });
        info.press(i::kShowRecords);
        info.press(i::kBack);
    });
    EXPECT_EQ(runTask(kEditCreditDiskette), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{own(resources::OwnText::DisketteEuroReadOnly)});
    // Neither the header nor the payment dialog has run, so nothing could be edited, though the
    // task asked for editing and still returns 1.
    EXPECT_EQ(host.dialogsRun(), (std::vector<std::string>{"LAUFWERK", "DATINF", "DATWAH"}));
    EXPECT_EQ(ctx.currentFunction, kEditCreditDiskette);
    EXPECT_EQ(test_support::readFile(file()), before);
}

TEST_F(DisketteTest, ADamagedDisketteIsNotEditedButStillShown)
{
    writeDiskette(Kind::CustomerCredit, 2);
    ASSERT_EQ(writeTrailer(file()), store::Err::Ok);
    const auto good = test_support::readFile(file());
    // Overwrites bytes in a copy of the good diskette and keeps its length, so a case differs from
    // it in one field alone.
    const auto with = [&](std::size_t offset, std::string_view bytes) {
        auto damaged = good;
        std::copy(bytes.begin(), bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(offset));
        return damaged;
    };
    struct Case { const char* name; std::vector<char> bytes; };
    // Offsets count from 0: 4 is the type in the A record, 128 + 4 the type of the first payment,
    // 128 + 256 the length of the second, and 128 + 512 + 10 the count in the trailer.
    const Case cases[] = {
        {"A record type", with(4, "X")},
        {"C record length", with(128 + 256, "0999")},
        {"C record type", with(128 + 4, "Z")},
        {"garbage in the count", with(128 + 512 + 10, "ABCDEFG")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.bytes);
        host.clearMessages();
        EXPECT_EQ(runTask(kEditCreditDiskette), 0);
        EXPECT_EQ(shown(), std::vector<std::string>{own(resources::OwnText::DisketteDamaged)});
        EXPECT_EQ(test_support::readFile(file()), c.bytes);
    }
    // Covers all the cases above at once: the refusal comes at the drive dialog, before the header
    // is shown.
    EXPECT_EQ(std::count(host.dialogsRun().begin(), host.dialogsRun().end(), "DATVOR"), 0);
    // Viewing reads what can be read.
    host.onDialog("DATINF", [](HeadlessDialog& info) {
        // The last damaged file is still in place, and the info shows its count field as it stands
        // without turning it into a number.
        EXPECT_EQ(info.text(i::kCount), "ABCDEFG");
        info.press(i::kBack);
    });
    EXPECT_EQ(runTask(kShowDiskette), 1);
}

// The last block of a diskette without trailer is the end of a payment: "A GMBH" as count.
TEST_F(DisketteTest, TheInfoSaysWhenTheTrailerIsMissing)
{
    writeDiskette(Kind::CustomerCredit, 2);
    // In a trailer this byte is the record type. Here it is an E by chance, so the letter alone
    // cannot decide whether the last block is a trailer.
    ASSERT_EQ(readLastBlock(file()).value()[4], 'E') << "the ordering name's E in the last block";
    host.onDialog("DATINF", [](HeadlessDialog& info) {
        EXPECT_EQ(info.text(i::kCount), "Schlusssatz fehlt");
        for (const auto id : {i::kAmountSum, i::kAccountSum, i::kBlzSum})
            EXPECT_EQ(info.text(id), "") << id;
        // The header does not depend on the trailer and is shown as usual.
        EXPECT_EQ(info.text(i::kName), "MUSTERMANN GMBH            ");
        info.press(i::kBack);
    });
    EXPECT_EQ(runTask(kShowDiskette), 1);
}

TEST_F(DisketteTest, AnAccountNumberWithALetterIsStoredAndWarnedOnce)
{
    runTask(
        kNewCreditDiskette,
        [](HeadlessDialog& dlg) {
            fillHeader(dlg);
            dlg.press(v::kCorrect);
        },
        [this](HeadlessDialog& dlg) {
            host.clearMessages();
            for (const char* account : {"1234567A", "7654321B"}) {
                fillPayment(dlg, "Anna", "5");
                // Replaces the plain number that fillPayment has just typed. Both accounts are
                // eight characters long and are stored filled up to ten.
                dlg.setText(t::kAccount, account);
                dlg.press(t::kSave);
            }
            dlg.press(t::kBack);
        });
    const std::vector<int> ids = host.messageIds();
    // The program's own texts have message number 0. The warning follows the first save, and the
    // second account with a letter brings just the confirmation.
    EXPECT_EQ(ids, (std::vector<int>{264, 0, 264}));
    EXPECT_EQ(shown()[1], own(resources::OwnText::AccountWithLetter));
    EXPECT_EQ(field(readSlot(file(), 2).value(), 22, 10), "007654321B");

    // A letter in the ordering party's account is told once the header is stored.
    host.clearMessages();
    // The first run has left a file on the drive, so the new diskette asks before replacing it.
    host.answer(267, Button::Ok);
    runTask(
        kNewDebitDiskette,
        [](HeadlessDialog& dlg) {
            fillHeader(dlg);
            dlg.setText(v::kAccount, "123456789X");
            dlg.press(v::kCorrect);
        },
        [](HeadlessDialog& dlg) {
            fillPayment(dlg, "Anna", "5");
            dlg.setText(t::kAccount, "1234567A");
            dlg.press(t::kSave);
            dlg.press(t::kBack);
        });
    // The warning comes between the question and the save confirmation, so it belongs to the
    // header. The payment's letter then brings no second warning in this run, although the earlier
    // run had warned already: what was told is not remembered from one run to the next.
    EXPECT_EQ(shown(), (std::vector<std::string>{std::string(resources::stringText(267)),
                                                 own(resources::OwnText::AccountWithLetter),
                                                 std::string(resources::stringText(264))}));
}

// Entry numbers are 16 bits in the dialogs: the new entry behind 32 766 is the last one.
TEST_F(DisketteTest, EntriesStopAtTheLargestNumberTheDialogAddresses)
{
    writeDiskette(Kind::CustomerCredit, 1);
    auto bytes = test_support::readFile(file());
    // A copy of its own is needed, because adding to bytes may move them and leave iterators into
    // them invalid.
    const std::vector<char> slot(bytes.begin() + 128, bytes.end());
    bytes.reserve(128 + kMaxDisketteEntries * 256);
    for (std::size_t k = 2; k <= kMaxDisketteEntries; ++k)
        bytes.insert(bytes.end(), slot.begin(), slot.end());
    writeBytes(bytes);
    runTask(kEditCreditDiskette, confirmHeader, [this](HeadlessDialog& dlg) {
        // The new entry has number 32767, the largest a signed 16-bit value can hold. Saving it
        // would make the next new entry 32768, so the save is refused.
        EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 32767 von 32766 (Neueintrag)");
        fillPayment(dlg, "Anna", "5");
        host.clearMessages();
        dlg.press(t::kSave);
        EXPECT_EQ(shown(), std::vector<std::string>{own(resources::OwnText::DisketteEntriesFull)});
        EXPECT_EQ(bandTexts(dlg).back(), "Eintrag 32767 von 32766 (Neueintrag)");
        EXPECT_EQ(dlg.text(t::kName), "Anna") << "the typing stays for another diskette";
        dlg.press(t::kBack);
    });
    // The refused entry has left no trace, and leaving does not add a trailer, although the file
    // has none.
    EXPECT_EQ(test_support::readFile(file()), bytes);
}

TEST_F(DisketteTest, TextBlocksStopAtTheLargestNumberTheListAddresses)
{
    {
        const TextBlock block{"ANNA", "50010517", "12345678", "MIETE", "00000500,00", "51000", ""};
        const auto record = encodeTextBlock(block);
        std::vector<char> bytes;
        // The file is filled directly to the limit with copies of one encoded block, which spares
        // 32767 steps through the dialog.
        for (std::size_t k = 0; k < kMaxTextBlocks; ++k)
            bytes.insert(bytes.end(), record.begin(), record.end());
        test_support::writeFile(dir.path() / "Z0000000.000", bytes, fs::perms(0600));
    }
    writeDiskette(Kind::CustomerCredit, 0);
    runTask(kEditCreditDiskette, confirmHeader, [this](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.listCount(t::kTextBlocks), 32767);
        fillPayment(dlg, "Otto", "7");
        host.clearMessages();
        dlg.press(t::kTakeUpBlock);
        EXPECT_EQ(shown(), std::vector<std::string>{own(resources::OwnText::TextBlocksFull)});
        EXPECT_EQ(dlg.listCount(t::kTextBlocks), 32767);
        dlg.press(t::kBack);
    });
    // The refused block was not added to the file either, so list and file still agree.
    EXPECT_EQ(fs::file_size(dir.path() / "Z0000000.000"), kMaxTextBlocks * kTextBlockSize);
}

}  // namespace
