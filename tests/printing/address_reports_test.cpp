/*
 * Checks what the address print jobs draw, on a recording printer that keeps each text with its
 * position. Records go into a real address file, and most tests then drive the print selection or
 * the overview dialog through handlers registered with the host, so the way from pressed button to
 * finished page is covered. Single labels and envelopes are printed directly from the current
 * address. Positions are worked out in printer dots from line heights and centimetres, and the
 * order of texts is compared as a list.
 */
#include "printing/address_reports.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addresses/address_dialogs.h"
#include "addresses/address_file.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "resources/dialogs/adrueb.h"
#include "resources/dialogs/druadar.h"

namespace {

using namespace print_test;
namespace fs = std::filesystem;
using State = RecordedDocument::State;
using addresses::AddressRecord;
using platform::headless::HeadlessDialog;
namespace d = resources::druadar;

// Builds a field value from UTF-8; the text has to fit the field, because the result is unwrapped
// unchecked.
template <std::size_t N> addresses::AddressText<N> at(std::string_view utf8)
{
    return addresses::AddressText<N>::from(utf8).value();
}

// A record with the usual lines filled. The second addition, the country, the numbers and the
// remark stay empty, so a test sets just the ones it is about.
AddressRecord address(std::string_view name, std::string_view postcode = "50667", std::string_view town = "Köln")
{
    AddressRecord r;
    r.salutation = at<15>("Herrn");
    r.addition1 = at<25>("Hans");
    r.name = at<25>(name);
    r.street = at<25>("Ring 1");
    r.postcode = at<5>(postcode);
    r.town = at<25>(town);
    return r;
}

std::vector<std::string> textsOf(const RecordingSurface& page)
{
    std::vector<std::string> texts;
    for (const DrawOp* op : page.texts())
        if (op->text != " ")   // the blanks that carry the left rules
            texts.push_back(op->text);
    return texts;
}

// Gives the height of the first text that matches exactly, so "Name 1" does not hit "Name 10". A
// missing text is recorded as a failure and gives -1, since ASSERT cannot be used in a function
// that returns a value.
int yOf(const RecordingSurface& page, std::string_view text)
{
    for (const DrawOp* op : page.texts())
        if (op->text == text)
            return op->points.front().y;
    ADD_FAILURE() << "not printed: " << text;
    return -1;
}

class AddressReport : public PrintTest {
protected:
    AddressReport()
    {
        // The dialogs start printing through this callback; it connects them to the real print
        // jobs.
        ctx.runPrintJob = [this](platform::Dialog* caller) { printing::runPrintJob(ctx, caller); };
        ctx.settings.showConfirmations = 0;
    }
    void add(const std::vector<AddressRecord>& records)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        for (const auto& r : records)
            ASSERT_EQ(file.append(r), store::Err::Ok);
    }
    // Marks the lines (in list order) and presses the print button in the print selection.
    void printSelection(platform::ControlId button, const std::vector<int>& marked)
    {
        // Only registers the handler; it runs when the selection opens below. Capturing by
        // reference is enough because that happens before this function returns.
        host.onDialog("DRUADAR", [&](HeadlessDialog& dlg) {
            for (const int line : marked)
                dlg.mark(d::kAddresses, line, true);
            dlg.press(button);
        });
        ctx.currentFunction = addresses::kPrintAddressesFunction;
        addresses::runAddressPrintSelection(ctx);
        // Printing works through the current function number, so the selection has to put its own
        // number back afterwards.
        EXPECT_EQ(ctx.currentFunction, addresses::kPrintAddressesFunction);
    }
    // The base class is built first, so its directory already exists when the file is opened.
    addresses::AddressFile file{dir.path()};
};

