/*
 * Checks the steps from diskette bytes to a SEPA file without dialogs. readCustomerDiskette()
 * takes the bytes apart, sepaOrder() turns the result into IBANs and permitted texts, sepaXml()
 * joins it with a header of dates, identifiers and mandates, and writeSepaFile() puts it on disk.
 * Each of the first three gives either a result or a problem, so readOk(), orderOk() and xmlOk()
 * unwrap the good case, and the refusal tests look at the problem itself. Written files are also
 * given to xmllint and hbci4j where these are installed.
 */
#include "payments/sepa.h"

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payments/iban.h"
#include "payments/sepa_files.h"
#include "sepa_check.h"
#include "sepa_diskette.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace payments;
using sepa_diskette::Payment;

// The input is UTF-8. The case of an umlaut's second letter follows its neighbours: "MÜLLER" gives
// UE, "Ärzte" and a lone "Ä" give Ae. Accents are dropped where a base letter is known, and other
// characters become one dot each, so the three bytes of the euro sign give a single dot.
TEST(SepaText, WritesOutUmlautsAndReplacesWhatTheSetLacks)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"MÜLLER & SÖHNE", "MUELLER + SOEHNE"},
        {"Ärzte für Köln", "Aerzte fuer Koeln"},
        {"Straße", "Strasse"},
        {"STRAßE 5", "STRASSE 5"},
        {"Ä", "Ae"},
        {"Café Crème, Łódź", "Cafe Creme, .od."},
        {"50% *RABATT* $ € ~ \"x\"", "50. .RABATT. . . . .x."},
        {"a\tb\r\nc", "a b  c"},
        {"  (Rg.-Nr. 1/2:3?) 'x' +  ", "(Rg.-Nr. 1/2:3?) 'x' +"},
        {"ok \xFF\xFE end", "ok .. end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(sepaText(c.in, 140), c.out);
        // The converter and the checker must agree on the character set; otherwise a converted
        // text could be refused later.
        EXPECT_TRUE(isSepaText(sepaText(c.in, 140)));
    }
    // Spelled out the text is "AEOEUE AEOEUE". Its first seven characters end in the blank, which
    // is dropped, so six remain. Cutting before the spelling would give a text longer than the
    // limit.
    EXPECT_EQ(sepaText("ÄÖÜ ÄÖÜ", 7), "AEOEUE") << "cut after the spelling, blanks at the end dropped";
    EXPECT_EQ(sepaText(std::string(200, 'X'), 140).size(), 140u);
}

TEST(SepaReferences, MandatesAndCreditorIdentifiers)
{
    EXPECT_TRUE(isSepaReference("MANDAT-2024/0001"));
    EXPECT_TRUE(isSepaReference(std::string(35, 'A')));
    // The bounds of a reference: not empty, at most 35 characters, no blank, no umlaut, no slash
    // at either end and no two slashes in a row.
    for (const std::string& bad : std::vector<std::string>{"", "MIT LEER", "/A", "A/", "A//B", "UMLAUT-Ä", std::string(36, 'A')})
        EXPECT_FALSE(isSepaReference(bad)) << bad;

    EXPECT_TRUE(isValidCreditorId("DE98ZZZ09999999999"));
    EXPECT_TRUE(isValidCreditorId("de98 zzz 0999 9999 999"));
    EXPECT_TRUE(isValidCreditorId("DE98ABC09999999999")) << "the business code is not checked";
    EXPECT_EQ(compactCreditorId("de98 zzz 0999 9999 999"), "DE98ZZZ09999999999");
    // In order: wrong check digits, one digit too few, a letter in the last place at the right
    // length, country and check digits swapped, hyphens, and nothing. Blanks are taken out before
    // the check, hyphens are not.
    for (const std::string bad : {"DE97ZZZ09999999999", "DE98ZZZ0999999999", "DE98ZZZ0999999999X", "98DEZZZ09999999999",
                                  "DE98-ZZZ-09999999999", ""})
        EXPECT_FALSE(isValidCreditorId(bad)) << bad;
}

