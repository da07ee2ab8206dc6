/*
 * Drives the transfer form and the cash on delivery form, two faces of one dialog, through scripts
 * on a headless host. A test sets up the context, lets a script type, choose and press inside the
 * dialog, and then looks at what is left behind: texts on the recorded page, message numbers,
 * settings in memory and settings in the program file. The fixture connects the form to the real
 * print job, so the printed positions come from the whole path. Scripts have to be registered
 * before the step that opens their dialog.
 */
#include "payments/payment_form.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/account_file.h"
#include "addresses/address_file.h"
#include "resources/dialogs/auswahl.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/recording_print_device.h"
#include "printing/print_job.h"
#include "resources/dialogs/konwahl.h"
#include "resources/dialogs/uebfor.h"
#include "session/context.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "session/write_setting.h"
#include "support/fixed_text.h"
#include "support/program_file.h"

namespace {

using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using test_support::text;
namespace u = resources::uebfor;

// One program run on a program file of its own with the default settings and a PDF printer.
class PaymentForm : public ::testing::Test {
protected:
    // The settings travel the same way as in a run: written to a program file, read back as a
    // block and loaded into the context. A failed read is reported with EXPECT because ASSERT
    // cannot be used in a constructor.
    PaymentForm() : ctx(host, dir.path())
    {
        ctx.programFile = dir.path() / "zarvello";
        test_support::writeFile(ctx.programFile, test_support::programBytes(test_support::defaultSettingsBlock()));
        const auto loaded = session::readSettingsBlock(ctx.programFile);
        EXPECT_TRUE(loaded.has_value());
        if (loaded)
            session::loadSettings(ctx, *loaded);
        // Switched on so that aligning answers with a message the tests can count.
        ctx.settings.showConfirmations = 1;
        // The device line names the default printer with its driver and port, in the form Windows
        // keeps it in WIN.INI.
        std::ofstream(dir.path() / "WIN.INI") << "[windows]\ndevice=PDF-Datei,pdf,Druckausgabe\n";
        // The form prints through this hook in the context; here it leads to the real job, which
        // draws on the host's recording printer.
        ctx.runPrintJob = [this](platform::Dialog* caller) { printing::runPrintJob(ctx, caller); };
    }

    // The function number decides which of the two forms the dialog shows. The script is
    // registered first, because the form runs it when it opens the dialog; each script here ends
    // with the back button.
    void run(std::int16_t form, HeadlessHost::DialogScript script)
    {
        ctx.currentFunction = form;
        host.onDialog("UEBFOR", std::move(script));
        payments::runPaymentForm(ctx);
    }

    // Reads the program file again instead of looking at the context, so it shows what was really
    // saved. If the block cannot be read, the failure is recorded and default settings keep the
    // test going.
    session::Settings stored() const
    {
        const auto block = session::readSettingsBlock(ctx.programFile);
        EXPECT_TRUE(block.has_value());
        return block ? session::decodeSettings(*block) : session::Settings{};
    }

    // Where each text stands on the only printed page, as "text@x,y".
    std::vector<std::string> printedTexts() const
    {
        std::vector<std::string> texts;
        // Exactly one document with one page is expected, so a second print or a page break fails
        // here and not as a puzzling difference in the texts.
        const auto& documents = host.printers().front().documents;
        EXPECT_EQ(documents.size(), 1u);
        EXPECT_EQ(documents.front().pages.size(), 1u);
        for (const auto* op : documents.front().pages.front().texts())
            texts.push_back(op->text + "@" + std::to_string(op->points.at(0).x) + "," + std::to_string(op->points.at(0).y));
        return texts;
    }

