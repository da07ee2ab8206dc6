// Real PDF files from the Qt backend, read back with poppler's pdftotext and pdfinfo.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bookings/booking_file.h"
#include "platform/qt/qt_host.h"
#include "resources/layer_texts.h"
#include "platform/qt/qt_print_device.h"
#include "pdf_fixture.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "printing/print_state.h"
#include "resources/dialogs/drucken.h"
#include "session/period.h"

namespace {

namespace fs = std::filesystem;
using namespace print_test;
using namespace pdf_test;


// Twenty accounts are two more than fit on the first page, so the run covers a page break as well
// as the file name, the file modes and the viewer call. The PDF is read back by outside tools, so
// the text checks hold for what ended up in the file, not just for what was drawn.
TEST_F(PdfOutput, AccountListBecomesOneNamedPdfWithItsText)
{
    addAccounts(20);
    ctx.currentFunction = 207;
    printing::runPrintJob(ctx, nullptr);

    const auto files = filesIn(outputFolder());
    // An assertion rather than an expectation, because files[0] is used all through the rest of
    // the test.
    ASSERT_EQ(files.size(), 1u) << "one file, no temporary one left";
    const std::string name = files[0].filename().string();
    // The name is a date, a six-digit time and the document name. The document is called "Konten
    // drucken." with a full stop, which is dropped before ".pdf" is added.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{4}-\d\d-\d\d_\d{6}_Konten drucken\.pdf)"))) << name;
    EXPECT_EQ(started, (Programs{{"xdg-open", files[0].string()}})) << "the finished file is shown";
    // Account data: the printout and its folder are the owner's alone, whatever the umask.
    EXPECT_EQ(fs::status(files[0]).permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(outputFolder()).permissions(), fs::perms(0700));

    // Single quotes keep the blank in "Konten drucken.pdf" from splitting the path into two shell
    // arguments.
    std::string quoted = "'";
    quoted += files[0].string();
    quoted += "'";
    EXPECT_TRUE(std::regex_search(commandOutput("pdfinfo " + quoted), std::regex(R"(Pages:\s+2\n)")));
    const std::string text = commandOutput("pdftotext -layout " + quoted + " -");
    // The values come from numberedAccount: account 1 has bank code "370501" + "1", the date 3, 4,
    // 105 and the balance 1001 and 5 cents. Its sign is '-' because 1 is odd, which prints as S;
    // account 2 has '+' and prints as H.
    for (const char* expected : {"Kontenübersicht", "Blz/Kz.", "KontoNr.", "Kontostand/Bez.", "3705011", "K1_7",
                                 "03.04.05", "1001.05 S", "1002.05 H", "Konto 18", "Konto 20"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The second page begins with its own heading and the 19th account.
    const std::size_t secondPage = text.find('\f');
    // pdftotext ends a page with a form feed, so the first one marks where page two starts. The
    // searches below need it as their starting offset.
    ASSERT_NE(secondPage, std::string::npos);
    EXPECT_NE(text.find("Kontenübersicht", secondPage), std::string::npos);
    // The first "Konto 19" in the whole text must also be the first one after the page break, so
    // the account cannot appear on page one.
    EXPECT_EQ(text.find("Konto 19"), text.find("Konto 19", secondPage));
}

// A folder an earlier version made with the usual modes is narrowed; one elsewhere, which the user
// chose in WIN.INI, keeps what its owner set.
TEST(PdfFolder, TheProgramsOwnFolderIsPrivate)
{
    test_support::TempDir dir;
    const fs::path own = dir.path() / "Druckausgabe";
    const fs::path elsewhere = dir.path() / "shared" / "drucke";
    fs::create_directory(own);
    // This folder lies beside the program directory, not below it, which makes it the user's own
    // choice in the checks below.
    fs::create_directories(elsewhere);
    fs::permissions(own, fs::perms(0755));
    fs::permissions(elsewhere, fs::perms(0775));
    const fs::path programDir = dir.path() / "program";
    fs::create_directory(programDir);
    // Renaming keeps the mode, so the program's folder starts out as 0755 and the test can tell
    // narrowing an existing folder from creating a new one.
    fs::rename(own, programDir / "Druckausgabe");

    platform::qt::preparePdfFolder(programDir / "Druckausgabe", programDir);
    platform::qt::preparePdfFolder(elsewhere, programDir);
    // Neither "neu" nor "neu/pdf" exists yet, so this call has to make the whole path and give the
    // last folder its private mode.
    platform::qt::preparePdfFolder(programDir / "neu" / "pdf", programDir);
    EXPECT_EQ(fs::status(programDir / "Druckausgabe").permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms(0775));
    EXPECT_EQ(fs::status(programDir / "neu" / "pdf").permissions(), fs::perms(0700));
}

// Job 206 prints a sheet for each account in the file, so fifty accounts leave plenty of job to
// interrupt. The click is queued before the job starts, because runPrintJob does not return until
// the job is over.
TEST_F(PdfOutput, AbortedJobLeavesNoFile)
{
    addAccounts(50);
    // "&Abbrechen" is clicked as soon as the progress dialog takes input.
    QTimer::singleShot(0, [] {
        // The timer fires while the job handles events. The dialog is looked up at that moment
        // because it does not exist when the timer is set, and without a modal window nothing is
        // pressed.
        if (QWidget* progress = QApplication::activeModalWidget())
            for (auto* button : progress->findChildren<QPushButton*>())
                if (button->text() == "&Abbrechen")
                    button->click();
    });
    ctx.currentFunction = 206;
    printing::runPrintJob(ctx, nullptr);

    EXPECT_TRUE(fs::is_directory(outputFolder()));
    EXPECT_TRUE(filesIn(outputFolder()).empty());
    EXPECT_TRUE(started.empty()) << "nothing to show";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress dialog is gone";
}


// Every report on hostile data (every account field full of wide letters, 60 bookings with
// 100-character texts in capitals) and hostile layouts: nothing runs off the paper and no
// booking, total or balance goes missing. Job 206 prints the data sheet of jobs 205 and 213.
class HostilePrints : public PdfOutput {
protected:
    // Bookings 1 to 50 go on statement 7 and 51 to 60 on statement 8, so job 807 can be checked
    // for one statement and job 808 for both. The opening balance is 1000.00.
    static constexpr int kBookings = 60;
    static constexpr int kFirstStatementBookings = 50;
    static constexpr std::int64_t kOpeningCents = 100000;

    // Fills the sources the jobs read: three accounts in the account file for the list jobs, the
    // context's current account and records, and a booking file with sixty entries. The expected
    // strings in the tests are worked out again from the same formulas, so a changed amount here
    // must be changed in bookingAmount and balanceAfter too.
    HostilePrints()
    {
        accounts::AccountFile accountFile(dir.path());
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(accountFile.append(wideAccount(i)), store::Err::Ok);
        ctx.accountRecord = wideAccount(1);
        auto& account = ctx.currentAccount;
        account.exists = true;
        // The same name opens the booking file below, so the bookings written here are the ones
        // the jobs find for the current account.
        account.bookingFileName = "12345678.___";
        account.bankName = std::string(40, 'W');
        account.holderName = std::string(40, 'W');
        account.blz = std::string(15, 'W');
        account.accountNumber = std::string(15, 'W');
        auto file = bookings::bookingFile(dir.path(), account.bookingFileName);
        // The running balance is kept in whole cents and split only when it is stored, so sixty
        // additions bring no rounding.
        std::int64_t balance = kOpeningCents;
        for (int i = 1; i <= kBookings; ++i) {
            bookings::BookingRecord r;
            r.statementNo = i <= kFirstStatementBookings ? 7 : 8;
            r.statementType = text<6>("WWWWW");
            r.text = text<101>(bookingText(i));
            r.day = 15;
            r.month = 3;
            r.year = 126;
            // Booking i is 100 + i units and i cents, so booking 1 is 101.01 and booking 60 is
            // 160.60. No two amounts are alike, and a missing one cannot be hidden by another.
            r.amount = {static_cast<std::uint32_t>(100 + i), static_cast<std::uint16_t>(i), '+'};
            // Stored before this booking is added: 1000.00 for booking 1, then 1101.01 for booking
            // 2 and 1203.03 for booking 3.
            r.oldBalance = {static_cast<std::uint32_t>(balance / 100), static_cast<std::uint16_t>(balance % 100), '+'};
            balance += (100 + i) * 100 + i;
            EXPECT_EQ(bookings::appendBooking(file, r).err, bookings::BookingErr::Ok);
            // Job 806 prints a single booking from the context rather than from the file, and the
            // tests expect it to be the first.
            if (i == 1)
                ctx.bookingRecord = r;
        }
        ctx.listTitle = "Alle Buchungen";
    }

    // A hundred characters of capitals and blanks.
    static std::string bookingText(int i)
    {
        // The number stands between two fixed words, so the text of booking 1 is not found inside
        // that of booking 11 when occurrences are counted.
        std::string words = "ÜBERWEISUNG " + std::to_string(i) + " AN WILHELM WAGNER";
        while (words.size() < 100)
            words += " WWW";
        // The padding grows four characters at a time and can overshoot, so the result is cut to
        // the length the record is meant to hold.
        return printing::firstCharacters(words, 100);
    }

    // Starts from numberedAccount and widens the text fields to one character below their declared
    // size. Date and balance stay as they were, so 1001.05 S, 1002.05 H and 1003.05 S still tell
    // the three accounts apart once their names are all W.
    static accounts::AccountRecord wideAccount(int i)
    {
        accounts::AccountRecord r = numberedAccount(i);
        const std::string w40(40, 'W');
        r.bankName = r.bankTown = r.bankStreet = r.holderName = r.holderTown = r.holderStreet = text<41>(w40);
        r.telephone = r.fax = text<21>(std::string(20, 'W'));
        r.blz = r.accountNumber = text<16>(std::string(15, 'W'));
        r.description = text<31>(std::string(30, 'W'));
        return r;
    }

    // The amount of booking i and the balances around it, as the statements print them.
    static std::string bookingAmount(int i) { return amount((100 + i) * 100 + i, '+'); }
    // Adds up the constructor's amounts again without reading the file. After 1 booking it gives
    // 110101 cents (1101.01), after 50 it gives 728775 (7287.75) and after 60 it gives 884830
    // (8848.30).
    static std::int64_t balanceAfter(int bookings)
    {
        std::int64_t balance = kOpeningCents;
        for (int i = 1; i <= bookings; ++i)
            balance += (100 + i) * 100 + i;
        return balance;
    }

    // Prints the job and returns its one PDF file.
    fs::path print(std::int16_t job)
    {
        // Files of earlier jobs must go first: the tests call this repeatedly, and the check below
        // expects exactly one file.
        fs::remove_all(outputFolder());
        ctx.currentFunction = job;
        printing::runPrintJob(ctx, nullptr);
        const auto files = filesIn(outputFolder());
        // An expectation, since gtest's fatal assertions cannot be used in a function that returns
        // a value. If no file was made, the caller gets an empty path.
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files[0];
    }
};

// Runs six jobs under four layouts, 24 prints in all. A print is checked for words beyond the
// paper, for the expected amounts and balances, for complete booking texts and for words printed
// over each other.
TEST_F(HostilePrints, EveryReportStaysOnThePaperAndLosesNothing)
{
    struct Layout { const char* name; int lines; int headingSize; int margin; bool allFonts = false; };
    // The first three layouts stress one thing each: many lines, a large heading, wide margins.
    // The last combines them with large fonts everywhere and must stay last, because the settings
    // are not reset between layouts.
    const Layout layouts[] = {
        {"99 Druckzeilen", 99, 18, 5},
        {"Überschrift 30 x 30", 99, 30, 5},
        {"Ränder 25/25", 99, 18, 25},
        {"alle Schriften 30 x 30, Ränder 25/25", 99, 30, 25, true},
    };
    std::vector<std::string> statement7;
    for (int i = 1; i <= kFirstStatementBookings; ++i)
        statement7.push_back(bookingAmount(i));
    for (const Layout& layout : layouts) {
        ctx.settings.printLines = static_cast<std::int16_t>(layout.lines);
        // Changes fonts that the next lines do not touch, so a layout placed after this one would
        // inherit the 30 x 30 sizes.
        if (layout.allFonts)
            setAllFonts(ctx.settings, 30, 30);
        ctx.settings.printFonts[1].height = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.printFonts[1].width = static_cast<std::int16_t>(layout.headingSize);
        ctx.settings.leftMargin = ctx.settings.topMargin = static_cast<std::int16_t>(layout.margin);
        for (const std::int16_t job : {206, 207, 806, 807, 808, 810}) {
            SCOPED_TRACE(std::string(layout.name) + ", job " + std::to_string(job));
            const fs::path pdf = print(job);
            const std::vector<std::string> off = wordsOffThePage(pdf);
            // gtest evaluates the streamed part only when the check fails. The list then has at
            // least one entry, so front() has something to read.
            EXPECT_TRUE(off.empty()) << off.size() << " words off the page, first: " << off.front();
            const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
            std::vector<std::string> expected;
            // Lists what must be found for the job. The account jobs are known by their balances,
            // the booking jobs by their amounts and the balances that close them.
            switch (job) {
            case 206:
            case 207: expected = {"1001.05 S", "1002.05 H", "1003.05 S"}; break;
            // One booking with the balances around it: 101.01, 1000.00 before and 1101.01 after.
            case 806: expected = {bookingAmount(1), amount(kOpeningCents, '+'), amount(balanceAfter(1), '+')}; break;
            case 807:
                // Statement 7 alone: the fifty amounts from 101.01 to 150.50 and the closing
                // balance 7287.75.
                expected = statement7;
                expected.push_back(amount(balanceAfter(kFirstStatementBookings), '+'));
                break;
            case 808:
                expected = statement7;
                // The second statement adds bookings 51 to 60. Both closing balances are expected,
                // 7287.75 and 8848.30.
                for (int i = kFirstStatementBookings + 1; i <= kBookings; ++i)
                    expected.push_back(bookingAmount(i));
                expected.push_back(amount(balanceAfter(kFirstStatementBookings), '+'));
                expected.push_back(amount(balanceAfter(kBookings), '+'));
                break;
            default:
                // Job 810 lists the bookings without regard to statements, so only the final
                // balance of 8848.30 is added.
                for (int i = 1; i <= kBookings; ++i)
                    expected.push_back(bookingAmount(i));
                expected.push_back(amount(balanceAfter(kBookings), '+'));
            }
            for (const std::string& word : expected)
                EXPECT_TRUE(hasWord(text, word)) << word;
            // Bank code and account number whole wherever they print.
            EXPECT_GE(runsOf(text, 'W', 15), job == 207 ? 6 : 2);
            if (job == 806 || job == 807 || job == 808 || job == 810) {
                // Every booking text whole in its rows (the list's end in the free line below).
                const std::string all = squeezed(text);
                // Goes through all sixty bookings even when the job prints fewer, so a booking
                // that does not belong in the printout is caught too.
                for (int i = 1; i <= kBookings; ++i) {
                    const bool printed = job == 810 || (job == 806 && i == 1) || (job == 807 && i <= 50) || job == 808;
                    // The count must match exactly. For job 806 booking 1 has to appear once and
                    // bookings 2 to 60 not at all; a text printed twice, say on both sides of a
                    // page break, fails as well.
                    EXPECT_EQ(occurrences(all, squeezed(bookingText(i))), printed ? 1 : 0) << i;
                }
            }
            // In the largest fonts the labels give way to their amounts.
            if ((job == 807 || job == 808) && !layout.allFonts) {
                // These labels belong to a statement, so they appear once for job 807 and twice
                // for job 808.
                for (const char* total : {"Zugänge:", "Abgänge:", "Alter Stand:", "Neuer Stand:"})
                    EXPECT_EQ(occurrences(text, total), job == 807 ? 1 : 2) << total;
                // This label goes with the single booking, hence 50 for statement 7 and 60 for
                // both.
                EXPECT_EQ(occurrences(text, "Umsatz:"), job == 807 ? kFirstStatementBookings : kBookings);
            }
            const std::vector<std::string> overlaps = overlappingWords(pdf);
            EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlapping, first: " << overlaps.front();
        }
    }
}

TEST_F(HostilePrints, BookingListOfAnEmptyPeriodPrintsItsHeading)
{
    // The period runs from 1 January to 1 February 2000. The fixture's bookings carry the year
    // 126, far outside it, so the list has no rows although the booking file is full.
    session::setPeriod(ctx.settings, {{1, 1, 2000}, {1, 2, 2000}});
    const fs::path pdf = print(810);
    // Without rows there is still one page, neither an empty file nor a second sheet.
    EXPECT_TRUE(std::regex_search(commandOutput("pdfinfo '" + pdf.string() + "'"), std::regex(R"(Pages:\s+1\n)")));
    const std::string text = commandOutput("pdftotext '" + pdf.string() + "' -");
    for (const char* heading : {"Buchungen für", "Zeitraum: 01.01.2000 - 01.02.2000", "Alle Buchungen", "JJ/MM/TT"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
}

// Counts the paint events of the print progress window.
class ProgressPaints : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // A filter on the application sees the events of its other objects too, and not all of
        // them are widgets. The widget test must therefore come before the cast.
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(object);
            // The controls in the dialog get paint events of their own. Asking for a window with
            // this title leaves them and other windows out of the count.
            if (widget->isWindow() && widget->windowTitle() == "Drucken auf Standard-Drucker...")
                ++paints;
        }
        // False lets the event go on to its receiver, so counting does not stop the window from
        // being painted.
        return false;
    }
};

// The job runs outside the event loop: the window is shown and painted before it begins. (With a
// window manager the window used to stay blank: it was shown only after the job.)
TEST_F(PdfOutput, ProgressDialogIsPaintedBeforeTheFirstPage)
{
    ProgressPaints counter;
    // Installed on the application because the window to be watched does not exist yet; it is
    // created inside openModeless and again inside the job.
    QApplication::instance()->installEventFilter(&counter);
    {
        // The dialog is first opened without a job, which shows that opening alone is enough to
        // paint it. The block ends the handle's life before the job below opens its own window.
        const auto progress = host.openModeless(resources::druckenDialog(), [](auto&, const auto&) {});
        EXPECT_GE(counter.paints, 1) << "painted when it opens, before the job prints anything";
        const QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        // Being exposed means the window system has the window on screen, which is more than Qt
        // calling it visible. The handle is tested first because a widget without a native window
        // has none.
        EXPECT_TRUE(window->windowHandle() && window->windowHandle()->isExposed());
    }
    // Forgets the paints of the first opening, so the last check counts only those that belong to
    // the job.
    counter.paints = 0;
    addAccounts(40);
    ctx.currentFunction = 207;
    printing::runPrintJob(ctx, nullptr);
    QApplication::instance()->removeEventFilter(&counter);
    EXPECT_GE(counter.paints, 1);
}

TEST_F(PdfOutput, ViewerStaysClosedWhenWinIniSaysSo)
{
    addAccounts(3);
    // Covers an English and a German word, different capitals and a digit, since the setting is
    // typed by hand.
    for (const char* off : {"no", "Nein", "0"}) {
        SCOPED_TRACE(off);
        // The whole file is rewritten for each value. The driver is written "PDF" here but "pdf"
        // in the fixture's own WIN.INI, so the lookup must ignore case.
        writeWinIni(dir.path(), std::string("[windows]\ndevice=PDF-Datei,PDF,Druckausgabe\npdfviewer=") + off + "\n");
        ctx.currentFunction = 207;
        printing::runPrintJob(ctx, nullptr);
    }
    // The three jobs share a document name and can fall within the same second, so three files
    // also show that none replaced another.
    EXPECT_EQ(filesIn(outputFolder()).size(), 3u) << "the driver named in capitals prints all the same";
    EXPECT_TRUE(started.empty());
}

TEST(PdfDevice, ShowsEachFinishedDocumentOnlyWhenAsked)
{
    // Qt needs an application object before it can draw text, and this test has no fixture to
    // provide one.
    application();
    const test_support::TempDir dir;
    Programs started;
    // Prints a one-line document and either finishes or aborts it. The device is passed in, so
    // several documents can go through the same one.
    const auto print = [](platform::PrintDevice& device, bool finish) {
        EXPECT_TRUE(device.startDocument("Konten drucken"));
        device.text({100, 100}, "Konto 1", platform::Align::Left);
        if (finish)
            EXPECT_TRUE(device.endDocument());
        else
            device.abortDocument();
    };
    const auto shown = platform::qt::openPdfPrinter(dir.path(), recordingStarter(started));
    ASSERT_NE(shown, nullptr);
    // The aborted document comes between two finished ones, which shows that the device can still
    // be used after an abort.
    print(*shown, true);
    print(*shown, false);
    print(*shown, true);
    // Fatal, because the comparison of the two paths further down reads both entries.
    ASSERT_EQ(started.size(), 2u) << "an aborted document is not shown";
    for (const auto& argv : started) {
        ASSERT_EQ(argv.size(), 2u);
        EXPECT_EQ(argv[0], "xdg-open");
        EXPECT_TRUE(fs::path(argv[1]).is_absolute()) << argv[1];
        EXPECT_EQ(fs::path(argv[1]).parent_path(), dir.path());
        EXPECT_TRUE(fs::is_regular_file(argv[1])) << argv[1];
    }
    // Both documents have the same name and are printed right after each other, so the paths
    // differ only if the device avoids a name already taken.
    EXPECT_NE(started[0][1], started[1][1]);

    // Opened without a starter, the device still writes its file but starts no viewer, so the
    // number of recorded programs stays at two.
    const auto quiet = platform::qt::openPdfPrinter(dir.path());
    ASSERT_NE(quiet, nullptr);
    print(*quiet, true);
    EXPECT_EQ(started.size(), 2u);
    // Two finished documents from the first device and one from the second; the aborted one left
    // no file behind.
    EXPECT_EQ(filesIn(dir.path()).size(), 3u);
}

TEST(PdfFileName, StampAndDocumentMakeASafeName)
{
    struct Case { std::string_view document; int copy; std::string_view file; };
    // A final full stop is dropped, a copy number above 1 goes in brackets, and characters that
    // file systems reserve become underscores while umlauts stay. In " . " nothing is left after
    // trimming, so the underscore after the stamp goes too.
    const Case cases[] = {
        {"Konten drucken.", 1, "2026-12-16_114501_Konten drucken.pdf"},
        {"Konten drucken.", 2, "2026-12-16_114501_Konten drucken (2).pdf"},
        {"a/b\\c:d*e?", 1, "2026-12-16_114501_a_b_c_d_e_.pdf"},
        {"Auszüge druck", 1, "2026-12-16_114501_Auszüge druck.pdf"},
        {" . ", 1, "2026-12-16_114501.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(platform::qt::pdfFileName("2026-12-16_114501", c.document, c.copy), c.file);
    }
}

TEST(QtPrinters, UnknownDriversAndQueuesDoNotOpen)
{
    application();
    const test_support::TempDir dir;
    Programs started;
    platform::qt::QtHost host(recordingStarter(started), resources::layerTexts());
    // The first entry names a driver the host does not know, the second a printer queue that does
    // not exist. Both must yield null rather than a device that fails later.
    EXPECT_EQ(host.openPrinter({"HP LaserJet", "HPPCL", "LPT1:"}, dir.path()), nullptr);
    EXPECT_EQ(host.openPrinter({"Gibt es nicht", "cups", "ipp"}, dir.path()), nullptr);
    // The port of a PDF printer is a folder, taken relative to the directory passed in. Both of
    // its levels are missing here.
    const auto pdf = host.openPrinter({"PDF-Datei", "pdf", "neu/Ordner"}, dir.path());
    ASSERT_NE(pdf, nullptr);
    EXPECT_TRUE(fs::is_directory(dir.path() / "neu" / "Ordner")) << "a missing folder is made";
    const platform::DeviceCaps caps = pdf->caps();
    EXPECT_EQ(caps.logPixelsX, 300);
    // At 300 dots to the inch, 2300 dots are about 19.5 cm. An A4 sheet is 21 cm or some 2480 dots
    // wide, so this holds as long as the margins stay small.
    EXPECT_GT(caps.horzRes, 2300);
    // Thirty dots are a tenth of an inch at this resolution; a font sized for a screen would come
    // out far too small on paper.
    EXPECT_GT(caps.defaultFont.height, 30);
}

}  // namespace
