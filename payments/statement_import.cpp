/*
 * Runs the dialog that imports a bank statement into the current account. The account's IBAN is
 * worked out first, then a file is chosen and accepted if it belongs to that IBAN, and the dialog
 * opens on the result. The Import object carries the state through the event handler: show()
 * determines which entries are booked already and fills the list, and the marks in the list decide
 * what book() appends. After booking or a change of file, show() runs again, so flags, marks and
 * balances start from what is stored.
 */
#include "payments/statement_import.h"

#include <optional>
#include <string>
#include <vector>

#include "bookings/booking_actions.h"
#include "bookings/booking_file.h"
#include "payments/bank_statement.h"
#include "payments/iban.h"
#include "payments/statement_booking.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/ktoimp.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/file_chooser.h"
#include "session/messages.h"

namespace payments {

using resources::OwnText;
using resources::ownString;

namespace {

namespace k = resources::ktoimp;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;

constexpr int kFrameColour = 7;
constexpr int kBandHeight = 50;
constexpr int kLabelSize = 13;
constexpr int kHelpImport = 700;
constexpr int kHelpChooser = 701;

// One accepted statement together with what is known about its entries. The dialog works on a
// single object of this type, which is replaced as a whole when another file is chosen.
struct Import {
    std::string accountIban;
    std::filesystem::path file;
    BankStatement statement;
    // One flag per statement entry at the same index, which is also the entry's row in the list.
    // It stays empty until show() fills it, and loops that run over it then do nothing.
    std::vector<bool> booked;
};

// Entries hold the amount and its direction separately; sums need them joined, so a debit of 5000
// cents counts as -5000.
std::int64_t signedCents(const StatementEntry& entry)
{
    return entry.credit ? entry.cents : -entry.cents;
}

std::int64_t accountCents(const session::Context& ctx)
{
    const auto& balance = ctx.currentAccount.balance;
    // Widened before the multiplication, so that the product is formed in 64 bits.
    const std::int64_t cents = static_cast<std::int64_t>(balance.whole) * 100 + balance.hundredths;
    return balance.sign == '-' ? -cents : cents;
}

// Used for both the IBAN and the header line, so that trailing '_' characters in the stored
// account number reach neither; underscores further in are kept.
std::string withoutTrailingUnderscores(std::string text)
{
    while (!text.empty() && text.back() == '_')
        text.pop_back();
    return text;
}

std::string problemText(StatementProblem problem)
{
    switch (problem) {
    case StatementProblem::Unreadable: return ownString(OwnText::StatementUnreadable);
    case StatementProblem::TooLarge: return ownString(OwnText::StatementTooLarge);
    case StatementProblem::NotAStatement: return ownString(OwnText::StatementNotAStatement);
    case StatementProblem::Damaged: return ownString(OwnText::StatementDamaged);
    case StatementProblem::Forbidden: return ownString(OwnText::StatementForbidden);
    case StatementProblem::Currency: return ownString(OwnText::StatementCurrency);
    case StatementProblem::SeveralAccounts: return ownString(OwnText::StatementSeveralAccounts);
    }
    // Reached by a value outside the cases above. Without a default label the compiler can warn
    // when a new problem has no text of its own.
    return ownString(OwnText::StatementUnreadable);
}

// The user picks a file; it is read and must be the current account's. nullopt after a message
// or when the user closed the chooser.
std::optional<Import> chooseStatement(session::Context& ctx, const std::string& accountIban)
{
    const auto path = session::chooseFile(ctx, ctx.statementFolder, kHelpChooser);
    if (!path)
        return std::nullopt;
    // Remembered before the file is read, so the next chooser opens in this folder even if the
    // file is refused.
    ctx.statementFolder = path->parent_path();
    const StatementRead read = readBankStatementFile(path->string());
    if (const auto* problem = std::get_if<StatementProblem>(&read)) {
        session::showWarningText(ctx, problemText(*problem));
        return std::nullopt;
    }
    const auto& statement = std::get<BankStatement>(read);
    // Importing a statement of another account would put foreign bookings into this one, so a
    // different IBAN ends the attempt. When the statement has no IBAN, the message names its bank
    // code and account number instead.
    if (statement.iban != accountIban) {
        const std::string theirs = statement.iban.empty() ? statement.blz + "/" + statement.accountNumber
                                                          : groupedIban(statement.iban);
        session::showWarningText(ctx, ownString(OwnText::StatementOtherAccount) + theirs +
                                          ownString(OwnText::StatementOtherAccountCurrent) +
                                          groupedIban(accountIban) + ownString(OwnText::StatementOtherAccountEnd));
        return std::nullopt;
    }
    // The flags are left empty here; show() has to run before anything uses them.
    return Import{accountIban, *path, statement, {}};
}

// Which entries stand in the account already: by the bank's reference, or by date, amount and
// text among its bookings.
std::vector<bool> bookedEntries(const session::Context& ctx, const Import& import)
{
    // Both tests are needed. The reference still recognises an entry whose booking was altered
    // later, and the comparison with the bookings covers entries without a reference or whose
    // reference could not be saved.
    std::vector<bool> booked(import.statement.entries.size(), false);
    const auto references = ImportedReferences(ctx.programDir).of(import.accountIban);
    // The bookings are collected once and then searched for each entry, instead of reading the
    // file again every time.
    std::vector<bookings::BookingRecord> records;
    if (const auto file = bookings::currentBookingFile(ctx))
        // A booking file that cannot be read takes no booking either (appending fails and says so).
        (void)bookings::scanBookings(*file, [&](std::size_t, const std::optional<bookings::BookingRecord>& record) {
            if (record)
                records.push_back(*record);
            return true;
        });
    for (std::size_t i = 0; i < booked.size(); ++i) {
        const StatementEntry& entry = import.statement.entries[i];
        // An empty reference proves nothing, so such an entry depends on the comparison with the
        // bookings alone.
        booked[i] = (!entry.bankReference.empty() && references.contains(entry.bankReference)) ||
                    std::any_of(records.begin(), records.end(),
                                [&](const bookings::BookingRecord& r) { return sameBooking(entry, r); });
    }
    return booked;
}

void showBalances(const session::Context& ctx, Dialog& dlg, const Import& import)
{
    // Entries booked already are part of `before`, so they go into a sum of their own and not into
    // `after`. With 1000.00 in the account, 200.00 of it booked from this statement and a marked
    // debit of 50.00, `after` is 950.00, and the check expects 800.00 as opening and 950.00 as
    // closing balance.
    const std::int64_t before = accountCents(ctx);
    std::int64_t alreadyBooked = 0;
    std::int64_t after = before;
    for (std::size_t i = 0; i < import.booked.size(); ++i) {
        const std::int64_t cents = signedCents(import.statement.entries[i]);
        // Whether the entry is booked is asked before its mark, so a booked entry cannot be
        // counted twice even if its row is marked for a moment.
        if (import.booked[i])
            alreadyBooked += cents;
        else if (dlg.listIsMarked(k::kEntries, static_cast<int>(i)))
            after += cents;
    }
    dlg.setText(k::kBefore, balanceText(before));
    dlg.setText(k::kAfter, balanceText(after));
    dlg.setText(k::kCheck, balanceCheckText(import.statement, before, alreadyBooked, after));
}

void show(const session::Context& ctx, Dialog& dlg, Import& import)
{
    import.booked = bookedEntries(ctx, import);
    const BankStatement& s = import.statement;
    dlg.setText(k::kFile, import.file.filename().string());
    dlg.setText(k::kFormat, s.format);
    const std::string notGiven = ownString(OwnText::StatementNotGiven);
    dlg.setText(k::kOpening, s.opening ? balanceText(s.opening->cents) : notGiven);
    dlg.setText(k::kClosing, s.closing ? balanceText(s.closing->cents) : notGiven);
    // The rows are added in the order of the entries, without sorting or gaps. The other functions
    // use the row number as the index of the entry and would book the wrong ones if this changed.
    dlg.listClear(k::kEntries);
    int alreadyBooked = 0;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        dlg.listAdd(k::kEntries, entryLine(s.entries[i], import.booked[i]));
        // Each entry not yet booked starts out marked. Marks the user had set or removed before
        // are lost when this function runs again.
        dlg.listSetMarked(k::kEntries, static_cast<int>(i), !import.booked[i]);
        alreadyBooked += import.booked[i] ? 1 : 0;
    }
    dlg.setText(k::kCount, std::to_string(s.entries.size()) + ownString(OwnText::StatementEntryCount) +
                               std::to_string(alreadyBooked));
    // Nothing is left to book when all entries are booked; a statement without entries gives 0 < 0
    // and disables the button as well.
    dlg.setEnabled(k::kBook, alreadyBooked < static_cast<int>(s.entries.size()));
    // Comes last because it reads the marks set in the loop above.
    showBalances(ctx, dlg, import);
}

// Marking all leaves out the booked entries; with `marked` false every row is cleared.
void markAll(const session::Context& ctx, Dialog& dlg, const Import& import, bool marked)
{
    for (std::size_t i = 0; i < import.booked.size(); ++i)
        dlg.listSetMarked(k::kEntries, static_cast<int>(i), marked && !import.booked[i]);
    showBalances(ctx, dlg, import);
}

// A booked entry cannot be marked again.
void onMarkChange(const session::Context& ctx, Dialog& dlg, const Import& import)
{
    // The mark has already been set when the event arrives, so it is taken back here, before the
    // balances are worked out from the marks.
    for (std::size_t i = 0; i < import.booked.size(); ++i)
        if (import.booked[i] && dlg.listIsMarked(k::kEntries, static_cast<int>(i)))
            dlg.listSetMarked(k::kEntries, static_cast<int>(i), false);
    showBalances(ctx, dlg, import);
}

// The marked entries in the file's order; a refused booking (904, the cap, a failing disk) stops
// the rest, and what was booked stays booked.
void book(session::Context& ctx, Dialog& dlg, Import& import)
{
    // The choice is fixed before the first booking, so messages or changes to the dialog during
    // booking cannot alter it.
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < import.booked.size(); ++i)
        if (!import.booked[i] && dlg.listIsMarked(k::kEntries, static_cast<int>(i)))
            chosen.push_back(i);
    if (chosen.empty()) {
        session::showWarningText(ctx, ownString(OwnText::StatementNothingMarked));
        return;
    }
    std::vector<std::string> references;
    int count = 0;
    for (const std::size_t i : chosen) {
        const StatementEntry& entry = import.statement.entries[i];
        // A reference is collected after its booking has succeeded. Saving it for a refused entry
        // would make that entry look booked next time, and it could no longer be marked.
        if (!bookings::appendBooking(ctx, bookingOf(entry, import.statement.statementNumber)))
            break;
        ++count;
        if (!entry.bankReference.empty())
            references.push_back(entry.bankReference);
    }
    // Runs after an early stop too, since the bookings made until then stand. If the references
    // cannot be saved, there is a warning and nothing is undone; sameBooking() can still recognise
    // these entries.
    if (!references.empty() &&
        ImportedReferences(ctx.programDir).add(import.accountIban, references) != store::Err::Ok)
        session::showWarningText(ctx, ownString(OwnText::StatementReferencesUnwritable));
    // The count covers the bookings that succeeded, which after a stop is fewer than were marked.
    if (count > 0 && ctx.settings.showConfirmations)
        session::showInfoText(ctx, std::to_string(count) + ownString(OwnText::StatementBooked));
    // Reads the booking state again instead of setting flags by hand, so that the list follows the
    // files. Entries left over are marked again and can be retried.
    show(ctx, dlg, import);
}