    // The order of these three members matters: the context is built from the host and the
    // folder's path and so has to come last.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
};

TEST(PaymentFormShift, TextsAndTenths)
{
    // Shifts run from 0.0 to 4.9 cm, held as 0 to 49 tenths. Text outside that range or not in the
    // form digit, point, digit counts as no shift: 5.0 and 1,5 both give 0.
    struct Case { std::string_view text; int tenths; };
    const Case cases[] = {{"0.0", 0}, {"1.5", 15}, {"4.9", 49}, {"5.0", 0}, {"", 0}, {"1,5", 0}, {"a.b", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(payments::shiftTenths(c.text), c.tenths) << c.text;
    EXPECT_EQ(payments::shiftText(0), "0.0");
    EXPECT_EQ(payments::shiftText(49), "4.9");
}

// 1.5 cm right and 0.3 cm down on a 300 dpi printer (117 dots a centimetre): the payee's name
// stands at (269, 152) plus the margins; each product is cut to whole dots.
TEST_F(PaymentForm, TransferFormPrintsEveryFieldAtItsPlacePlusTheShifts)
{
    host.setPrinterCaps({2480, 3508, 300, 300});
    // With margins of zero the expected positions are those of the form and its shifts alone.
    ctx.settings.leftMargin = 0;
    ctx.settings.topMargin = 0;
    ctx.settings.transferFormShiftX = "1.5";
    ctx.settings.transferFormShiftY = "0.3";
    run(payments::kTransferForm, [](HeadlessDialog& d) {
        // The stored shifts have to be selected when the dialog opens. The list has one entry for
        // each tenth from 0.0 to 4.9, hence 50.
        EXPECT_EQ(d.listText(u::kShiftX, *d.listSelection(u::kShiftX)), "1.5");
        EXPECT_EQ(d.listText(u::kShiftY, *d.listSelection(u::kShiftY)), "0.3");
        EXPECT_EQ(d.listCount(u::kShiftX), 50);
        d.type(u::kPayeeName, "Stadtwerke Köln");
        d.type(u::kPayeeAccount, "4711");
        d.type(u::kPayeeBlz, "37050198");
        d.type(u::kPayeeBank, "Sparkasse");
        d.type(u::kAmount, "125,50");
        d.type(u::kPurpose, "Kunde 12");
        d.type(u::kPayerName, "Erika Müller");
        d.type(u::kPayerAccount, "987");
        d.type(u::kPayerBlz, "10020030");
        d.type(u::kPayerBank, "Postbank");
        d.press(u::kPrint);
        d.press(u::kBack);
    });
    // x = (h + X) × 117, y = (v + Y) × 117, cut: the second purpose line is empty and prints nothing.
    EXPECT_EQ(printedTexts(), (std::vector<std::string>{"Stadtwerke Köln@269,152", "4711@269,257",
                                                        "37050198@1404,257", "Sparkasse@269,351", "125,50@1158,468",
                                                        "Kunde 12@269,561", "Erika Müller@269,760", "987@269,854"}));
    // Printing from inside the form must leave the current function as it was.
    EXPECT_EQ(ctx.currentFunction, payments::kTransferForm);
}

TEST_F(PaymentForm, CashOnDeliveryFormSwapsItsChoosersAndPrintsNameWithAddress)
{
    host.setPrinterCaps({2480, 3508, 300, 300});
    ctx.settings.leftMargin = 0;
    ctx.settings.topMargin = 0;
    run(payments::kCodForm, [](HeadlessDialog& d) {
        // The same dialog serves both forms. For cash on delivery the payer has no account, the
        // field for the payer's bank takes the address, and the two choosers change sides.
        EXPECT_TRUE(d.isVisible(u::kCodFrame));
        EXPECT_FALSE(d.isVisible(u::kPayerAccount));
        EXPECT_FALSE(d.isVisible(u::kPayerBlzLabel));
        EXPECT_EQ(d.text(u::kPayerBankLabel), "Anschrift");
        EXPECT_EQ(d.text(u::kAccountChooser), "Empfänger...");
        EXPECT_EQ(d.text(u::kAddressChooser), "Zahlung durch...");
        d.type(u::kPayerName, "Hans Meier");
        d.type(u::kPayerBank, "50667 Köln, Domplatz 1");
        d.press(u::kPrint);
        d.press(u::kBack);
    });
    EXPECT_EQ(printedTexts(), (std::vector<std::string>{"Hans Meier, 50667 Köln, Domplatz 1@93,725"}));
}

TEST_F(PaymentForm, AlignStoresTheKindsShiftsAndLeavingWithoutItKeepsThem)
{
    run(payments::kCodForm, [](HeadlessDialog& d) {
        // The list index is the shift in tenths, so 12 is stored as "1.2" and 49 as "4.9".
        d.select(u::kShiftX, 12);
        d.select(u::kShiftY, 49);
        d.press(u::kAlign);
        d.select(u::kShiftX, 3);   // chosen but never aligned
        d.press(u::kBack);
    });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{908}));
    EXPECT_EQ(host.messages().back().request.icon, platform::Icon::Exclamation);
    EXPECT_EQ(ctx.settings.codFormShiftX, "1.2");
    EXPECT_EQ(ctx.settings.codFormShiftY, "4.9");
    // Both the context and the program file have to hold the new shifts, and the other form's
    // shifts must stay untouched: each form has a pair of its own.
    const auto saved = stored();
    EXPECT_EQ(saved.codFormShiftX, "1.2");
    EXPECT_EQ(saved.codFormShiftY, "4.9");
    EXPECT_EQ(saved.transferFormShiftX, "0.0");

    ctx.settings.showConfirmations = 0;
    run(payments::kCodForm, [](HeadlessDialog& d) {
        // The dialog opens with the aligned 12 and not with the 3 that was chosen last.
        EXPECT_EQ(d.listSelection(u::kShiftX), 12);
        d.press(u::kAlign);
        d.press(u::kBack);
    });
    // The host keeps the messages of both runs, so a single 908 means that the second run added
    // none.
    EXPECT_EQ(host.messageIds(), (std::vector<int>{908})) << "no confirmation while they are off";
}

TEST_F(PaymentForm, AlignWithoutProgramFileStillAppliesForThisRun)
{
    // The path leads to no file, so the shifts cannot be saved.
    ctx.programFile = dir.path() / "fehlt";
    ctx.programFileUsable = false;
    run(payments::kTransferForm, [](HeadlessDialog& d) {
        d.select(u::kShiftX, 7);
        d.press(u::kAlign);
        d.press(u::kBack);
    });
    // The 905 comes on top of the usual confirmation and before it; without a program file the
    // shift is still taken into the settings in memory.
    EXPECT_EQ(host.messageIds(), (std::vector<int>{905, 908}));
    EXPECT_EQ(ctx.settings.transferFormShiftX, "0.7");
}

TEST_F(PaymentForm, AccountChooserFillsThePayerOrThePayee)
{
    // There is no account yet, so the button answers with a message. No script for the account
    // dialog is registered at this point.
    run(payments::kTransferForm, [](HeadlessDialog& d) { d.press(u::kAccountChooser); d.press(u::kBack); });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{202}));

    accounts::AccountRecord account;
    account.bankName = text<41>("Volksbank Bonn");
    account.holderName = text<41>("Erika Müller");
    account.blz = text<16>("38060186");
    account.accountNumber = text<16>("12345");
    account.description = text<31>("Giro");
    account.day = 1;
    account.month = 1;
    account.year = 126;
    account.balance = {0, 0, '+'};
    ASSERT_EQ(accounts::AccountFile(dir.path()).append(account), store::Err::Ok);
    for (const std::int16_t form : {payments::kTransferForm, payments::kCodForm}) {
        // The account dialog opens while the form's script is still running, so its script has to
        // be in place before the form starts. It is registered anew for each form.
        host.onDialog("KONWAHL", [](HeadlessDialog& k) {
            k.select(resources::konwahl::kAccounts, 0);
            k.press(resources::konwahl::kChoose);
        });
        run(form, [form](HeadlessDialog& d) {
            d.type(u::kAmount, "10");
            d.press(u::kAccountChooser);
            // The chosen account is the user's own: it pays on a transfer and receives on cash on
            // delivery. The other side has to stay empty.
            const bool cod = form == payments::kCodForm;
            EXPECT_EQ(d.text(cod ? u::kPayeeName : u::kPayerName), "Erika Müller");
            EXPECT_EQ(d.text(cod ? u::kPayeeAccount : u::kPayerAccount), "12345");
            EXPECT_EQ(d.text(cod ? u::kPayeeBlz : u::kPayerBlz), "38060186");
            EXPECT_EQ(d.text(cod ? u::kPayeeBank : u::kPayerBank), "Volksbank Bonn");
            EXPECT_EQ(d.text(cod ? u::kPayerName : u::kPayeeName), "");
            d.press(u::kClear);
            // The amount was typed before choosing, so the clear button has to empty typed fields
            // as well as those the chooser filled.
            for (const int id : {u::kPayeeName, u::kPayeeAccount, u::kPayeeBlz, u::kPayeeBank, u::kAmount,
                                 u::kPayerName, u::kPayerAccount, u::kPayerBlz, u::kPayerBank})
                EXPECT_EQ(d.text(id), "") << id;
            d.press(u::kBack);
        });
    }
}

