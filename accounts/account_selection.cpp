/*
 * Runs the account selection dialog and, if asked for, the statement overview after it. Init fills
 * the list, and a button press turns the selected line back into a record position, saves that
 * position and has makeAccountCurrent load the account into the context. If that yields nothing to
 * work with, the dialog stays open. The choice is kept outside the event handler, so the overview
 * can be opened once the dialog has returned.
 */
#include "accounts/account_selection.h"

#include <cstdint>
#include <optional>
#include <string>

#include "accounts/account_file.h"
#include "accounts/current_account.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/dialogs/konwahl.h"
#include "resources/own_texts.h"
#include "session/context.h"
#include "session/dialog_frame.h"
#include "session/draw_label.h"
#include "session/messages.h"
#include "session/write_setting.h"
#include "store/files.h"

namespace accounts {

using resources::OwnText;
using resources::ownString;
using resources::ownText;

namespace {

using platform::Dialog;
using platform::DialogEvent;
using platform::EventKind;
namespace ids = resources::konwahl;

constexpr std::int16_t kSelectFromMenu = 208;
// Used for counting and for finding the position, so it has to equal the number of listAdd calls
// in addAccountLines.
constexpr int kLinesPerAccount = 3;
constexpr int kNoStatements = 251;
constexpr int kHelpContext = 35;
constexpr int kFrameColour = 7;
constexpr int kBandHeight = 20;

void addAccountLines(Dialog& dlg, const AccountRecord& account)
{
    dlg.listAdd(ids::kAccounts, account.blz.text() + "\t| " + account.accountNumber.text() + "\t| " +
                                    account.description.text());
    dlg.listAdd(ids::kAccounts,
                account.holderName.text() + ownString(OwnText::HolderAtBank) + account.bankName.text() + ", " +
                    account.bankTown.text());
    // The separator is an ordinary list line that can be selected, and it counts as the third line
    // of the account above it.
    dlg.listAdd(ids::kAccounts, std::string(200, '-'));
}

// A damaged record keeps its three lines, so that every line still leads to its position.
int fillList(const session::Context& ctx, Dialog& dlg)
{
    (void)AccountFile(ctx.programDir).scan(kMaxListedAccounts, [&](std::size_t, const std::optional<AccountRecord>& account) {
        addAccountLines(dlg, account.value_or(AccountRecord{}));
        return true;
    });
    // Derived from the list itself: 12 lines mean 4 accounts.
    return dlg.listCount(ids::kAccounts) / kLinesPerAccount;
}

// Looks at the current account, so choose may call it only after makeAccountCurrent.
bool bookingFileExists(const session::Context& ctx)
{
    const auto& current = ctx.currentAccount;
    return current.exists && !current.bookingFileName.empty() &&
           store::findFileNoCase(ctx.programDir, current.bookingFileName).has_value();
}

void paintBand(Dialog& dlg, platform::Surface& surface, int count)
{
    session::drawHeaderBand(surface, dlg.clientRect(), kBandHeight);
    session::drawLabel(surface, ownString(OwnText::ExistingAccountCount) + std::to_string(count), 5, 5, 13, false,
                       platform::Align::Left);
}

// None keeps the dialog open; the other two close it with code 1.
enum class Choice { None, Chosen, ChosenToShow };

// "&Auswählen" and "An&zeigen": any of an account's three lines chooses it.
Choice choose(session::Context& ctx, Dialog& dlg, platform::ControlId button)
{
    const auto line = dlg.listSelection(ids::kAccounts);
    if (!line)
        return Choice::None;
    const std::int32_t position = *line / kLinesPerAccount;
    // The listing limit keeps the position small enough for 16 bits. It is saved before the
    // account is loaded, so it is remembered even when the steps below end in None.
    ctx.settings.currentAccountPosition = static_cast<std::int16_t>(position);
    session::writeSetting(ctx, session::SettingGroup::CurrentAccountPosition);
    makeAccountCurrent(ctx, position);
    if (!ctx.currentAccount.exists)
        return Choice::None;   // a damaged record: nothing to work on
    if (button == ids::kChoose)
        return Choice::Chosen;
    if (bookingFileExists(ctx))
        return Choice::ChosenToShow;
    // The account is already the current one at this point; only the dialog stays open, so another
    // can be chosen.
    session::showWarning(ctx, kNoStatements);
    return Choice::None;
}

}  // namespace

void openStatementOverview(session::Context& ctx)
{
    // The callback in the context may be unset, and then nothing happens.
    if (ctx.openStatementOverview)
        ctx.openStatementOverview();
}

int runAccountSelection(session::Context& ctx)
{
    int count = 0;
    Choice choice = Choice::None;
    const int code = ctx.host.runDialog(resources::konwahlDialog(), [&](Dialog& dlg, const DialogEvent& e) {
        switch (e.kind) {
        case EventKind::Init:
            // With the button disabled for other callers, ChosenToShow comes up only when the
            // function is 208.
            if (ctx.currentFunction != kSelectFromMenu)
                dlg.setEnabled(ids::kShow, false);
            count = fillList(ctx, dlg);
            ctx.accountCount = count;
            if (count > 0)
                dlg.listSelect(ids::kAccounts, 0);
            return;
        case EventKind::Paint:
            session::paintDialogFrame(ctx, dlg.clientRect(), *e.surface, kFrameColour);
            paintBand(dlg, *e.surface, count);
            return;
        case EventKind::Close:
            dlg.end(0);
            return;
        case EventKind::Command:
            switch (e.control) {
            case ids::kChoose:
            case ids::kShow:
                choice = choose(ctx, dlg, e.control);
                if (choice != Choice::None)
                    dlg.end(1);
                return;
            case ids::kHelp:
                session::showHelp(ctx, kHelpContext);
                return;
            case ids::kBack:
                dlg.end(0);
                return;
            }
            return;
        }
    });
    // Runs after runDialog has returned, so the selection is no longer open underneath the
    // overview.
    if (choice == Choice::ChosenToShow)
        openStatementOverview(ctx);
    return code;
}

}  // namespace accounts
