/*
 * Drives the account selection dialog through a headless host. A test stores accounts, registers a
 * handler that plays the user for the dialog "KONWAHL", and then calls runAccountSelection, which
 * runs that handler. Afterwards it checks the return value, the current account in the context,
 * the messages shown and the position written to the program file. The handler has to be
 * registered before the call.
 */
#include "accounts/account_selection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixed_text.h"

#include "accounts/account_file.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/konwahl.h"
#include "session/context.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "session/write_setting.h"
#include "support/program_file.h"
#include "support/temp_dir.h"

namespace {

using accounts::AccountFile;
using accounts::AccountRecord;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
namespace ids = resources::konwahl;

// With this value in ctx.currentFunction the show button is enabled; with 801, used further down,
// it is not.
constexpr std::int16_t kFromMenu = 208;

using test_support::text;

// Fields without a parameter, such as the streets and the balance, keep the defaults of
// AccountRecord.
AccountRecord account(std::string_view blz, std::string_view number, std::string_view description,
                      std::string_view holder, std::string_view bank, std::string_view town)
{
    AccountRecord r;
    r.blz = text<16>(blz);
    r.accountNumber = text<16>(number);
    r.description = text<31>(description);
    r.holderName = text<41>(holder);
    r.bankName = text<41>(bank);
    r.bankTown = text<41>(town);
    r.day = r.month = 1;
    r.year = 126;
    return r;
}

// Gives each test its own directory, with a fresh program file whose settings are already loaded
// into the context. Members are built in the order they are declared, so dir and host must stay
// ahead of ctx and file, which take them in their constructors.
class AccountSelectionTest : public ::testing::Test {
protected:
    AccountSelectionTest() : ctx(host, dir.path()), file(dir.path())
    {
        ctx.programFile = dir.path() / "zarvello";
        test_support::writeFreshProgramFile(ctx.programFile);
        // The file has to be written first, because the result of reading it is dereferenced
        // without a check.
        session::loadSettings(ctx, *session::readSettingsBlock(ctx.programFile));
        ctx.currentFunction = kFromMenu;
    }

    // The accounts get positions 0, 1 and 2 in this order, which the line numbers in the tests
    // rely on. The third has an empty description and an account number with letters and
    // punctuation, which matters for its booking file name.
    void addThree()
    {
        for (const auto& r : {account("37050198", "12345678", "Girokonto", "Erika Müller", "Sparkasse", "Köln"),
                              account("DE1", "1234567890", "Sparbuch", "Hans Meier", "Volksbank", "Bonn"),
                              account("50010517", "ABC-4711_x", "", "Jörg Ölmann", "ING", "Frankfurt")})
            ASSERT_EQ(file.append(r), store::Err::Ok);
    }
    // Reads the file again instead of looking at ctx.settings, so it shows what was really saved.
    std::int16_t storedPosition() const
    {
        return session::decodeSettings(*session::readSettingsBlock(ctx.programFile)).currentAccountPosition;
    }

    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    AccountFile file;
};

TEST_F(AccountSelectionTest, ListsThreeLinesPerAccountAndCountsThem)
{
    addThree();
    const std::string dashes(200, '-');
    host.onDialog("KONWAHL", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.lines(ids::kAccounts), (std::vector<std::string>{
                                               "37050198\t| 12345678\t| Girokonto",
                                               "Erika Müller bei  Sparkasse, Köln",
                                               dashes,
                                               "DE1\t| 1234567890\t| Sparbuch",
                                               "Hans Meier bei  Volksbank, Bonn",
                                               dashes,
                                               "50010517\t| ABC-4711_x\t| ",
                                               "Jörg Ölmann bei  ING, Frankfurt",
                                               dashes,
                                           }));
        // No line has been selected by the handler yet, so the list opens on its first line.
        EXPECT_EQ(d.text(ids::kAccounts), "37050198\t| 12345678\t| Girokonto");
        EXPECT_TRUE(d.isEnabled(ids::kShow));
        const auto surface = d.paint();
        const auto band = surface.texts();
        // back() and front() on an empty list would be undefined, hence the assertion that ends
        // the handler first.
        ASSERT_FALSE(band.empty());
        EXPECT_EQ(band.back()->text, "Anzahl vorhandener Konten: 3");
        EXPECT_EQ(band.back()->points.front(), (platform::Point{5, 5}));
        d.press(ids::kBack);
    });
    EXPECT_EQ(accounts::runAccountSelection(ctx), 0);
    EXPECT_EQ(ctx.accountCount, 3);
    EXPECT_FALSE(ctx.currentAccount.exists);
}