TEST_F(PaymentForm, AddressChooserFillsThePayeeOrThePayerWithAddress)
{
    addresses::AddressRecord address;
    // The address fields have fixed widths, and fitted() brings each text to the width named in
    // its type.
    address.name = addresses::AddressText<25>::fitted("Hans Meier");
    address.street = addresses::AddressText<25>::fitted("Domplatz 1");
    address.postcode = addresses::AddressText<5>::fitted("50667");
    address.town = addresses::AddressText<25>::fitted("Köln");
    address.bankName = addresses::AddressText<25>::fitted("Kreissparkasse Köln");
    address.bankCode = addresses::AddressText<15>::fitted("37050299");
    address.accountNumber = addresses::AddressText<15>::fitted("4711");
    ASSERT_EQ(addresses::AddressFile(dir.path()).append(address), store::Err::Ok);
    for (const std::int16_t form : {payments::kTransferForm, payments::kCodForm}) {
        host.onDialog("AUSWAHL", [](HeadlessDialog& a) {
            a.select(resources::auswahl::kAddresses, 0);
            a.press(resources::auswahl::kChoose);
        });
        run(form, [form](HeadlessDialog& d) {
            d.press(u::kAddressChooser);
            // On cash on delivery the address becomes the payer, with postcode, town and street
            // composed into the one line that is printed behind the name; the bank details are not
            // used. On a transfer it becomes the payee, with bank, bank code and account instead
            // of the address.
            if (form == payments::kCodForm) {
                EXPECT_EQ(d.text(u::kPayerName), "Hans Meier");
                EXPECT_EQ(d.text(u::kPayerBank), "50667 Köln, Domplatz 1");
                EXPECT_EQ(d.text(u::kPayeeName), "");
            } else {
                EXPECT_EQ(d.text(u::kPayeeName), "Hans Meier");
                EXPECT_EQ(d.text(u::kPayeeBank), "Kreissparkasse Köln");
                EXPECT_EQ(d.text(u::kPayeeAccount), "4711");
                EXPECT_EQ(d.text(u::kPayeeBlz), "37050299");
                EXPECT_EQ(d.text(u::kPayerName), "");
            }
            d.press(u::kBack);
        });
    }
}

}  // namespace