TEST_F(AddressReport, LabelsStackFourCentimetresApartAndTheSixthBeginsANewPage)
{
    std::vector<AddressRecord> records;
    for (int i = 1; i <= 7; ++i)
        records.push_back(address("Name " + std::to_string(i)));
    records.push_back(address(""));   // no name: no label, not counted
    add(records);
    ctx.settings.labelCount = 5;
    ctx.settings.labelLength = 40;
    // All eight lines are marked, so it does not matter where the nameless address stands in the
    // list.
    printSelection(d::kLabels, {0, 1, 2, 3, 4, 5, 6, 7});
    const RecordedDocument& doc = document();
    EXPECT_EQ(doc.state, State::Ended);
    EXPECT_EQ(doc.name, "Etiketten druck");
    ASSERT_EQ(doc.pages.size(), 2u);
    const int lh = 48;                  // the printer's default font
    // Whole numbers only: 30000 / 256 = 117. The tests must round the same way as the expected
    // positions.
    const int cm = 300 * 100 / 256;     // dots per centimetre
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        const auto& page = doc.pages[i <= 5 ? 0 : 1];
        // The place on the page starts again at 0 with the sixth label: 6 gives 0 and 7 gives 1.
        const int slot = (i - 1) % 5;
        // The name is the second row of a label, so one row is taken off to get the label's top.
        // For the seventh label the top is 2 * 48 + 1 * 4 * 117 = 564, with its name at 603.
        const int top = yOf(page, "Name " + std::to_string(i)) - 39;   // one label line (13 × 3) below the top
        EXPECT_EQ(top, 2 * lh + slot * 4 * cm);
    }
    EXPECT_EQ(textsOf(doc.pages[1]), (std::vector<std::string>{"Herrn", "Name 6", "Hans", "Ring 1", "50667 Köln",
                                                               "Herrn", "Name 7", "Hans", "Ring 1", "50667 Köln"}));
}

TEST_F(AddressReport, ALabelCountBelowOnePrintsOneLabelAPageAndShortLabelsShareTheirTop)
{
    add({address("Anna"), address("Bert")});
    // Zero must still let one label onto each page, so two addresses make two pages.
    ctx.settings.labelCount = 0;
    printSelection(d::kLabels, {0, 1});
    EXPECT_EQ(document().pages.size(), 2u);

    ctx.settings.labelCount = 5;
    // The step counts in whole centimetres: 9 / 10 is 0, and a negative length must not move
    // labels up the page. Both labels therefore lie on the same height.
    for (const int length : {9, -40}) {   // below a centimetre, or a damaged setting: no step
        SCOPED_TRACE(length);
        ctx.settings.labelLength = static_cast<std::int16_t>(length);
        printSelection(d::kLabels, {0, 1});
        // Several prints have been recorded by now, so the newest one is taken.
        const auto& doc = host.printers().back().documents.back();
        ASSERT_EQ(doc.pages.size(), 1u);
        EXPECT_EQ(yOf(doc.pages[0], "Anna"), yOf(doc.pages[0], "Bert"));
    }
}

TEST_F(AddressReport, LabelAndEnvelopeLinesFollowTheirFixedRows)
{
    AddressRecord full = address("Anna");
    full.addition2 = at<25>("Hinterhaus");
    full.country = at<15>("Schweiz");
    const int lh = 39;   // the label font, 13 × 3
    // Pairs each text with its row, counted from the top of the address. Rows are fixed: without a
    // second addition row 3 stays blank, and the street remains in row 5 instead of moving up.
    struct Case { const char* name; AddressRecord record; std::vector<std::pair<std::string, int>> rows; };
    const Case cases[] = {
        {"all lines", full,
         {{"Herrn", 0}, {"Anna", 1}, {"Hans", 2}, {"Hinterhaus", 3}, {"Ring 1", 5}, {"50667 Köln", 6},
          {"Schweiz", 8}}},
        {"no addition 2, no country", address("Bert"),
         {{"Herrn", 0}, {"Bert", 1}, {"Hans", 2}, {"Ring 1", 5}, {"50667 Köln", 6}}},
    };
    const int cm = 300 * 100 / 256;
    for (const Case& c : cases) {
        for (const int format : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (format ? ", A5" : ", C4"));
            ctx.currentAddress = c.record;
            ctx.settings.letterFormat = static_cast<std::int16_t>(format);
            ctx.currentFunction = addresses::kEnvelopeJob;
            printing::runPrintJob(ctx, nullptr);
            const auto& doc = host.printers().back().documents.back();
            EXPECT_EQ(doc.name, "Briefumschlag d");
            ASSERT_EQ(doc.pages.size(), 1u);
            std::vector<std::string> expected;
            for (const auto& [text, row] : c.rows) {
                expected.push_back(text);
                // The address begins 10 cm down for format 1 and 5 cm down for format 0. The town
                // in row 6 thus lies at 1170 + 234 = 1404 or at 585 + 234 = 819.
                EXPECT_EQ(yOf(doc.pages[0], text), (format ? 10 : 5) * cm + row * lh) << text;
            }
            EXPECT_EQ(textsOf(doc.pages[0]), expected);
            for (const DrawOp* op : doc.pages[0].texts())
                EXPECT_EQ(op->points.front().x, 5 * cm);
        }
    }
    // An address without a name gives no label even when printed singly. The envelope printed
    // before had a page, so an empty document here must be the new one.
    ctx.currentAddress = address("");
    ctx.currentFunction = addresses::kLabelJob;
    printing::runPrintJob(ctx, nullptr);
    EXPECT_TRUE(host.printers().back().documents.back().pages.empty());
}

