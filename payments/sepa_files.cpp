/*
 * Reads and writes the small text files that accompany a SEPA export, finds a free name for the
 * export and writes it. Reading goes through textOf() and linesOf(), and lines that do not parse
 * are passed over. readMandates() and writeMandates() mirror each other: the map key is joined
 * from three columns on reading and cut into them again on writing. No state is kept between
 * calls, so each one looks at the disk afresh.
 */
#include "payments/sepa_files.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "payments/regular_file.h"
#include "store/files.h"

namespace payments {

namespace {

constexpr std::string_view kCreditorIdKey = "Glaeubiger-ID=";

store::Result<std::string> textOf(const std::filesystem::path& file, std::size_t maxBytes)
{
    const auto bytes = readRegularFile(file, maxBytes);
    if (!bytes.ok())
        return bytes.error();
    return std::string(bytes->begin(), bytes->end());
}

// Accepts LF and CRLF files alike. A '\r' left at the end would make the date column of a mandate
// 11 characters long, and fromIsoDate() would refuse it.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Keeps empty fields, so "a\t\tb" gives three parts and an empty line gives one empty part.
// readMandates() relies on this when it counts columns.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = line.find(separator, start);
        parts.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

std::string isoDate(const store::Date& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<store::Date> fromIsoDate(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Checking the digits first keeps std::stoi below from throwing and from accepting signs or
    // blanks. "2024-01-31" then yields day 31, month 1, year 2024; a date such as 2024-02-31 is
    // left to isCalendarDate().
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    const store::Date date{std::stoi(text.substr(8, 2)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(0, 4))};
    if (!isCalendarDate(date))
        return std::nullopt;
    return date;
}

store::Err writeText(const std::filesystem::path& file, const std::string& text)
{
    return store::replaceFileContents(file, std::span<const char>(text.data(), text.size()));
}

}  // namespace

std::optional<std::string> readCreditorId(const std::filesystem::path& programDir)
{
    const auto file = store::findFileNoCase(programDir, kSepaSettingsFileName);
    if (!file)
        return std::nullopt;
    const auto text = textOf(*file, kMaxSepaSettingsSize);
    if (!text.ok())
        return std::nullopt;
    // The first valid identifier wins; a line with the key but an invalid value does not end the
    // search.
    for (const std::string& line : linesOf(*text)) {
        if (!line.starts_with(kCreditorIdKey))
            continue;
        const auto id = compactCreditorId(line.substr(kCreditorIdKey.size()));
        if (id && isValidCreditorId(*id))
            return id;
    }
    return std::nullopt;
}

store::Err writeCreditorId(const std::filesystem::path& programDir, std::string_view compactId)
{
    // Tries to read the existing file first, because the write below replaces the whole contents
    // with a single line.
    if (const auto file = store::findFileNoCase(programDir, kSepaSettingsFileName))
        if (const auto text = textOf(*file, kMaxSepaSettingsSize); !text.ok())
            return store::Err::ReadFailed;
    return writeText(store::resolveNoCase(programDir, kSepaSettingsFileName),
                     std::string(kCreditorIdKey) + std::string(compactId) + "\n");
}

store::Result<Mandates> readMandates(const std::filesystem::path& folder)
{
    Mandates mandates;
    const auto file = store::findFileNoCase(folder, kMandateFileName);
    if (!file)
        return mandates;
    const auto text = textOf(*file, kMaxMandateFileSize);
    // NotFound can still come up here if the file vanishes between the search and the read; that
    // counts as having no mandates.
    if (!text.ok())
        return text.error() == store::Err::NotFound ? store::Result<Mandates>(mandates) : text.error();
    for (const std::string& line : linesOf(*text)) {
        const auto parts = split(line, '\t');
        if (parts.size() != 5 || !isSepaReference(parts[3]))
            continue;
        // Two lines with the same key leave one mandate, the later one.
        if (const auto date = fromIsoDate(parts[4]))
            mandates[mandateKey(parts[0], parts[1], parts[2])] = Mandate{parts[3], *date};
    }
    return mandates;
}

store::Err writeMandates(const std::filesystem::path& folder, const Mandates& mandates)
{
    std::string text;
    for (const auto& [key, mandate] : mandates) {
        // The name may hold '|' itself: only the first two separators are the key's.
        const auto first = key.find('|');
        // For the key "100|42|A|B" the separators are at 3 and 6, which gives the columns "100",
        // "42" and "A|B".
        const auto second = key.find('|', first + 1);
        const std::string line =
            key.substr(0, first) + "\t" + key.substr(first + 1, second - first - 1) + "\t" + key.substr(second + 1);
        text += line + "\t" + mandate.reference + "\t" + isoDate(mandate.signedOn) + "\n";
    }
    if (text.size() > kMaxMandateFileSize)
        return store::Err::Full;
    return writeText(store::resolveNoCase(folder, kMandateFileName), text);
}

std::string freeSepaFileName(const std::filesystem::path& folder, SepaKind kind, const store::DateTime& created)
{
    const std::string name = sepaFileName(kind, created);
    if (!store::findFileNoCase(folder, name))
        return name;
    // Cuts off the four characters of ".xml", so that a taken "X.xml" leads to "X-2.xml", then
    // "X-3.xml".
    const std::string stem = name.substr(0, name.size() - 4);
    for (int n = 2;; ++n) {
        const std::string next = stem + "-" + std::to_string(n) + ".xml";
        if (!store::findFileNoCase(folder, next))
            return next;
    }
}

store::Err writeSepaFile(const std::filesystem::path& folder, const std::string& name, std::string_view xml)
{
    if (!store::isPlainFileName(name))
        return store::Err::WriteFailed;
    // Looks again although freeSepaFileName() has done so, since a file may have appeared in
    // between and replaceFileContents() would take its place.
    if (store::findFileNoCase(folder, name))
        return store::Err::Full;
    return store::replaceFileContents(folder / name, std::span<const char>(xml.data(), xml.size()));
}

}  // namespace payments