// Years of two digits up to 49 belong to 2000, from 50 on to 1900. A year of one or three digits
// is refused rather than guessed.
TEST(SepaDates, RealCalendarAndTwoDigitWindow)
{
    EXPECT_EQ(parseShownDate("29.02.24"), (store::Date{29, 2, 2024}));
    EXPECT_EQ(parseShownDate("1.2.2026"), (store::Date{1, 2, 2026}));
    EXPECT_EQ(parseShownDate("01.01.49"), (store::Date{1, 1, 2049}));
    EXPECT_EQ(parseShownDate("01.01.50"), (store::Date{1, 1, 1950}));
    for (const char* bad : {"29.02.25", "31.04.26", "00.01.26", "1.1.", "1.1.202", "a.b.cc", "01-01-26", "01.13.26"})
        EXPECT_FALSE(parseShownDate(bad)) << bad;
    EXPECT_EQ(shownDate({5, 3, 2027}), "05.03.2027");
    // Weekdays count from Monday as 0, so Wednesday is 2. Code that looks for working days depends
    // on that start.
    EXPECT_EQ(weekday({16, 12, 2026}), 2) << "a Wednesday";
    EXPECT_EQ(weekday({1, 3, 2027}), 0) << "a Monday";
    EXPECT_EQ(addDays({30, 12, 2026}, 3), (store::Date{2, 1, 2027}));
    // 2028 is a leap year, so the 29th lies between the two dates.
    EXPECT_EQ(daysBetween({28, 2, 2028}, {1, 3, 2028}), 2);
    EXPECT_EQ(sepaAmount(123450), "1234.50");
    EXPECT_EQ(sepaAmount(99999999999), "999999999.99");
    EXPECT_EQ(sepaAmount(7), "0.07");
}

// Amounts reach from 99 cents to the eleven nines of 999999999.99. The three internal numbers
// cover a plain one, an empty one and one with leading zeros, which lead to different end-to-end
// ids. The strings are cp1252, unlike the UTF-8 ones of the text tests.
const std::vector<Payment> kCredits = {
    {"M\xDC" "LLER & S\xD6HNE", "50010517", "12345678", 123450, "RECHNUNG 4711 STRA\xDF" "E", "4711"},
    {"ANNA SCHMIDT", "37040044", "532013000", 99, "MIETE *JANUAR* 50%", ""},
    {"BAU GMBH", "10020030", "9999999999", 99999999999, "ABSCHLAG", "00000000012"},
};

// On a problem this records a failure and returns an empty diskette, so the caller goes on to its
// own checks instead of ending in an exception from std::get.
CustomerDiskette readOk(const std::vector<char>& bytes)
{
    const auto read = readCustomerDiskette(bytes);
    EXPECT_TRUE(std::holds_alternative<CustomerDiskette>(read));
    return std::holds_alternative<CustomerDiskette>(read) ? std::get<CustomerDiskette>(read) : CustomerDiskette{};
}

SepaOrder orderOk(const CustomerDiskette& diskette)
{
    const auto order = sepaOrder(diskette);
    EXPECT_TRUE(std::holds_alternative<SepaOrder>(order));
    return std::holds_alternative<SepaOrder>(order) ? std::get<SepaOrder>(order) : SepaOrder{};
}

