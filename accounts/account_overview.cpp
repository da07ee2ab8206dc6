/*
 * Lists the accounts with their credit and debit figures and starts showing, changing, deleting
 * and printing from the selected line. The list index doubles as the account's position in the
 * file, and this link carries the design: an action loads the selected account into the context,
 * runs the account dialog or a print job on it, and then brings list and figures back in step with
 * the file. The context's account record is borrowed for these actions, so it is saved before the
 * dialog opens and given back when it closes.
 */
#include "accounts/account_overview.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "accounts/account_dialog.h"
#include "accounts/account_file.h"
#include "accounts/account_rules.h"
#include "accounts/current_account.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/konueb.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "store/amount.h"
#include "store/data_files.h"
#include "store/date.h"
#include "store/files.h"
#include "store/text.h"
#include "store/posix_file.h"

namespace accounts {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

namespace fs = std::filesystem;
using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace ids = resources::konueb;

// Both jobs go through the same ctx.runPrintJob hook, so this code in ctx.currentFunction is what
// tells them apart.
constexpr std::int16_t kPrintAccountJob = 205;
constexpr std::int16_t kPrintListJob = 207;
constexpr int kChangedOrDeleted = 0;
constexpr int kNoAccounts = 202;
constexpr int kHelpContext = 41;
constexpr int kFrameColour = 1;
constexpr int kBandHeight = 35;
constexpr std::string_view kRenameFailed = ownText(OwnText::StatementsNotRenamed);
constexpr std::string_view kRemoveFailed = ownText(OwnText::EmptyAccountFileNotRemoved);

// Whole parts and hundredths summed apart, 100 hundredths carried into one whole unit.
struct Sum {
    std::int64_t count = 0;
    std::int64_t whole = 0;
    std::int64_t hundredths = 0;