void paint(const session::Context& ctx, const Dialog& dlg, platform::Surface& surface)
{
    const platform::Rect client = dlg.clientRect();
    session::paintDialogFrame(ctx, client, surface, kFrameColour);
    session::drawHeaderBand(surface, client, kBandHeight);
    const auto& account = ctx.currentAccount;
    // Both lines of the header are placed relative to the client area, with y counted from its top
    // edge.
    const auto line = [&](const std::string& text, int y) {
        session::drawLabel(surface, text, client.left + 5, client.top + y, kLabelSize, false, platform::Align::Left);
    };
    line(ownString(OwnText::StatementImportBand) + account.bankName, 5);
    line(account.holderName + ", " + ownString(OwnText::BlzBand) + account.blz +
             ownString(OwnText::AccountNumberBand) + withoutTrailingUnderscores(account.accountNumber),
         20);
}

void print(session::Context& ctx, Dialog& dlg)
{
    // The print job gets no number as an argument; it is passed in ctx.currentFunction. The former
    // value must be put back, or the program would go on with the print job as its current
    // function.
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = kStatementImportJob;
    // The callback may be unset, and calling an empty one would throw; printing then does nothing.
    if (ctx.runPrintJob)
        ctx.runPrintJob(&dlg);
    ctx.currentFunction = saved;
}

}  // namespace