// An empty internal number becomes NOTPROVIDED, and leading zeros are dropped, so 00000000012 ends
// up as 12. Account 12345678 is filled to ten digits before the IBAN is formed.
TEST(SepaFromDiskette, CreditsBecomeAnOrderWithIbansAndSepaTexts)
{
    const auto order = orderOk(readOk(sepa_diskette::diskette(Kind::CustomerCredit, kCredits)));
    EXPECT_EQ(order.kind, SepaKind::Transfer);
    EXPECT_EQ(order.name, "MUSTERMANN GMBH");
    EXPECT_EQ(order.iban, germanIban("37050198", "1234567890"));
    ASSERT_EQ(order.payments.size(), 3u);
    EXPECT_EQ(order.totalCents, 123450u + 99u + 99999999999u);
    const SepaPayment& first = order.payments[0];
    EXPECT_EQ(first.name, "MUELLER + SOEHNE");
    EXPECT_EQ(first.iban, "DE43500105170012345678");
    EXPECT_EQ(first.purpose, "RECHNUNG 4711 STRASSE");
    EXPECT_EQ(first.endToEndId, "4711");
    EXPECT_EQ(order.payments[1].purpose, "MIETE .JANUAR. 50.");
    EXPECT_EQ(order.payments[1].endToEndId, "NOTPROVIDED");
    EXPECT_EQ(order.payments[1].iban, "DE89370400440532013000");
    EXPECT_EQ(order.payments[2].endToEndId, "12");
}

// Parts of type 01 lengthen the payee's name and those of type 02 the purpose. The 03 part belongs
// to the ordering party and must appear in neither.
TEST(SepaFromDiskette, ExtensionPartsJoinNameAndPurposeCutTo140)
{
    const auto a = dtaus_fixture::header();
    std::vector<char> file(a.begin(), a.end());
    std::vector<std::pair<std::string, std::string>> parts{{"01", "UND PARTNER"}, {"03", "AUFTRAGGEBER ZUSATZ"}};
    // Each line fills its 27 characters exactly: "ZEILE 1 " has 8, the X row 19. Joined by blanks
    // the purpose would have 18 + 8 * 28 = 242 characters, so it has to be cut. Character 140 is
    // an X, which is why no dropped blank makes the result shorter.
    for (int i = 1; i <= 8; ++i)
        parts.emplace_back("02", "ZEILE " + std::to_string(i) + " " + std::string(19, 'X'));
    dtaus_fixture::append(file, sepa_diskette::withExtensions(a, kCredits[1], parts));
    // A record without parts right after one with ten. If the reader took the wrong length for the
    // first record, which reaches into a fourth block, this one would not be found.
    dtaus_fixture::append(file, sepa_diskette::withExtensions(a, kCredits[2], {}));
    sepa_diskette::close(file);
    const auto order = orderOk(readOk(file));
    ASSERT_EQ(order.payments.size(), 2u);
    EXPECT_EQ(order.payments[0].name, "ANNA SCHMIDT UND PARTNER");
    const std::string& purpose = order.payments[0].purpose;
    EXPECT_EQ(purpose.size(), 140u);
    EXPECT_TRUE(purpose.starts_with("MIETE .JANUAR. 50. ZEILE 1 XXXXXXXXXXXXXXXXXXX ZEILE 2")) << purpose;
    EXPECT_EQ(order.payments[1].name, "BAU GMBH");
}

