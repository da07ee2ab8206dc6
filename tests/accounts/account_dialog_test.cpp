/*
 * Drives the account dialog through a headless host: a script types into the form, presses buttons
 * and reads the controls, while the test compares the messages, the return code, the shared
 * context and the account file on disk. The mode comes from the function number in the context:
 * 201 adds, 202 shows, 203 changes and 204 deletes an account. The fixture gives each test its own
 * directory and a fixed date, so tests do not see each other's files. Account positions count from
 * 0 in the file and the context, but from 1 in the painted text.
 */
#include "accounts/account_dialog.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixed_text.h"

#include "accounts/account_file.h"
#include "accounts/account_rules.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/konein.h"
#include "session/context.h"
#include "session/settings_block.h"
#include "session/settings_image.h"
#include "session/write_setting.h"
#include "store/data_files.h"
#include "store/posix_file.h"
#include "support/program_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace k = resources::konein;
using accounts::AccountFile;
using accounts::AccountRecord;
using platform::Button;
using platform::ControlId;
using platform::Icon;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using platform::headless::HeadlessMainWindow;

using test_support::text;

// A complete account as the dialog would store it.
AccountRecord account(std::string_view number, store::SignedAmount balance = {100, 0, '+'})
{
    // The number goes into the bank name as well, so two records made here with different numbers
    // differ in more than one field. The default balance is a credit of 100.00, which the tests on
    // totals add up.
    AccountRecord record;
    record.bankName = text<41>(std::string("Bank ") + std::string(number));
    record.bankTown = text<41>("Köln");
    record.bankStreet = text<41>("Hahnenstraße 57");
    record.blz = text<16>("37050198");
    record.description = text<31>("Girokonto");
    record.holderName = text<41>("Erika Mustermann");
    record.holderTown = text<41>("Bonn");
    record.holderStreet = text<41>("Heidestrasse 17");
    record.accountNumber = text<16>(number);
    record.day = 5;
    record.month = 3;
    record.year = 105;   // 2005
    record.balance = balance;
    return record;
}

// Every field of the form valid; the table rows then change one.
void typeValidForm(HeadlessDialog& d)
{
    // Fax stays empty on purpose: it is not a required field, and a form without it must still be
    // accepted. The date equals the fixture's today, and the balance comes to 100.05 credit, which
    // the checks on stored balances and totals rely on.
    d.type(k::kBankName, "Sparkasse");
    d.type(k::kBankTown, "Köln");
    d.type(k::kBankStreet, "Hahnenstraße 57");
    d.type(k::kTelephone, "0221 12345");
    d.type(k::kFax, "");
    d.type(k::kBlz, "37050198");
    d.type(k::kDescription, "Girokonto");
    d.type(k::kHolderName, "Erika Mustermann");
    d.type(k::kHolderTown, "Bonn");
    d.type(k::kHolderStreet, "Heidestrasse 17");
    d.type(k::kAccountNumber, "12345678");
    d.type(k::kDay, "16");
    d.type(k::kMonth, "12");
    d.type(k::kYear, "26");
    d.type(k::kWhole, "100");
    d.type(k::kHundredths, "05");
    d.press(k::kCredit);
}

// Stands in where a main window needs a procedure. The tests look only at the window's menu state
// and its count of invalidations, so no callback has to do anything.
class NoWindowProcedure : public platform::WindowProcedure {
    void onCreate(platform::MainWindow&) override {}
    void onStarted() override {}
    void onCommand(int) override {}
    void onPaint(platform::Surface&) override {}
    void onCloseRequest() override {}
};

// Base of the dialog tests. The dialog works on the context, while `file` opens the same directory
// on its own, so what a test reads through it is what really reached the disk.
class KoneinTest : public ::testing::Test {
protected:
    KoneinTest() : ctx(host, dir.path())
    {
        // A fixed today makes the date that a new form starts with predictable: 16, 12 and 26.
        // Confirmations are switched on so that a stored or deleted account shows up as a message
        // id; a test that wants silence turns them off itself.
        host.setToday({16, 12, 2026});
        ctx.settings.showConfirmations = 1;
    }

