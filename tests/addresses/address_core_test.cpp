/*
 * Tests the address book below its dialogs: the record's byte layout, the file operations, the
 * list lines with their hidden numbers, sorting, searching and the mail merge export. An address
 * goes from the record into the file, and from there into a list line whose hidden number leads
 * back to the stored address, or into a line of the export. Addresses are numbered from 1.
 * Deleting an address and writing the export both go through tmp.tmp in the same directory, so a
 * directory of that name is used to make them fail.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "address_fixture.h"
#include "addresses/address_file.h"
#include "addresses/address_lines.h"
#include "addresses/mail_merge.h"
#include "platform/dialog_template.h"
#include "store/data_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using addresses::AddressFile;
using addresses::AddressRecord;
using addresses::SortKey;
using address_test::address;
using address_test::at;

// A string keeps the zero bytes, so substr can cut out a field together with its filling.
std::string bytesOf(const AddressRecord& r)
{
    const auto bytes = addresses::encode(r);
    return std::string(bytes.begin(), bytes.end());
}

TEST(AddressRecordCodec, FieldsSitAtTheirOffsetsAndAFullFieldHasNoTerminator)
{
    AddressRecord r = address("ABCDEFGHIJKLMNOPQRSTUVWXY");   // 25 characters: the whole field
    r.addition2 = at<25>("Zusatz");
    r.country = at<15>("Österreich");
    r.remark = at<200>("Zeile 1\r\nZeile 2");
    const std::string bytes = bytesOf(r);
    ASSERT_EQ(bytes.size(), 475u);
    EXPECT_EQ(bytes.substr(0, 15), std::string("Herrn\0\0\0\0\0\0\0\0\0\0", 15));
    // The name fills bytes 40 to 64 and the next field starts at 65 with no zero between them, so
    // a reader must stop at the field's length as well as at a zero.
    EXPECT_EQ(bytes.substr(40, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(bytes.substr(65, 7), std::string("Zusatz\0", 7));
    EXPECT_EQ(bytes.substr(115, 5), "50667");
    EXPECT_EQ(bytes.substr(120, 5), std::string("K\xF6ln\0", 5));
    EXPECT_EQ(bytes.substr(205, 17), std::string("Zeile 1\r\nZeile 2\0", 17));
    // The country is the last field: its 15 bytes from 460 end at 475, the size of the record.
    EXPECT_EQ(bytes.substr(460, 11), std::string("\xD6sterreich\0", 11));

    const AddressRecord back = addresses::decodeAddressRecord(addresses::encode(r));
    EXPECT_EQ(back, r);
    EXPECT_EQ(back.name.text(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(back.addition2.text(), "Zusatz");   // the field behind the full name reads on its own
}

// from refuses a text that is too long, while fitted cuts it. Length is counted in cp1252 bytes:
// five euro signs are 15 bytes in UTF-8 but fit a field of five. Cutting works on whole
// characters, so no half of an umlaut is left behind.
TEST(AddressRecordCodec, TextsThatDoNotFitAreRefusedOrCutToTheField)
{
    EXPECT_FALSE(addresses::AddressText<5>::from("123456"));
    EXPECT_FALSE(addresses::AddressText<5>::from("€€€€€€"));
    EXPECT_TRUE(addresses::AddressText<5>::from("€€€€€"));   // one cp1252 byte each
    EXPECT_EQ(addresses::AddressText<5>::fitted("ÄÖÜäöüß").text(), "ÄÖÜäö");
    EXPECT_EQ(addresses::AddressText<5>::fitted("12").bytes(), "12");
}

class AddressFileTest : public ::testing::Test {
protected:
    // Appends one address per name; the remaining fields come from the defaults of address().
    void add(std::initializer_list<std::string_view> names)
    {
        for (const auto name : names)
            ASSERT_EQ(file.append(address(name)), store::Err::Ok);
    }
    // Returns the names in file order. The callback returns true to keep the scan going. EXPECT is
    // used because an ASSERT macro cannot return from a function that has a result.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        EXPECT_EQ(file.scan([&](std::size_t, const AddressRecord& r) {
            out.push_back(r.name.text());
            return true;
        }), store::Err::Ok);
        return out;
    }
    test_support::TempDir dir;
    AddressFile file{dir.path()};
};

// Reading, counting and removing must cope with a file that is not there; the first append creates
// it, readable and writable by its owner alone.
TEST_F(AddressFileTest, AMissingFileIsAnEmptyBookAndAppendCreatesItPrivate)
{
    EXPECT_EQ(file.count(), 0u);
    EXPECT_FALSE(file.read(1));
    EXPECT_EQ(file.remove(1), store::Err::NotFound);
    add({"Anna"});
    EXPECT_EQ(file.path().filename(), "A0000000.000");
    EXPECT_EQ(fs::file_size(file.path()), 475u);
    EXPECT_EQ(fs::status(file.path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Numbers are positions, not lasting identities: after the first address is removed, Bert moves
// from 2 to 1 and number 3 no longer exists. A number noted before a removal may therefore mean
// another address afterwards.
TEST_F(AddressFileTest, DeletingTheFirstOfThreeMovesTheOthersUpThroughTheTemporaryFile)
{
    add({"Anna", "Bert", "Carl"});
    // A mode other than the one for new files shows whether the rewritten file keeps the
    // permissions of the old one.
    fs::permissions(file.path(), fs::perms(0640));
    ASSERT_EQ(file.remove(1), store::Err::Ok);
    EXPECT_EQ(names(), (std::vector<std::string>{"Bert", "Carl"}));
    EXPECT_EQ(file.read(1)->name.text(), "Bert");
    EXPECT_EQ(file.read(2)->name.text(), "Carl");
    EXPECT_FALSE(file.read(3));
    EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));
    EXPECT_EQ(fs::status(file.path()).permissions() & fs::perms::all, fs::perms(0640));
}

TEST_F(AddressFileTest, AFailedDeleteLeavesTheBookWhole)
{
    add({"Anna", "Bert"});
    fs::create_directory(dir.path() / "tmp.tmp");   // the temporary file cannot be made
    EXPECT_EQ(file.remove(1), store::Err::WriteFailed);
    EXPECT_EQ(names(), (std::vector<std::string>{"Anna", "Bert"}));
}

TEST_F(AddressFileTest, OverwriteChangesOneAddressAndATornTailIsNoAddress)
{
    add({"Anna", "Bert"});
    ASSERT_EQ(file.overwrite(2, address("Berta")), store::Err::Ok);
    // Overwriting just behind the end is refused and does not append.
    EXPECT_EQ(file.overwrite(3, address("X")), store::Err::NotFound);
    auto bytes = test_support::readFile(file.path());
    // Two addresses are 950 bytes; with 100 more the file holds 1050, which is still two whole
    // records of 475.
    bytes.resize(bytes.size() + 100, 'x');
    test_support::writeFile(file.path(), bytes, fs::perms(0600));
    EXPECT_EQ(file.count(), 2u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Anna", "Berta"}));
    // Without the cut the new record would start at 1050 instead of 950 and be read out of step.
    // Afterwards the file has exactly 3 * 475 = 1425 bytes.
    add({"Carl"});   // the torn tail is cut off first
    EXPECT_EQ(fs::file_size(file.path()), 3 * 475u);
}

// The limit holds on both sides: append refuses address 32767, and count, read and scan ignore it
// when the file has one. An address stored past the limit could not be reached again.
TEST_F(AddressFileTest, ReadersSeeAtMost32766AddressesSoNoMoreAreStored)
{
    add({"Anna"});
    // Growing the file this way fills it with zero bytes, which saves more than thirty thousand
    // appends.
    fs::resize_file(file.path(), 32766 * 475);   // sparse: the rest reads as empty addresses
    EXPECT_EQ(file.count(), 32766u);
    EXPECT_EQ(file.append(address("Bert")), store::Err::Full);
    EXPECT_EQ(fs::file_size(file.path()), 32766 * 475u);
    fs::resize_file(file.path(), 32767 * 475);   // written by someone else: the last is not seen
    EXPECT_EQ(file.count(), 32766u);
    EXPECT_FALSE(file.read(32767));
    std::size_t seen = 0;
    // The comma expression counts the address and then returns true, so the scan is not ended
    // early by the callback.
    EXPECT_EQ(file.scan([&](std::size_t, const AddressRecord&) { return ++seen, true; }), store::Err::Ok);
    EXPECT_EQ(seen, 32766u);
}

// Telephone and salutation may differ without making it another address. The loop then changes one
// of the four deciding fields at a time, and each change alone must be enough.
TEST_F(AddressFileTest, TheSameAddressIsTheSameNameStreetPostcodeAndTown)
{
    add({"Anna"});
    AddressRecord other = address("Anna");
    other.telephone = at<20>("0221-1");
    other.salutation = at<15>("Frau");
    EXPECT_TRUE(file.holdsSameAddress(other).value());
    for (AddressRecord changed : {address("Anna", "50668"), address("Anna", "50667", "Bonn"),
                                  address("Anna", "50667", "Köln", "Ring 2"), address("Anne")})
        EXPECT_FALSE(file.holdsSameAddress(changed).value());
}

TEST(AddressLines, TheHiddenNumberFollowsTabAndCodeFive)
{
    // The literal is split after \x05 because the digits behind it would otherwise be read as part
    // of the hex escape.
    EXPECT_EQ(addresses::markedLine("Anna", 12), "Anna\t\x05" "12");
    EXPECT_EQ(addresses::lineNumber("Anna\t\x05" "12"), 12u);
    EXPECT_EQ(addresses::lineNumber(addresses::overviewLine(address("Anna"), 7, SortKey::Street)), 7u);
    // Digits after a tab are not enough: without code 5 there is no number, so the postcode is not
    // mistaken for one.
    EXPECT_FALSE(addresses::lineNumber("Anna\t| 50667 Köln"));
    EXPECT_EQ(addresses::selectionLine(address("Anna"), 3), "Anna\t| 50667 Köln\t\x05" "3");
}

// The column of the sort key comes first, so that comparing whole lines orders them by that key.
// The hidden number stays at the end in each arrangement.
TEST(AddressLines, OverviewColumnsFollowTheSortKey)
{
    const AddressRecord r = address("ABCDEFGHIJKLMNOPQRSTUVWXY", "12345", "ABCDEFGHIJKLMNOPQRSTUVWXY", "Weg 9");
    // Postcode, space and 24 letters make 30 characters, so the Y of the town is lost, while the
    // name of 25 letters stays whole.
    const std::string place = "12345 ABCDEFGHIJKLMNOPQRSTUVWX";   // cut to 30 characters
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    EXPECT_EQ(addresses::overviewLine(r, 4, SortKey::Name), name + "\t| " + place + "\t| Weg 9\t| \t\x05" "4");
    EXPECT_EQ(addresses::overviewLine(r, 4, SortKey::PostcodeTown), place + "\t| " + name + "\t| Weg 9\t| \t\x05" "4");
    EXPECT_EQ(addresses::overviewLine(r, 4, SortKey::Street), "Weg 9\t| " + place + "\t| " + name + "\t| \t\x05" "4");
}

// German order for names and places (DIN 5007-1): case does not count, umlauts file with their
// base letter, ß as ss; otherwise equal texts still come in one fixed order.
TEST(AddressLines, NamesSortAsInAGermanDirectory)
{
    std::vector<std::string> names{"Zander", "Özdemir", "abel", "Äbel", "Ober", "Strauss", "Straub", "Straße",
                                   "Müller", "Muller", "Mueller", "ABEL", "Úrsula", "Ulm"};
    std::ranges::sort(names, platform::germanListLess);
    // Mueller comes before Muller because ue is not treated as ü and e sorts before l. Müller
    // equals Muller by base letters and follows it as the tie is broken. Straße counts as strasse,
    // so its s puts it ahead of the u in Straub.
    EXPECT_EQ(names, (std::vector<std::string>{"ABEL", "abel", "Äbel", "Mueller", "Muller", "Müller", "Ober",
                                               "Özdemir", "Straße", "Straub", "Strauss", "Ulm", "Úrsula", "Zander"}));
    // A sort needs a strict order: two texts must not each come before the other. Pairing a name
    // with itself also checks that nothing is less than itself.
    for (const auto& a : names)
        for (const auto& b : names)
            EXPECT_FALSE(platform::germanListLess(a, b) && platform::germanListLess(b, a)) << a << " " << b;
}

// The names A, B, C would give the order 1, 2, 3. By postcode the two at 11111 come first, Bonn
// before Zell, then 22222, which makes it 3, 2, 1.
TEST(AddressLines, SortingByPostcodeOrdersByPostcodeThenTown)
{
    std::vector<std::string> lines{addresses::overviewLine(address("A", "22222", "Aachen"), 1, SortKey::PostcodeTown),
                                   addresses::overviewLine(address("B", "11111", "Zell"), 2, SortKey::PostcodeTown),
                                   addresses::overviewLine(address("C", "11111", "Bonn"), 3, SortKey::PostcodeTown)};
    std::ranges::sort(lines, platform::sortedListLess);
    EXPECT_EQ(addresses::lineNumber(lines[0]), 3u);
    EXPECT_EQ(addresses::lineNumber(lines[1]), 2u);
    EXPECT_EQ(addresses::lineNumber(lines[2]), 1u);
}

TEST(AddressSearch, CapitalsAndTheSearchedFields)
{
    AddressRecord r = address("Müller GmbH");
    r.addition2 = at<25>("Nur im Zusatz");
    r.country = at<15>("Schweiz");
    r.remark = at<200>("Kunde seit\r\n1990");
    r.accountNumber = at<15>("4711");
    r.street = at<25>("Hauptstraße 1");
    struct Case { const char* typed; bool found; };
    // The second address line and the country are not searched, and an empty text finds nothing. ß
    // matches ss, so STRASSE is found in Hauptstraße but strase is not. Unlike in sorting, an
    // umlaut does not match its base letter: muller does not find Müller.
    const Case cases[] = {{"MÜLLER", true},    // umlauts match without regard to case as well
                          {"MüLLER", true},    {"GMBH", true},     {"gmbh", true},   {"1990", true},
                          {"4711", true},      {"zusatz", false},  {"schweiz", false}, {"", false},
                          {"köln", true},      {"herrn", true},    {"KÖLN", true},   {"müller", true},
                          {"MULLER", false},   {"muller", false},
                          {"STRASSE", true},   {"straße", true},   {"hauptstrasse 1", true}, {"strase", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(addresses::matchesSearch(r, addresses::searchTextFrom(c.typed)), c.found);
    }
}

// The limit counts characters, not UTF-8 bytes: 20 letters lose the last one, and 21 umlauts and ß
// lose two. Capital umlauts stay as typed here, so matchesSearch has to deal with their case
// itself.
TEST(AddressSearch, TheSearchTextKeepsNineteenCharactersInLowerCase)
{
    EXPECT_EQ(addresses::searchTextFrom("ABCDEFGHIJKLMNOPQRST"), "abcdefghijklmnopqrs");
    EXPECT_EQ(addresses::searchTextFrom("ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüß"), "ÄÖÜäöüßÄÖÜäöüßÄÖÜäö");
}

TEST(MailMerge, LinesHoldTheSevenFieldsInTheirOrder)
{
    // Empty fields keep their semicolons, so the postcode remains the fifth column even without
    // the two additions.
    EXPECT_EQ(addresses::mailMergeLine(address("Meier", "12345", "Bonn", "Weg 1")), "Herrn;Meier;;;12345;Bonn;Weg 1\r\n");
    // Spaces around a text go out unchanged, and the output is cp1252 like the stored record, so ö
    // is the single byte F6.
    AddressRecord r = address("ABCDEFGHIJKLMNOPQRSTUVWXY", "50667", "Köln", " Straße 5 ");
    r.addition1 = at<25>("Vorname");
    r.addition2 = at<25>("c/o Firma");
    r.country = at<15>("Deutschland");   // not a column
    EXPECT_EQ(addresses::mailMergeLine(r),
              "Herrn;ABCDEFGHIJKLMNOPQRSTUVWXY;Vorname;c/o Firma;50667;K\xF6ln; Stra\xDF" "e 5 \r\n");
}

// Only a field that would shift or swallow columns is quoted; the rest of the line is as before.
TEST(MailMerge, QuotesOnlyFieldsWithTheSeparatorAQuoteOrALineBreak)
{
    struct Case { const char* name; const char* town; std::string expected; };
    // A quoted field has its inner quotes doubled, so Bad "Tölz" becomes "Bad ""Tölz""". Commas
    // and apostrophes do not lead to quoting, since the separator is the semicolon.
    const Case cases[] = {
        {"Müller; Söhne", "Köln", "Herrn;\"M\xFCller; S\xF6hne\";;;50667;K\xF6ln;Ring 1\r\n"},
        {"\"Zur Post\" GmbH", "Bonn", "Herrn;\"\"\"Zur Post\"\" GmbH\";;;50667;Bonn;Ring 1\r\n"},
        {"O'Neil & Co, KG", "Bad \"Tölz\"", "Herrn;O'Neil & Co, KG;;;50667;\"Bad \"\"T\xF6lz\"\"\";Ring 1\r\n"},
        {"Meier", "Bonn", "Herrn;Meier;;;50667;Bonn;Ring 1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addresses::mailMergeLine(address(c.name, "50667", c.town)), c.expected);
    }
    AddressRecord broken = address("Meier");
    broken.street = addresses::AddressText<25>::fromBytes("Weg 1\r\nHof");   // from an old file
    // The line break stays inside the quotes, so this one address covers two physical lines of the
    // file.
    EXPECT_EQ(addresses::mailMergeLine(broken), "Herrn;Meier;;;50667;K\xF6ln;\"Weg 1\r\nHof\"\r\n");
}

TEST(MailMerge, TheFileHasTheHeaderAndOneLinePerAddressInFileOrder)
{
    test_support::TempDir dir;
    // Reads the export anew on each call, so the checks see the file as it is at that moment.
    const auto stored = [&] {
        const auto bytes = test_support::readFile(dir.path() / "A0000000.STE");
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string header = "anrede;name;vorname;zusatz;plz;ort;strasse\r\n";
    // Without an address file the export still succeeds: it writes the header alone and reports 0
    // addresses.
    auto written = addresses::writeMailMergeFile(dir.path());
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, 0u);
    EXPECT_EQ(stored(), header);

    AddressFile file(dir.path());
    // Zander is stored before Abel, so an export that sorted by name or postcode would differ from
    // the expected text.
    ASSERT_EQ(file.append(address("Zander", "99999")), store::Err::Ok);
    ASSERT_EQ(file.append(address("Abel", "11111")), store::Err::Ok);
    written = addresses::writeMailMergeFile(dir.path());
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, 2u);
    EXPECT_EQ(stored(), header + "Herrn;Zander;;;99999;K\xF6ln;Ring 1\r\nHerrn;Abel;;;11111;K\xF6ln;Ring 1\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));

    // The blocked temporary file stops the export but not the append that follows, so the book has
    // three addresses while the old export still lists two.
    fs::create_directory(dir.path() / "tmp.tmp");
    ASSERT_EQ(file.append(address("Neu")), store::Err::Ok);
    EXPECT_EQ(addresses::writeMailMergeFile(dir.path()).error(), store::Err::WriteFailed);
    const std::string old = stored();
    // Three line ends are the header and the two earlier addresses; the third address must not
    // appear.
    EXPECT_EQ(std::count(old.begin(), old.end(), '\n'), 3);   // the old file stays whole
}

}  // namespace
