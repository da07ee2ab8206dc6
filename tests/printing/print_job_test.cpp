/*
 * Runs print jobs against a headless host that records pages, ejects, dialogs and messages instead
 * of printing. A test sets the job number in the context's currentFunction, calls runPrintJob and
 * then reads the recorded document. Accounts come either from the context's record or from the
 * account file, depending on the job. Scripts hooked into the host's event processing act as the
 * user while a job is running. The tests fix the exact layout, the page breaks, how a document
 * ends, and what happens on an abort, without a printer or on a printing failure.
 */
#include "printing/print_job.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "print_fixture.h"
#include "resources/dialogs/drucken.h"

namespace {

using namespace print_test;
using platform::headless::HeadlessDialog;
using platform::headless::HeadlessHost;
using platform::headless::PrintFailure;
using State = RecordedDocument::State;
namespace drucken = resources::drucken;

// The same entry the fixture writes to WIN.INI. Job 471 has its name and port in the progress
// text.
constexpr platform::PrinterEntry kPdfPrinter{"PDF-Datei", "pdf", "Druckausgabe"};

TEST(PrintJobTexts, ProgressTextAndDocumentNameFollowTheJob)
{
    struct Case { std::int16_t job; std::int16_t subMode; std::string_view text; std::string_view name; };
    // The document name is the first 15 characters of the progress text, with an umlaut counting
    // as one. "Konten drucken..." thus keeps one of its three full stops. Job 999 stands for
    // numbers without a text of their own, which get the Quick-Info text.
    const Case cases[] = {
        {207, 0, "Konten drucken...", "Konten drucken."},
        {305, 0, "Quick-Info drucken...", "Quick-Info druc"},
        {999, 0, "Quick-Info drucken...", "Quick-Info druc"},
        {453, 0, "Überweisungsformular  drucken...", "Überweisungsfor"},
        {470, 700, "Disketten-Begleitzettel drucken...", "Disketten-Begle"},
        {474, 703, "Disketten-Datensätze (Langform) drucken...", "Disketten-Daten"},
        {471, 0, "PDF-Datei auf Druckausgabe drucken...", "PDF-Datei auf D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const std::string text = printing::progressText(c.job, c.subMode, kPdfPrinter);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(printing::documentName(text), c.name);
    }
}

using PrintJob = PrintTest;

TEST_F(PrintJob, DataSheetOfTheCallersAccount)
{
    // No account file is written here, so the sheet can only come from the context's record.
    ctx.accountRecord = numberedAccount(7);
    ctx.currentFunction = 213;
    printing::runPrintJob(ctx, nullptr);

    const RecordedDocument& doc = document();
    EXPECT_EQ(doc.state, State::Ended);
    ASSERT_EQ(doc.pages.size(), 1u);
    // Left x = 3 × 20, value column 6 cm (6 × 117) further; normal text 30 high, sub-headings 36.
    struct Line { std::string_view text; int x; int y; int height; };
    // Listed in drawing order, since the loop compares by index. Rows are 30 apart, 60 where a
    // blank row separates groups, and a sub-heading takes 72, as from 96 to 168. The account
    // number K7_7 appears as "K7 7" and the date without leading zeros, while the account list
    // prints K1_7 and 03.04.05.
    const Line expected[] = {
        {"Bankverbindung", 60, 96, 36},  {"Bankinstitut", 60, 168, 30}, {"Sparkasse 7", 762, 168, 30},
        {"Ort", 60, 198, 30},            {"Köln", 762, 198, 30},        {"Straße", 60, 228, 30},
        {"Ring 7", 762, 228, 30},        {"Telefon", 60, 258, 30},      {"0221-7", 762, 258, 30},
        {"Telefax", 60, 288, 30},        {"0221-97", 762, 288, 30},     {"Blz/Kz.", 60, 348, 30},
        {"3705017", 762, 348, 30},       {"Kontoinhaber", 60, 408, 36}, {"Bezeichnung", 60, 480, 30},
        {"Konto 7", 762, 480, 30},       {"Name", 60, 510, 30},         {"Erika Müller", 762, 510, 30},
        {"Ort", 60, 540, 30},            {"Bonn", 762, 540, 30},        {"Straße", 60, 570, 30},
        {"Weg 7", 762, 570, 30},         {"KtoNr.", 60, 630, 30},       {"K7 7", 762, 630, 30},
        {"Kontostand", 60, 690, 36},     {"Datum", 60, 762, 30},        {"3.4.05", 762, 762, 30},
        {"Kontostand", 60, 792, 30},     {"1007.05 S", 762, 792, 30},
    };
    const auto texts = doc.pages[0].texts();
    // Fatal, because the loop uses the index of the printed texts to read the expected ones.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(texts[i]->text, expected[i].text);
        EXPECT_EQ(texts[i]->points[0], (platform::Point{expected[i].x, expected[i].y}));
        EXPECT_EQ(texts[i]->font.height, expected[i].height);
        // The height tells the two styles apart: 36 is a bold sub-heading, 30 is normal text.
        EXPECT_EQ(texts[i]->font.weight, expected[i].height == 36 ? 900 : 400);
        EXPECT_EQ(texts[i]->align, platform::Align::Left);
    }
    EXPECT_EQ(ctx.currentFunction, 213);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PrintJob, AccountListBreaksPagesAfterEighteenAccounts)
{
    addAccounts(40);
    ctx.currentFunction = 207;
    printing::runPrintJob(ctx, nullptr);

    const RecordedDocument& doc = document();
    EXPECT_EQ(doc.state, State::Ended);
    EXPECT_EQ(doc.name, "Konten drucken.");
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.ejects, 3) << "two page breaks and the final eject";
    // 18 + 18 + 4 makes the 40 accounts, so the last page is only partly filled.
    const int perPage[] = {18, 18, 4};
    for (std::size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(countText(doc.pages[page], "Kontenübersicht "), 1);
        int entries = 0;
        // Only the descriptions start with "Konto" and a blank. The column heads "KontoNr." and
        // "Kontostand/Bez." do not match, so this counts accounts.
        for (const DrawOp* op : doc.pages[page].texts())
            entries += op->text.starts_with("Konto ") ? 1 : 0;
        EXPECT_EQ(entries, perPage[page]);
    }
    // The first page's heading, its table head and the first entry, as placed.
    const std::string dump = doc.pages[0].dump();
    // An entry has two rows 30 apart, the figures at 459 and the description at 489. The next
    // account's balance is at 549, so an entry takes 90 dots from one to the next.
    const std::string_view expected[] = {
        "text 60,144 left font(Roman,54,36,400) colour(0,0,0) \"Kontenübersicht \"",
        "text 60,351 left font(Roman,36,24,900) colour(0,0,0) \" \"",
        "line 46,333-46,405 pen(0,0,0)w1",
        "text 510,351 right font(Roman,36,24,900) colour(0,0,0) \"Blz/Kz.\"",
        "line 524,333-524,405 pen(0,0,0)w1",
        "text 960,351 right font(Roman,36,24,900) colour(0,0,0) \"KontoNr.\"",
        "text 1410,351 right font(Roman,36,24,900) colour(0,0,0) \"Datum\"",
        "text 2160,351 right font(Roman,36,24,900) colour(0,0,0) \"Kontostand/Bez.\"",
        "line 46,405-2174,405 pen(0,0,0)w1",
        "text 60,459 left font(Roman,30,21,400) colour(0,0,0) \" \"",
        "text 510,459 right font(Roman,30,21,400) colour(0,0,0) \"3705011\"",
        "text 960,459 right font(Roman,30,21,400) colour(0,0,0) \"K1_7\"",
        "text 1410,459 right font(Roman,30,21,400) colour(0,0,0) \"03.04.05\"",
        "text 2160,459 right font(Roman,30,21,400) colour(0,0,0) \"1001.05 S\"",
        "line 2174,444-2174,504 pen(0,0,0)w1",
        "text 2160,489 right font(Roman,30,21,400) colour(0,0,0) \"Konto 1\"",
        "text 2160,549 right font(Roman,30,21,400) colour(0,0,0) \"1002.05 H\"",
    };
    // The added line break makes the match reach the end of the dump line, so extra characters
    // after the text are noticed.
    for (const auto line : expected)
        EXPECT_NE(dump.find(std::string(line) + "\n"), std::string::npos) << line;
}