TEST_F(AddressReport, DataSheetsOfTheMarkedAddressesOnePageEach)
{
    // The name has 25 letters and fills its field, so it also shows that the sheet does not cut
    // it.
    AddressRecord r = address("ABCDEFGHIJKLMNOPQRSTUVWXY");
    r.country = at<15>("Schweiz");
    r.telephone = at<20>("0228-1");
    r.bankName = at<25>("Sparkasse");
    // Sixty letters without a blank are broken after 50, which leaves a line of ten; the line
    // break in the text starts a further line.
    r.remark = at<200>(std::string(60, 'a') + "\r\nzweite");
    add({r, address("Bert")});
    printSelection(d::kSheets, {0, 1});
    const RecordedDocument& doc = document();
    EXPECT_EQ(doc.state, State::Ended);
    ASSERT_EQ(doc.pages.size(), 2u);
    // A label is printed even when its field is empty, as with "Zusatz2:" or "BLZ:", so the
    // following text is the next label.
    EXPECT_EQ(textsOf(doc.pages[0]),
              (std::vector<std::string>{"Anschrift", "Anrede", "Herrn", "Name:", "ABCDEFGHIJKLMNOPQRSTUVWXY",
                                        "Zusatz1:", "Hans", "Zusatz2:", "PLZ:", "50667", "Ort:", "Köln", "Land:",
                                        "Schweiz", "Ruf", "Telefon:", "0228-1", "Telefax:", "BTX:", "Bankverbindung",
                                        "Bankinstitut:", "Sparkasse", "BLZ:", "KontoNr:", "Bemerkung",
                                        std::string(50, 'a'), std::string(10, 'a'), "zweite"}));
    // The second sheet has to start at the same height as the first, not below where that one
    // ended.
    EXPECT_EQ(yOf(doc.pages[0], "Anschrift"), yOf(doc.pages[1], "Anschrift"));
    // Index 4 is the name, after the heading, "Anrede", the salutation and "Name:".
    EXPECT_EQ(textsOf(doc.pages[1])[4], "Bert");
}

TEST_F(AddressReport, NoMarkedAddressPrintsAnEmptyDocument)
{
    add({address("Anna")});
    // With nothing marked, each of the four buttons still opens a document and ends it properly,
    // but no page is begun.
    for (const platform::ControlId button : {d::kLabels, d::kEnvelopes, d::kTable, d::kSheets}) {
        SCOPED_TRACE(button);
        printSelection(button, {});
        const auto& doc = host.printers().back().documents.back();
        EXPECT_EQ(doc.state, State::Ended);
        EXPECT_TRUE(doc.pages.empty());
    }
}

TEST_F(AddressReport, ThePrintSelectionReportsTheEndOfPrintingWhenConfirmationsAreOn)
{
    add({address("Anna")});
    ctx.settings.showConfirmations = 1;
    printSelection(d::kTable, {0});
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].request.text, "Druckausgabe ist beendet !");
    EXPECT_EQ(host.messages()[0].request.icon, platform::Icon::Exclamation);
    EXPECT_EQ(textsOf(document().pages.at(0)), (std::vector<std::string>{"Anna", "50667 Köln"}));

    // Drops the first message, so the list of ids below holds only what the second print reports.
    host.clearMessages();
    fs::remove(dir.path() / "WIN.INI");   // no printer: 900, and no word of an end
    printSelection(d::kTable, {0});
    EXPECT_EQ(host.messageIds(), std::vector<int>{900});
}

