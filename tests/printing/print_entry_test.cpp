// Where the account printouts are started: the menu, the account overview and the account dialog.

#include <algorithm>

#include <gtest/gtest.h>

#include "accounts/account_dialog.h"
#include "accounts/account_overview.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "resources/dialogs/konein.h"
#include "resources/dialogs/konueb.h"
#include "resources/menu.h"
#include "shell/commands.h"

namespace {

using namespace print_test;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using State = RecordedDocument::State;

// Connects the context's print hook to the real print job, so that the menu and the dialogs start
// it just as the program would, and notes whether the calling dialog is enabled in the meantime.
class PrintEntry : public PrintTest {
protected:
    PrintEntry()
    {
        ctx.runPrintJob = [this](platform::Dialog* caller) { printing::runPrintJob(ctx, caller); };
        // While the job runs, the dialog that started it takes no input.
        host.onProcessEvents([this](HeadlessHost& h) {
            // A job started from the menu has no calling dialog, and nothing is noted then. The
            // dialog tests therefore also check that the list is not empty; otherwise counting
            // enabled moments would prove nothing.
            if (HeadlessDialog* caller = h.activeDialog())
                callerEnabled.push_back(caller->windowEnabled());
        });
    }
    // The account names of the sheets printed last.
    std::vector<std::string> sheets() const
    {
        std::vector<std::string> banks;
        // Looks at the last document of the last printer, so a test can print several times and
        // ask after each job. The bank name identifies the account because numberedAccount puts
        // the number in it.
        for (const auto& page : host.printers().back().documents.back().pages)
            for (const DrawOp* op : page.texts())
                if (op->text.starts_with("Sparkasse "))
                    banks.push_back(op->text);
        return banks;
    }

    // Whether the calling dialog was enabled, at each moment the user could act during a job.
    std::vector<bool> callerEnabled;
};

TEST_F(PrintEntry, MenuCommandsPrintAndRestoreTheFunction)
{
    addAccounts(3);
    // A value that neither command prints under, so finding it again afterwards shows that the
    // command put it back.
    ctx.currentFunction = 208;
    shell::runCommand(ctx, resources::cmd::kPrintAllAccounts);
    EXPECT_EQ(sheets(), (std::vector<std::string>{"Sparkasse 1", "Sparkasse 2", "Sparkasse 3"}));
    EXPECT_EQ(ctx.currentFunction, 208);

    shell::runCommand(ctx, resources::cmd::kPrintAccountOverview);
    const RecordedDocument& list = host.printers().back().documents.back();
    EXPECT_EQ(list.state, State::Ended);
    EXPECT_EQ(countText(list.pages.front(), "Kontenübersicht "), 1);
    EXPECT_EQ(ctx.currentFunction, 208);
}

TEST_F(PrintEntry, OverviewPrintsTheSelectedAccountNotTheCurrentOne)
{
    addAccounts(3);
    // The current account is 1 while the script selects index 2, which counts from zero and means
    // account 3. The sheet shows which of the two was used.
    ctx.accountRecord = numberedAccount(1);
    ctx.currentFunction = 2050;
    // The script must be registered before the overview runs, because runAccountOverview returns
    // only when the dialog is closed.
    host.onDialog("KONUEB", [](HeadlessDialog& d) {
        d.select(resources::konueb::kAccounts, 2);
        d.press(resources::konueb::kPrintAccount);
        d.press(resources::konueb::kOk);
    });
    accounts::runAccountOverview(ctx);

    EXPECT_EQ(sheets(), std::vector<std::string>{"Sparkasse 3"});
    EXPECT_EQ(host.printers().back().documents.back().ejects, 1) << "205 ejects its page";
    EXPECT_EQ(ctx.accountRecord, numberedAccount(1)) << "the shared record is given back";
    EXPECT_EQ(ctx.currentFunction, 2050);
    EXPECT_FALSE(callerEnabled.empty());
    EXPECT_EQ(std::ranges::count(callerEnabled, true), 0);
}

TEST_F(PrintEntry, AccountDialogPrintsTheAccountItShows)
{
    addAccounts(3);
    ctx.accountRecord = numberedAccount(2);
    // Positions count from zero, so 1 is account 2, matching the record set above. Pressing Next
    // moves on to account 3, and the sheet must follow the dialog rather than the record it was
    // opened with.
    ctx.accountDialogPosition = 1;
    ctx.accountCount = 3;
    ctx.currentFunction = accounts::kShowAccountFunction;
    host.onDialog("KONEIN", [](HeadlessDialog& d) {
        d.press(resources::konein::kNext);
        d.press(resources::konein::kPrint);
        d.press(resources::konein::kBack);
    });
    accounts::runAccountDialog(ctx);

    EXPECT_EQ(sheets(), std::vector<std::string>{"Sparkasse 3"});
    EXPECT_EQ(host.printers().back().documents.back().ejects, 0) << "213 leaves its page to the document end";
    EXPECT_EQ(ctx.currentFunction, accounts::kShowAccountFunction);
    EXPECT_FALSE(callerEnabled.empty());
    EXPECT_EQ(std::ranges::count(callerEnabled, true), 0);
}

}  // namespace