TEST_F(PrintJob, ProgressDialogShowsThePrinterWhileTheCallerWaits)
{
    addAccounts(2);
    std::vector<std::string> seen;
    host.onProcessEvents([&](HeadlessHost& h) {
        // The progress dialog is missing until the job opens it, and the host processes events
        // more than once. The second condition keeps the first look and skips later ones.
        if (HeadlessDialog* progress = h.modelessDialog(); progress && seen.empty()) {
            seen = {progress->title(), progress->text(drucken::kKind), progress->text(drucken::kDevice)};
            EXPECT_FALSE(h.activeDialog()->windowEnabled());
        }
    });
    platform::DialogTemplate callerTemplate{"RUFER", 1, "Rufer", 100, 40, {}};
    // The job runs from inside the caller's own dialog, as in the program, so the caller is
    // disabled during the job and must be enabled again when runPrintJob returns. Ending the
    // dialog lets runDialog return.
    host.onDialog("RUFER", [&](HeadlessDialog& caller) {
        ctx.currentFunction = 207;
        printing::runPrintJob(ctx, &caller);
        EXPECT_TRUE(caller.windowEnabled());
        caller.end(0);
    });
    host.runDialog(callerTemplate, [](platform::Dialog&, const platform::DialogEvent&) {});

    EXPECT_EQ(seen, (std::vector<std::string>{"Drucken auf Standard-Drucker...", "Konten drucken...",
                                              "PDF-Datei auf Druckausgabe"}));
    EXPECT_EQ(host.modelessDialog(), nullptr) << "closed after the job";
    EXPECT_TRUE(host.printers().front().released);
}

