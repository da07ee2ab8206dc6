/*
 * Checks the wording and page breaks of the diskette prints on a recording host instead of a PDF.
 * A test first calls makeDiskette, which writes the file and enters it in ctx, and then print,
 * which runs the job on that ctx and hands back the recorded document. Expected values follow from
 * the fixed payment data, with the payment number carried in amount, name and purpose.
 */
#include "printing/diskette_reports.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payments/dtaus_file.h"
#include "payments/print_kinds.h"
#include "print_fixture.h"
#include "printing/print_job.h"

namespace {

using namespace print_test;
using payments::buildCSlot;

class DisketteReport : public PrintTest {
protected:
    // Payment k is worth 12.50 plus k cents, so payment 1 is 12.51 and payment 55 is 13.05. Zero
    // payments leave a file with A record and trailer alone. The int parameter shares its name
    // with the namespace, but payments:: still works because lookup before :: ignores variables.
    // ASSERT_EQ requires the void return type.
    void makeDiskette(int payments, payments::Kind kind = payments::Kind::CustomerCredit)
    {
        payments::AInput in;
        in.kind = kind;
        in.blz = "37050198";
        in.name = "MUSTERMANN GMBH";
        in.date = {7, 3, 95};
        in.account = "1234567890";
        const auto a = payments::buildARecord(in);
        ctx.diskette.file = dir.path() / "DTAUS1.TXT";
        ctx.diskette.path = "a:DTAUS1.TXT";
        ctx.diskette.details = {"SPARKASSE", "12", "Bonn, 7.3.95"};
        ASSERT_EQ(payments::createDtausFile(ctx.diskette.file, a), store::Err::Ok);
        for (int k = 1; k <= payments; ++k) {
            payments::CInput c;
            c.blz = "50010517";
            c.account = "12345678";
            c.textKey = "51000";
            c.cents = 1250 + std::uint64_t(k);
            c.name = "EMPFAENGER NUMMER " + std::to_string(k);
            c.purpose = "ZWECK " + std::to_string(k);
            ASSERT_EQ(payments::writeSlot(ctx.diskette.file, std::size_t(k), buildCSlot(c, a)), store::Err::Ok);
        }
        ASSERT_EQ(payments::writeTrailer(ctx.diskette.file), store::Err::Ok);
    }
    // Returns the newest document of the newest printer. It is a reference into the recording
    // host, so the tests finish with one document before they print the next.
    const RecordedDocument& print(std::int16_t kind)
    {
        ctx.currentFunction = payments::kEditCreditDiskette;
        ctx.subMode = kind;
        printing::runPrintJob(ctx, nullptr);
        return host.printers().back().documents.back();
    }
    // Keeps the order in which the page lists its texts, so comparing the whole vector also
    // catches a missing, extra or misplaced text.
    static std::vector<std::string> texts(const RecordingSurface& page)
    {
        std::vector<std::string> all;
        for (const DrawOp* op : page.texts())
            all.push_back(op->text);
        return all;
    }
};

TEST_F(DisketteReport, SlipShowsTheTrailerOfAOnePaymentDiskette)
{
    makeDiskette(1);
    const auto& doc = print(payments::kPrintSlip);
    // The document name is the first 15 characters of the slip's heading.
    EXPECT_EQ(doc.name, "Disketten-Begle");
    ASSERT_EQ(doc.pages.size(), 1u);
    // With a single payment the control sums equal that payment's own account number and bank
    // code, filled with zeros to 17 digits. The date 7.3.95 gains leading zeros, and the
    // recipient's bank code is the same 37050198 that was given for the ordering party.
    const std::vector<std::string> expected{"Disketten-Begleitzettel ", "für den beleglosen Datenträgeraustausch",
                                            "Sammel-Überweisungsauftrag", "Disketten-Nr.:", "12", "Datum:", "07.03.95",
                                            "Datensatzanzahl:", "0000001", "Summe DM Datensätze C:", "00000000012.51",
                                            "Kontrollsumme Kontonr.:", "00000000012345678", "Kontrollsumme BLZ:",
                                            "00000000050010517", "BLZ Auftraggeber:", "37050198",
                                            "Konto Auftraggeber:", "1234567890", "Name Diskettenempfänger:",
                                            "SPARKASSE", "BLZ Diskettenempfänger:", "37050198", "Bonn, 7.3.95",
                                            "Firma, Unterschrift"};
    EXPECT_EQ(texts(doc.pages[0]), expected);
}

TEST_F(DisketteReport, LabelNamesTheOrderingParty)
{
    // The debit kind is what turns the title into Sammel-Einziehungsauftrag; the credit diskettes
    // of the other tests give Sammel-Überweisungsauftrag.
    makeDiskette(2, payments::Kind::CustomerDebit);
    const auto& doc = print(payments::kPrintLabel);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(texts(doc.pages[0]),
              (std::vector<std::string>{"Sammel-Einziehungsauftrag", "Dateiname: DTAUS1.TXT", "Auftraggeber:",
                                        "MUSTERMANN GMBH            ", "Blz: 37050198 / Kto: 1234567890"}));
}

TEST_F(DisketteReport, SixtyLinesHoldFiftyFiveShortAndTenLongEntries)
{
    ctx.settings.printLines = 60;
    // One payment more than a short-list page holds, which forces a second page with a single
    // entry.
    makeDiskette(56);
    const auto& shortList = print(payments::kPrintShortList);
    ASSERT_EQ(shortList.pages.size(), 2u);
    EXPECT_EQ(countText(shortList.pages[0], "Datensätze auf Diskette: a:DTAUS1.TXT"), 1);
    EXPECT_EQ(countText(shortList.pages[0], "000000013.05"), 1);   // payment 55
    EXPECT_EQ(countText(shortList.pages[0], "000000013.06"), 0);
    EXPECT_EQ(countText(shortList.pages[1], "000000013.06"), 1);
    EXPECT_EQ(countText(shortList.pages[1], "Sammel-Überweisungsauftrag, 070395"), 1);
    // This beginning of the name is the same for all payments, so counting it counts the entries
    // on the page.
    EXPECT_EQ(countText(shortList.pages[0], "EMPFAENGER NUMM"), 55);

    const auto& longList = print(payments::kPrintLongList);
    // Ten entries a page spread 56 payments over five full pages and a sixth with the remaining 6.
    // The caption InterneNr. serves as the entry counter.
    ASSERT_EQ(longList.pages.size(), 6u);
    EXPECT_EQ(countText(longList.pages[0], "InterneNr."), 10);
    EXPECT_EQ(countText(longList.pages[0], "000000012.51  (51000)"), 1);
    EXPECT_EQ(countText(longList.pages[5], "InterneNr."), 6);
}

TEST_F(DisketteReport, AListOfAnEmptyDisketteHasNoHead)
{
    makeDiskette(0);
    const auto& doc = print(payments::kPrintShortList);
    EXPECT_EQ(doc.state, RecordedDocument::State::Ended);
    // Passes both for a document without pages and for one with blank pages; what matters is that
    // no text is drawn and the document is still ended.
    for (const auto& page : doc.pages)
        EXPECT_TRUE(texts(page).empty());
}

}  // namespace