// A good file has 128 + 3 * 256 + 128 = 1024 bytes, and each case spoils one thing in it. Damaged
// means that the records themselves cannot be read as they stand, Mismatch that they can be read
// but disagree with the sums of the trailer.
TEST(SepaFromDiskette, RefusesForeignDamagedAndCutFiles)
{
    const auto good = sepa_diskette::diskette(Kind::CustomerCredit, kCredits);
    struct Case { const char* name; std::vector<char> bytes; DisketteProblem problem; };
    std::vector<Case> cases;
    cases.push_back({"a letter", std::vector<char>(300, 'x'), DisketteProblem::NotADtausFile});
    cases.push_back({"shorter than a header", std::vector<char>(good.begin(), good.begin() + 100),
                     DisketteProblem::NotADtausFile});
    cases.push_back({"bank diskette", sepa_diskette::diskette(Kind::BankCredit, kCredits), DisketteProblem::BankDiskette});
    // Cuts exactly at the border of the last payment, so the records left are whole. Taking off
    // 200 bytes instead reaches 72 bytes into that payment and is reported as damage.
    cases.push_back({"trailer missing", std::vector<char>(good.begin(), good.end() - 128), DisketteProblem::NoTrailer});
    cases.push_back({"last payment cut", std::vector<char>(good.begin(), good.end() - 200), DisketteProblem::Damaged});
    auto junk = good;
    junk.insert(junk.end(), 10, ' ');
    cases.push_back({"bytes behind the trailer", junk, DisketteProblem::Damaged});
    auto amount = good;
    // Offset 55 within the second payment's slot, a digit of its amount.
    amount[128 + 256 + 55] = 'X';
    cases.push_back({"amount not digits", amount, DisketteProblem::Damaged});
    auto length = good;
    // The last of the four length digits, turning 187 into 188.
    length[128 + 3] = '8';   // "0188" without an extension part
    cases.push_back({"length disagrees", length, DisketteProblem::Damaged});
    auto sum = good;
    // Picks 8 or 9 depending on what is there, so the digit changes whatever the sum happens to
    // be.
    sum[sum.size() - 128 + 28] = static_cast<char>(sum[sum.size() - 128 + 28] == '9' ? '8' : '9');
    cases.push_back({"amount sum disagrees", sum, DisketteProblem::Mismatch});
    auto dropped = good;
    // Takes out the first payment as a whole slot. What remains is well formed, and just the
    // trailer, which still counts three, gives the loss away.
    dropped.erase(dropped.begin() + 128, dropped.begin() + 128 + 256);
    cases.push_back({"a whole payment missing", dropped, DisketteProblem::Mismatch});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = readCustomerDiskette(c.bytes);
        ASSERT_TRUE(std::holds_alternative<DisketteProblem>(read));
        EXPECT_EQ(std::get<DisketteProblem>(read), c.problem);
    }
}

// These diskettes pass the reader, as readOk() confirms, and fail when the order is made. Payment
// numbers in the error start at one, so index 1 is reported as 2; an error about the whole order
// carries no number. std::get throws if an order comes back, which fails the test.
TEST(SepaFromDiskette, OrderProblemsNameThePayment)
{
    auto withLetter = kCredits;
    withLetter[1].account = "1234567A";
    EXPECT_EQ(std::get<OrderError>(sepaOrder(readOk(sepa_diskette::diskette(Kind::CustomerCredit, withLetter)))),
              (OrderError{OrderProblem::PaymentIban, 2}));
    auto zero = kCredits;
    zero[2].cents = 0;
    EXPECT_EQ(std::get<OrderError>(sepaOrder(readOk(sepa_diskette::diskette(Kind::CustomerCredit, zero)))),
              (OrderError{OrderProblem::PaymentAmount, 3}));
    EXPECT_EQ(std::get<OrderError>(sepaOrder(readOk(sepa_diskette::diskette(Kind::CustomerDebit, {})))),
              (OrderError{OrderProblem::Empty}));
    auto a = dtaus_fixture::header();
    // Letters in the account of the ordering party. The header is changed before the payment is
    // built from it, and close() comes last because it sums up the payments already in the file.
    payments::putField(a, 61, "00000ABCDE");
    std::vector<char> file(a.begin(), a.end());
    dtaus_fixture::append(file, buildCSlot(sepa_diskette::input(kCredits[0], Kind::CustomerCredit), a));
    sepa_diskette::close(file);
    EXPECT_EQ(std::get<OrderError>(sepaOrder(readOk(file))), (OrderError{OrderProblem::OrderingIban}));
}

// Builds a header that sepaXml() accepts for this order, so a test can spoil a single field of it.
// Debits get one mandate per payment in the same order, signed on 1 February 2020, 2021, 2022 and
// so on; the tests rely on these values. The sequence type keeps its default.
SepaFileHeader header(const SepaOrder& order)
{
    SepaFileHeader h;
    h.messageId = sepaMessageId({{16, 12, 2026}, 9, 5, 7}, 1);
    h.created = {{16, 12, 2026}, 9, 5, 7};
    h.requested = {18, 12, 2026};
    if (order.kind == SepaKind::DirectDebit) {
        h.creditorId = "DE98ZZZ09999999999";
        for (std::size_t i = 0; i < order.payments.size(); ++i)
            h.mandates.push_back(Mandate{"MANDAT-" + std::to_string(i + 1), {1, 2, 2020 + static_cast<int>(i)}});
    }
    return h;
}

