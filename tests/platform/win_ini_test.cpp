/*
 * Checks how the default printer and the viewer switch are got out of WIN.INI, from the bottom up.
 * Text held in memory goes first through the section and key lookup, then through the splitting of
 * a printer entry. Next come real files: each table row prepares a fresh directory, and both
 * readers are run on it. The last test has the default file written, reads it back, and checks
 * that an existing file is left alone.
 */
#include "platform/win_ini.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using platform::PrinterEntry;

TEST(WinIni, ValuesAreFoundBySectionAndKeyWithoutRegardToCase)
{
    // The same key stands in another section first, the wanted section has blanks inside its
    // brackets, line ends are mixed and the key comes twice. The first match inside the section
    // wins, so neither "falsch" nor "zweiter" may come back.
    const std::string ini = "; Drucker\n"
                            "[Devices]\n"
                            "device=falsch,pdf,x\n"
                            "[ WINDOWS ]\r\n"
                            "load=\r\n"
                            "  Device =  PDF-Datei , pdf , Druck,ausgabe  \r\n"
                            "device=zweiter,pdf,y\n";
    EXPECT_EQ(platform::iniValue(ini, "windows", "device"), "PDF-Datei , pdf , Druck,ausgabe");
    // A key with nothing after the equals sign gives an empty string, while a missing key or
    // section gives nullopt; the two must stay distinct.
    EXPECT_EQ(platform::iniValue(ini, "windows", "load"), "");
    EXPECT_EQ(platform::iniValue(ini, "windows", "run"), std::nullopt);
    EXPECT_EQ(platform::iniValue(ini, "fonts", "device"), std::nullopt);
}

