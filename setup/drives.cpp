/*
 * Maps drive letters and diskette numbers to host folders and asks the file system for sizes.
 * drivesForRun builds the object: disketteFolders lists the diskette folders and fileSystemSize
 * supplies the source size. The constructor then enters the first diskette under the source
 * letter. Later lookups only read that state; a letter, label or size that cannot be had comes
 * back as nullopt.
 */
#include "setup/drives.h"

#include <sys/statvfs.h>

#include <cstdint>
#include <cstdlib>

namespace setup {

namespace fs = std::filesystem;

FolderDrives::FolderDrives(char sourceLetter, std::vector<fs::path> diskettes, std::map<char, fs::path> targets,
                           std::uint64_t sourceSize)
    : m_sourceLetter(sourceLetter), m_diskettes(std::move(diskettes)), m_targets(std::move(targets)),
      m_sourceSize(sourceSize)
{
    // emplace leaves an existing entry alone, so a target already given for the source letter
    // wins.
    m_targets.emplace(m_sourceLetter, m_diskettes.empty() ? fs::path() : m_diskettes.front());
}

fs::path FolderDrives::diskette(int k) const
{
    if (m_diskettes.empty())
        return {};
    // Numbers out of range are clamped: with two folders, k = 0 gives the first and k = 5 the
    // second.
    const auto index = static_cast<std::size_t>(k < 1 ? 0 : k - 1);
    return m_diskettes[index < m_diskettes.size() ? index : m_diskettes.size() - 1];
}

std::optional<std::string> FolderDrives::label(int k) const
{
    const fs::path folder = diskette(k);
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return std::nullopt;
    return folder.filename().string();
}

std::optional<fs::path> FolderDrives::folder(char letter) const
{
    const auto found = m_targets.find(letter);
    if (found == m_targets.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::uint64_t> FolderDrives::freeSpace(const fs::path& folder) const
{
    fs::path existing = folder;
    std::error_code ec;
    // The target may not exist yet, so this climbs to a folder that does. The root has no relative
    // part, which ends the loop.
    while (!fs::exists(existing, ec) && existing.has_relative_path())
        existing = existing.parent_path();
    struct statvfs info {};
    if (existing.empty() || ::statvfs(existing.c_str(), &info) != 0)
        return std::nullopt;
    // Widened before multiplying, so large file systems do not overflow a narrower type.
    return std::uint64_t(info.f_bavail) * info.f_frsize;
}

std::optional<std::uint64_t> fileSystemSize(const fs::path& folder)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return std::nullopt;
    return std::uint64_t(info.f_blocks) * info.f_frsize;
}

std::vector<fs::path> disketteFolders(const fs::path& first, int count)
{
    std::vector<fs::path> folders{first};
    const std::string name = first.filename().string();
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    // "DISK1" with count 3 gives DISK1, DISK2, DISK3; "SETUP" has no digits and is repeated three
    // times.
    for (int k = 2; k <= count; ++k)
        folders.push_back(digits == name.size() ? first : first.parent_path() / (name.substr(0, digits) + std::to_string(k)));
    return folders;
}

FolderDrives drivesForRun(const fs::path& setupFolder, int disketteCount)
{
    const char* home = std::getenv("HOME");
    std::map<char, fs::path> targets;
    if (home && *home)
        targets.emplace('C', fs::path(home));
    // Unknown counts as large: such a source is no diskette.
    const std::uint64_t size = fileSystemSize(setupFolder).value_or(UINT64_MAX);
    return FolderDrives('A', disketteFolders(setupFolder, disketteCount), std::move(targets), size);
}

}  // namespace setup