// The XML without the blanks between tags, for comparing pieces of it.
std::string flat(const std::string& xml)
{
    // Only white space between a closing and an opening bracket goes. Blanks within a name or
    // purpose stay and are still compared.
    return std::regex_replace(xml, std::regex(">\\s+<"), "><");
}

// A refused order gives an empty string besides the failure, so later searches in the XML fail too
// instead of throwing.
std::string xmlOk(const SepaOrder& order, const SepaFileHeader& h)
{
    const auto xml = sepaXml(order, h);
    EXPECT_TRUE(std::holds_alternative<std::string>(xml));
    return std::holds_alternative<std::string>(xml) ? std::get<std::string>(xml) : std::string();
}

class SepaFile : public ::testing::Test {
protected:
    // An existing name is refused by writeSepaFile(), so a test needs a different name for each
    // file it saves.
    fs::path save(const std::string& xml, const std::string& name)
    {
        EXPECT_EQ(writeSepaFile(dir.path(), name, xml), store::Err::Ok);
        return dir.path() / name;
    }

    // GTEST_SKIP leaves just this function but marks the whole test as skipped. Call it as the
    // last step, after the checks that need no schema.
    void expectValid(const fs::path& file, const std::string& format)
    {
        if (const auto missing = sepa_check::schemaMissing(format))
            GTEST_SKIP() << "schema check skipped: " << *missing;
        EXPECT_EQ(sepa_check::schemaErrors(file, format), "");
    }

    test_support::TempDir dir;
};

TEST_F(SepaFile, CreditTransfersAreValidPain001WithSumsAndCount)
{
    const auto order = orderOk(readOk(sepa_diskette::diskette(Kind::CustomerCredit, kCredits)));
    const std::string xml = xmlOk(order, header(order));
    const auto has = [&](const std::string& text) { return flat(xml).find(text) != std::string::npos; };
    EXPECT_TRUE(has("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.09\">"));
    EXPECT_TRUE(has("<MsgId>ZV20261216090507-1</MsgId>"));
    EXPECT_TRUE(has("<CreDtTm>2026-12-16T09:05:07</CreDtTm>"));
    EXPECT_TRUE(has("<NbOfTxs>3</NbOfTxs>"));
    EXPECT_TRUE(has("<CtrlSum>1000001235.48</CtrlSum>"));
    // The transfer format wraps the date in a Dt element of its own, while the debit format below
    // has the date directly in ReqdColltnDt.
    EXPECT_TRUE(has("<ReqdExctnDt><Dt>2026-12-18</Dt>"));
    EXPECT_TRUE(has("<InstdAmt Ccy=\"EUR\">0.99</InstdAmt>"));
    EXPECT_TRUE(has("<Ustrd>RECHNUNG 4711 STRASSE</Ustrd>"));
    EXPECT_TRUE(has("<ChrgBr>SLEV</ChrgBr>"));
    // A diskette knows bank codes but no BIC, so the ordering party's bank is given as
    // NOTPROVIDED.
    EXPECT_TRUE(has("<DbtrAgt><FinInstnId><Othr><Id>NOTPROVIDED</Id>"));
    expectValid(save(xml, "ueb.xml"), "pain.001.001.09");
}

TEST_F(SepaFile, DirectDebitsCarryCreditorIdAndMandates)
{
    const auto order = orderOk(readOk(sepa_diskette::diskette(Kind::CustomerDebit, kCredits)));
    auto h = header(order);
    h.sequence = SequenceType::OneOff;
    const std::string xml = xmlOk(order, h);
    const auto has = [&](const std::string& text) { return flat(xml).find(text) != std::string::npos; };
    EXPECT_TRUE(has("pain.008.001.08"));
    EXPECT_TRUE(has("<LclInstrm><Cd>CORE</Cd></LclInstrm><SeqTp>OOFF</SeqTp>"));
    EXPECT_TRUE(has("<ReqdColltnDt>2026-12-18</ReqdColltnDt>"));
    EXPECT_TRUE(has("<Id>DE98ZZZ09999999999</Id>"));
    // Payment 2 has to carry the second mandate with its own date, which shows that the list is
    // matched by position.
    EXPECT_TRUE(has("<MndtId>MANDAT-2</MndtId><DtOfSgntr>2021-02-01</DtOfSgntr>"));
    expectValid(save(xml, "las.xml"), "pain.008.001.08");
}