TEST_F(AddressReport, TheTableBreaksAfterThePrintLinesAtTheTopMargin)
{
    std::vector<AddressRecord> records;
    // Numbers of two digits keep the order by name equal to the order by number, and each postcode
    // carries the number too, from 10010 to 10034.
    for (int i = 10; i < 35; ++i)
        records.push_back(address("Name " + std::to_string(i), std::to_string(10000 + i), "Ort"));
    add(records);
    ctx.settings.printLines = 20;
    ctx.settings.topMargin = 20;
    printSelection(d::kTable, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                               20, 21, 22, 23, 24});
    const RecordedDocument& doc = document();
    ASSERT_EQ(doc.pages.size(), 2u);
    const auto first = textsOf(doc.pages[0]);
    ASSERT_EQ(first.size(), 42u);   // 21 rows: the page is full once the count exceeds 20
    EXPECT_EQ(first[0], "Name 10");
    EXPECT_EQ(first[1], "10010 Ort");
    const int cm = 300 * 100 / 256;
    // Page one took 21 rows, so page two begins with 10 + 21 = 31. A margin of 20 is two
    // centimetres, 234 dots, and counts twice: 468.
    EXPECT_EQ(yOf(doc.pages[1], "Name 31"), 2 * (2 * cm));   // y is the margin, printed below the margin
}

TEST_F(AddressReport, TheOverviewListPrintsItsColumnsInListOrder)
{
    add({address("Zander", "11111", "Aachen"), address("Abel", "22222", "Bonn")});
    host.onDialog("ADRUEB", [](HeadlessDialog& dlg) {
        // Sorting comes before printing. By place 11111 goes ahead of 22222, so Zander precedes
        // Abel, which is neither the order by name nor the titles' first arrangement.
        dlg.press(resources::adrueb::kByPlace);
        dlg.press(resources::adrueb::kPrintList);
    });
    ctx.currentFunction = addresses::kAddressOverviewFunction;
    addresses::runAddressOverview(ctx);
    const RecordedDocument& doc = document();
    EXPECT_EQ(doc.name, "Adressen drucke");
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(textsOf(doc.pages[0]),
              (std::vector<std::string>{"Adressenübersicht", "Plz/ Ort", "Name/ Fa.", "Straße/ Nr.", "11111 Aachen",
                                        "Zander", "Ring 1", "22222 Bonn", "Abel", "Ring 1"}));
}

// A '|' from an older book stays in its column and prints as a broken bar, so the columns after
// it keep their texts.
TEST_F(AddressReport, ABarFromAnOldBookPrintsAsABrokenBarInTheListAndTheTable)
{
    // Puts a bar into the name and the town, and the next line one into the street, so each
    // printed column has one to replace.
    AddressRecord old = address("Meier | Söhne", "11111", "Aachen|Ost");
    old.street = at<25>("Weg |1");
    add({old});
    host.onDialog("ADRUEB", [](HeadlessDialog& dlg) { dlg.press(resources::adrueb::kPrintList); });
    ctx.currentFunction = addresses::kAddressOverviewFunction;
    addresses::runAddressOverview(ctx);
    ASSERT_EQ(document().pages.size(), 1u);
    EXPECT_EQ(textsOf(document().pages[0]),
              (std::vector<std::string>{"Adressenübersicht", "Name/ Fa.", "Plz/ Ort", "Straße/ Nr.",
                                        "Meier ¦ Söhne", "11111 Aachen¦Ost", "Weg ¦1"}));

    printSelection(d::kTable, {0});
    // Stops here if nothing was recorded, since back() needs a printer.
    ASSERT_FALSE(host.printers().empty());
    const RecordedDocument& table = host.printers().back().documents.back();
    ASSERT_EQ(table.pages.size(), 1u);
    EXPECT_EQ(textsOf(table.pages[0]), (std::vector<std::string>{"Meier ¦ Söhne", "11111 Aachen¦Ost"}));
}

}  // namespace
