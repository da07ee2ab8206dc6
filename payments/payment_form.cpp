/*
 * Runs the dialog for filling in and printing a payment form, in two variants: the transfer form
 * and the cash on delivery form. The variant is read from ctx.currentFunction once at the start
 * and passed to the handlers, as it swaps the roles of account and address and selects which shift
 * settings apply. Account and address choosers only fill text fields; the print job gets the
 * dialog itself. The two print shifts are kept in the settings as texts such as "2.7", with
 * shiftText() and shiftTenths() converting between text and list row.
 */
#include "payments/payment_form.h"

#include <array>

#include "accounts/account_selection.h"
#include "addresses/address_dialogs.h"
#include "addresses/address_file.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/uebfor.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "session/write_setting.h"
#include "store/data_files.h"
#include "store/files.h"

namespace payments {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using platform::ControlId;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace u = resources::uebfor;

constexpr int kFrameColour = 0;
constexpr int kBandHeight = 30;
constexpr int kLabelSize = 13;
constexpr int kTransferHelp = 308;
constexpr int kCodHelp = 311;
constexpr int kNoAccounts = 202;
constexpr int kAligned = 908;
constexpr int kShiftCount = 50;   // 0.0 to 4.9

// The fields the clear button empties, for both variants. The shift lists are not among them, so
// clearing keeps the alignment.
constexpr std::array kFormFields{u::kPayeeName, u::kPayeeBlz,  u::kPayeeAccount, u::kPayeeBank,
                                 u::kAmount,    u::kPurpose,   u::kPurpose2,     u::kPayerName,
                                 u::kPayerAccount, u::kPayerBlz, u::kPayerBank};

// Refers to the strings inside ctx.settings, so an assignment through it changes the settings
// directly; it must not outlive the context.
struct Shifts {
    std::string& x;
    std::string& y;
    session::SettingGroup group;
};

// Each form has its own pair of shifts and its own settings group, so aligning one leaves the
// other alone.
Shifts shiftsOf(session::Context& ctx, bool cod)
{
    auto& s = ctx.settings;
    if (cod)
        return {s.codFormShiftX, s.codFormShiftY, session::SettingGroup::CodFormShift};
    return {s.transferFormShiftX, s.transferFormShiftY, session::SettingGroup::TransferFormShift};
}

void setUp(session::Context& ctx, Dialog& dlg, bool cod)
{
    const Shifts shifts = shiftsOf(ctx, cod);
    for (const ControlId list : {u::kShiftX, u::kShiftY})
        for (int tenths = 0; tenths < kShiftCount; ++tenths)
            dlg.listAdd(list, shiftText(tenths));
    dlg.listSelect(u::kShiftX, shiftTenths(shifts.x));
    dlg.listSelect(u::kShiftY, shiftTenths(shifts.y));
    // The dialog is laid out for the transfer form; this turns it into the other one. The payer
    // has no account or bank code there, so those fields go, and the bank field is relabelled for
    // the address that fillFromAddress() puts into it.
    if (cod) {
        dlg.setVisible(u::kCodFrame, true);
        for (const ControlId id : {u::kPayerAccount, u::kPayerBlz, u::kPayerAccountLabel, u::kPayerBlzLabel}) {
            dlg.setEnabled(id, false);
            dlg.setVisible(id, false);
        }
        dlg.setText(u::kPayerBankLabel, ownText(OwnText::SheetAddress));
        dlg.setText(u::kAccountChooser, ownText(OwnText::PaymentFormPayeeButton));
        dlg.setText(u::kAddressChooser, ownText(OwnText::PaymentFormPayerButton));
    }
    dlg.setFocus(u::kPayeeName);
}

void paint(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface, bool cod)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    // The band joins the variant's own text with a text both forms share.
    const std::string title =
        ownString(cod ? OwnText::CodFormBand : OwnText::TransferFormBand) + ownString(OwnText::PaymentFormBand);
    session::drawLabel(surface, title, client.left + 15, client.top + 5, kLabelSize, false, platform::Align::Left);
}

// The chosen account pays on the transfer form and receives on the other one.
void fillFromAccount(session::Context& ctx, Dialog& dlg, bool cod)
{
    // Without an account file there is nothing to choose from, so the message comes instead of the
    // selection.
    if (!store::findFileNoCase(ctx.programDir, store::kAccountFileName)) {
        session::showWarning(ctx, kNoAccounts);
        return;
    }
    // Only a result of 1 means that ctx.accountRecord is to be taken; otherwise the form stays as
    // typed.
    if (accounts::runAccountSelection(ctx) != 1)
        return;
    const auto& account = ctx.accountRecord;
    if (cod) {
        dlg.setText(u::kPayeeName, account.holderName.text());
        dlg.setText(u::kPayeeAccount, account.accountNumber.text());
        dlg.setText(u::kPayeeBlz, account.blz.text());
        dlg.setText(u::kPayeeBank, account.bankName.text());
    } else {
        dlg.setText(u::kPayerName, account.holderName.text());
        dlg.setText(u::kPayerAccount, account.accountNumber.text());
        dlg.setText(u::kPayerBlz, account.blz.text());
        dlg.setText(u::kPayerBank, account.bankName.text());
    }
}