TEST_F(PrintJob, AbortStopsAfterTheAccountInProgressAndDiscardsTheDocument)
{
    addAccounts(50);
    // The user presses "&Abbrechen" once the third account has begun.
    host.onProcessEvents([](HeadlessHost& h) {
        // Events are already processed before a printer or a document exists, and front() needs an
        // element to refer to.
        if (h.printers().empty() || h.printers().front().documents.empty())
            return;
        // Job 206 puts one account on a page, so a third page means that the third account has
        // begun.
        if (h.printers().front().documents.front().pages.size() == 3 && h.modelessDialog())
            h.modelessDialog()->press(drucken::kCancel);
    });
    ctx.currentFunction = 206;
    printing::runPrintJob(ctx, nullptr);

    const RecordedDocument& doc = document();
    EXPECT_EQ(doc.state, State::Aborted);
    ASSERT_EQ(doc.pages.size(), 3u);
    for (const auto& page : doc.pages)
        EXPECT_EQ(countText(page, "Bankverbindung"), 1);
    // The account number comes near the end of the sheet, long after the page was opened, so
    // finding it shows that the sheet was completed before the job stopped.
    EXPECT_EQ(countText(doc.pages[2], "K3 7"), 1) << "the account in progress is finished";
    EXPECT_TRUE(host.messages().empty()) << "the user asked for it";
    EXPECT_EQ(ctx.currentFunction, 206);
}