    int run(std::int16_t function, HeadlessHost::DialogScript script)
    {
        // The function must be set and the script registered before the dialog starts, since the
        // call returns only when the dialog has ended. The result is 0 after a completed change or
        // deletion, and 1 after Back, closing or a refused action.
        ctx.currentFunction = function;
        host.onDialog("KONEIN", std::move(script));
        return accounts::runAccountDialog(ctx);
    }
    // Opens the account at `position` as the account overview does.
    int runOn(std::int16_t function, std::size_t position, HeadlessHost::DialogScript script)
    {
        // The record, its position and the count have to agree, as the dialog takes its starting
        // account from the context. A position without a record throws here, before any dialog
        // opens.
        ctx.accountRecord = file.read(position).value();
        ctx.accountDialogPosition = static_cast<std::int32_t>(position);
        ctx.accountCount = static_cast<std::int32_t>(file.count());
        return run(function, std::move(script));
    }
    void addAccounts(std::initializer_list<std::string_view> numbers)
    {
        // An ASSERT leaves only this helper, not the calling test, so a failed append is reported
        // and the test goes on with fewer accounts.
        for (const auto number : numbers)
            ASSERT_EQ(file.append(account(number)), store::Err::Ok);
    }
    // The single byte is no valid booking data; for these tests it matters only that a file of
    // that name exists.
    void createFile(std::string_view name) { test_support::writeFile(dir.path() / name, {'x'}); }
    std::vector<std::string> numbersInFile() const
    {
        // The numbers come in file order, so one comparison covers content, order and count. A
        // record that cannot be decoded appears as "damaged" instead of being skipped, which keeps
        // the later positions right. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        std::vector<std::string> numbers;
        EXPECT_EQ(file.scan(1000, [&](std::size_t, const std::optional<AccountRecord>& a) {
            numbers.emplace_back(a ? a->accountNumber.bytes() : "damaged");
            return true;
        }), store::Err::Ok);
        return numbers;
    }
    void makeCurrent(std::int32_t position)
    {
        // Sets the current account in memory the way a selection would leave it: position, number
        // and booking file name from the same record, and the position once more in the settings.
        // Nothing is written to the program file, so a later change of the position stored there
        // comes from the dialog.
        const auto record = file.read(static_cast<std::size_t>(position)).value();
        ctx.currentAccount.exists = true;
        ctx.currentAccount.position = position;
        ctx.currentAccount.accountNumber = record.accountNumber.text();
        ctx.currentAccount.bookingFileName = *store::bookingFileName(record.accountNumber.bytes());
        ctx.settings.currentAccountPosition = static_cast<std::int16_t>(position);
    }
    void attachMainWindow()
    {
        // The context gets a plain pointer while the fixture owns the window. Call this before
        // running the dialog if the test checks menu items or invalidations.
        window = std::make_unique<HeadlessMainWindow>(platform::MainWindowSpec{}, procedure,
                                                      platform::Rect{0, 0, 800, 600});
        ctx.mainWindow = window.get();
    }

    // The order of these members matters. The context is built from the directory and the host, so
    // both must come before it, and the directory is destroyed last, after everything that works
    // inside it. The window likewise comes after the procedure it is given.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    AccountFile file{dir.path()};
    NoWindowProcedure procedure;
    std::unique_ptr<HeadlessMainWindow> window;
};

// The fields are grouped by what the modes do with them: these can be edited when adding and when
// changing an account.
const std::vector<ControlId> kTextFields{k::kBankName,   k::kBankTown,     k::kBankStreet, k::kTelephone,
                                         k::kFax,        k::kBlz,          k::kDescription, k::kHolderName,
                                         k::kHolderTown, k::kHolderStreet, k::kAccountNumber};
// Date, amount and sign can be edited only when adding. In change mode they are shown but locked,
// which the tests on fetching build on.
const std::vector<ControlId> kBalanceFields{k::kDay,        k::kMonth,  k::kYear, k::kWhole,
                                            k::kHundredths, k::kCredit, k::kDebit};
// Must hold every button the mode table names, because the test walks this list and expects a
// button to be disabled when the row's set does not contain it.
const std::vector<ControlId> kButtons{k::kNewAccount, k::kChange, k::kDelete, k::kPrint, k::kCopy,
                                      k::kFetch,      k::kReset,  k::kNext,   k::kPrevious, k::kFirst,
                                      k::kLast,       k::kHelp,   k::kBack};

TEST_F(KoneinTest, EachModeHasItsTitleButtonsAndEditableFields)
{
    struct Case {
        std::int16_t function;
        std::string title;
        std::set<ControlId> buttons;
        bool texts;
        bool balance;
    };
    // All four navigation buttons are expected to be enabled in mode 202 although the file holds a
    // single account: the mode alone decides, not the position. Pressing one at an end simply has
    // no effect, as the navigation test shows.
    const Case cases[] = {
        {201, "Neues Konto aufnehmen",
         {k::kNewAccount, k::kCopy, k::kFetch, k::kReset, k::kBack, k::kHelp}, true, true},
        {202, "Konto anzeigen",
         {k::kNext, k::kPrevious, k::kLast, k::kFirst, k::kPrint, k::kCopy, k::kBack, k::kHelp}, false, false},
        {203, "Konto ändern",
         {k::kChange, k::kPrint, k::kCopy, k::kFetch, k::kReset, k::kBack, k::kHelp}, true, false},
        {204, "Konto und dazugehörige Auszüge löschen", {k::kDelete, k::kPrint, k::kCopy, k::kBack, k::kHelp}, false,
         false},
    };
    addAccounts({"11111111"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        runOn(c.function, 0, [&](HeadlessDialog& d) {
            EXPECT_EQ(d.title(), c.title);
            for (const ControlId id : kButtons)
                EXPECT_EQ(d.isEnabled(id), c.buttons.contains(id)) << id;
            for (const ControlId id : kTextFields)
                EXPECT_EQ(d.isEnabled(id), c.texts) << id;
            for (const ControlId id : kBalanceFields)
                EXPECT_EQ(d.isEnabled(id), c.balance) << id;
            // The limits keep typed text within what the record holds: 15 characters for a number
            // kept in a field of 16, and nine digits for the whole amount, so at most 999999999.
            EXPECT_EQ(d.dialogTemplate().control(k::kAccountNumber)->limit, 15);
            EXPECT_EQ(d.dialogTemplate().control(k::kWhole)->limit, 9);
        });
    }
}

TEST_F(KoneinTest, ShowsTheAccountUnderTheBand)
{
    addAccounts({"11111111"});
    // Picked so that each display rule shows: trailing underscores of the number are dropped, year
    // 105 becomes "05", 7 hundredths become "07", day and month get no leading zero, and the minus
    // sign selects debit.
    AccountRecord shown = account("12345678__", {1234, 7, '-'});
    ASSERT_EQ(file.append(shown), store::Err::Ok);
    runOn(202, 1, [](HeadlessDialog& d) {
        EXPECT_EQ(d.text(k::kAccountNumber), "12345678");
        EXPECT_EQ(d.text(k::kBankTown), "Köln");
        EXPECT_EQ(d.text(k::kDay), "5");
        EXPECT_EQ(d.text(k::kMonth), "3");
        EXPECT_EQ(d.text(k::kYear), "05");
        EXPECT_EQ(d.text(k::kWhole), "1234");
        EXPECT_EQ(d.text(k::kHundredths), "07");
        EXPECT_TRUE(d.isChecked(k::kDebit));
        EXPECT_FALSE(d.isChecked(k::kCredit));

        const auto surface = d.paint();
        // The band is found by its shape and brush colour, not by its place in the list of drawing
        // operations, so other drawing before it does not disturb the test.
        const auto band = std::ranges::find_if(surface.ops(), [](const auto& op) {
            return op.kind == platform::headless::DrawOp::Kind::Rectangle && op.brush == platform::Color{0, 127, 127};
        });
        ASSERT_NE(band, surface.ops().end());
        EXPECT_EQ(band->rect, (platform::Rect{0, 0, d.clientRect().right, 35}));
        const auto texts = surface.texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->text, "Anzahl Konten: 2");
        EXPECT_EQ(texts[0]->points[0], (platform::Point{5, 5}));
        // The account is at position 1 in the file and is painted as number 2.
        EXPECT_EQ(texts[1]->text, "Aktuelles Konto: 2");
        EXPECT_EQ(texts[1]->points[0], (platform::Point{5, 20}));
    });
}