int runStatementImport(session::Context& ctx)
{
    if (!ctx.currentAccount.exists) {
        session::showWarningText(ctx, ownString(OwnText::StatementNoAccount));
        return 0;
    }
    // Worked out once and used for the first file and for later ones, so another file chosen in
    // the dialog has to match the same account.
    const auto accountIban =
        germanIban(ctx.currentAccount.blz, withoutTrailingUnderscores(ctx.currentAccount.accountNumber));
    if (!accountIban) {
        session::showWarningText(ctx, ownString(OwnText::StatementNoIban));
        return 0;
    }
    // Chosen before the dialog opens, so the handler can rely on a statement being there; closing
    // the chooser or a refused file ends the import without a dialog.
    auto import = chooseStatement(ctx, *accountIban);
    if (!import)
        return 0;
    // The handler refers to local variables of this function, so it must not be kept or called
    // after runDialog() returns.
    ctx.host.runDialog(resources::ktoimpDialog(), [&ctx, &import, &accountIban](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            show(ctx, dlg, *import);
            dlg.setFocus(k::kEntries);
            return;
        case EventKind::Paint:
            paint(ctx, dlg, *e.surface);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            // The list comes before the test for clicks, because a changed mark arrives as
            // SelChange and would be dropped by it.
            if (e.control == k::kEntries) {
                if (e.notify == platform::Notify::SelChange)
                    onMarkChange(ctx, dlg, *import);
                return;
            }
            if (e.notify != platform::Notify::Clicked)
                return;
            switch (e.control) {
            case k::kBook: book(ctx, dlg, *import); return;
            case k::kMarkAll: markAll(ctx, dlg, *import, true); return;
            case k::kMarkNone: markAll(ctx, dlg, *import, false); return;
            case k::kOtherFile:
                // If the chooser is closed or the file refused, the present statement and its
                // marks stay as they are. A new one needs show() at once, since its flags are
                // still empty and the list holds the old rows.
                if (auto other = chooseStatement(ctx, *accountIban)) {
                    *import = std::move(*other);
                    show(ctx, dlg, *import);
                }
                return;
            case k::kPrint: print(ctx, dlg); return;
            case k::kHelp: session::showHelp(ctx, kHelpImport); return;
            case k::kBack: dlg.end(0); return;
            default: return;
            }
        }
    });
    return 0;
}

}  // namespace payments