TEST(WinIni, PrinterEntryNeedsDeviceDriverAndPort)
{
    // Only the first two commas split the entry, so later ones belong to the port:
    // "PDF,pdf,Ordner, mit Komma" has the port "Ordner, mit Komma". Blanks around each part are
    // dropped, and one empty part is enough to refuse the whole entry.
    struct Case { std::string_view entry; std::optional<PrinterEntry> printer; };
    const Case cases[] = {
        {"PDF-Datei,pdf,Druckausgabe", PrinterEntry{"PDF-Datei", "pdf", "Druckausgabe"}},
        {" HP LaserJet 4 , cups , ipp://drucker ", PrinterEntry{"HP LaserJet 4", "cups", "ipp://drucker"}},
        {"PDF,pdf,Ordner, mit Komma", PrinterEntry{"PDF", "pdf", "Ordner, mit Komma"}},
        {"PDF-Datei,pdf", std::nullopt},
        {"PDF-Datei,,Druckausgabe", std::nullopt},
        {",pdf,Druckausgabe", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(platform::parsePrinterEntry(c.entry), c.printer);
    }
}

// Each row prepares a program directory; every file error counts as no WIN.INI, never as a cut
// entry, a crash or a hang.
TEST(WinIni, PrinterAndViewerComeFromASoundFileInTheProgramDirectory)
{
    namespace fs = std::filesystem;
    using Prepare = std::function<void(const fs::path& dir)>;
    const auto ini = [](std::string content, const char* name = "WIN.INI") -> Prepare {
        // Content and name are captured by value because the function runs long after this call
        // has returned. Binary mode keeps the byte count exact for the size rows, and the
        // temporary stream is closed at the end of the statement, before anything reads the file.
        return [content, name](const fs::path& dir) { std::ofstream(dir / name, std::ios::binary) << content; };
    };
    // The extra lines follow the device line directly, so they still belong to [windows].
    const auto device = [&](const std::string& entry, const std::string& more = "") {
        return ini("[windows]\ndevice=" + entry + "\n" + more);
    };
    const std::string port = ",pdf,Druckausgabe";                        // 17 characters
    // The longest name that still fits: with the 80 characters the rows speak of, 80 - 17 = 63
    // letters. One letter more must make the whole entry invalid.
    const std::string longest(platform::kDeviceEntryLength - port.size(), 'D');
    const auto padded = [&](std::size_t size) {                           // a whole file of `size` bytes
        std::string text = "[windows]\ndevice=PDF-Datei,pdf,Druckausgabe\n;";
        // Fills up the comment line begun by the semicolon, leaving one byte for the final
        // newline. The size must exceed the opening text, or resize would cut the entry itself.
        text.resize(size - 1, 'x');
        return ini(text + "\n");
    };
    const PrinterEntry pdf{"PDF-Datei", "pdf", "Druckausgabe"};

    // The viewer counts as on unless a readable file switches it off, so rows with a missing or
    // refused file expect true.
    struct Case { const char* name; Prepare prepare; std::optional<PrinterEntry> printer; bool viewer; };
    const Case cases[] = {
        {"no WIN.INI", [](const fs::path&) {}, std::nullopt, true},
        {"fresh installation", device("PDF-Datei,pdf,Druckausgabe"), pdf, true},
        {"file name in lower case", ini("[windows]\ndevice=PDF-Datei,pdf,Druckausgabe\n", "win.ini"), pdf, true},
        {"driver in capitals", device("PDF-Datei,PDF,Druckausgabe"), pdf, true},
        {"driver in mixed case", device("Laser,CuPs,ipp://drucker"), PrinterEntry{"Laser", "cups", "ipp://drucker"}, true},
        {"entry of 80 characters", device(longest + port), PrinterEntry{longest, "pdf", "Druckausgabe"}, true},
        {"entry of 81 characters is refused, not cut", device(longest + "D" + port), std::nullopt, true},
        {"long port is refused, not cut", device(std::string(70, 'D') + port), std::nullopt, true},
        {"viewer off: no", device("PDF-Datei,pdf,Druckausgabe", "pdfviewer=no\n"), pdf, false},
        {"viewer off: NEIN", device("PDF-Datei,pdf,Druckausgabe", "PdfViewer = NEIN\n"), pdf, false},
        {"viewer off: 0", device("PDF-Datei,pdf,Druckausgabe", "pdfviewer=0\n"), pdf, false},
        {"viewer off: off", device("PDF-Datei,pdf,Druckausgabe", "pdfviewer=off\n"), pdf, false},
        {"viewer off: false", device("PDF-Datei,pdf,Druckausgabe", "pdfviewer=false\n"), pdf, false},
        {"viewer on: yes", device("PDF-Datei,pdf,Druckausgabe", "pdfviewer=yes\n"), pdf, true},
        {"viewer on: 1", device("PDF-Datei,pdf,Druckausgabe", "pdfviewer=1\n"), pdf, true},
        {"viewer entry in another section", ini("[windows]\ndevice=PDF-Datei,pdf,Druckausgabe\n[pdf]\npdfviewer=no\n"),
         pdf, true},
        {"file of 64 KiB", padded(platform::kMaxWinIniSize), pdf, true},
        {"file larger than 64 KiB", padded(platform::kMaxWinIniSize + 1), std::nullopt, true},
        {"link to a regular file",
         [](const fs::path& dir) {
             // The viewer is switched off here so that the result proves the link was followed; a
             // file that was not read would give true.
             std::ofstream(dir / "echt.ini") << "[windows]\ndevice=PDF-Datei,pdf,Druckausgabe\npdfviewer=no\n";
             fs::create_symlink(dir / "echt.ini", dir / "WIN.INI");
         },
         pdf, false},
        {"link to /dev/zero", [](const fs::path& dir) { fs::create_symlink("/dev/zero", dir / "WIN.INI"); },
         std::nullopt, true},
        {"pipe", [](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / "WIN.INI").c_str(), 0600), 0); }, std::nullopt,
         true},
        {"directory", [](const fs::path& dir) { fs::create_directory(dir / "WIN.INI"); }, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::TempDir dir;
        // An ASSERT inside a prepare function leaves only that function, so the two checks below
        // still run after it fails.
        c.prepare(dir.path());
        EXPECT_EQ(platform::readDefaultPrinter(dir.path()), c.printer);
        EXPECT_EQ(platform::pdfViewerEnabled(dir.path()), c.viewer);
    }
}

}  // namespace

namespace {

// A program copied into a folder writes the default WIN.INI; one the user has, in any spelling,
// stays as it is.
TEST(WinIni, AMissingWinIniIsWrittenOnceAndTheUsersStays)
{
    test_support::TempDir dir;
    ASSERT_TRUE(platform::ensureWinIni(dir.path()));
    EXPECT_EQ(platform::readWinIni(dir.path()), std::string(platform::kDefaultWinIni));
    const auto printer = platform::readDefaultPrinter(dir.path());
    ASSERT_TRUE(printer.has_value());
    EXPECT_EQ(printer->driver, "pdf");
    EXPECT_EQ(printer->port, "Druckausgabe");

    test_support::TempDir other;
    std::ofstream(other.path() / "win.ini") << "[windows]\ndevice=Laser,cups,lp\n";
    ASSERT_TRUE(platform::ensureWinIni(other.path()));
    // No second file may appear beside the user's. The check needs a file system that tells upper
    // from lower case.
    EXPECT_FALSE(std::filesystem::exists(other.path() / "WIN.INI"));
    EXPECT_EQ(platform::readDefaultPrinter(other.path())->driver, "cups");
}

}  // namespace