TEST_F(KoneinTest, NewModeStartsWithTodayAndCredit)
{
    addAccounts({"11111111", "22222222"});
    // The context is given a wrong count on purpose. The painted text must still say 2, which
    // shows that the dialog asks the file instead of relying on the old value.
    ctx.accountCount = 0;
    run(201, [](HeadlessDialog& d) {
        EXPECT_EQ(d.focus(), k::kBankName);
        for (const ControlId id : kTextFields)
            EXPECT_EQ(d.text(id), "") << id;
        EXPECT_EQ(d.text(k::kDay), "16");
        EXPECT_EQ(d.text(k::kMonth), "12");
        EXPECT_EQ(d.text(k::kYear), "26");
        // A fresh form leaves the amount empty, so the user has to type one; a reset, in contrast,
        // writes "0" and "00".
        EXPECT_EQ(d.text(k::kWhole), "");
        EXPECT_TRUE(d.isChecked(k::kCredit));
        const auto surface = d.paint();   // the texts point into it
        const auto texts = surface.texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->text, "Anzahl Konten: 2");
        EXPECT_EQ(texts[1]->text, "Neues Konto erfassen... ");
    });
}

TEST_F(KoneinTest, FirstFailingFieldGivesItsMessageAndFocus)
{
    // Each row spoils a valid form in one place, or one date in several fields, so the message and
    // the focus can come only from that error. A row without typed values presses the button on
    // the untouched form and thereby checks which field is examined first.
    struct Case {
        const char* name;
        std::vector<std::pair<ControlId, std::string>> typed;   // over a valid form; none: the form as it opens
        int message;
        ControlId focus;
        Icon icon = Icon::Exclamation;
    };
    // Length is checked before content, and trailing blanks do not count towards it: "12  " is too
    // short (212), while "12 34" is long enough and fails on its blank (213). The same holds for
    // the number with 210 and 211. A date field that is not a number gets the focus itself with an
    // exclamation icon; a date of proper numbers that does not exist, such as month 13, puts the
    // focus on the day with an information icon.
    const Case cases[] = {
        {"empty form: bank name first", {}, 214, k::kBankName},
        {"bank name blanks", {{k::kBankName, "   "}}, 214, k::kBankName},
        {"bank town", {{k::kBankTown, ""}}, 215, k::kBankTown},
        {"bank street", {{k::kBankStreet, " "}}, 216, k::kBankStreet},
        {"BLZ of two", {{k::kBlz, "12"}}, 212, k::kBlz},
        {"BLZ of two and trailing blanks", {{k::kBlz, "12  "}}, 212, k::kBlz},
        {"BLZ of two digits, a blank and two digits", {{k::kBlz, "12 34"}}, 213, k::kBlz},
        {"BLZ blank later", {{k::kBlz, "123 45"}}, 213, k::kBlz},
        {"BLZ sharp s", {{k::kBlz, "123ß"}}, 213, k::kBlz},
        {"BLZ dot", {{k::kBlz, "370.501"}}, 213, k::kBlz},
        {"description", {{k::kDescription, "  "}}, 275, k::kDescription},
        {"holder name", {{k::kHolderName, ""}}, 217, k::kHolderName},
        {"holder town", {{k::kHolderTown, ""}}, 218, k::kHolderTown},
        {"holder street", {{k::kHolderStreet, ""}}, 219, k::kHolderStreet},
        {"number of seven", {{k::kAccountNumber, "1234567"}}, 210, k::kAccountNumber},
        {"number of seven and a trailing blank", {{k::kAccountNumber, "1234567 "}}, 210, k::kAccountNumber},
        {"number blank inside the first eight", {{k::kAccountNumber, "1234 5678"}}, 211, k::kAccountNumber},
        {"number blank later", {{k::kAccountNumber, "12345678 9"}}, 211, k::kAccountNumber},
        {"number slash", {{k::kAccountNumber, "12345678/9"}}, 211, k::kAccountNumber},
        {"day empty", {{k::kDay, ""}}, 220, k::kDay},
        {"day with sign", {{k::kDay, "+1"}}, 220, k::kDay},
        {"month letter", {{k::kMonth, "1a"}}, 220, k::kMonth},
        {"year blank", {{k::kYear, " 5"}}, 220, k::kYear},
        {"31.02.95", {{k::kDay, "31"}, {k::kMonth, "02"}, {k::kYear, "95"}}, 220, k::kDay, Icon::Information},
        {"month 13", {{k::kMonth, "13"}}, 220, k::kDay, Icon::Information},
        {"day 0", {{k::kDay, "0"}}, 220, k::kDay, Icon::Information},
        {"whole empty", {{k::kWhole, ""}}, 221, k::kWhole},
        {"whole with sign", {{k::kWhole, "-5"}}, 221, k::kWhole},
        {"whole with point", {{k::kWhole, "1.5"}}, 221, k::kWhole},
        {"hundredths empty", {{k::kHundredths, ""}}, 222, k::kHundredths},
        {"hundredths letter", {{k::kHundredths, "5a"}}, 222, k::kHundredths},
        {"hundredths one digit", {{k::kHundredths, "5"}}, 223, k::kHundredths},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host collects messages across runs, so without this the comparison below would also
        // see those of earlier rows.
        host.clearMessages();
        run(201, [&](HeadlessDialog& d) {
            if (!c.typed.empty())
                typeValidForm(d);
            for (const auto& [field, typed] : c.typed)
                d.type(field, typed);
            d.press(k::kNewAccount);
            EXPECT_EQ(d.focus(), c.focus);
        });
        // Exactly one message is expected: checking stops at the first error instead of reporting
        // them one after another.
        ASSERT_EQ(host.messageIds(), std::vector<int>{c.message});
        EXPECT_EQ(host.messages()[0].request.icon, c.icon);
        EXPECT_EQ(host.messages()[0].request.caption, "Meldung an den Benutzer von ZARVELLO...");
        // No row may get as far as storing. Since the test adds no account itself, even an empty
        // account file would show that a refused form had touched the disk.
        EXPECT_FALSE(file.exists());
    }
}

