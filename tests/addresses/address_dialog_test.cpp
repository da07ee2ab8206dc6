/*
 * Drives the address form, search, chooser and overview through a headless host, against an
 * address file in a temporary directory. A test stores records, queues a script under each
 * dialog's name and then calls the run function, which hands the open dialog to its script. Checks
 * inside a script see the dialog while it is open; those after the run see the messages, the
 * session context and the file. The context carries the current function, the address number, the
 * search text and the copied address from one dialog to the next, so a test sets what it needs
 * there before the run.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "address_fixture.h"
#include "addresses/address_dialogs.h"
#include "addresses/address_file.h"
#include "addresses/address_lines.h"
#include "platform/headless/headless_host.h"
#include "resources/dialogs/adress.h"
#include "resources/dialogs/adrueb.h"
#include "resources/dialogs/auswahl.h"
#include "resources/dialogs/druadar.h"
#include "resources/dialogs/strsuch.h"
#include "session/context.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace a = resources::adress;
namespace o = resources::adrueb;
namespace w = resources::auswahl;
namespace s = resources::strsuch;
using addresses::AddressFile;
using addresses::AddressRecord;
using address_test::address;
using address_test::at;
using platform::Button;
using platform::ControlId;
using platform::Icon;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;

// Every required field of the form filled; rows then change one.
void typeValidForm(HeadlessDialog& dlg, std::string_view name = "Neumann")
{
    dlg.select(a::kSalutation, 1);   // "Frau"
    dlg.type(a::kName, name);
    dlg.type(a::kStreet, "Hauptstraße 7");
    dlg.type(a::kPostcode, "53111");
    dlg.type(a::kTown, "Bonn");
}

// Collects what is drawn on the dialog's surface, not the text of its controls. Comparing the
// whole vector therefore also shows that no second text is painted.
std::vector<std::string> bandTexts(HeadlessDialog& dlg)
{
    const auto surface = dlg.paint();
    std::vector<std::string> texts;
    for (const auto* t : surface.texts())
        texts.push_back(t->text);
    return texts;
}

// The numbers behind the lines of a list, in list order.
std::vector<std::size_t> numbers(const HeadlessDialog& dlg, ControlId list)
{
    // A line without a readable number gives 0. Addresses count from 1, so a 0 cannot match an
    // expected number and the comparison fails visibly.
    std::vector<std::size_t> out;
    for (const auto& line : dlg.lines(list))
        out.push_back(addresses::lineNumber(line).value_or(0));
    return out;
}

// Confirmations are switched on for these tests, so message lists include them; a test that wants
// silence sets showConfirmations to 0 itself.
class AddressDialogTest : public ::testing::Test {
protected:
    AddressDialogTest() : ctx(host, dir.path()) { ctx.settings.showConfirmations = 1; }

    // Appending decides the numbers: the first record of an empty book becomes 1, the next 2.
    // ASSERT_EQ leaves only this helper on a failure, not the calling test.
    void add(std::initializer_list<AddressRecord> records)
    {
        for (const auto& r : records)
            ASSERT_EQ(file.append(r), store::Err::Ok);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        // Returning true keeps the scan going to the next record. The names come out in file
        // order, unlike the dialogs' lists, which are sorted.
        EXPECT_EQ(file.scan([&](std::size_t, const AddressRecord& r) {
            out.push_back(r.name.text());
            return true;
        }), store::Err::Ok);
        return out;
    }
    // The function set here decides how the form opens: the default starts on a new entry, while
    // kAddressOverviewFunction shows the address that ctx.addressNumber names. The script must be
    // queued before the run, because the run returns only after the dialog is over.
    int runForm(HeadlessHost::DialogScript script, std::int16_t function = addresses::kManageAddressesFunction)
    {
        ctx.currentFunction = function;
        host.onDialog("ADRESS", std::move(script));
        return addresses::runAddressForm(ctx);
    }

    // The order of these members matters: ctx is built from host and dir, and file from dir, so
    // both must be declared before their users. Destruction runs backwards, so the directory goes
    // last.
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx;
    AddressFile file{dir.path()};
};

TEST_F(AddressDialogTest, FromTheMenuTheFormOpensOnANewEntry)
{
    add({address("Zander", "99999", "Zell"), address("Abel", "11111", "Aachen")});
    const int code = runForm([](HeadlessDialog& dlg) {
        // Zander is number 1 and Abel number 2, so the new entry is announced as 3 of 2 stored.
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 3 von 2 - Neueintrag"}));
        EXPECT_EQ(dlg.text(a::kSalutation), "Herrn");
        EXPECT_EQ(dlg.listSelection(a::kSalutation), 0);
        EXPECT_EQ(dlg.lines(a::kSalutation),
                  (std::vector<std::string>{"Herrn", "Frau", "Herrn/Frau", "Fräulein", "Firma", "Fa."}));
        // A line ends in a tab, the byte 5 and the address number. The literal is split before the
        // digit because "\x052" would be read as one longer hex escape.
        EXPECT_EQ(dlg.lines(a::kNames), (std::vector<std::string>{"Abel\t\x05" "2", "Zander\t\x05" "1"}));
        EXPECT_EQ(dlg.lines(a::kTowns), (std::vector<std::string>{"Aachen\t\x05" "2", "Zell\t\x05" "1"}));
        EXPECT_EQ(dlg.listSelection(a::kNames), 0);
        // These buttons need a stored address on show, so a new entry disables them; paging and
        // searching work because the book has addresses.
        for (const ControlId id : {a::kNew, a::kDelete, a::kPrint, a::kLabel, a::kEnvelope})
            EXPECT_FALSE(dlg.isEnabled(id)) << id;
        for (const ControlId id : {a::kNext, a::kPrevious, a::kFirst, a::kLast, a::kSearch})
            EXPECT_TRUE(dlg.isEnabled(id)) << id;
        EXPECT_EQ(dlg.focus(), a::kSalutation);
        // The first element spells out std::pair so that the element type can be deduced for the
        // bare braces after it.
        for (const auto& [id, limit] : {std::pair{a::kAddition1, 25}, {a::kName, 25}, {a::kAddition2, 25},
                                        {a::kStreet, 25}, {a::kPostcode, 5}, {a::kTown, 25}, {a::kCountry, 15},
                                        {a::kTelephone, 20}, {a::kFax, 20}, {a::kVideotex, 20},
                                        {a::kRemark, 200}, {a::kBankName, 25}, {a::kBankCode, 15},
                                        {a::kAccountNumber, 15}})
            EXPECT_EQ(dlg.dialogTemplate().control(id)->limit, limit) << id;
        // Last goes by address number, not by the sorted list: it reaches Abel, number 2, although
        // Zander is the last name.
        dlg.press(a::kLast);
        EXPECT_EQ(dlg.text(a::kName), "Abel");
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 2 von 2"}));
        EXPECT_TRUE(dlg.isEnabled(a::kDelete));
        dlg.press(a::kBack);
    });
    EXPECT_EQ(code, 0);
    // The number shown last stays in the context after the form is closed.
    EXPECT_EQ(ctx.addressNumber, 2);
}

TEST_F(AddressDialogTest, RequiredFieldsAreCheckedInTheirOrder)
{
    // Each case starts from a complete form and spoils one field, so the message and the focus can
    // only come from that field. An empty field gives 916, a postcode with something other than
    // digits 917.
    struct Case { const char* name; ControlId control; std::string_view typed; int message; };
    const Case cases[] = {
        {"no name", a::kName, "", 916},          {"no street", a::kStreet, "", 916},
        {"no postcode", a::kPostcode, "", 916},  {"letter in postcode", a::kPostcode, "5311A", 917},
        {"blank in postcode", a::kPostcode, "531 1", 917}, {"no town", a::kTown, "", 916},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is shared by all rounds; without clearing, the messages of earlier cases would
        // be counted again.
        host.clearMessages();
        runForm([&](HeadlessDialog& dlg) {
            typeValidForm(dlg);
            dlg.setText(c.control, c.typed);
            dlg.press(a::kSave);
            EXPECT_EQ(dlg.focus(), c.control);
            dlg.press(a::kBack);
        });
        // Exactly one message: the check stops at the first field it rejects.
        EXPECT_EQ(host.messageIds(), std::vector<int>{c.message});
        EXPECT_EQ(host.messages().front().request.icon, Icon::Exclamation);
        EXPECT_EQ(file.count(), 0u);
    }
    host.clearMessages();
    runForm([](HeadlessDialog& dlg) {
        typeValidForm(dlg);
        dlg.press(a::kClearForm);   // empties the salutation too
        EXPECT_EQ(dlg.text(a::kName), "");
        // Clearing leaves no salutation selected, whereas a newly opened form has entry 0 chosen.
        // That makes a missing salutation reachable here.
        EXPECT_EQ(dlg.listSelection(a::kSalutation), std::nullopt);
        typeValidForm(dlg);
        dlg.press(a::kClearForm);
        // Street, postcode and town are empty too, yet the focus goes to the salutation and a
        // single 916 appears, so the salutation is checked before them.
        dlg.type(a::kName, "Neumann");
        dlg.press(a::kSave);
        EXPECT_EQ(dlg.focus(), a::kSalutation);
    });
    EXPECT_EQ(host.messageIds(), std::vector<int>{916});
}

TEST_F(AddressDialogTest, SavingANewAddressMovesOnToTheNextNewEntry)
{
    add({address("Zander")});
    runForm([](HeadlessDialog& dlg) {
        typeValidForm(dlg, "ABCDEFGHIJKLMNOPQRSTUVWXY");   // the whole field
        dlg.type(a::kAddition2, "Hinterhaus");
        dlg.type(a::kRemark, "erste Zeile\nzweite Zeile");
        dlg.press(a::kSave);
        // The saved address became number 2, so the form now offers number 3 on an empty entry.
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 3 von 2 - Neueintrag"}));
        EXPECT_EQ(dlg.text(a::kName), "");
        EXPECT_EQ(dlg.lines(a::kNames),
                  (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUVWXY\t\x05" "2", "Zander\t\x05" "1"}));
        // Only the fields of typeValidForm are typed again, without the second addition and the
        // remark, and the address still counts as already present.
        typeValidForm(dlg, "ABCDEFGHIJKLMNOPQRSTUVWXY");
        dlg.press(a::kSave);   // the same address again
        EXPECT_EQ(dlg.text(a::kName), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    });
    // 909 confirms the first save and 913 refuses the second; the refused typing stays in the form
    // and the count stays at 2.
    EXPECT_EQ(host.messageIds(), (std::vector<int>{909, 913}));
    EXPECT_EQ(host.messages()[0].request.icon, Icon::Exclamation);   // the confirmation is an exclamation box
    // Stops here if the count is wrong, since reading record 2 below relies on it being there.
    ASSERT_EQ(file.count(), 2u);
    const AddressRecord stored = file.read(2).value();
    EXPECT_EQ(stored.salutation.text(), "Frau");
    EXPECT_EQ(stored.name.text(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(stored.addition2.text(), "Hinterhaus");
    // The line break typed as "\n" is stored as "\r\n", which is why the raw bytes are compared.
    EXPECT_EQ(stored.remark.bytes(), "erste Zeile\r\nzweite Zeile");
    EXPECT_EQ(stored.street.text(), "Hauptstraße 7");
}

// The duplicate check applies to new entries only. Street and salutation are already equal from
// the fixture, so after the three changes record 2 matches record 1 in full and is still stored.
TEST_F(AddressDialogTest, ChangingAnAddressToAnotherOnesDataIsNoDuplicate)
{
    add({address("Anna", "11111", "Aachen"), address("Bert", "22222", "Bonn")});
    // With confirmations off, an empty message list proves that no duplicate was reported.
    ctx.settings.showConfirmations = 0;
    ctx.addressNumber = 2;
    runForm([](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.text(a::kName), "Bert");
        dlg.setText(a::kName, "Anna");
        dlg.setText(a::kPostcode, "11111");
        dlg.setText(a::kTown, "Aachen");
        dlg.press(a::kSave);
        // Saving a change stays on the address, unlike saving a new entry, which moves on. The two
        // equal names are listed by number.
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 2 von 2"}));
        EXPECT_EQ(dlg.lines(a::kNames), (std::vector<std::string>{"Anna\t\x05" "1", "Anna\t\x05" "2"}));
    }, addresses::kAddressOverviewFunction);
    EXPECT_TRUE(host.messageIds().empty());
    EXPECT_EQ(names(), (std::vector<std::string>{"Anna", "Anna"}));
}

TEST_F(AddressDialogTest, DeletingAddressOneOfThreeRenumbersTheOthers)
{
    add({address("Anna", "11111", "Aachen"), address("Bert", "22222", "Bonn"), address("Carl", "33333", "Celle")});
    ctx.addressNumber = 1;
    // One queued answer serves one question. The second deletion finds none left, which counts as
    // cancelling.
    host.answer(919, Button::Ok);
    runForm([](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.text(a::kName), "Anna");
        dlg.press(a::kDelete);
        // The records behind the deleted one move up: Bert goes from 2 to 1 and Carl from 3 to 2.
        // The form stays on number 1 and so shows Bert.
        EXPECT_EQ(dlg.text(a::kName), "Bert");
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 1 von 2"}));
        EXPECT_EQ(dlg.lines(a::kNames), (std::vector<std::string>{"Bert\t\x05" "1", "Carl\t\x05" "2"}));
        EXPECT_EQ(dlg.lines(a::kTowns), (std::vector<std::string>{"Bonn\t\x05" "1", "Celle\t\x05" "2"}));
        // Row 1 of the towns is Celle, whose hidden number is now 2. Reaching Carl shows that the
        // lists were refilled with the new numbers.
        dlg.doubleClick(a::kTowns, 1);
        EXPECT_EQ(dlg.text(a::kName), "Carl");
        dlg.press(a::kDelete);   // cancelled: nothing changes
        EXPECT_EQ(dlg.text(a::kName), "Carl");
    }, addresses::kAddressOverviewFunction);
    EXPECT_EQ(host.messageIds(), (std::vector<int>{919, 912, 919}));   // the second question is cancelled
    EXPECT_EQ(host.messages()[1].request.icon, Icon::Information);
    EXPECT_EQ(names(), (std::vector<std::string>{"Bert", "Carl"}));
    // Deleting rewrites the book through this temporary file, which must be gone afterwards.
    EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));
}

TEST_F(AddressDialogTest, AFailedWriteIsReportedAndNothingIsConfirmed)
{
    add({address("Anna"), address("Bert")});
    // A directory with the name of the temporary file keeps that file from being created, so
    // changing and deleting both fail before the book itself is touched.
    fs::create_directory(dir.path() / "tmp.tmp");   // no rewrite can be made
    host.answer(919, Button::Ok);
    ctx.addressNumber = 1;
    runForm([](HeadlessDialog& dlg) {
        dlg.setText(a::kName, "Annette");
        dlg.press(a::kSave);
        EXPECT_EQ(dlg.text(a::kName), "Annette");   // the typing stays to try again
        dlg.press(a::kDelete);
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 1 von 2"}));
    }, addresses::kAddressOverviewFunction);
    // The failed save, the question before deleting and the failed deletion make three. A
    // confirmation would be a fourth, as confirmations are switched on.
    ASSERT_EQ(host.messages().size(), 3u);
    const std::string unwritable = "Das Adressbuch konnte nicht geschrieben werden! Es bleibt unverändert.";
    EXPECT_EQ(host.messages()[0].request.text, unwritable);
    EXPECT_EQ(host.messages()[1].request.messageId, 919);
    EXPECT_EQ(host.messages()[2].request.text, unwritable);
    EXPECT_EQ(names(), (std::vector<std::string>{"Anna", "Bert"}));
}

// The form keeps numbers beyond 16 bits, but readers stop after 32766 addresses: a book of
// another program with more shows the first 32766, a change reaches the address shown, and a
// new address is refused with its message, nothing overwritten.
TEST_F(AddressDialogTest, ABookPastTheLargestCountTakesNoNewAddress)
{
    test_support::writeFile(file.path(), {}, fs::perms(0600));
    // A record takes 475 bytes, so this is a book of 32768 addresses, two more than are read. The
    // file must exist before it can be resized, hence the empty write above.
    fs::resize_file(file.path(), 32768 * 475);   // sparse: empty addresses
    // 32766 is the last number still read.
    ASSERT_EQ(file.overwrite(32766, address("Zora", "99999", "Zell")), store::Err::Ok);
    {
        // Opening for input and output keeps the existing contents; output alone would truncate
        // the file. The block closes the stream, so the bytes are on disk before the form reads
        // the book.
        std::fstream out(file.path(), std::ios::in | std::ios::out | std::ios::binary);
        const auto hidden = addresses::encode(address("Unsichtbar"));
        // Address n begins at (n - 1) * 475, so this is number 32768, the last record in the file
        // and beyond what the form shows.
        out.seekp(32767 * 475);
        out.write(hidden.data(), static_cast<std::streamsize>(hidden.size()));
    }
    const auto sizeBefore = fs::file_size(file.path());
    runForm([&](HeadlessDialog& dlg) {
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 32767 von 32766 - Neueintrag"}));
        // The 32765 empty addresses before Zora get no line, though the band counts them.
        EXPECT_EQ(dlg.lines(a::kNames), (std::vector<std::string>{"Zora\t\x05" "32766"}));
        dlg.doubleClick(a::kNames, 0);
        EXPECT_EQ(dlg.text(a::kName), "Zora");
        dlg.setText(a::kTown, "Zeitz");
        dlg.press(a::kSave);
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 32766 von 32766"}));

        // Drops the messages of the successful change, so that the last one below belongs to the
        // refused new entry.
        host.clearMessages();
        dlg.press(a::kNew);
        typeValidForm(dlg);
        dlg.press(a::kSave);
        EXPECT_EQ(host.messages().back().request.text,
                  "Das Adressbuch ist voll: mehr als 32766 Adressen kann ZARVELLO nicht führen!");
        EXPECT_EQ(dlg.text(a::kName), "Neumann");   // the typing stays
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 32767 von 32766 - Neueintrag"}));
    });
    EXPECT_EQ(ctx.addressNumber, 32767);
    // The new entry would have landed on a record that already exists, number 32767; the unchanged
    // size rules out an append, and the check below shows that the hidden record survived.
    EXPECT_EQ(fs::file_size(file.path()), sizeBefore);
    EXPECT_EQ(file.read(32766)->town.text(), "Zeitz");
    const auto raw = test_support::readFile(file.path());
    // The name starts 40 bytes into the record, and "Unsichtbar" has 10 letters, hence 40 to 50.
    EXPECT_EQ(std::string(raw.begin() + 32767 * 475 + 40, raw.begin() + 32767 * 475 + 50), std::string("Unsichtbar"));
}

TEST_F(AddressDialogTest, AnEmptyBookDeletesAndPagesNothing)
{
    runForm([](HeadlessDialog& dlg) {
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Nr. 1 von 0 - Neueintrag"}));
        // Pressing a disabled button returns false and does nothing. Unlike a new entry in a
        // filled book, an empty one also disables paging and searching.
        for (const ControlId id : {a::kDelete, a::kNext, a::kPrevious, a::kFirst, a::kLast, a::kSearch, a::kNew,
                                   a::kLabel, a::kEnvelope, a::kPrint})
            EXPECT_FALSE(dlg.press(id)) << id;
    });
    EXPECT_TRUE(host.messageIds().empty());
    // Opening and closing the form creates no address file.
    EXPECT_FALSE(fs::exists(file.path()));
}

TEST_F(AddressDialogTest, CopyAndFetchCarryTheFormOver)
{
    runForm([](HeadlessDialog& dlg) {
        // Nothing has been copied yet, so this first fetch has no address to bring back.
        dlg.press(a::kFetch);
        typeValidForm(dlg);
        dlg.type(a::kTelephone, "0228-1");
        dlg.press(a::kCopy);
        dlg.press(a::kClearForm);
        dlg.press(a::kFetch);
        EXPECT_EQ(dlg.text(a::kName), "Neumann");
        EXPECT_EQ(dlg.text(a::kTelephone), "0228-1");
        EXPECT_EQ(dlg.listSelection(a::kSalutation), 1);
    });
    EXPECT_EQ(host.messageIds(), (std::vector<int>{914, 915}));
    EXPECT_EQ(file.count(), 0u);
    // The copy is held in the session context, not in the file or the form, so it can outlive the
    // form. The assertion guards the access below it.
    ASSERT_TRUE(ctx.addressClipboard);
    EXPECT_EQ(ctx.addressClipboard->name.text(), "Neumann");
}

TEST_F(AddressDialogTest, SearchShowsTheChosenAddressAndReportsNoMatch)
{
    AddressRecord hidden = address("Bert");
    // The word stands only in the second addition, which the search does not look at; the second
    // search therefore ends with 911.
    hidden.addition2 = at<25>("Geheimzusatz");
    add({address("Anna Müller"), hidden, address("Carl Müller")});
    host.onDialog("STRSUCH", [](HeadlessDialog& dlg) {
        dlg.type(s::kText, "MüLLER");
        dlg.press(s::kSearch);
    });
    host.onDialog("AUSWAHL", [](HeadlessDialog& dlg) {
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"<müller>"}));
        // Anna Müller is number 1 and Carl Müller number 3. Row 1 is the second hit, so choosing
        // it takes the form to 3, not to 1.
        EXPECT_EQ(numbers(dlg, w::kAddresses), (std::vector<std::size_t>{1, 3}));
        dlg.select(w::kAddresses, 1);
        dlg.press(w::kChoose);
    });
    // Scripts for the same dialog are used in the order they were queued. This one serves the
    // second search and finds the earlier text, already in lower case. No second chooser script is
    // needed, because a search without hits opens no list.
    host.onDialog("STRSUCH", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.text(s::kText), "müller");
        dlg.setText(s::kText, "Geheimzusatz");
        dlg.press(s::kSearch);
    });
    runForm([](HeadlessDialog& dlg) {
        dlg.press(a::kSearch);
        EXPECT_EQ(dlg.text(a::kName), "Carl Müller");
        dlg.press(a::kSearch);
        EXPECT_EQ(dlg.text(a::kName), "Carl Müller");
    });
    EXPECT_EQ(host.messageIds(), std::vector<int>{911});
    EXPECT_EQ(ctx.addressNumber, 3);
    // The search runs under a function of its own; the form's function must be back in place
    // afterwards.
    EXPECT_EQ(ctx.currentFunction, addresses::kManageAddressesFunction);
    EXPECT_TRUE(host.stuckDialogs().empty());
}

TEST(AddressSearchDialog, TheTextIsCutToNineteenLowerCaseCharacters)
{
    test_support::TempDir dir;
    HeadlessHost host;
    session::Context ctx(host, dir.path());
    ctx.searchText = "alt";
    host.onDialog("STRSUCH", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.text(s::kText), "alt");
        EXPECT_EQ(dlg.dialogTemplate().control(s::kText)->limit, 25);
        // Twenty letters, A to T. The control would take 25, but only the first 19 are kept, so
        // the t is missing below.
        dlg.setText(s::kText, "ABCDEFGHIJKLMNOPQRST");
        dlg.press(s::kSearch);
    });
    EXPECT_EQ(addresses::runSearchText(ctx), 1);
    EXPECT_EQ(ctx.searchText, "abcdefghijklmnopqrs");
    host.onDialog("STRSUCH", [](HeadlessDialog& dlg) {
        dlg.setText(s::kText, "");
        dlg.press(s::kSearch);
    });
    // An empty text is no search: the result is 0, as when the dialog is left without searching.
    EXPECT_EQ(addresses::runSearchText(ctx), 0);
    host.onDialog("STRSUCH", [](HeadlessDialog& dlg) { dlg.press(s::kHelp); });
    EXPECT_EQ(addresses::runSearchText(ctx), 0);
    ASSERT_EQ(host.helpCalls().size(), 1u);
    EXPECT_EQ(host.helpCalls()[0].context, 604);
}

TEST_F(AddressDialogTest, TheChooserForPaymentFormsListsEveryAddress)
{
    add({address("Zander"), address("Abel")});
    // A text that matches neither address. Under a payment form's function the chooser ignores it
    // and lists the whole book.
    ctx.searchText = "nichts";
    ctx.currentFunction = addresses::kTransferFormFunction;
    host.onDialog("AUSWAHL", [](HeadlessDialog& dlg) {
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Alle Adressen..."}));
        EXPECT_EQ(dlg.lines(w::kAddresses),
                  (std::vector<std::string>{"Abel\t| 50667 Köln\t\x05" "2", "Zander\t| 50667 Köln\t\x05" "1"}));
        dlg.press(w::kBack);
    });
    // The book has no number 7, so a chooser that wrote a number despite Back would be noticed.
    ctx.addressNumber = 7;
    EXPECT_EQ(addresses::runAddressChooser(ctx), 1);
    EXPECT_EQ(ctx.addressNumber, 7);
    // The same text now counts, since the function is the search; no script is queued because the
    // dialog does not stay open.
    ctx.currentFunction = addresses::kSearchAddressesFunction;
    EXPECT_EQ(addresses::runAddressChooser(ctx), 0);   // no hit: closes at once
}

TEST_F(AddressDialogTest, EnterSearchesAndChoosesAndEnterInTheFormStoresNothing)
{
    add({address("Anna Weber"), address("Bert Weber")});
    host.onDialog("STRSUCH", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.focus(), s::kText);
        dlg.type(s::kText, "WEBER");
        dlg.key(platform::DialogKey::Enter);
    });
    host.onDialog("AUSWAHL", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.focus(), w::kAddresses);
        dlg.select(w::kAddresses, 1);   // the list moves its own selection
        dlg.key(platform::DialogKey::Enter);
    });
    runForm([](HeadlessDialog& dlg) {
        typeValidForm(dlg);
        // Nothing is stored by Enter; the later count of 2 covers just the two addresses added
        // above.
        EXPECT_FALSE(dlg.key(platform::DialogKey::Enter));   // no default button: a half-typed form stays
        dlg.press(a::kSearch);
        EXPECT_EQ(dlg.text(a::kName), "Bert Weber");
    });
    EXPECT_EQ(file.count(), 2u);
    EXPECT_TRUE(host.messageIds().empty());
}

class AddressOverviewTest : public AddressDialogTest {
protected:
    // Scripts for the form must be queued before calling this, because Edit opens the form from
    // within the overview's own script.
    int runOverview(HeadlessHost::DialogScript script)
    {
        ctx.currentFunction = addresses::kAddressOverviewFunction;
        host.onDialog("ADRUEB", std::move(script));
        return addresses::runAddressOverview(ctx);
    }
};

TEST_F(AddressOverviewTest, ThreeOrdersKeepTheSelectedAddress)
{
    // Carl is 1, Anna 2 and Bert 3. Anna and Bert share a postcode, so the order by place also has
    // to compare the town.
    add({address("Carl", "22222", "Aachen", "Birkenweg 1"), address("Anna", "11111", "Zell", "Ulmenweg 2"),
         address("Bert", "11111", "Bonn", "Ahornweg 3")});
    const int code = runOverview([](HeadlessDialog& dlg) {
        EXPECT_EQ(bandTexts(dlg), (std::vector<std::string>{"Anzahl vorhandener Adressen: 3"}));
        EXPECT_EQ(numbers(dlg, o::kAddresses), (std::vector<std::size_t>{2, 3, 1}));
        EXPECT_EQ(dlg.text(o::kFirstTitle), "Name/ Fa.");
        EXPECT_EQ(dlg.text(o::kSecondTitle), "Plz/ Ort");
        EXPECT_EQ(dlg.text(o::kThirdTitle), "Straße/ Nr.");
        EXPECT_FALSE(dlg.isEnabled(o::kByName));
        EXPECT_EQ(dlg.focus(), o::kAddresses);
        dlg.select(o::kAddresses, 2);   // Carl
        dlg.press(o::kByPlace);
        // Postcode first, then town: 11111 Bonn, 11111 Zell, 22222 Aachen. By town alone, Aachen
        // would come first.
        EXPECT_EQ(numbers(dlg, o::kAddresses), (std::vector<std::size_t>{3, 2, 1}));
        EXPECT_EQ(dlg.text(o::kFirstTitle), "Plz/ Ort");
        EXPECT_EQ(dlg.text(o::kSecondTitle), "Name/ Fa.");
        // The selection follows the address, not the row. Carl is in row 2 by name and by place,
        // but in row 1 by street, between Ahornweg and Ulmenweg.
        EXPECT_EQ(dlg.listSelection(o::kAddresses), 2);
        EXPECT_FALSE(dlg.isEnabled(o::kByPlace));
        EXPECT_TRUE(dlg.isEnabled(o::kByName));
        dlg.press(o::kByStreet);
        EXPECT_EQ(numbers(dlg, o::kAddresses), (std::vector<std::size_t>{3, 1, 2}));
        EXPECT_EQ(dlg.text(o::kFirstTitle), "Straße/ Nr.");
        EXPECT_EQ(dlg.text(o::kThirdTitle), "Name/ Fa.");
        EXPECT_EQ(dlg.listSelection(o::kAddresses), 1);
        // The column sorted by moves to the front, and the number stays hidden at the end of the
        // line.
        EXPECT_EQ(dlg.lines(o::kAddresses)[1], "Birkenweg 1\t| 22222 Aachen\t| Carl\t| \t\x05" "1");
        dlg.press(o::kHelp);
    });
    EXPECT_EQ(code, 1);
    ASSERT_EQ(host.helpCalls().size(), 1u);
    EXPECT_EQ(host.helpCalls()[0].context, 601);
}

TEST_F(AddressOverviewTest, EditOpensTheSelectedAddressAndSelectsTheLastShownAfterwards)
{
    add({address("Carl"), address("Anna"), address("Bert")});
    host.onDialog("ADRESS", [](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.text(a::kName), "Bert");
        dlg.press(a::kNext);
        // Bert has the highest number, 3, so there is no next address, although Carl follows him
        // in the list.
        EXPECT_EQ(dlg.text(a::kName), "Bert");   // the last one: " >" stays
        dlg.press(a::kFirst);
        EXPECT_EQ(dlg.text(a::kName), "Carl");
    });
    runOverview([](HeadlessDialog& dlg) {
        dlg.select(o::kAddresses, 1);   // Bert, number 3
        dlg.key(platform::DialogKey::Enter);
        // The form was left on Carl, number 1. The overview looks that number up in its sorted
        // list and selects row 2.
        EXPECT_EQ(dlg.listSelection(o::kAddresses), 2);   // Carl
        EXPECT_FALSE(dlg.ended());
    });
    EXPECT_EQ(ctx.currentFunction, addresses::kAddressOverviewFunction);
}

TEST_F(AddressOverviewTest, NoAddressesCloseAtOnceAndDeletingTheLastClosesToo)
{
    ctx.currentFunction = addresses::kAddressOverviewFunction;
    // No overview script is queued: with an empty book the dialog closes before anyone could use
    // it.
    EXPECT_EQ(addresses::runAddressOverview(ctx), 0);
    add({address("Anna")});
    host.answer(919, Button::Ok);
    host.onDialog("ADRESS", [](HeadlessDialog& dlg) { dlg.press(a::kDelete); });
    EXPECT_EQ(runOverview([](HeadlessDialog& dlg) {
        dlg.press(o::kEdit);
        // Deleting in the form empties the book, and on return the overview ends by itself, with
        // the same result 0 as an empty book.
        EXPECT_TRUE(dlg.ended());
    }), 0);
    EXPECT_EQ(file.count(), 0u);
}

TEST_F(AddressOverviewTest, ANameOfTwentyFiveCharactersShowsWhole)
{
    add({address("ABCDEFGHIJKLMNOPQRSTUVWXY")});
    runOverview([](HeadlessDialog& dlg) {
        // 25 letters, the tab, the bar and a blank make 28 characters.
        EXPECT_EQ(dlg.lines(o::kAddresses)[0].substr(0, 28), "ABCDEFGHIJKLMNOPQRSTUVWXY\t| ");
    });
}

// The address prints split list lines at "|": the form takes none, and says why.
TEST_F(AddressDialogTest, ABarInAnyFieldIsRefusedWithItsFieldFocused)
{
    struct Case { ControlId field; const char* typed; };
    // The bar is tried between blanks, without blanks, on the second line of a remark and as the
    // whole text.
    const Case cases[] = {{a::kName, "Meier | Söhne"}, {a::kStreet, "Weg|1"}, {a::kRemark, "a\nb|c"},
                          {a::kBankName, "|"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        host.clearMessages();
        runForm([&](HeadlessDialog& dlg) {
            typeValidForm(dlg);
            dlg.type(c.field, c.typed);
            dlg.press(a::kSave);
            EXPECT_EQ(dlg.focus(), c.field);
            // Copying has to refuse as well; otherwise the bar could come back into a form through
            // the copied address.
            dlg.press(a::kCopy);
        });
        ASSERT_EQ(host.messages().size(), 2u) << "save and copy refuse alike";
        EXPECT_NE(host.messages()[0].request.text.find("\"|\""), std::string::npos);
        EXPECT_EQ(host.messages()[0].request.icon, Icon::Exclamation);
    }
    EXPECT_EQ(file.count(), 0u);
    EXPECT_FALSE(ctx.addressClipboard);
}

// A book that may not be written refuses all three writes with one message, and stays as it was.
TEST_F(AddressDialogTest, AReadOnlyBookRefusesNewEntriesChangesAndDeletions)
{
    add({address("Anna"), address("Bert")});
    const auto before = test_support::readFile(file.path());
    fs::permissions(file.path(), fs::perms::owner_read | fs::perms::group_read);
    // The answer is there although no question is expected: if one were asked, the deletion would
    // go ahead and the comparisons below would fail.
    host.answer(919, Button::Ok);
    ctx.addressNumber = 1;
    runForm([](HeadlessDialog& dlg) {
        dlg.setText(a::kName, "Annette");
        dlg.press(a::kSave);
        dlg.press(a::kDelete);
        dlg.press(a::kNew);
        typeValidForm(dlg);
        dlg.press(a::kSave);
    }, addresses::kAddressOverviewFunction);
    const std::string readOnly = "Das Adressbuch ist schreibgeschützt! Es bleibt unverändert.";
    std::vector<std::string> texts;
    for (const auto& m : host.messages())
        texts.push_back(m.request.text);
    EXPECT_EQ(texts, (std::vector<std::string>{readOnly, readOnly, readOnly})) << "no question before a refused delete";
    // Compares the raw bytes, so a rewrite that altered a record would show even if its names
    // stayed the same.
    EXPECT_EQ(test_support::readFile(file.path()), before);
    EXPECT_EQ(fs::status(file.path()).permissions() & fs::perms::owner_write, fs::perms::none);
}

// Bytes that cp1252 leaves undefined show as U+FFFD; saving the form puts the same bytes back,
// also beside a change in the same field.
TEST_F(AddressDialogTest, UndefinedBytesOfAForeignBookAreKeptOnSave)
{
    AddressRecord foreign = address("Anna");
    // These are the five bytes cp1252 leaves undefined. Each escape is followed by a character
    // that is no hex digit, so none runs on into the next letter.
    foreign.name = addresses::AddressText<25>::fromBytes("A\x81nna \x8D\x8F\x90\x9D");
    foreign.remark = addresses::AddressText<200>::fromBytes("x\x90y");
    add({foreign, address("Bert")});
    ctx.addressNumber = 1;
    runForm([](HeadlessDialog& dlg) {
        EXPECT_EQ(dlg.text(a::kName), "A\uFFFDnna \uFFFD\uFFFD\uFFFD\uFFFD");
        // The first save changes only the town, so the name and the remark must go back untouched.
        dlg.setText(a::kTown, "Bonn");
        dlg.press(a::kSave);
        // This writes the replacement characters back as part of an edited name. They have to be
        // matched to the original five bytes, with the "!" added behind them.
        dlg.setText(a::kName, dlg.text(a::kName) + "!");
        dlg.press(a::kSave);
    }, addresses::kAddressOverviewFunction);
    const auto stored = file.read(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name.bytes(), "A\x81nna \x8D\x8F\x90\x9D!");
    EXPECT_EQ(stored->remark.bytes(), "x\x90y");
    EXPECT_EQ(stored->town.text(), "Bonn");
}

// The overview, the chooser and the form's lists file names as a German directory does.
TEST_F(AddressOverviewTest, ListsSortUmlautsWithTheirLetterAndSharpSAsDoubleS)
{
    add({address("Zander"), address("Ärzte Hof"), address("Strauss"), address("Straße"), address("Arnold"),
         address("Öhler")});
    // ß counts as ss, so "Strasse" precedes "Strauss" because s comes before u. Ärzte follows
    // Arnold because z comes after n.
    const std::vector<std::size_t> expected{5, 2, 6, 4, 3, 1};   // Arnold Ärzte Öhler Straße Strauss Zander
    runOverview([&](HeadlessDialog& dlg) { EXPECT_EQ(numbers(dlg, o::kAddresses), expected); });
    // A payment form's function makes the chooser list the whole book, so its order can be
    // compared in full.
    ctx.currentFunction = addresses::kTransferFormFunction;
    host.onDialog("AUSWAHL", [&](HeadlessDialog& dlg) {
        EXPECT_EQ(numbers(dlg, w::kAddresses), expected);
        dlg.press(w::kBack);
    });
    addresses::runAddressChooser(ctx);
    runForm([&](HeadlessDialog& dlg) { EXPECT_EQ(numbers(dlg, a::kNames), expected); });
}

}  // namespace
