/*
 * Finds and reads WIN.INI in the program directory, answers questions about its [windows] entries
 * and writes a default file when none exists. Each question reads the file and scans its text from
 * the top, with nothing kept here between calls. Without a readable file there is no default
 * printer, but the PDF viewer stays enabled.
 */
#include "platform/win_ini.h"

#include "platform/config_file.h"
#include "store/files.h"
#include "store/text.h"

namespace platform {

namespace {

std::string_view trimmed(std::string_view text)
{
    // Counting '\r' as blank lets files with CRLF line ends give the same values as those with LF.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> readWinIni(const std::filesystem::path& programDir)
{
    const auto file = store::findFileNoCase(programDir, kWinIniFileName);
    if (!file)
        return std::nullopt;
    return readRegularFile(*file, kMaxWinIniSize);
}

std::optional<std::string> iniValue(std::string_view content, std::string_view section, std::string_view key)
{
    bool inSection = false;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        const std::string_view line = trimmed(content.substr(0, end));
        // The last line may lack a newline; npos + 1 would wrap to 0 and repeat that line forever.
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A heading without ']' still ends the section above it, so the entries below it
            // belong to none.
            inSection = close != std::string_view::npos && store::equalNoCase(trimmed(line.substr(1, close - 1)), section);
            continue;
        }
        // Only the first '=' separates, so "a=b=c" gives the key "a" the value "b=c".
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos && store::equalNoCase(trimmed(line.substr(0, equals)), key))
            return std::string(trimmed(line.substr(equals + 1)));
    }
    return std::nullopt;
}

std::optional<PrinterEntry> readDefaultPrinter(const std::filesystem::path& programDir)
{
    const auto text = readWinIni(programDir);
    if (!text)
        return std::nullopt;
    const auto device = iniValue(*text, "windows", "device");
    // Cutting a longer entry would make up a different folder or queue name.
    if (!device || device->size() > kDeviceEntryLength)
        return std::nullopt;
    return parsePrinterEntry(*device);
}

bool pdfViewerEnabled(const std::filesystem::path& programDir)
{
    const auto text = readWinIni(programDir);
    const auto value = text ? iniValue(*text, "windows", "pdfviewer") : std::nullopt;
    if (!value)
        return true;
    for (const std::string_view off : {"no", "0", "off", "false", "nein"})
        if (store::equalNoCase(*value, off))
            return false;
    return true;
}

}  // namespace platform

namespace platform {

bool ensureWinIni(const std::filesystem::path& programDir)
{
    // The search ignores case, so a "win.ini" does not get a second file beside it.
    if (store::findFileNoCase(programDir, kWinIniFileName))
        return true;
    return store::replaceFileContents(programDir / kWinIniFileName, kDefaultWinIni) == store::Err::Ok;
}

}  // namespace platform
