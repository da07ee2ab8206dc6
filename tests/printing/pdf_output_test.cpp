// Real PDF files from the Qt backend, read back with poppler's pdftotext and pdfinfo.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/qt_host.h"
#include "platform/qt/qt_print_device.h"
#include "print_fixture.h"
#include "printing/print_job.h"

namespace {

namespace fs = std::filesystem;
using namespace print_test;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "printing_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down during static destruction crashes.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        files.push_back(entry.path());
    return files;
}

using Programs = std::vector<std::vector<std::string>>;

// Records the programs a host would start; starts none, so no test opens a PDF viewer.
platform::qt::ProgramStarter recordingStarter(Programs& started)
{
    return [&started](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    };
}

class PdfOutput : public ::testing::Test {
protected:
    PdfOutput() : host(recordingStarter(started)), ctx(host, dir.path())
    {
        application();
        writeWinIni(dir.path(), kPdfWinIni);
    }

    void addAccounts(int count)
    {
        accounts::AccountFile file(dir.path());
        for (int i = 1; i <= count; ++i)
            ASSERT_EQ(file.append(numberedAccount(i)), store::Err::Ok);
    }
    fs::path outputFolder() const { return dir.path() / "Druckausgabe"; }

    test_support::TempDir dir;
    Programs started;
    platform::qt::QtHost host;
    session::Context ctx;
};

TEST_F(PdfOutput, AccountListBecomesOneNamedPdfWithItsText)
{
    addAccounts(20);
    ctx.currentFunction = 207;
    printing::runPrintJob(ctx, nullptr);

    const auto files = filesIn(outputFolder());
    ASSERT_EQ(files.size(), 1u) << "one file, no temporary one left";
    const std::string name = files[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{4}-\d\d-\d\d_\d{6}_Konten drucken\.pdf)"))) << name;
    EXPECT_EQ(started, (Programs{{"xdg-open", files[0].string()}})) << "the finished file is shown";

    std::string quoted = "'";
    quoted += files[0].string();
    quoted += "'";
    EXPECT_TRUE(std::regex_search(commandOutput("pdfinfo " + quoted), std::regex(R"(Pages:\s+2\n)")));
    const std::string text = commandOutput("pdftotext -layout " + quoted + " -");
    for (const char* expected : {"Kontenübersicht", "Blz/Kz.", "KontoNr.", "Kontostand/Bez.", "3705011", "K1_7",
                                 "03.04.05", "1001.05 S", "1002.05 H", "Konto 18", "Konto 20"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The second page begins with its own heading and the 19th account.
    const std::size_t secondPage = text.find('\f');
    ASSERT_NE(secondPage, std::string::npos);
    EXPECT_NE(text.find("Kontenübersicht", secondPage), std::string::npos);
    EXPECT_EQ(text.find("Konto 19"), text.find("Konto 19", secondPage));
}

TEST_F(PdfOutput, AbortedJobLeavesNoFile)
{
    addAccounts(50);
    // "&Abbrechen" is clicked as soon as the progress dialog takes input.
    QTimer::singleShot(0, [] {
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

TEST_F(PdfOutput, ViewerStaysClosedWhenWinIniSaysSo)
{
    addAccounts(3);
    for (const char* off : {"no", "Nein", "0"}) {
        SCOPED_TRACE(off);
        writeWinIni(dir.path(), std::string("[windows]\ndevice=PDF-Datei,PDF,Druckausgabe\npdfviewer=") + off + "\n");
        ctx.currentFunction = 207;
        printing::runPrintJob(ctx, nullptr);
    }
    EXPECT_EQ(filesIn(outputFolder()).size(), 3u) << "the driver named in capitals prints all the same";
    EXPECT_TRUE(started.empty());
}

TEST(PdfDevice, ShowsEachFinishedDocumentOnlyWhenAsked)
{
    application();
    const test_support::TempDir dir;
    Programs started;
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
    print(*shown, true);
    print(*shown, false);
    print(*shown, true);
    ASSERT_EQ(started.size(), 2u) << "an aborted document is not shown";
    for (const auto& argv : started) {
        ASSERT_EQ(argv.size(), 2u);
        EXPECT_EQ(argv[0], "xdg-open");
        EXPECT_TRUE(fs::path(argv[1]).is_absolute()) << argv[1];
        EXPECT_EQ(fs::path(argv[1]).parent_path(), dir.path());
        EXPECT_TRUE(fs::is_regular_file(argv[1])) << argv[1];
    }
    EXPECT_NE(started[0][1], started[1][1]);

    const auto quiet = platform::qt::openPdfPrinter(dir.path());
    ASSERT_NE(quiet, nullptr);
    print(*quiet, true);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(filesIn(dir.path()).size(), 3u);
}

TEST(PdfFileName, StampAndDocumentMakeASafeName)
{
    struct Case { std::string_view document; int copy; std::string_view file; };
    const Case cases[] = {
        {"Konten drucken.", 1, "2026-12-16_114501_Konten drucken.pdf"},
        {"Konten drucken.", 2, "2026-12-16_114501_Konten drucken (2).pdf"},
        {"a/b\\c:d*e?", 1, "2026-12-16_114501_a_b_c_d_e_.pdf"},
        {"Auszüge druck", 1, "2026-12-16_114501_Auszüge druck.pdf"},
        {" . ", 1, "2026-12-16_114501_Dokument.pdf"},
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
    platform::qt::QtHost host(recordingStarter(started));
    EXPECT_EQ(host.openPrinter({"HP LaserJet", "HPPCL", "LPT1:"}, dir.path()), nullptr);
    EXPECT_EQ(host.openPrinter({"Gibt es nicht", "cups", "ipp"}, dir.path()), nullptr);
    const auto pdf = host.openPrinter({"PDF-Datei", "pdf", "neu/Ordner"}, dir.path());
    ASSERT_NE(pdf, nullptr);
    EXPECT_TRUE(fs::is_directory(dir.path() / "neu" / "Ordner")) << "a missing folder is made";
    const platform::DeviceCaps caps = pdf->caps();
    EXPECT_EQ(caps.logPixelsX, 300);
    EXPECT_GT(caps.horzRes, 2300);
    EXPECT_GT(caps.defaultFont.height, 30);
}

}  // namespace