TEST_F(PrintJob, OnlyTheNamedJobsLeaveTheLastPageUnejected)
{
    addAccounts(2);
    struct Case { std::int16_t job; std::size_t pages; int ejects; };
    // For two accounts job 206 has two pages but one eject, the break between them. Jobs 205 and
    // 207 eject their single page, and 213 ejects nothing.
    const Case cases[] = {{205, 1, 1}, {206, 2, 1}, {207, 1, 1}, {213, 1, 0}};
    // Jobs 205 and 213 print this record, while 206 and 207 read the account file.
    ctx.accountRecord = numberedAccount(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        ctx.currentFunction = c.job;
        printing::runPrintJob(ctx, nullptr);
        const RecordedDocument& doc = host.printers().back().documents.back();
        EXPECT_EQ(doc.state, State::Ended);
        EXPECT_EQ(doc.pages.size(), c.pages);
        EXPECT_EQ(doc.ejects, c.ejects);
    }
}

TEST_F(PrintJob, NoUsablePrinterGives900AndShowsNothing)
{
    // In order: an empty file, a section without a device, the device in the wrong section, an
    // unknown driver, and an entry that lacks its port.
    const std::string_view winIni[] = {
        "",
        "[windows]\nload=\n",
        "[devices]\ndevice=PDF-Datei,pdf,Druckausgabe\n",
        "[windows]\ndevice=HP LaserJet,HPPCL,LPT1:\n",
        "[windows]\ndevice=PDF-Datei,pdf\n",
    };
    for (const auto content : winIni) {
        SCOPED_TRACE(content);
        writeWinIni(dir.path(), content);
        host.clearMessages();
        ctx.currentFunction = 207;
        printing::runPrintJob(ctx, nullptr);
        EXPECT_EQ(host.messageIds(), std::vector<int>{900});
    }
    // The last case has no WIN.INI at all. The function number is not set again, because the
    // previous job left it at 207.
    std::filesystem::remove(dir.path() / "WIN.INI");
    host.clearMessages();
    printing::runPrintJob(ctx, nullptr);
    EXPECT_EQ(host.messageIds(), std::vector<int>{900});
    EXPECT_TRUE(host.printers().empty());
    EXPECT_TRUE(host.dialogsRun().empty()) << "no progress dialog";
    EXPECT_EQ(ctx.currentFunction, 207);
}

TEST_F(PrintJob, PrintingFailuresGive901AndLeaveNoDocument)
{
    // Forty accounts fill three pages, so there is an eject in the middle of the job that can
    // fail.
    addAccounts(40);
    struct Case { const char* name; PrintFailure failure; };
    const Case cases[] = {{"start", PrintFailure::StartDocument},
                          {"first eject", PrintFailure::EndPage},
                          {"end", PrintFailure::EndDocument}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearMessages();
        host.setPrintFailure(c.failure);
        ctx.currentFunction = 207;
        printing::runPrintJob(ctx, nullptr);
        EXPECT_EQ(host.messageIds(), std::vector<int>{901});
        EXPECT_EQ(host.modelessDialog(), nullptr);
        EXPECT_TRUE(host.printers().back().released);
        const auto& documents = host.printers().back().documents;
        // The loop also holds for a printer without documents, as may be the case when starting
        // one fails.
        for (const auto& doc : documents)
            EXPECT_EQ(doc.state, State::Aborted);
    }
    // A failing eject stops the list after the account in progress, the 19th.
    const auto& stopped = host.printers()[1].documents.front();
    // The failure falls on the break after the 18th account. The job still places the 19th on page
    // two, and then stops before the 20th.
    ASSERT_EQ(stopped.pages.size(), 2u);
    EXPECT_EQ(countText(stopped.pages[1], "Konto 19"), 1);
    EXPECT_EQ(countText(stopped.pages[1], "Konto 20"), 0);
}

TEST_F(PrintJob, JobsWithoutTheirPrintoutDoNothing)
{
    ctx.currentFunction = 224;   // the total statistics print is not there yet
    // The job is turned away before a printer is opened or the progress dialog is shown, and
    // without a message to the user.
    printing::runPrintJob(ctx, nullptr);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(host.printers().empty());
    EXPECT_TRUE(host.dialogsRun().empty());
}

}  // namespace