// Typing cannot get such texts into the form; a text set otherwise is still never cut or altered.
TEST(AccountValidation, RefusesTextsTheRecordCannotHold)
{
    accounts::AccountInput input{"Sparkasse", "Köln", "Hahnenstraße 57", "", "", "37050198", "Girokonto",
                                 "Erika Mustermann", "Bonn", "Heidestrasse 17", "12345678",
                                 "16", "12", "26", "0", "00"};
    // The untouched input has to pass first; otherwise the errors below could have a cause other
    // than the changed field.
    ASSERT_TRUE(std::holds_alternative<AccountRecord>(accounts::validateAccount(input)));
    // Omega has no place in cp1252, the encoding of the stored texts, so the name is refused with
    // 970 instead of being stored with a replacement character.
    input.holderName = "Ωmega";
    EXPECT_EQ(std::get<accounts::FieldError>(accounts::validateAccount(input)),
              (accounts::FieldError{k::kHolderName, 970}));
    // The holder name is still wrong at this point. That the bank name is reported shows that the
    // fields are checked in form order and that an overlong text is refused, not shortened.
    input.bankName = std::string(41, 'x');
    EXPECT_EQ(std::get<accounts::FieldError>(accounts::validateAccount(input)),
              (accounts::FieldError{k::kBankName, 970}));
}

TEST_F(KoneinTest, StoresWhatWasTypedAndEmptiesTheFormForTheNext)
{
    // The rows run one after another in a single dialog, so row i must end up as record i, and
    // each row also proves that the form was usable again after the one before. Every number
    // differs, because a repeated one would be refused with 201.
    struct Case {
        const char* name;
        std::function<void(HeadlessDialog&)> change;
        std::function<void(const AccountRecord&)> check;
    };
    const Case cases[] = {
        {"number of exactly eight", [](HeadlessDialog& d) { d.type(k::kAccountNumber, "87654321"); },
         [](const AccountRecord& r) { EXPECT_EQ(r.accountNumber.bytes(), "87654321"); }},
        {"umlauts become plain vowels",
         [](HeadlessDialog& d) {
             // Small and capital umlauts both turn into small plain vowels, so "ÄÖÜ-123" is stored
             // as "aou-123". The number has eight characters, the shortest length accepted.
             d.type(k::kAccountNumber, "Kontoäöü");
             d.type(k::kBlz, "ÄÖÜ-123");
         },
         [](const AccountRecord& r) {
             EXPECT_EQ(r.accountNumber.bytes(), "Kontoaou");
             EXPECT_EQ(r.blz.bytes(), "aou-123");
         }},
        {"texts in cp1252, telephone as typed",
         [](HeadlessDialog& d) {
             d.type(k::kAccountNumber, "11111111");
             d.type(k::kTelephone, "+49 (0)221/1");
         },
         [](const AccountRecord& r) {
             // The literal is split after the escape, because "\xDFe" would be read as one longer
             // hex number. DF is the sharp s in cp1252.
             EXPECT_EQ(r.bankStreet.bytes(), "Hahnenstra\xDF" "e 57");
             EXPECT_EQ(r.telephone.bytes(), "+49 (0)221/1");
         }},
        {"29.02.95 without leap-year rule, debit 0.05",
         [](HeadlessDialog& d) {
             d.type(k::kAccountNumber, "22222222");
             // 1995 was no leap year, yet 29 February is accepted, while the 31st is refused in
             // the table of failing fields. With "0" as the whole part and "05" left from the
             // valid form, the balance is 0.05 debit.
             d.type(k::kDay, "29");
             d.type(k::kMonth, "02");
             d.type(k::kYear, "95");
             d.type(k::kWhole, "0");
             d.press(k::kDebit);
         },
         [](const AccountRecord& r) {
             EXPECT_EQ(r.day, 29);
             EXPECT_EQ(r.month, 2);
             EXPECT_EQ(r.year, 95);
             EXPECT_EQ(r.balance, (store::SignedAmount{0, 5, '-'}));
         }},
        {"year 49 is 2049",
         [](HeadlessDialog& d) {
             d.type(k::kAccountNumber, "33333333");
             d.type(k::kYear, "49");
             d.type(k::kWhole, "999999999");
             d.type(k::kHundredths, "99");
         },
         [](const AccountRecord& r) {
             // Years are stored as an offset from 1900: "49" becomes 149 for 2049, while "95" in
             // the row above stays 95 for 1995. The amount is the largest the two fields can take.
             EXPECT_EQ(r.year, 149);
             EXPECT_EQ(r.balance, (store::SignedAmount{999999999, 99, '+'}));
         }},
    };
    run(201, [&](HeadlessDialog& d) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            host.clearMessages();
            // The form was emptied by the previous row, so it has to be filled completely before
            // the row changes its own fields.
            typeValidForm(d);
            cases[i].change(d);
            d.press(k::kNewAccount);
            // An ASSERT in the script leaves only the script, which ends this run early; 702 is
            // the confirmation for a stored new account.
            ASSERT_EQ(host.messageIds(), std::vector<int>{702});
            EXPECT_EQ(file.count(), i + 1);
            const auto stored = file.read(i);
            ASSERT_TRUE(stored.has_value());
            cases[i].check(*stored);
            EXPECT_EQ(stored->bankName.bytes(), "Sparkasse");
            // The form is empty for the next account but for the date.
            for (const ControlId id : kTextFields)
                EXPECT_EQ(d.text(id), "") << id;
            EXPECT_EQ(d.text(k::kWhole), "");
            EXPECT_EQ(d.text(k::kHundredths), "");
            // The date stays for the next account, which is why the form is not compared with a
            // completely empty one.
            EXPECT_NE(d.text(k::kDay), "");
            EXPECT_EQ(d.focus(), k::kBankName);
        }
    });
}