// Each case changes one thing in a fresh valid header, so the error can have no other cause.
// Errors about a mandate name the payment from one on, those about the whole file carry no number.
TEST_F(SepaFile, DebitsWithoutCreditorIdOrMandateAreRefused)
{
    const auto order = orderOk(readOk(sepa_diskette::diskette(Kind::CustomerDebit, kCredits)));
    struct Case { const char* name; std::function<void(SepaFileHeader&)> change; FileError error; };
    const Case cases[] = {
        {"no creditor id", [](SepaFileHeader& h) { h.creditorId.clear(); }, {FileProblem::NoCreditorId}},
        {"bad creditor id", [](SepaFileHeader& h) { h.creditorId = "DE97ZZZ09999999999"; }, {FileProblem::BadCreditorId}},
        {"second mandate missing", [](SepaFileHeader& h) { h.mandates[1].reset(); }, {FileProblem::NoMandate, 2}},
        {"third mandate short", [](SepaFileHeader& h) { h.mandates.pop_back(); }, {FileProblem::NoMandate, 3}},
        {"blank in reference", [](SepaFileHeader& h) { h.mandates[0]->reference = "A B"; }, {FileProblem::BadMandate, 1}},
        {"signed after collection", [](SepaFileHeader& h) { h.mandates[2]->signedOn = {19, 12, 2026}; },
         {FileProblem::BadSignatureDate, 3}},
        {"29 February 2027", [](SepaFileHeader& h) { h.requested = {29, 2, 2027}; }, {FileProblem::RequestedDate}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = header(order);
        c.change(h);
        const auto xml = sepaXml(order, h);
        ASSERT_TRUE(std::holds_alternative<FileError>(xml));
        EXPECT_EQ(std::get<FileError>(xml), c.error);
    }
}

// hbci4j reads what we wrote: every payment with its IBAN, amount, text and mandate.
TEST_F(SepaFile, ABankingLibraryReadsTheFilesBack)
{
    if (const auto missing = sepa_check::readerMissing())
        GTEST_SKIP() << "read-back skipped: " << *missing;
    const auto credits = orderOk(readOk(sepa_diskette::diskette(Kind::CustomerCredit, kCredits)));
    const std::string transfers = sepa_check::readBack(save(xmlOk(credits, header(credits)), "ueb.xml"), "pain.001.001.09");
    // The line end belongs to the search text. Without it a longer value that starts the same way
    // would pass.
    EXPECT_NE(transfers.find("dst.iban=DE43500105170012345678\n"), std::string::npos) << transfers;
    EXPECT_NE(transfers.find("value=1234.50\n"), std::string::npos) << transfers;
    EXPECT_NE(transfers.find("value=999999999.99\n"), std::string::npos) << transfers;
    EXPECT_NE(transfers.find("usage=RECHNUNG 4711 STRASSE\n"), std::string::npos) << transfers;
    EXPECT_NE(transfers.find("src.iban=" + credits.iban + "\n"), std::string::npos) << transfers;
    EXPECT_NE(transfers.find("date=2026-12-18\n"), std::string::npos) << transfers;

    const auto debits = orderOk(readOk(sepa_diskette::diskette(Kind::CustomerDebit, kCredits)));
    const std::string collected = sepa_check::readBack(save(xmlOk(debits, header(debits)), "las.xml"), "pain.008.001.08");
    EXPECT_NE(collected.find("mandateid=MANDAT-3\n"), std::string::npos) << collected;
    EXPECT_NE(collected.find("manddateofsig=2022-02-01\n"), std::string::npos) << collected;
    EXPECT_NE(collected.find("creditorid=DE98ZZZ09999999999\n"), std::string::npos) << collected;
    // header() sets no sequence type, so this also pins the default to the recurring one.
    EXPECT_NE(collected.find("sequencetype=RCUR\n"), std::string::npos) << collected;
}

TEST_F(SepaFile, NeverOverwritesAndLeavesNothingHalfWritten)
{
    const store::DateTime at{{16, 12, 2026}, 9, 5, 7};
    EXPECT_EQ(freeSepaFileName(dir.path(), SepaKind::Transfer, at), "SEPA-UEB-20261216-090507.xml");
    // The same name in other letters counts as taken. On a file system that ignores case both
    // would be one file, and writing would replace it.
    std::ofstream(dir.path() / "sepa-ueb-20261216-090507.XML") << "alt";
    EXPECT_EQ(freeSepaFileName(dir.path(), SepaKind::Transfer, at), "SEPA-UEB-20261216-090507-2.xml");
    // Numbering runs per full name, so a debit file of the same second needs no suffix.
    EXPECT_EQ(freeSepaFileName(dir.path(), SepaKind::DirectDebit, at), "SEPA-LAS-20261216-090507.xml");
    // The write checks the name again by itself and does not rely on a free name having been asked
    // for before.
    EXPECT_EQ(writeSepaFile(dir.path(), "SEPA-UEB-20261216-090507.xml", "<neu/>"), store::Err::Full);
    // A name that leads out of the folder is refused before anything is written.
    EXPECT_EQ(writeSepaFile(dir.path(), "../weg.xml", "<neu/>"), store::Err::WriteFailed);

    fs::create_directory(dir.path() / "tmp.tmp");   // the temporary file cannot be made
    EXPECT_EQ(writeSepaFile(dir.path(), "neu.xml", "<neu/>"), store::Err::WriteFailed);
    EXPECT_FALSE(fs::exists(dir.path() / "neu.xml"));
    // The folder in the way is not ours, so cleaning up after the failure must leave it there.
    EXPECT_TRUE(fs::is_directory(dir.path() / "tmp.tmp"));
}

TEST_F(SepaFile, MandatesAndCreditorIdAreKept)
{
    EXPECT_EQ(readCreditorId(dir.path()), std::nullopt);
    ASSERT_EQ(writeCreditorId(dir.path(), "DE98ZZZ09999999999"), store::Err::Ok);
    EXPECT_EQ(readCreditorId(dir.path()), "DE98ZZZ09999999999");
    // Overwrites the file with an identifier whose check digits are wrong. Reading runs the same
    // check as typing and then answers as if none were stored.
    std::ofstream(dir.path() / "sepa.ini") << "Glaeubiger-ID=DE97ZZZ09999999999\n";
    EXPECT_EQ(readCreditorId(dir.path()), std::nullopt) << "a damaged identifier is asked again";

    Mandates mandates;
    // An umlaut and a bar in the name, to show that the key comes back unchanged from the file.
    // The reading below must give the same map, keys included.
    mandates[mandateKey("50010517", "0012345678", "MÜLLER | SÖHNE")] = {"M-1", {1, 2, 2024}};
    mandates[mandateKey("37040044", "0532013000", "ANNA")] = {"M/2", {29, 2, 2024}};
    ASSERT_EQ(writeMandates(dir.path(), mandates), store::Err::Ok);
    EXPECT_EQ(readMandates(dir.path()).value(), mandates);
    // Three lines fail for different reasons: no tabs at all, a blank in the reference, and 29
    // February in a year without one. They are appended, so the good lines before them must still
    // be read.
    std::ofstream(dir.path() / "SEPAMAND.TXT", std::ios::app) << "kaputt\n1\t2\t3\tA B\t2024-01-01\n1\t2\t3\tX\t2023-02-29\n";
    EXPECT_EQ(readMandates(dir.path()).value(), mandates) << "broken lines are left out";
}

}  // namespace
