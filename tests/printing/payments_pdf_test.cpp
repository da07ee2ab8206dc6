/*
 * Prints payment forms, the import list of a statement and a SEPA payment list to real PDF files,
 * then reads them back as plain text and as word boxes. Each test fills its texts very long and
 * repeats the print under several layouts. Settings stay in ctx from one round to the next, so the
 * order of the layouts matters. Every round empties the output folder, sets ctx.currentFunction,
 * runs the job and expects exactly one file. The boxes show whether words leave the paper or, in
 * the first two tests, overlap; the plain text shows whether the contents arrived.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payments/payment_form.h"
#include "pdf_fixture.h"
#include "platform/headless/headless_dialog.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "resources/dialogs/ktoimp.h"
#include "resources/dialogs/sepaers.h"
#include "resources/dialogs/uebfor.h"

namespace {

namespace fs = std::filesystem;
using namespace print_test;
using namespace pdf_test;
namespace u = resources::uebfor;

// Every field as full as it can be typed, in the widest capitals, shifted as far as the lists
// go, in a large font on wide margins: the form's names and purposes end with "…" at the paper's
// edge, never beyond it, and account numbers, bank codes and the amount arrive whole.
TEST_F(PdfOutput, PaymentFormsStayOnThePaper)
{
    // The event handler is empty, so no dialog logic reacts to the texts set below.
    platform::headless::HeadlessDialog form(resources::uebforDialog(),
                                            [](platform::Dialog&, const platform::DialogEvent&) {});
    form.start();
    for (const int id : {u::kPayeeName, u::kPayeeBank, u::kPurpose, u::kPurpose2, u::kPayerName, u::kPayerBank})
        form.setText(id, std::string(40, 'W'));
    form.setText(u::kPayeeAccount, "KONTO7654321098");
    form.setText(u::kPayeeBlz, "BLZ370501980000");
    form.setText(u::kAmount, "999999999,99");
    form.setText(u::kPayerAccount, "ZAHLER87654321X");
    ctx.settings.leftMargin = ctx.settings.topMargin = 25;
    ctx.settings.transferFormShiftX = ctx.settings.codFormShiftX = "4.9";
    ctx.settings.transferFormShiftY = ctx.settings.codFormShiftY = "4.9";
    // Zero keeps the font settings as they are and has to come first, because size 30 is written
    // into ctx and not taken back.
    for (const int fontSize : {0, 30}) {
        if (fontSize > 0)
            ctx.settings.printFonts[0].height = ctx.settings.printFonts[0].width = static_cast<std::int16_t>(fontSize);
        for (const std::int16_t job : {payments::kTransferForm, payments::kCodForm}) {
            SCOPED_TRACE(std::to_string(job) + ", font " + std::to_string(fontSize));
            // filesIn lists whatever lies in the folder, so a file left from the previous round
            // would spoil the count of one.
            fs::remove_all(outputFolder());
            ctx.currentFunction = job;
            printing::runPrintJob(ctx, &form);
            const auto files = filesIn(outputFolder());
            ASSERT_EQ(files.size(), 1u);
            const std::vector<std::string> off = wordsOffThePage(files[0]);
            // The message is only built when the expectation fails, so front() is not called on an
            // empty vector.
            EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
            // If pdftotext gives no output, the box checks find no words and pass; the text checks
            // below are the ones that fail then.
            const std::string text = commandOutput("pdftotext '" + files[0].string() + "' -");
            // The bank code starts 15.4 cm right of the margin: condensed, it ends at the edge.
            for (const char* word : {"KONTO7654321098", "999999999,99", "BLZ370501980000"})
                EXPECT_TRUE(hasWord(text, word)) << word;
            // The payer's account belongs on the transfer form only and must be missing from the
            // other one.
            EXPECT_EQ(hasWord(text, "ZAHLER87654321X"), job == payments::kTransferForm) << text;
            // The names and purposes (the cash-on-delivery payer with the address) say they go on.
            EXPECT_EQ(occurrences(text, "W…"), 5) << text;
            // Texts can lie on the paper and still run into each other, which the check for words
            // off the page does not notice.
            const std::vector<std::string> overlaps = overlappingWords(files[0]);
            EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlapping, first: " << overlaps.front();
        }
    }
}

// The import list of a long statement in wide capitals: every entry arrives, on the paper.
TEST_F(PdfOutput, StatementImportPrintStaysOnThePaper)
{
    namespace k = resources::ktoimp;
    platform::headless::HeadlessDialog list(resources::ktoimpDialog(),
                                            [](platform::Dialog&, const platform::DialogEvent&) {});
    list.start();
    list.setText(k::kFile, std::string(60, 'W') + ".xml");
    list.setText(k::kFormat, "camt.053.001.08");
    for (const int id : {k::kOpening, k::kClosing, k::kBefore, k::kAfter})
        list.setText(id, "99999999999.99 S");
    // No S follows the amount in this warning, so the later count of "99999999999.99 S" finds just
    // the four balances.
    list.setText(k::kCheck, "Achtung: Der Kontostand nach dem Buchen weicht um 99999999999.99 vom Endsaldo des Auszugs ab!");
    list.setText(k::kCount, "99 Einträge, davon bereits gebucht: 0");
    constexpr int kEntries = 99;
    // The amounts run from 100000001.99 S to 100000099.99 S. All differ and have the same length,
    // so none can be found inside another and each entry is checked by itself.
    for (int i = 1; i <= kEntries; ++i)
        list.listAdd(k::kEntries, "31.12.2026\t| " + std::to_string(100000000 + i) + ".99 S\t| (gebucht) " +
                                      std::string(70, 'W') + "\t| " + std::string(140, 'W'));
    struct Layout { const char* name; int lines; int headingSize; int margin; bool allFonts = false; };
    // The row with all fonts stands last because setAllFonts is not undone: a row after it would
    // print with the large fonts too.
    const Layout layouts[] = {{"99 Druckzeilen", 99, 18, 5}, {"Überschrift 30 x 30", 99, 30, 5},
                              {"Ränder 25/25", 99, 18, 25}, {"alle Schriften 30 x 30, Ränder 25/25", 99, 30, 25, true}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        ctx.settings.printLines = static_cast<std::int16_t>(layout.lines);
        if (layout.allFonts)
            setAllFonts(ctx.settings, 30, 30);
        // Comes after setAllFonts, which writes every font record, so that the layout's heading
        // size has the last word.
        ctx.settings.printFonts[1].height = ctx.settings.printFonts[1].width = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.leftMargin = ctx.settings.topMargin = static_cast<std::int16_t>(layout.margin);
        fs::remove_all(outputFolder());
        ctx.currentFunction = 830;
        printing::runPrintJob(ctx, &list);
        const auto files = filesIn(outputFolder());
        ASSERT_EQ(files.size(), 1u);
        const std::vector<std::string> off = wordsOffThePage(files[0]);
        EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
        const std::string text = commandOutput("pdftotext '" + files[0].string() + "' -");
        for (int i = 1; i <= kEntries; ++i)
            EXPECT_TRUE(hasWord(text, std::to_string(100000000 + i) + ".99 S")) << i;
        EXPECT_EQ(occurrences(text, "31.12.2026"), kEntries);
        EXPECT_EQ(occurrences(text, "99999999999.99 S"), 4) << "the balances";
        // The warning, the file name, every party and purpose arrive whole, wrapped.
        const std::string all = squeezed(text);
        // A wrapped text may have a line break where the field has a blank, so both sides are
        // compared without either.
        EXPECT_NE(all.find(squeezed(list.text(k::kCheck))), std::string::npos) << text.substr(0, 1000);
        EXPECT_NE(all.find(std::string(60, 'W') + ".xml"), std::string::npos);
        // Without blanks, the 70 W of the party and the 140 of the purpose meet in one run of 210.
        // The bracket of "(gebucht)" ends it in front, and the 60 W of the file name are a run of
        // another length. A single lost letter changes the length, and the entry no longer counts.
        EXPECT_EQ(runsOf(all, 'W', 210), kEntries) << "party and purpose";
        // Unlike the payment forms, this list may not shorten a text with "…"; it has to wrap
        // instead.
        EXPECT_EQ(occurrences(text, "W…"), 0);
        const std::vector<std::string> overlaps = overlappingWords(files[0]);
        EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlapping, first: " << overlaps.front();
    }
}

// The SEPA payment list at its longest: 99 payments whose names, purposes and mandate references
// fill their fields with the widest capitals and no blank to break at, in a large heading font on
// wide margins, and a list without payments. Every word lies on the paper and every text arrives
// whole, broken over as many lines as it needs.
TEST_F(PdfOutput, SepaPaymentListStaysOnThePaperAndLosesNothing)
{
    // No field of this dialog is filled: the contents of the list come from ctx.sepaPrintout.
    platform::headless::HeadlessDialog caller(resources::sepaersDialog(),
                                              [](platform::Dialog&, const platform::DialogEvent&) {});
    caller.start();
    constexpr int kPayments = 99;
    // Fills the text up with W to exactly the given size: "N7-" gets 67 of them to reach 70. A
    // longer text would be cut. The numbered beginnings keep the payments apart, since the rest of
    // each text is the same letter.
    const auto padded = [](std::string text, std::size_t size) {
        text.resize(size, 'W');
        return text;
    };
    // A reference, not a copy: what is filled in here, and cleared later for the empty list, is
    // what the job reads from ctx.
    payments::SepaPrintout& out = ctx.sepaPrintout;
    out.order.kind = payments::SepaKind::DirectDebit;
    out.order.name = padded("AUFTRAGGEBER", 70);
    out.order.iban = "DE93370501981234567890";
    out.diskette = "A:DTAUS1.TXT";
    out.requested = "31.12.2049";
    out.creditorId = "DE98ZZZ09999999999";
    out.sequence = "Wiederkehrend (RCUR)";
    out.fileName = padded("SEPA-LAS-", 200) + ".xml";
    out.messageId = "ZV20491231235959-4294967295";
    for (int i = 1; i <= kPayments; ++i) {
        payments::SepaPayment p;
        p.number = static_cast<std::size_t>(i);
        p.name = padded("N" + std::to_string(i) + "-", 70);
        p.iban = "DE89370400440532013000";
        // Payment 1 has 99999999901 cents and payment 99 has 99999999999, so every amount is
        // different. The total reaches 9899999995050 cents; neither it nor a single amount fits
        // into 32 bits.
        p.cents = 99999999900 + static_cast<std::uint64_t>(i);
        p.purpose = padded("Z" + std::to_string(i) + "-", 140);
        out.order.payments.push_back(p);
        out.order.totalCents += p.cents;
        // Mandates belong to payments by position: payment number n has its mandate at index n -
        // 1. Both vectors must therefore grow and be cleared together.
        out.mandates.push_back(payments::Mandate{padded("M" + std::to_string(i) + "-", 35), {31, 12, 2049}});
    }
    // Joins what was wrapped over lines or pages, as pdftotext puts a form feed at a page's end.
    // The cast is needed because isspace is undefined for negative values, which the bytes of "ü"
    // or "…" can be as plain char.
    const auto withoutBlanks = [](std::string text) {
        std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\f'; });
        return text;
    };
    struct Layout { const char* name; int lines; int headingSize; int margin; bool empty; bool allFonts = false; };
    // The empty list has to stay last, because clearing the payments cannot be undone for a later
    // row. It also still prints with the large fonts that the row before it set.
    const Layout layouts[] = {{"99 Druckzeilen", 99, 18, 5, false}, {"Überschrift 30 x 30", 99, 30, 5, false},
                              {"Ränder 25/25", 99, 18, 25, false},
                              {"alle Schriften 30 x 30, Ränder 25/25", 99, 30, 25, false, true},
                              {"leere Liste", 99, 30, 25, true}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        if (layout.allFonts)
            setAllFonts(ctx.settings, 30, 30);
        if (layout.empty) {
            out.order.payments.clear();
            out.mandates.clear();
            // The total was summed up while the payments were filled in, so clearing them does not
            // bring it back to zero.
            out.order.totalCents = 0;
        }
        ctx.settings.printLines = static_cast<std::int16_t>(layout.lines);
        ctx.settings.printFonts[1].height = ctx.settings.printFonts[1].width = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.leftMargin = ctx.settings.topMargin = static_cast<std::int16_t>(layout.margin);
        fs::remove_all(outputFolder());
        ctx.currentFunction = 831;
        printing::runPrintJob(ctx, &caller);
        const auto files = filesIn(outputFolder());
        ASSERT_EQ(files.size(), 1u);
        const std::vector<std::string> off = wordsOffThePage(files[0]);
        EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
        const std::string text = commandOutput("pdftotext '" + files[0].string() + "' -");
        const std::string flat = withoutBlanks(text);
        EXPECT_TRUE(hasWord(text, layout.empty ? "SEPA-Lastschriften" : "SEPA-Lastschriften")) << text.substr(0, 300);
        for (const std::string& whole : {out.order.name, out.fileName, out.messageId, out.creditorId})
            EXPECT_NE(flat.find(withoutBlanks(whole)), std::string::npos) << whole;
        // Has no rounds for the empty list, where only the heading and the texts of the order are
        // checked.
        for (const auto& p : out.order.payments) {
            SCOPED_TRACE(p.number);
            // Looked up in the text with its blanks and breaks, so an amount must stay in one
            // piece, while name and purpose may wrap.
            EXPECT_TRUE(hasWord(text, payments::sepaAmount(p.cents)));
            EXPECT_NE(flat.find(p.name), std::string::npos);
            EXPECT_NE(flat.find(p.purpose), std::string::npos);
            // Reference and date are searched as one string, which ties each date to its own
            // mandate; the blanks around "vom" are gone from flat.
            EXPECT_NE(flat.find(out.mandates[p.number - 1]->reference + "vom31.12.2049"), std::string::npos);
        }
        EXPECT_EQ(occurrences(flat, "DE8937040044053201300"), static_cast<int>(out.order.payments.size()));
    }
}

}  // namespace

