/*
 * Runs the dialog for the header data of a diskette: ordering party, reference, date and the
 * details for the prints. A new diskette starts with today's date, and its party can be taken from
 * the account file; when editing, the fields come from the stored A record and the party is
 * locked. onCorrect() has the input validated, writes the details to the program directory and
 * only then puts the record and the details into ctx.diskette. Leaving in another way ends with 0
 * and keeps what the context held.
 */
#include <string>
#include <variant>

#include "accounts/account_selection.h"
#include "payments/diskette_dialogs.h"
#include "payments/payment_rules.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/datvor.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/messages.h"
#include "store/cp1252.h"
#include "store/data_files.h"
#include "store/files.h"

namespace payments {

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
using resources::OwnText;
using resources::ownText;
namespace d = resources::datvor;

constexpr int kFrameColour = 2;
constexpr int kHelpContext = 406;
constexpr int kConfirmed = 1;
constexpr int kLeft = 0;
constexpr int kNoAccounts = 202;
// Stands in currentFunction while the account selection runs.
constexpr std::int16_t kAccountSelectionFunction = 208;

// Keeps the last two digits and fills up with a zero: 2007 gives 7 and then "07", 12 stays "12".
std::string twoDigits(int value)
{
    const std::string text = std::to_string(value % 100);
    return text.size() < 2 ? "0" + text : text;
}

std::string shown(std::string_view cp1252)
{
    return store::cp1252ToUtf8(cp1252);
}

// Account fields end in '_' fill characters.
std::string withoutFill(std::string text)
{
    while (!text.empty() && text.back() == '_')
        text.pop_back();
    return text;
}

// Takes off the blanks that fill a record field up to its fixed length.
std::string trimmedRight(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// Only the number and the date are preset; name, bank code and account are left to typing or to
// onOrderingParty().
void setUpNew(session::Context& ctx, Dialog& dlg)
{
    const store::Date today = ctx.host.today();
    dlg.setText(d::kDisketteNumber, "1");
    dlg.setText(d::kDay, twoDigits(today.day));
    dlg.setText(d::kMonth, twoDigits(today.month));
    dlg.setText(d::kYear, twoDigits(today.year));
}

// The A record comes from the context, while bank name, diskette number and place come from the
// details file. If that file gives nothing, these three fields are left unset and the dialog still
// opens.
void setUpEdit(session::Context& ctx, Dialog& dlg)
{
    const ARecord& a = ctx.diskette.aRecord;
    dlg.setText(d::kName, disketteText(trimmedRight(field(a, 24, 27))));
    dlg.setText(d::kBlz, shown(field(a, 8, 8)));
    // As stored: the zeros keep a short account number at the length the check asks for.
    dlg.setText(d::kAccount, shown(field(a, 61, 10)));
    const auto reference = field(a, 71, 10);
    // Ten zeros stand for no reference and are shown as an empty field.
    dlg.setText(d::kReference, reference == "0000000000" ? std::string() : shown(reference));
    dlg.setText(d::kDay, shown(field(a, 51, 2)));
    dlg.setText(d::kMonth, shown(field(a, 53, 2)));
    dlg.setText(d::kYear, shown(field(a, 55, 2)));
    // The party is fixed once the diskette exists, so its fields and the button that would replace
    // them are disabled.
    for (const auto id : {d::kName, d::kBlz, d::kAccount, d::kOrderingParty})
        dlg.setEnabled(id, false);
    if (const auto details = readHeaderDetails(ctx.programDir)) {
        dlg.setText(d::kBankName, shown(details->bankName));
        dlg.setText(d::kDisketteNumber, shown(details->disketteNumber));
        dlg.setText(d::kPlaceAndDate, shown(details->placeAndDate));
    }
}

// An account of the account file becomes the ordering party.
void onOrderingParty(session::Context& ctx, Dialog& dlg)
{
    if (!store::findFileNoCase(ctx.programDir, store::kAccountFileName)) {
        session::showWarning(ctx, kNoAccounts);
        return;
    }
    // The function number is lent to the account selection and put back before the result is
    // looked at, so that cancelling restores it as well. onCorrect() derives credit or debit from
    // it and would go by the wrong number otherwise.
    const std::int16_t task = ctx.currentFunction;
    ctx.currentFunction = kAccountSelectionFunction;
    const int chosen = accounts::runAccountSelection(ctx);
    ctx.currentFunction = task;
    // Any result but 1 leaves the fields as they were.
    if (chosen != 1)
        return;
    const auto& account = ctx.accountRecord;
    dlg.setText(d::kName, account.holderName.text());
    // Account number and bank code lose their fill characters here, as the fields are later
    // checked as typed input.
    dlg.setText(d::kAccount, withoutFill(account.accountNumber.text()));
    dlg.setText(d::kBlz, withoutFill(account.blz.text()));
    dlg.setText(d::kBankName, account.bankName.text());
}

// Collects the texts unchecked, those of disabled fields included.
HeaderInput readInput(const Dialog& dlg)
{
    HeaderInput input;
    input.name = dlg.text(d::kName);
    input.blz = dlg.text(d::kBlz);
    input.account = dlg.text(d::kAccount);
    input.reference = dlg.text(d::kReference);
    input.day = dlg.text(d::kDay);
    input.month = dlg.text(d::kMonth);
    input.year = dlg.text(d::kYear);
    input.bankName = dlg.text(d::kBankName);
    input.disketteNumber = dlg.text(d::kDisketteNumber);
    input.placeAndDate = dlg.text(d::kPlaceAndDate);
    return input;
}

// Validates, writes and closes, in this order. An error at any step shows a message and leaves the
// dialog open with the input.
void onCorrect(session::Context& ctx, Dialog& dlg, bool editing)
{
    const Kind kind = ctx.currentFunction == kNewCreditDiskette || ctx.currentFunction == kEditCreditDiskette
                          ? Kind::CustomerCredit
                          : Kind::CustomerDebit;
    // The fields taken from the diskette are disabled: they stay as stored, unchecked.
    const auto result =
        validateHeader(readInput(dlg), kind, editing ? std::optional<ARecord>(ctx.diskette.aRecord) : std::nullopt);
    // The error brings its own message, the icon to show it with and the control that gets the
    // focus.
    if (const auto* error = std::get_if<FieldError>(&result)) {
        if (error->informationIcon)
            session::showWarningWithInformationIcon(ctx, error->message);
        else
            session::showWarning(ctx, error->message);
        dlg.setFocus(error->control);
        return;
    }
    const auto& header = std::get<ValidHeader>(result);
    // The file is written before the context is changed, so after a failed write ctx.diskette
    // still holds the former header.
    if (writeHeaderDetails(ctx.programDir, header.details) != store::Err::Ok) {
        session::showWarningText(ctx, ownText(OwnText::HeaderDetailsUnwritable));
        return;
    }
    ctx.diskette.aRecord = header.aRecord;
    ctx.diskette.details = header.details;
    dlg.end(kConfirmed);
}

}  // namespace

// The codes given to dlg.end() are 1 for an accepted header and 0 for Back or closing.
int runHeaderDialog(session::Context& ctx, bool editing)
{
    return ctx.host.runDialog(resources::datvorDialog(), [&ctx, editing](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            if (editing)
                setUpEdit(ctx, dlg);
            else
                setUpNew(ctx, dlg);
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kFrameColour);
            return;
        case EventKind::Close:
            dlg.end(kLeft);
            return;
        case EventKind::Command:
            if (e.notify != platform::Notify::Clicked)
                return;
            switch (e.control) {
            case d::kCorrect: onCorrect(ctx, dlg, editing); return;
            case d::kOrderingParty:
                // The button is disabled when editing; the test here keeps the stored party even
                // if the command arrives.
                if (!editing)
                    onOrderingParty(ctx, dlg);
                return;
            case d::kHelp: session::showHelp(ctx, kHelpContext); return;
            case d::kBack: dlg.end(kLeft); return;
            default: return;
            }
        }
    });
}

}  // namespace payments