TEST_F(KoneinTest, NewAccountCountsRecomputesTheTotalAndRepaints)
{
    // The total has to be computed over both accounts: -10.50 from this one and +100.05 from the
    // typed one give 89.55. Different signs make sure that debit is subtracted and not added.
    ASSERT_EQ(file.append(account("11111111", {10, 50, '-'})), store::Err::Ok);
    attachMainWindow();
    ctx.settings.showConfirmations = 0;
    const int code = run(201, [&](HeadlessDialog& d) {
        typeValidForm(d);   // 100.05 credit
        d.press(k::kNewAccount);
        // Checked while the dialog is still open: the count and the painted text must follow as
        // soon as the account is stored, not only when the dialog closes.
        EXPECT_EQ(ctx.accountCount, 2);
        EXPECT_GE(d.repaintCount(), 1);
        const auto surface = d.paint();
        EXPECT_EQ(surface.texts().at(0)->text, "Anzahl Konten: 2");
        d.press(k::kBack);
    });
    // Back gives 1 even though an account was stored, so a caller cannot tell from the code
    // whether something was added.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(host.messageIds().empty());   // no confirmation while they are off
    EXPECT_NEAR(ctx.total.value, 89.55, 1e-9);
    EXPECT_EQ(ctx.total.sign, '+');
    EXPECT_EQ(window->invalidations(), 1);
    EXPECT_FALSE(ctx.currentAccount.exists);   // a new account does not become current
}

TEST_F(KoneinTest, BookingFileNamesAreNeverShared)
{
    // A booking file is named after the first eleven characters of the number, filled up with
    // underscores and split after the eighth, so "abcdefgh" gives "abcdefgh.___". Account 0 gets
    // no booking file here: its name has to count as taken because of the account record alone.
    addAccounts({"12345678901", "abcdefgh"});
    createFile("abcdefgh.___");   // the booking file of account 1
    createFile("99999999.___");   // left behind by no account
    createFile("Zz999999.___");
    struct Case {
        const char* number;
        // The position of the account being changed, whose own name must not count against it;
        // empty for a new account.
        std::optional<std::size_t> self;
        bool taken;
    };
    // The rows with a position show what it excuses. "ABCDEFGH" is free for account 1, since it
    // leads to that account's own file. "99999999" stays taken for it, because the file found
    // there does not belong to it.
    const Case cases[] = {
        {"12345678901", std::nullopt, true},       // the same number
        {"123456789012345", std::nullopt, true},   // the same first 11 characters
        {"ABCDEFGH", std::nullopt, true},          // only the case differs
        {"99999999", std::nullopt, true},          // an orphan booking file
        {"ZZ999999", std::nullopt, true},          // an orphan in another spelling
        {"k0000000000", std::nullopt, true},       // the account file itself
        {"ZARVELLOHLP", std::nullopt, true},       // the help file
        {"87654321", std::nullopt, false},
        {"ABCDEFGH", 1, false},                    // its own booking file
        {"abcdefghXYZ", 1, false},
        {"12345678901", 0, false},
        {"12345678901", 1, true},
        {"99999999", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + (c.self ? " self " + std::to_string(*c.self) : ""));
        EXPECT_EQ(accounts::bookingFileTaken(ctx, c.number, c.self), c.taken);
    }

    // In the dialog: 201 and the form keeps what was typed.
    run(201, [](HeadlessDialog& d) {
        typeValidForm(d);
        // Twelve characters, of which the first eleven equal the number of account 0, so the two
        // would share a booking file although the numbers differ.
        d.type(k::kAccountNumber, "123456789019");
        d.press(k::kNewAccount);
        EXPECT_EQ(d.text(k::kAccountNumber), "123456789019");
        EXPECT_EQ(d.text(k::kBankName), "Sparkasse");
    });
    EXPECT_EQ(host.messageIds(), std::vector<int>{201});
    EXPECT_EQ(file.count(), 2u);
}