TEST_F(AccountSelectionTest, AnyLineOfAnAccountChoosesItAndRemembersIt)
{
    addThree();
    for (const int line : {3, 4, 5}) {
        SCOPED_TRACE(line);
        // Cleared in each round, so that an account found afterwards comes from this run of the
        // dialog.
        ctx.currentAccount = {};
        host.onDialog("KONWAHL", [&](HeadlessDialog& d) {
            d.select(ids::kAccounts, line);
            d.press(ids::kChoose);
        });
        EXPECT_EQ(accounts::runAccountSelection(ctx), 1);
        EXPECT_TRUE(ctx.currentAccount.exists);
        EXPECT_EQ(ctx.currentAccount.position, 1);
        EXPECT_EQ(ctx.accountRecord.accountNumber.text(), "1234567890");
        EXPECT_EQ(storedPosition(), 1);
    }
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(AccountSelectionTest, ShowIsOnlyForTheMenuAndNeedsBookings)
{
    addThree();
    ctx.currentFunction = 801;
    host.onDialog("KONWAHL", [](HeadlessDialog& d) {
        EXPECT_FALSE(d.isEnabled(ids::kShow));
        EXPECT_FALSE(d.press(ids::kShow));
    });
    EXPECT_EQ(accounts::runAccountSelection(ctx), 0);

    ctx.currentFunction = kFromMenu;
    host.onDialog("KONWAHL", [](HeadlessDialog& d) {
        d.select(ids::kAccounts, 8);
        d.press(ids::kShow);
        EXPECT_FALSE(d.ended());   // no bookings yet: 251, the dialog stays
        d.press(ids::kBack);
    });
    EXPECT_EQ(accounts::runAccountSelection(ctx), 0);
    EXPECT_EQ(host.messageIds(), std::vector<int>{251});
    EXPECT_TRUE(ctx.currentAccount.exists);   // chosen nevertheless
    EXPECT_EQ(ctx.currentAccount.position, 2);
    EXPECT_EQ(storedPosition(), 2);

    // The booking file of ABC-4711_x is named after its first eight characters, a dot and the rest
    // filled up to three with underscores. It is found although the case differs here. Its 262
    // bytes count as one booking.
    test_support::writeFile(dir.path() / "abc-4711._X_", std::vector<char>(262, 'x'));
    host.onDialog("KONWAHL", [](HeadlessDialog& d) {
        d.select(ids::kAccounts, 6);
        d.press(ids::kShow);
    });
    EXPECT_EQ(accounts::runAccountSelection(ctx), 1);
    EXPECT_EQ(ctx.currentAccount.bookingCount, 1);
    // Still the single message from the earlier attempt; the successful one added none.
    EXPECT_EQ(host.messageIds(), std::vector<int>{251});
}

// Removing the sole account leaves a file with an empty list. Choose and show then do nothing, not
// even show a message, and the dialog stays open; when the handler returns without ending it, the
// result is 0.
TEST_F(AccountSelectionTest, WithoutSelectedLineNothingHappens)
{
    ASSERT_EQ(store::Err::Ok, file.append(account("37050198", "12345678", "x", "y", "z", "w")));
    ASSERT_EQ(store::Err::Ok, file.remove(0));   // an account file without accounts
    host.onDialog("KONWAHL", [](HeadlessDialog& d) {
        EXPECT_TRUE(d.lines(ids::kAccounts).empty());
        d.press(ids::kChoose);
        d.press(ids::kShow);
        EXPECT_FALSE(d.ended());
        EXPECT_NE(d.paint().dump().find("Anzahl vorhandener Konten: 0"), std::string::npos);
    });
    EXPECT_EQ(accounts::runAccountSelection(ctx), 0);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(ctx.currentAccount.exists);
}

// The settings were loaded by the fixture before the program file disappears, so what fails is
// saving the new position. That gives message 905, yet the choice holds in the current account and
// in the settings in memory.
TEST_F(AccountSelectionTest, MissingProgramFileStillChoosesForThisRun)
{
    addThree();
    std::filesystem::remove(ctx.programFile);
    host.onDialog("KONWAHL", [](HeadlessDialog& d) {
        d.select(ids::kAccounts, 5);
        d.press(ids::kChoose);
    });
    EXPECT_EQ(accounts::runAccountSelection(ctx), 1);
    EXPECT_EQ(host.messageIds(), std::vector<int>{905});
    EXPECT_EQ(ctx.currentAccount.position, 1);
    EXPECT_EQ(ctx.settings.currentAccountPosition, 1);
}

}  // namespace
