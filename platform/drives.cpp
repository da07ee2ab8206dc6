/*
 * Maps drive letters to folders and reports on them. drives() builds its table anew on each call
 * from what readWinIni() returns, and findDrive() and driveListEntries() both work from that
 * table. A Drive only describes a folder; driveFolder() checks it on disk or makes it, and
 * driveSpace() goes through driveFolder() before it asks the file system. The one shared state is
 * the pretended free space, which driveSpace() lays over the real figure.
 */
#include "platform/drives.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>

#include "platform/win_ini.h"

namespace platform {

namespace {

constexpr std::string_view kDrivesSection = "drives";

std::optional<std::uint64_t> g_pretendedFree;

// Expects a lower-case letter: 'b' - 'a' + 'A' is 'B', which gives "Diskette-B".
std::filesystem::path defaultFolder(const std::filesystem::path& programDir, char letter)
{
    return programDir / (std::string("Diskette-") + char(letter - 'a' + 'A'));
}

bool isDirectory(const std::filesystem::path& folder)
{
    // With an error_code the lookup does not throw; a missing or unreadable path simply counts as
    // no directory.
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

std::vector<Drive> drives(const std::filesystem::path& programDir)
{
    const auto ini = readWinIni(programDir);
    std::vector<Drive> result;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const auto value = ini ? iniValue(*ini, kDrivesSection, std::string_view(&letter, 1)) : std::nullopt;
        // An empty value counts as no entry, so "a=" falls back to the default folder, while "c="
        // yields no drive.
        if (value && !value->empty()) {
            std::filesystem::path folder(*value);
            if (folder.is_relative())
                folder = programDir / folder;
            // Normalizing works on the text alone, so the folder need not exist: "/prog/x/../Bank"
            // becomes "/prog/Bank".
            result.push_back({letter, folder.lexically_normal(), true});
        } else if (letter == 'a' || letter == 'b') {
            result.push_back({letter, defaultFolder(programDir, letter), false});
        }
    }
    return result;
}

std::optional<Drive> findDrive(const std::filesystem::path& programDir, char letter)
{
    if (letter >= 'A' && letter <= 'Z')
        letter = char(letter - 'A' + 'a');
    for (const auto& drive : drives(programDir))
        if (drive.letter == letter)
            return drive;
    return std::nullopt;
}

std::optional<std::filesystem::path> driveFolder(const Drive& drive)
{
    if (isDirectory(drive.folder))
        return drive.folder;
    if (drive.configured)
        return std::nullopt;
    // The default folder stands for a diskette that is always inserted.
    if (::mkdir(drive.folder.c_str(), 0700) != 0 && !isDirectory(drive.folder))
        return std::nullopt;
    // Also reached when mkdir failed because the folder appeared after the first check.
    return drive.folder;
}

std::vector<std::string> driveListEntries(const std::filesystem::path& programDir)
{
    std::vector<std::string> entries;
    for (const auto& drive : drives(programDir))
        entries.push_back(std::string("[-") + drive.letter + "-]");
    return entries;
}

std::optional<char> driveLetterOfEntry(std::string_view entry)
{
    if (entry.size() < 3)
        return std::nullopt;
    // Only the position counts, the brackets are not checked: "[-C-]" gives 'c'.
    char letter = entry[2];
    if (letter >= 'A' && letter <= 'Z')
        letter = char(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z')
        return std::nullopt;
    return letter;
}

std::optional<DriveSpace> driveSpace(const Drive& drive)
{
    const auto folder = driveFolder(drive);
    if (!folder)
        return std::nullopt;
    struct statvfs info {};
    if (::statvfs(folder->c_str(), &info) != 0)
        return std::nullopt;
    // statvfs counts blocks in units of f_frsize; f_bsize serves only where that is zero. 1000
    // blocks of 4096 bytes make 4096000 bytes.
    const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    DriveSpace space{std::uint64_t(info.f_blocks) * unit, std::uint64_t(info.f_bavail) * unit,
                     unit != 0 ? unit : 1};
    // Applied after the real query, so a drive without its folder still gives nullopt while a
    // figure is pretended.
    if (g_pretendedFree)
        space.free = *g_pretendedFree;
    return space;
}

void pretendFreeSpace(std::optional<std::uint64_t> bytes) { g_pretendedFree = bytes; }

}  // namespace platform