    // Adding 2.50 to 1.75 gives 3 whole and 125 hundredths, carried over to 4 and 25. With amounts
    // that are not negative, hundredths stay between 0 and 99. The sign is ignored; the caller
    // picks the credit or the debit sum.
    void add(const store::SignedAmount& amount)
    {
        ++count;
        whole += amount.whole;
        hundredths += amount.hundredths;
        whole += hundredths / 100;
        hundredths %= 100;
    }
    // Converted to floating point only for output, so adding many accounts gathers no rounding
    // error.
    double value() const { return static_cast<double>(whole) + static_cast<double>(hundredths) / 100.0; }
    std::string meanText() const
    {
        // Without accounts there is nothing to divide by, so the mean is a fixed zero text.
        return count == 0 ? std::string("0.00")
                          : store::amountText(value() / static_cast<double>(count), store::Pad::None);
    }
};

// Pads but does not shorten: 7 gives "07", while 123 stays "123". Years therefore pass through
// store::twoDigits first.
std::string twoDigitText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// "___1234.56  +": the whole part right-aligned to 9 characters behind '_'.
std::string balanceColumn(const store::SignedAmount& balance)
{
    std::string whole = std::to_string(balance.whole);
    // 1234 has four digits and gets five '_' in front. A number of nine or more digits is left
    // whole, as the subtraction would wrap around for longer ones.
    if (whole.size() < 9)
        whole.insert(0, 9 - whole.size(), '_');
    return whole + "." + twoDigitText(balance.hundredths) + "  " + balance.sign;
}

std::string overviewLine(const AccountRecord& account)
{
    // Only the padding at the end is dropped: "4711____" is listed as "4711".
    std::string number = account.accountNumber.text();
    while (!number.empty() && number.back() == '_')
        number.pop_back();
    const std::string date = twoDigitText(account.day) + "." + twoDigitText(account.month) + "." +
                             twoDigitText(store::twoDigits(account.year));
    return account.blz.text() + "\t| " + number + "\t| " + balanceColumn(account.balance) + "\t| " + date + "\t| " +
           account.description.text();
}

struct Overview {
    std::vector<std::string> lines;   // one per account, in file order
    Sum credit;
    Sum debit;
    std::string totalText;
    // What the shared record held for the current account; the overview gives it back on closing.
    AccountRecord sharedRecord;
};

// A damaged record keeps a line (counted nowhere), so that every line still names its position.
void readAccounts(const session::Context& ctx, Overview& overview)
{
    (void)AccountFile(ctx.programDir).scan(kMaxListedAccounts, [&](std::size_t, const std::optional<AccountRecord>& account) {
        // Results are added to what the overview already holds, so it must be a fresh one or sums
        // and lines would double. Returning true keeps the scan going.
        if (!account) {
            overview.lines.emplace_back();
            return true;
        }
        (account->balance.sign == '+' ? overview.credit : overview.debit).add(account->balance);
        overview.lines.push_back(overviewLine(*account));
        return true;
    });
    // Credits of 100.00 and debits of 250.50 make -150.50, written as the amount 150.50 followed
    // by the debit text. A total of zero gets the credit text.
    const double total = overview.credit.value() - overview.debit.value();
    overview.totalText = store::amountText(total < 0 ? -total : total, store::Pad::None) +
                         ownString(total >= 0 ? OwnText::OverviewCredit : OwnText::OverviewDebit);
}

void showFigures(Dialog& dlg, const Overview& overview)
{
    dlg.setText(ids::kCreditCount, std::to_string(overview.credit.count));
    dlg.setText(ids::kDebitCount, std::to_string(overview.debit.count));
    dlg.setText(ids::kCreditSum, store::amountText(overview.credit.value(), store::Pad::None));
    dlg.setText(ids::kDebitSum, store::amountText(overview.debit.value(), store::Pad::None));
    dlg.setText(ids::kCreditMean, overview.credit.meanText());
    dlg.setText(ids::kDebitMean, overview.debit.meanText());
}

// The list holds no way to change one line, so it is filled anew, keeping its scroll position.
void showLines(Dialog& dlg, const Overview& overview, std::optional<int> selected)
{
    // Has to be read before the list is cleared, as clearing discards the scroll position.
    const int top = dlg.listTopIndex(ids::kAccounts);
    dlg.listClear(ids::kAccounts);
    for (const auto& line : overview.lines)
        dlg.listAdd(ids::kAccounts, line);
    dlg.listSetTopIndex(ids::kAccounts, top);
    // An index behind the last line selects nothing, which covers the empty list and the deletion
    // of the last account.
    if (selected && *selected < static_cast<int>(overview.lines.size()))
        dlg.listSelect(ids::kAccounts, *selected);
}

void paintBand(Dialog& dlg, platform::Surface& surface, const session::Context& ctx, const Overview& overview)
{
    const platform::Rect client = dlg.clientRect();
    session::drawHeaderBand(surface, client, kBandHeight);
    session::drawLabel(surface,
                       std::to_string(ctx.accountCount) + ownString(OwnText::AccountsTotal) + overview.totalText,
                       client.left + 5, 20, 13, false, platform::Align::Left);
}

void repaintMainWindow(session::Context& ctx)
{
    if (ctx.mainWindow)
        ctx.mainWindow->invalidate();
}

// The selected line's account in the shared record, its position as the account dialog's;
// nothing without a selected line or a readable account there.
std::optional<int> loadSelected(session::Context& ctx, Dialog& dlg)
{
    const auto line = dlg.listSelection(ids::kAccounts);
    if (!line)
        return std::nullopt;
    // Works because damaged records keep a blank line. Choosing such a line fails here, and the
    // action that asked for it does nothing.
    const auto account = AccountFile(ctx.programDir).read(static_cast<std::size_t>(*line));
    if (!account)
        return std::nullopt;
    // The context is changed only after a successful read, so a failed selection leaves record and
    // position alone.
    ctx.accountRecord = *account;
    ctx.accountDialogPosition = *line;
    return *line;
}

// Whether `name` belongs to something else than the account at `position`: another account's
// bookings or one of the program's own data files.
bool belongsElsewhere(const session::Context& ctx, int position, std::string_view name)
{
    constexpr std::string_view kDataFiles[] = {store::kAccountFileName,        store::kStandingOrderFileName,
                                               store::kAddressFileName,        store::kMailMergeFileName,
                                               store::kDisketteHeaderFileName, store::kTextBlockFileName,
                                               store::kTempFileName,           store::kHelpFileName};
    // Checked first because it needs no access to the account file.
    for (const auto file : kDataFiles)
        if (store::equalNoCase(file, name))
            return true;
    bool found = false;
    (void)AccountFile(ctx.programDir).scan(SIZE_MAX, [&](std::size_t at, const std::optional<AccountRecord>& account) {
        // The scan runs without the list's limit, since accounts beyond it own booking files too.
        // The account at `position` is skipped, as it already carries the new number.
        if (account && static_cast<int>(at) != position) {
            const auto other = store::bookingFileName(account->accountNumber.bytes());
            found = other && store::equalNoCase(*other, name);
        }
        // Stops at the first match; going on would let a later account overwrite `found`.
        return !found;
    });
    return found;
}

// The account's bookings move to the name of its new number. A file already there that is not
// the account's own is removed only when it belongs to nothing else; the account dialog refuses
// such numbers anyway, so this only guards against a file that appeared meanwhile.
void renameBookingFile(session::Context& ctx, int position, const std::string& oldName, const std::string& newName)
{
    const fs::path& dir = ctx.programDir;
    const auto oldFile = store::findFileNoCase(dir, oldName);
    if (const auto existing = store::findFileNoCase(dir, newName)) {
        std::error_code same;
        // When old and new name differ only in case, the search for the new name can find the
        // account's own file. Without this test it would be removed just before it was to be
        // renamed.
        const bool ownFile = oldFile && fs::equivalent(*existing, *oldFile, same);
        if (!ownFile) {
            std::error_code removed;
            // The ownership test comes first, so a file that something else uses is never handed
            // to remove.
            if (belongsElsewhere(ctx, position, newName) || !fs::remove(*existing, removed)) {
                session::showWarningText(ctx, kRenameFailed);
                return;
            }
        }
    }
    // An account without a booking file has nothing to move.
    if (!oldFile)
        return;
    std::error_code renamed;
    fs::rename(*oldFile, dir / newName, renamed);
    if (renamed) {
        session::showWarningText(ctx, kRenameFailed);
        return;
    }
    (void)store::syncDirectory(dir);   // the bookings carry the new name either way
}

void afterChange(session::Context& ctx, Dialog& dlg, Overview& overview, int position,
                 const std::optional<std::string>& oldName)
{
    // Read back from the file so that list and file name follow what was stored; the shared record
    // stands in if the read fails.
    const auto stored = AccountFile(ctx.programDir).read(static_cast<std::size_t>(position));
    const AccountRecord& changed = stored ? *stored : ctx.accountRecord;
    const auto newName = store::bookingFileName(changed.accountNumber.bytes());
    // The record already carries the new number, while `oldName` was taken before the dialog ran.
    // Either may be missing when a number yields no file name, and then nothing is renamed.
    if (oldName && newName && *newName != *oldName)
        renameBookingFile(ctx, position, *oldName, *newName);
    if (ctx.currentAccount.exists && ctx.currentAccount.position == position) {
        makeAccountCurrent(ctx, position);
        // Otherwise closing the overview would give back the current account as it was before the
        // change.
        overview.sharedRecord = ctx.accountRecord;
    }
    overview.lines[static_cast<std::size_t>(position)] = overviewLine(changed);
    showLines(dlg, overview, position);
}

// Returns true when the overview closes because no account is left.
bool afterDeletion(session::Context& ctx, Dialog& dlg, Overview& overview)
{
    // Counts, sums, means and the total drop the deleted account too, not only its line.
    Overview fresh;
    // Carried over by hand because readAccounts does not fill it, and closing the overview still
    // has to restore it.
    fresh.sharedRecord = overview.sharedRecord;
    readAccounts(ctx, fresh);
    overview = std::move(fresh);
    showFigures(dlg, overview);
    ctx.accountCount = static_cast<std::int32_t>(overview.lines.size());
    // The position normally stays, which selects the account that moved up: after deleting
    // position 2, the former position 3 is selected. Deleting the last of five leaves position 4
    // with four lines, and showLines then selects nothing.
    if (ctx.accountDialogPosition > ctx.accountCount)
        ctx.accountDialogPosition = ctx.accountCount;
    showLines(dlg, overview, ctx.accountDialogPosition);
    bool closes = false;
    AccountFile file(ctx.programDir);
    // The result of the scan is discarded, so an empty list alone could also mean a failed read.
    // The file is removed only when its own count is zero too.
    if (overview.lines.empty() && file.count() == 0) {
        if (file.removeFile() != store::Err::Ok)
            session::showWarningText(ctx, kRemoveFailed);
        session::showWarning(ctx, kNoAccounts);
        closes = true;
    }
    // Summed again after the deletion and before the redraw, so the main window finds the new
    // total.
    ctx.total = totalBalance(file);
    repaintMainWindow(ctx);
    dlg.repaint();
    return closes;
}

void onChange(session::Context& ctx, Dialog& dlg, Overview& overview)
{
    const auto position = loadSelected(ctx, dlg);
    if (!position)
        return;
    ctx.currentFunction = kChangeAccountFunction;
    // Taken before the dialog runs, since that replaces ctx.accountRecord with the changed
    // account.
    const auto oldName = store::bookingFileName(ctx.accountRecord.accountNumber.bytes());
    if (runAccountDialog(ctx) == kChangedOrDeleted)
        afterChange(ctx, dlg, overview, *position, oldName);
}

void onDelete(session::Context& ctx, Dialog& dlg, Overview& overview)
{
    const auto position = loadSelected(ctx, dlg);
    if (!position)
        return;
    ctx.currentFunction = kDeleteAccountFunction;
    // afterDeletion runs only after a confirmed deletion; the overview then ends if it reports
    // that no account is left.
    if (runAccountDialog(ctx) == kChangedOrDeleted && afterDeletion(ctx, dlg, overview))
        dlg.end(0);
}

void onPrintAccount(session::Context& ctx, Dialog& dlg)
{
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = kPrintAccountJob;
    // The hook works on the context, so the selected account has to be loaded first; without a
    // readable one nothing is printed. The function code is restored in both cases.
    if (loadSelected(ctx, dlg))
        printAccount(ctx, dlg);
    ctx.currentFunction = saved;
}

void onPrintList(session::Context& ctx, Dialog& dlg)
{
    const std::int16_t saved = ctx.currentFunction;
    ctx.currentFunction = kPrintListJob;
    if (AccountFile(ctx.programDir).exists())
        printAccountList(ctx, dlg);
    else
        session::showWarning(ctx, kNoAccounts);
    ctx.currentFunction = saved;
}

void onCommand(session::Context& ctx, Dialog& dlg, Overview& overview, platform::ControlId id)
{
    switch (id) {
    case ids::kShow:
        // The user may browse on in the dialog, which moves ctx.accountRecord and the dialog
        // position but not the selection in this list.
        if (loadSelected(ctx, dlg)) {
            ctx.currentFunction = kShowAccountFunction;
            (void)runAccountDialog(ctx);
        }
        return;
    case ids::kChange:
        onChange(ctx, dlg, overview);
        return;
    case ids::kDelete:
        onDelete(ctx, dlg, overview);
        return;
    case ids::kPrintAccount:
        onPrintAccount(ctx, dlg);
        return;
    case ids::kPrintList:
        onPrintList(ctx, dlg);
        return;
    case ids::kHelp:
        session::showHelp(ctx, kHelpContext);
        return;
    case ids::kOk:
        // Only this button ends with 1; Back, closing the window and deleting the last account end
        // with 0.
        dlg.end(1);
        return;
    case ids::kBack:
        dlg.end(0);
        return;
    }
}

}  // namespace

