#include "platform/win_ini.h"

#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using platform::PrinterEntry;

TEST(WinIni, ValuesAreFoundBySectionAndKeyWithoutRegardToCase)
{
    const std::string ini = "; Drucker\n"
                            "[Devices]\n"
                            "device=falsch,pdf,x\n"
                            "[ WINDOWS ]\r\n"
                            "load=\r\n"
                            "  Device =  PDF-Datei , pdf , Druck,ausgabe  \r\n"
                            "device=zweiter,pdf,y\n";
    EXPECT_EQ(platform::iniValue(ini, "windows", "device"), "PDF-Datei , pdf , Druck,ausgabe");
    EXPECT_EQ(platform::iniValue(ini, "windows", "load"), "");
    EXPECT_EQ(platform::iniValue(ini, "windows", "run"), std::nullopt);
    EXPECT_EQ(platform::iniValue(ini, "fonts", "device"), std::nullopt);
}

TEST(WinIni, PrinterEntryNeedsDeviceDriverAndPort)
{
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

TEST(WinIni, DefaultPrinterComesFromTheProgramDirectory)
{
    const test_support::TempDir dir;
    EXPECT_EQ(platform::readDefaultPrinter(dir.path()), std::nullopt);
    std::ofstream(dir.path() / "win.ini") << "[windows]\ndevice=" << std::string(70, 'D') << ",pdf,Druckausgabe\n";
    // Only the first 80 characters of the entry count: here the port is cut to "Druck".
    EXPECT_EQ(platform::readDefaultPrinter(dir.path()), (PrinterEntry{std::string(70, 'D'), "pdf", "Druck"}));
}

}  // namespace
