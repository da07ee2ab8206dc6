#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/print_device.h"

// WIN.INI: the layer's small configuration file in the program directory, in the shape of the
// Windows file the program was designed around. Plain text, one entry per line:
//
//   [windows]
//   device=PDF-Datei,pdf,Druckausgabe
//
// - "[name]" starts a section; "key=value" lines belong to the section above them. Section and
//   key names are compared without regard to ASCII case; blanks around names and values are
//   dropped. Lines starting with ';' and lines without '=' are ignored. The first entry of a key
//   in a section wins.
// - [windows] device=<device name>,<driver>,<port> names the default printer. The entry may be at
//   most 80 characters long; a longer one is refused whole (nothing can be printed), never cut.
//   The driver is named without regard to case ("PDF" is "pdf"):
//     driver "pdf":  each printed document becomes one PDF file in the folder <port>, named after
//                    the time and the document ("2026-12-16_114501_Konten drucken.pdf"); a
//                    relative folder is taken from the program directory and created when
//                    missing. A fresh installation has "device=PDF-Datei,pdf,Druckausgabe".
//     driver "cups": the document goes to the CUPS queue named <device name>; <port> is only
//                    shown in the progress dialog.
//   Without this entry, or with a printer that cannot be opened, nothing can be printed
//   (message 900).
// - [windows] pdfviewer=no turns off showing each finished PDF file in the desktop's PDF viewer
//   (started as "xdg-open <file>" when it is installed). "0", "off", "false" and "nein" say the
//   same; without the entry, or with any other value, the viewer is started. A missing viewer is
//   no error: the file stays in its folder either way.
// - The file is read only when it is a regular file of at most 64 KiB; anything else (a
//   directory, a device, a pipe, a huge file) counts as no WIN.INI.
namespace platform {

inline constexpr std::string_view kWinIniFileName = "WIN.INI";
inline constexpr std::size_t kDeviceEntryLength = 80;
inline constexpr std::size_t kMaxWinIniSize = 64 * 1024;

// The value of `key` in `section` of an ini text; nullopt when there is none.
std::optional<std::string> iniValue(std::string_view content, std::string_view section, std::string_view key);

// The text of programDir/WIN.INI (found without regard to case); nullopt when there is none
// that can be read.
std::optional<std::string> readWinIni(const std::filesystem::path& programDir);

// The default printer of programDir/WIN.INI (found without regard to case); nullopt when the file
// or its device entry is missing, malformed or too long.
std::optional<PrinterEntry> readDefaultPrinter(const std::filesystem::path& programDir);

// False when programDir/WIN.INI says pdfviewer=no (or 0, off, false, nein).
bool pdfViewerEnabled(const std::filesystem::path& programDir);

// The WIN.INI of a fresh installation: printing into PDF files in "Druckausgabe".
inline constexpr std::string_view kDefaultWinIni =
    "[windows]\ndevice=PDF-Datei,pdf,Druckausgabe\n"
    "; pdfviewer=no: fertige PDF-Dateien nicht im PDF-Betrachter zeigen\n";

// Writes kDefaultWinIni into programDir when it has no WIN.INI in any spelling, so that a program
// installed by copying its files prints at once. A WIN.INI there is the user's and stays. False
// when it could not be written.
bool ensureWinIni(const std::filesystem::path& programDir);

}  // namespace platform
