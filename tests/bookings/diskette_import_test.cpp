/*
 * Runs booking entry against diskettes that the tests write themselves and checks how payments
 * become bookings. A script drives the entry dialog; pressing its diskette buttons opens the drive
 * or record dialog, whose own scripts must be registered beforehand. What was read appears in the
 * entry dialog's list, from where one payment is copied into the input fields or all are offered
 * one after the other. Bookings are checked in the file after the dialog has ended.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "booking_fixture.h"
#include "bookings/booking_entry.h"
#include "payments/diskette_dialogs.h"
#include "payments/dtaus_file.h"
#include "payments/foreign_diskette.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/ausein.h"
#include "resources/dialogs/datwah.h"
#include "resources/dialogs/laufwerk.h"
#include "session/context.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace booking_test;
using platform::Button;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
namespace a = resources::ausein;

// A current account "1234567890" without bookings, and a diskette in drive A: whose payments
// booking entry reads.
class DisketteImport : public ::testing::Test {
protected:
    // ctx keeps working with host and the directory, so both have to exist before it.
    DisketteImport() : ctx(host, dir.path())
    {
        accounts::AccountRecord r;
        r.bankName = *store::FixedText<41>::from("Sparkasse");
        r.blz = *store::FixedText<16>::from("37050198");
        r.accountNumber = *store::FixedText<16>::from("1234567890");
        r.day = 1;
        r.month = 1;
        r.year = 126;
        // The account has to be in the file before makeAccountCurrent can pick it by its index 0.
        EXPECT_EQ(accounts::AccountFile(dir.path()).append(r), store::Err::Ok);
        accounts::makeAccountCurrent(ctx, 0);
        ctx.settings.showConfirmations = 0;
        // Booking entry reaches the diskette dialogs through these two callbacks, which the test
        // has to connect itself.
        ctx.openDisketteDrive = [this] { return payments::runDisketteDrive(ctx); };
        ctx.openDisketteRecordList = [this] { return payments::runRecordList(ctx); };
        // Stands for drive A: inside the temporary directory; the diskette files are written into
        // it.
        fs::create_directories(dir.path() / "Diskette-A");
    }

    // Writes one A record and three payments. The default account is that of the fixture, so no
    // question about a foreign account comes up; another number provokes it.
    void writeDiskette(payments::Kind kind, std::string_view account = "1234567890")
    {
        payments::AInput in;
        in.kind = kind;
        in.blz = "37050198";
        in.name = "BANK";
        in.date = {1, 2, 26};
        in.account = std::string(account);
        const auto a = payments::buildARecord(in);
        std::vector<char> bytes(a.begin(), a.end());
        for (int k = 1; k <= 3; ++k) {
            payments::CInput c;
            c.blz = "50010517";
            c.account = "12345678";
            c.textKey = k == 2 ? "05000" : "51000";
            // Gives 1000.05, 2000.05 and 3000.05, so an amount tells which payment was taken.
            c.cents = 100000 * std::uint64_t(k) + 5;
            c.name = "ZAHLER " + std::to_string(k);
            c.purpose = "ZWECK " + std::to_string(k);
            const auto slot = payments::buildCSlot(c, a);
            bytes.insert(bytes.end(), slot.begin(), slot.end());
            // Offset 128 is where the first payment begins, right behind the 128 bytes of the A
            // record, and its first four digits are its length. The 128 blanks must be added now,
            // before the next payment is appended. The payments behind it are then found only by a
            // reader that goes by the length.
            if (k == 1) {   // an extension part: the record takes 384 bytes
                bytes[128] = '0';
                bytes[129] = '2';
                bytes[130] = '7';
                bytes[131] = '4';
                bytes.insert(bytes.end(), 128, ' ');
            }
        }
        test_support::writeFile(dir.path() / "Diskette-A" / "DTAUS0.TXT", bytes, fs::perms(0600));
    }

    // The answer and the drive script are set before the press, because the press runs the whole
    // reading and returns when it is over.
    void readDiskette(HeadlessDialog& dlg)
    {
        host.answer(954, Button::Ok);
        host.onDialog("LAUFWERK", [](HeadlessDialog& drive) { drive.press(resources::laufwerk::kContinue); });
        dlg.press(a::kDisketteRead);
    }

    int run(const HeadlessHost::DialogScript& script)
    {
        // A known value, so tests can check that the diskette dialogs leave the current function
        // as they found it.
        ctx.currentFunction = 801;
        host.onDialog("AUSEIN", script);
        return bookings::runBookingEntry(ctx);
    }

    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
};

TEST_F(DisketteImport, PaymentsAreListedAndOneIsTakenOver)
{
    writeDiskette(payments::Kind::CustomerDebit);
    run([this](HeadlessDialog& dlg) {
        EXPECT_TRUE(dlg.isEnabled(a::kDisketteRead));
        // Nothing has been read yet, so there is nothing to take over, list or offer.
        for (const auto id : {a::kDisketteRecordTake, a::kDisketteRecordList, a::kDisketteAll})
            EXPECT_FALSE(dlg.isEnabled(id));
        readDiskette(dlg);
        EXPECT_EQ(ctx.currentFunction, 801);
        EXPECT_EQ(dlg.lines(a::kDisketteRecords),
                  (std::vector<std::string>{"1\t| 51000\t| 000001000.05 +  | ZAHLER 1                   ",
                                            "2\t| 05000\t| 000002000.05 +  | ZAHLER 2                   ",
                                            "3\t| 51000\t| 000003000.05 +  | ZAHLER 3                   "}));
        EXPECT_EQ(dlg.listSelection(a::kDisketteRecords), 0);
        // Row 1 is the second payment, 200005 cents, which fills the fields with "000002000" and
        // "05". The text key becomes the statement type and the purpose becomes the text.
        dlg.select(a::kDisketteRecords, 1);
        dlg.press(a::kDisketteRecordTake);
        EXPECT_EQ(dlg.text(a::kStatementType), "05000");
        EXPECT_EQ(dlg.text(a::kText), "ZWECK 2                    ");
        EXPECT_EQ(dlg.text(a::kWhole), "000002000");
        EXPECT_EQ(dlg.text(a::kHundredths), "05");
        // Customer debits are money collected for the account, so they come in as credits.
        EXPECT_TRUE(dlg.isChecked(a::kCredit));
        dlg.press(a::kBack);
    });
}

TEST_F(DisketteImport, AnotherAccountIsAskedForAndCancelKeepsTheListEmpty)
{
    writeDiskette(payments::Kind::BankDebit, "999");
    run([this](HeadlessDialog& dlg) {
        // Cancelling the question about the other account leaves the drive dialog open, so its
        // script needs a second press to leave. That is why readDiskette is not used here.
        host.answer(951, Button::Cancel);
        host.answer(954, Button::Ok);
        host.onDialog("LAUFWERK", [](HeadlessDialog& drive) {
            drive.press(resources::laufwerk::kContinue);
            drive.press(resources::laufwerk::kBack);
        });
        dlg.press(a::kDisketteRead);
        EXPECT_EQ(host.messageIds().back(), 951);
        EXPECT_EQ(dlg.listCount(a::kDisketteRecords), 0);
        EXPECT_FALSE(dlg.isEnabled(a::kDisketteAll));
        EXPECT_EQ(ctx.currentFunction, 801);
        dlg.press(a::kBack);
    });
}

TEST_F(DisketteImport, TheRecordListChoosesThePaymentToTakeOver)
{
    writeDiskette(payments::Kind::BankCredit);
    run([this](HeadlessDialog& dlg) {
        readDiskette(dlg);
        host.onDialog("DATWAH", [](HeadlessDialog& list) {
            EXPECT_TRUE(list.isEnabled(resources::datwah::kChoose));
            EXPECT_FALSE(list.isEnabled(resources::datwah::kPrintShort));
            // The record list has several rows for a payment. Row 12 belongs to the third one, as
            // the 3000 taken over below shows.
            list.select(resources::datwah::kRecords, 12);
            list.press(resources::datwah::kChoose);
        });
        dlg.press(a::kDisketteRecordList);
        EXPECT_EQ(dlg.text(a::kWhole), "000003000");
        EXPECT_TRUE(dlg.isChecked(a::kCredit));
        EXPECT_EQ(ctx.currentFunction, 801);
        dlg.press(a::kBack);
    });
}

TEST_F(DisketteImport, AllPaymentsAreOfferedInTurn)
{
    writeDiskette(payments::Kind::CustomerCredit);
    run([this](HeadlessDialog& dlg) {
        readDiskette(dlg);
        // A booking needs a statement number, which the diskette does not supply; without it the
        // first booking would be refused.
        dlg.type(a::kStatementNo, "7");
        // Drops the message from reading, so that the count below covers the three questions
        // alone.
        host.clearMessages();
        // The answers are used in this order: payment 1 is booked, 2 is skipped and 3 is booked.
        host.answer(0, Button::Yes);
        host.answer(0, Button::No);
        host.answer(0, Button::Yes);
        dlg.press(a::kDisketteAll);
        ASSERT_EQ(host.messages().size(), 3u);
        EXPECT_EQ(host.messages()[1].request.text, "Soll der DAT-Datensatz # 2 übernommen werden ?");
        EXPECT_EQ(host.messages()[1].request.buttons, platform::Buttons::YesNoCancel);
        dlg.press(a::kBack);
    });
    // Two bookings remain, 1000.05 and 3000.05. Customer credits are payments made from the
    // account, so both have the sign '-'.
    const auto file = bookings::bookingFile(dir.path(), ctx.currentAccount.bookingFileName);
    ASSERT_EQ(bookings::bookingCount(file), 2u);
    const auto first = *bookings::readBooking(file, 0);
    EXPECT_EQ(first.amount, (store::SignedAmount{1000, 5, '-'}));
    EXPECT_EQ(first.statementType.text(), "51000");
    EXPECT_EQ((*bookings::readBooking(file, 1)).amount, (store::SignedAmount{3000, 5, '-'}));
}

TEST_F(DisketteImport, OfferingAllStopsAtTheFirstRefusedBooking)
{
    writeDiskette(payments::Kind::CustomerCredit);
    run([this](HeadlessDialog& dlg) {
        readDiskette(dlg);
        // With no statement number the first accepted payment is refused with message 240. One
        // question and one refusal are all that may appear; payments 2 and 3 are no longer
        // offered.
        dlg.setText(a::kStatementNo, "");
        host.clearMessages();
        host.answer(0, Button::Yes);
        dlg.press(a::kDisketteAll);
        EXPECT_EQ(host.messageIds(), (std::vector<int>{0, 240}));
        dlg.press(a::kBack);
    });
}

// Another program's Euro diskette with a long record first: every payment is listed and booked
// with its Euro amount (it used to book 0.00), its texts with their umlauts.
TEST_F(DisketteImport, AEuroDisketteIsBookedWithItsEuroAmounts)
{
    using foreign_diskette::Payment;
    // Amounts are in cents, so 1234 is listed as 12.34. The names use the German 7-bit character
    // set, in which ']' stands for Ü and '}' for ü: "M]LLER" is listed as MÜLLER and "GEB}HR"
    // arrives as "GEBüHR".
    const auto bytes = foreign_diskette::bytes(
        {payments::Kind::BankCredit, payments::Currency::Euro,
         {Payment{"ANNA", 1234, 15}, Payment{"M]LLER", 100, 11, "GEB}HR"}, Payment{"OTTO", 7}}});
    test_support::writeFile(dir.path() / "Diskette-A" / "DTAUS1.TXT", bytes, fs::perms(0600));
    run([this](HeadlessDialog& dlg) {
        readDiskette(dlg);
        EXPECT_EQ(dlg.lines(a::kDisketteRecords),
                  (std::vector<std::string>{"1\t| 51000\t| 000000012.34 EUR +  | ANNA                       ",
                                            "2\t| 51000\t| 000000001.00 EUR +  | MÜLLER                     ",
                                            "3\t| 51000\t| 000000000.07 EUR +  | OTTO                       "}));
        dlg.select(a::kDisketteRecords, 1);
        dlg.press(a::kDisketteRecordTake);
        EXPECT_EQ(dlg.text(a::kText), "GEBüHR                     ");
        // Taking a payment over only fills the fields. The statement number and the press on the
        // button for a new booking are what store it.
        dlg.type(a::kStatementNo, "1");
        dlg.press(a::kNewBooking);
        dlg.press(a::kBack);
    });
    const auto file = bookings::bookingFile(dir.path(), ctx.currentAccount.bookingFileName);
    ASSERT_EQ(bookings::bookingCount(file), 1u);
    // 100 cents of a bank credit become 1.00 with '+'.
    EXPECT_EQ((*bookings::readBooking(file, 0)).amount, (store::SignedAmount{1, 0, '+'}));
}

}  // namespace