TEST_F(KoneinTest, ChangeModeReplacesTheAccountAndChecksAChangedNumber)
{
    addAccounts({"11111111", "abcdefgh", "33333333"});
    createFile("abcdefgh.___");
    struct Case {
        const char* name;
        const char* number;
        std::vector<int> messages;
        int code;
        std::string stored;
    };
    // The order of the rows matters, as each starts from what the one before left at position 1.
    // The first two are refused and leave "abcdefgh", the third changes only the case, and the
    // fourth renames that result. "11111111_" is a different number from account 0's, but leads to
    // the same file name.
    const Case cases[] = {
        {"another account's number", "33333333", {201}, 1, "abcdefgh"},
        {"another account's booking file", "11111111_", {201}, 1, "abcdefgh"},
        {"case only: its own booking file", "ABCDEFGH", {703}, 0, "ABCDEFGH"},
        {"a new name", "44444444", {703}, 0, "44444444"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearMessages();
        const int code = runOn(203, 1, [&](HeadlessDialog& d) {
            d.type(k::kBankName, "Volksbank");
            d.type(k::kAccountNumber, c.number);
            d.press(k::kChange);
        });
        EXPECT_EQ(host.messageIds(), c.messages);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(numbersInFile(), (std::vector<std::string>{"11111111", c.stored, "33333333"}));
        // After an accepted change the bank name is the new one, while the balance, locked in this
        // mode, must come through the rewrite unchanged.
        if (c.code == 0) {
            EXPECT_EQ(file.read(1)->bankName.bytes(), "Volksbank");
            EXPECT_EQ(file.read(1)->balance, (store::SignedAmount{100, 0, '+'}));
        }
    }
}

TEST_F(KoneinTest, FetchInChangeModeTakesOnlyTheTexts)
{
    addAccounts({"11111111"});
    // Differs from the edited account in texts, day, amount and sign, so each value seen after the
    // fetch can be traced to one of the two records.
    AccountRecord other = account("99999999", {7, 70, '-'});
    other.day = 1;
    other.bankName = text<41>("Postbank");
    ctx.accountClipboard = other;
    runOn(203, 0, [](HeadlessDialog& d) {
        d.press(k::kFetch);
        EXPECT_EQ(d.text(k::kBankName), "Postbank");
        // The account number counts as a text and is fetched too. It is then checked like a typed
        // one when the change is stored; no other account or file uses it here.
        EXPECT_EQ(d.text(k::kAccountNumber), "99999999");
        EXPECT_EQ(d.text(k::kDay), "5");
        EXPECT_EQ(d.text(k::kWhole), "100");
        EXPECT_TRUE(d.isChecked(k::kCredit));
        d.press(k::kChange);
    });
    const auto stored = file.read(0).value();
    EXPECT_EQ(stored.bankName.bytes(), "Postbank");
    EXPECT_EQ(stored.accountNumber.bytes(), "99999999");
    EXPECT_EQ(stored.day, 5);
    EXPECT_EQ(stored.balance, (store::SignedAmount{100, 0, '+'}));
}

// Date and balance cannot be typed in change mode, so after "&Rücksetzen" only "H&olen" can fill
// the form again: it brings the account's own date and balance back with the fetched texts.
TEST_F(KoneinTest, FetchAfterResetInChangeModeKeepsTheAccountsDateAndBalance)
{
    addAccounts({"11111111"});
    AccountRecord other = account("99999999", {7, 70, '-'});
    other.day = 1;
    other.bankName = text<41>("Postbank");
    ctx.accountClipboard = other;
    const int code = runOn(203, 0, [](HeadlessDialog& d) {
        d.press(k::kReset);
        // The reset clears the date although the user cannot type it in this mode.
        EXPECT_EQ(d.text(k::kDay), "0");
        d.press(k::kFetch);
        EXPECT_EQ(d.text(k::kBankName), "Postbank");
        EXPECT_EQ(d.text(k::kDay), "5");
        EXPECT_EQ(d.text(k::kWhole), "100");
        EXPECT_EQ(d.text(k::kHundredths), "00");
        EXPECT_TRUE(d.isChecked(k::kCredit));
        EXPECT_FALSE(d.isChecked(k::kDebit));
        d.press(k::kChange);
    });
    // The single message 703 shows that the change went through without a complaint about the
    // zeros left by the reset.
    EXPECT_EQ(host.messageIds(), std::vector<int>{703});
    EXPECT_EQ(code, 0);
    const auto stored = file.read(0).value();
    EXPECT_EQ(stored.bankName.bytes(), "Postbank");
    EXPECT_EQ(stored.day, 5);
    EXPECT_EQ(stored.balance, (store::SignedAmount{100, 0, '+'}));
}

TEST_F(KoneinTest, CopyResetAndFetch)
{
    // A record of zeros is present but must be treated like an empty clipboard: fetching reports
    // 914 and does not fill the form with blanks.
    ctx.accountClipboard = AccountRecord{};   // all zero: not full
    run(201, [&](HeadlessDialog& d) {
        d.press(k::kFetch);
        EXPECT_EQ(host.messageIds(), std::vector<int>{914});

        typeValidForm(d);
        d.type(k::kDay, "3");
        d.press(k::kDebit);
        d.press(k::kCopy);
        ASSERT_TRUE(ctx.accountClipboard.has_value());
        // Copy takes what stands in the form. This account was never stored, so there is no record
        // it could have come from.
        EXPECT_EQ(ctx.accountClipboard->accountNumber.bytes(), "12345678");
        EXPECT_EQ(host.messageIds(), (std::vector<int>{914, 915}));
        EXPECT_EQ(host.messages()[1].request.icon, Icon::Exclamation);

        d.press(k::kReset);
        for (const ControlId id : kTextFields)
            EXPECT_EQ(d.text(id), "") << id;
        EXPECT_EQ(d.text(k::kDay), "0");
        EXPECT_EQ(d.text(k::kMonth), "0");
        EXPECT_EQ(d.text(k::kYear), "00");
        EXPECT_EQ(d.text(k::kWhole), "0");
        EXPECT_EQ(d.text(k::kHundredths), "00");
        // A reset sets the amount to zero but leaves the chosen sign alone.
        EXPECT_TRUE(d.isChecked(k::kDebit));
        EXPECT_FALSE(d.isChecked(k::kCredit));

        // Switching to credit first makes the next check meaningful: if debit is selected after
        // the fetch, it came from the clipboard and was not simply left over.
        d.press(k::kCredit);
        d.press(k::kFetch);   // everything back, date, balance and sign too
        EXPECT_EQ(d.text(k::kBankTown), "Köln");
        EXPECT_EQ(d.text(k::kDay), "3");
        EXPECT_EQ(d.text(k::kYear), "26");
        EXPECT_EQ(d.text(k::kWhole), "100");
        EXPECT_EQ(d.text(k::kHundredths), "05");
        EXPECT_TRUE(d.isChecked(k::kDebit));
    });
    EXPECT_FALSE(file.exists());   // copying stores nothing
}

// Adds what a deletion touches beyond the account file: a booking file for each account, a main
// window, and a program file that holds the stored settings.
class KoneinDeleteTest : public KoneinTest {
protected:
    KoneinDeleteTest()
    {
        addAccounts({"11111111", "22222222", "33333333"});
        for (const char* name : {"11111111.___", "22222222.___", "33333333.___"})
            createFile(name);
        attachMainWindow();
        ctx.programFile = dir.path() / "zarvello";
        test_support::writeFreshProgramFile(ctx.programFile);
        // The settings are loaded from the fresh program file, so the context and the disk start
        // out alike and a position written later can be told from the initial one. Loading may
        // replace the confirmation flag, so it is set again afterwards.
        const auto loaded = session::readSettingsBlock(ctx.programFile);
        EXPECT_TRUE(loaded.has_value());
        session::loadSettings(ctx, *loaded);
        ctx.settings.showConfirmations = 1;
    }
    int deleteAt(std::size_t position, Button answer)
    {
        // The answer to question 706 must be in place before the script presses Delete, because
        // the question is asked during that press.
        host.answer(706, answer);
        return runOn(204, position, [](HeadlessDialog& d) { d.press(k::kDelete); });
    }
    std::int16_t storedPosition() const
    {
        // Reads the position from the disk and not from the context. An unreadable block gives -1,
        // which no test expects, so it cannot pass for a real position.
        const auto block = session::readSettingsBlock(ctx.programFile);
        return block ? session::decodeSettings(*block).currentAccountPosition : -1;
    }
};

TEST_F(KoneinDeleteTest, CancelKeepsEverything)
{
    makeCurrent(1);
    // Cancel gives 1, and no further message may follow the question. File, booking file and
    // current account are all checked, since a deletion touches each of them.
    EXPECT_EQ(deleteAt(1, Button::Cancel), 1);
    EXPECT_EQ(host.messageIds(), std::vector<int>{706});
    EXPECT_EQ(file.count(), 3u);
    EXPECT_TRUE(fs::exists(dir.path() / "22222222.___"));
    EXPECT_TRUE(ctx.currentAccount.exists);
}

TEST_F(KoneinDeleteTest, DeletingTheCurrentAccountClearsIt)
{
    makeCurrent(1);
    EXPECT_EQ(deleteAt(1, Button::Ok), 0);
    EXPECT_EQ(host.messageIds(), (std::vector<int>{706, 704}));
    EXPECT_EQ(numbersInFile(), (std::vector<std::string>{"11111111", "33333333"}));
    EXPECT_FALSE(fs::exists(dir.path() / "22222222.___"));
    EXPECT_TRUE(fs::exists(dir.path() / "33333333.___"));
    EXPECT_FALSE(ctx.currentAccount.exists);
    EXPECT_EQ(ctx.currentAccount.bookingFileName, "");
    EXPECT_EQ(ctx.currentAccount.accountNumber, "");
    // These menu items are switched off as soon as no account is current.
    for (const int item : {1050, 1150, 1250, 1300})
        EXPECT_FALSE(window->isMenuEnabled(item)) << item;
    // Two accounts of 100.00 credit remain, so the total must have been computed again after the
    // deletion.
    EXPECT_NEAR(ctx.total.value, 200.0, 1e-9);
    EXPECT_GE(window->invalidations(), 1);
}

TEST_F(KoneinDeleteTest, TheCurrentAccountFollowsWhenAnEarlierOneGoes)
{
    // With four accounts and position 2 as the current one, there is one to delete behind it and
    // two before it.
    addAccounts({"44444444"});
    makeCurrent(2);
    // A later account going leaves the position alone.
    EXPECT_EQ(deleteAt(3, Button::Ok), 0);
    EXPECT_EQ(ctx.currentAccount.position, 2);
    EXPECT_EQ(storedPosition(), 0);   // as the fresh program file has it: not written

    EXPECT_EQ(deleteAt(0, Button::Ok), 0);
    EXPECT_TRUE(ctx.currentAccount.exists);
    // Removing record 0 moves the current account from position 2 to 1. The context, the settings
    // in memory and the program file must all follow; a stale 2 would name "44444444" or no
    // account after the next start.
    EXPECT_EQ(ctx.currentAccount.position, 1);
    EXPECT_EQ(ctx.settings.currentAccountPosition, 1);
    EXPECT_EQ(storedPosition(), 1);
    EXPECT_EQ(file.read(1)->accountNumber.bytes(), ctx.currentAccount.accountNumber);
    EXPECT_TRUE(window->isMenuEnabled(1150));
}

TEST_F(KoneinDeleteTest, TheBookingFileGoesFirstAndAFailureKeepsTheAccount)
{
    // A folder that cannot be removed stands in the booking file's place.
    fs::remove(dir.path() / "22222222.___");
    fs::create_directory(dir.path() / "22222222.___");
    // The file inside keeps the folder from being removed, as a plain remove does not delete a
    // folder that has contents.
    createFile("22222222.___/inside");
    EXPECT_EQ(deleteAt(1, Button::Ok), 1);
    EXPECT_EQ(host.messageIds().size(), 2u);
    EXPECT_EQ(host.messageIds()[0], 706);
    EXPECT_EQ(host.messageIds()[1], 0);   // a composed text, no confirmation
    // The account may go only once its booking file is gone; in the other order, a failure would
    // leave a booking file without an account, blocking its name for new ones.
    EXPECT_EQ(file.count(), 3u);
}

// The booking file is gone once it is removed; a directory sync failing behind that must not
// keep the account without its bookings and say they could not be removed.
TEST_F(KoneinDeleteTest, AFailedDirectorySyncStillDeletesTheAccount)
{
    store::failDirectorySyncs(true);
    const int code = deleteAt(1, Button::Ok);
    // The switch stays on until it is set back, so this happens before the checks; otherwise later
    // writes and tests would run with failing syncs too.
    store::failDirectorySyncs(false);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(host.messageIds(), (std::vector<int>{706, 704}));
    EXPECT_EQ(numbersInFile(), (std::vector<std::string>{"11111111", "33333333"}));
    EXPECT_FALSE(fs::exists(dir.path() / "22222222.___"));
}

TEST_F(KoneinDeleteTest, AFileSharedWithAnotherAccountStays)
{
    // From before shared names were refused: both numbers give "22222222.___".
    ASSERT_EQ(file.append(account("22222222___")), store::Err::Ok);
    // Account 1 is deleted while the account at position 3 still uses the same booking file, so
    // the record goes and the file has to stay.
    EXPECT_EQ(deleteAt(1, Button::Ok), 0);
    EXPECT_TRUE(fs::exists(dir.path() / "22222222.___"));
    EXPECT_EQ(numbersInFile(), (std::vector<std::string>{"11111111", "33333333", "22222222___"}));
}

TEST_F(KoneinTest, NavigationStopsAtTheEnds)
{
    addAccounts({"11111111", "22222222", "33333333"});
    runOn(202, 0, [&](HeadlessDialog& d) {
        // Compares position, form and record together, because a step that updates only some of
        // them would make a later action work on a different account from the one shown.
        const auto expectAt = [&](std::int32_t position, const char* number) {
            EXPECT_EQ(ctx.accountDialogPosition, position);
            EXPECT_EQ(d.text(k::kAccountNumber), number);
            EXPECT_EQ(ctx.accountRecord.accountNumber.bytes(), number);
        };
        d.press(k::kPrevious);
        expectAt(0, "11111111");
        // At an end the button neither moves nor repaints. The same is checked for the last
        // account by comparing the repaint count before and after the press.
        EXPECT_EQ(d.repaintCount(), 0);
        d.press(k::kLast);
        expectAt(2, "33333333");
        const int repaints = d.repaintCount();
        d.press(k::kNext);
        expectAt(2, "33333333");
        EXPECT_EQ(d.repaintCount(), repaints);
        d.press(k::kFirst);
        expectAt(0, "11111111");
        d.press(k::kNext);
        expectAt(1, "22222222");
        const auto surface = d.paint();
        EXPECT_EQ(surface.texts().at(1)->text, "Aktuelles Konto: 2");
        d.press(k::kPrevious);
        expectAt(0, "11111111");
    });
}

TEST_F(KoneinTest, PrintHelpAndBack)
{
    addAccounts({"11111111"});
    EXPECT_EQ(runOn(203, 0, [&](HeadlessDialog& d) {
        d.press(k::kPrint);
        // Printing must leave the function as it was, since the dialog stays open and goes on in
        // change mode.
        EXPECT_EQ(ctx.currentFunction, 203);
        d.press(k::kHelp);
        d.press(k::kBack);
    }), 1);
    ASSERT_EQ(host.helpCalls().size(), 1u);
    EXPECT_EQ(host.helpCalls()[0].context, 42);
    // Closing the window counts as Back and gives the same code.
    EXPECT_EQ(runOn(202, 0, [](HeadlessDialog& d) { d.close(); }), 1);
    // Neither run pressed a button that stores, so the record must still equal the one added at
    // the start.
    EXPECT_EQ(file.read(0), account("11111111"));
}

}  // namespace