// The chosen address receives on the transfer form and pays on the other one.
void fillFromAddress(session::Context& ctx, Dialog& dlg, bool cod)
{
    if (addresses::runAddressChooser(ctx) != 1)
        return;
    // The chooser leaves the number of the address in the context, and the record is read from the
    // file here. If it cannot be read, the form stays as it is.
    const auto address = addresses::AddressFile(ctx.programDir).read(static_cast<std::size_t>(ctx.addressNumber));
    if (!address)
        return;
    if (cod) {
        dlg.setText(u::kPayerName, address->name.text());
        // The whole address goes into the one field that is labelled for it on this form:
        // postcode, blank, town, comma, street.
        dlg.setText(u::kPayerBank,
                    address->postcode.text() + " " + address->town.text() + ", " + address->street.text());
    } else {
        dlg.setText(u::kPayeeName, address->name.text());
        dlg.setText(u::kPayeeBank, address->bankName.text());
        dlg.setText(u::kPayeeAccount, address->accountNumber.text());
        dlg.setText(u::kPayeeBlz, address->bankCode.text());
    }
}

// The shifts apply at once, even when they cannot be kept for the next run (905).
void align(session::Context& ctx, Dialog& dlg, bool cod)
{
    const Shifts shifts = shiftsOf(ctx, cod);
    const auto x = dlg.listSelection(u::kShiftX);
    const auto y = dlg.listSelection(u::kShiftY);
    // A list without a usable selection keeps its former shift, while the other one is still taken
    // over.
    if (x && *x >= 0)
        shifts.x = dlg.listText(u::kShiftX, *x);
    if (y && *y >= 0)
        shifts.y = dlg.listText(u::kShiftY, *y);
    // Writes the group that belongs to the form shown, after both strings have been set.
    session::writeSetting(ctx, shifts.group);
    if (ctx.settings.showConfirmations)
        session::showWarning(ctx, kAligned);
}

// The job receives the dialog, whose fields hold the form's data. currentFunction is put back
// afterwards, so that a value the job sets does not stay behind.
void print(session::Context& ctx, Dialog& dlg)
{
    const std::int16_t saved = ctx.currentFunction;
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    ctx.currentFunction = saved;
}

}  // namespace

// Reads a shift such as "2.7" as 27. Only the first three characters count, so "2.75" is 27 too. A
// text that is too short, has another separator or starts above 4, such as "5.0", gives 0, so the
// result is 0 to 49 and a valid row of the shift lists.
int shiftTenths(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() < 3 || !digit(text[0]) || text[1] != '.' || !digit(text[2]) || text[0] > '4')
        return 0;
    return (text[0] - '0') * 10 + (text[2] - '0');
}

// The reverse of shiftTenths() for 0 to 49: 7 becomes "0.7", 27 becomes "2.7". It writes a single
// digit before the point, so 99 is the largest value it can show.
std::string shiftText(int tenths)
{
    return {static_cast<char>('0' + tenths / 10), '.', static_cast<char>('0' + tenths % 10)};
}

int runPaymentForm(session::Context& ctx)
{
    // Decided once and captured by value, so the form keeps its variant while it is open, whatever
    // happens to currentFunction in between.
    const bool cod = ctx.currentFunction == kCodForm;
    ctx.host.runDialog(resources::uebforDialog(), [&ctx, cod](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            setUp(ctx, dlg, cod);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, *e.surface, cod);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            if (e.notify != platform::Notify::Clicked)
                return;
            switch (e.control) {
            case u::kAccountChooser: fillFromAccount(ctx, dlg, cod); return;
            case u::kAddressChooser: fillFromAddress(ctx, dlg, cod); return;
            case u::kClear:
                for (const ControlId id : kFormFields)
                    dlg.setText(id, "");
                return;
            case u::kPrint: print(ctx, dlg); return;
            case u::kAlign: align(ctx, dlg, cod); return;
            case u::kHelp: session::showHelp(ctx, cod ? kCodHelp : kTransferHelp); return;
            case u::kBack: dlg.end(0); return;
            default: return;
            }
        }
    });
    // The result of the dialog is not passed on: Back and closing both end it with 0, and the
    // caller gets 0 as well.
    return 0;
}

}  // namespace payments