// The caller must have set ctx.currentFunction to the job and loaded the account into the context,
// since only the dialog is passed on. Does nothing when no print hook is set.
void printAccount(session::Context& ctx, platform::Dialog& caller)
{
    if (ctx.runPrintJob)
        ctx.runPrintJob(&caller);
}

// Relies on ctx.currentFunction in the same way, but needs no account loaded by its caller.
void printAccountList(session::Context& ctx, platform::Dialog& caller)
{
    if (ctx.runPrintJob)
        ctx.runPrintJob(&caller);
}

int runAccountOverview(session::Context& ctx)
{
    Overview overview;
    // Saved before the dialog starts, as each action on a line overwrites the shared record.
    overview.sharedRecord = ctx.accountRecord;
    const int code = ctx.host.runDialog(resources::konuebDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            // Comes first because figures, count and list are all taken from what it reads.
            readAccounts(ctx, overview);
            showFigures(dlg, overview);
            ctx.accountCount = static_cast<std::int32_t>(overview.lines.size());
            showLines(dlg, overview, 0);
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kFrameColour);
            paintBand(dlg, *e.surface, ctx, overview);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            onCommand(ctx, dlg, overview, e.control);
            return;
        }
    });
    // Reached however the dialog was closed. The saved record may have been renewed by afterChange
    // in the meantime.
    ctx.accountRecord = overview.sharedRecord;
    return code;
}

}  // namespace accounts
