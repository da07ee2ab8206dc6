#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "session/settings.h"

namespace platform {
class Host;
class MainWindow;
}  // namespace platform

namespace session {

// The account the program works on; empty values when there is none.
struct CurrentAccount {
    bool exists = false;
    std::int16_t position = 0;
    std::string blz;
    std::string accountNumber;
    std::string bookingFileName;
};

// Sum of all account balances as the main window shows it.
struct TotalBalance {
    double value = 0.0;   // magnitude and sign together
    char sign = '+';
};

// The program-wide state of one run. The shell creates it and hands it to every
// dialog procedure; tests create one per case.
struct Context {
    Context(platform::Host& host, std::filesystem::path programDirectory);

    platform::Host& host;
    platform::MainWindow* mainWindow = nullptr;

    std::filesystem::path programDir;
    std::filesystem::path helpFile;
    std::filesystem::path programFile;
    // Where writeSetting puts field k in programFile: settingOffsets[k - 1]. Usable only when
    // the start-up check found the loaded block there; otherwise every writeSetting gives 905.
    std::array<std::uint32_t, kSettingsFieldCount> settingOffsets{};
    bool programFileUsable = false;

    std::int16_t currentFunction = 0;
    std::int16_t subMode = 0;
    std::int32_t helpContext = 0;
    bool colourScreen = true;

    Settings settings;
    // Read-only parts of the settings block: never written back.
    std::string standardPassword = "TAVRIN";
    std::array<PrintFont, kPrintFontCount> defaultPrintFonts = standardPrintFonts();
    TotalBalance total;
    std::int16_t standingOrderCount = 0;
    std::string searchText;
    CurrentAccount currentAccount;
};

}  // namespace session
