#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The drives the installer works with: the source drive that holds the installation diskette
// the user put in, and the drive letters a target directory may be typed on. A diskette is a
// folder. Letters are upper case.

namespace setup {

class Drives {
public:
    virtual ~Drives() = default;

    virtual char sourceLetter() const = 0;
    // Folder of diskette k (from 1) when it is in the source drive.
    virtual std::filesystem::path diskette(int k) const = 0;
    // Volume label of diskette k; nullopt when it has none.
    virtual std::optional<std::string> label(int k) const = 0;
    // Size of the source drive in bytes.
    virtual std::uint64_t sourceSize() const = 0;
    // Folder a drive letter stands for; nullopt for a drive that does not exist.
    virtual std::optional<std::filesystem::path> folder(char letter) const = 0;
    // Free bytes of the file system that holds `folder` (or would: its nearest existing parent).
    virtual std::optional<std::uint64_t> freeSpace(const std::filesystem::path& folder) const = 0;
    // Drive of the Windows directory: the proposed target lies in its root.
    virtual char windowsDrive() const = 0;
};

// Drives over plain folders: one folder per diskette, its name being its volume label, and a
// folder per target drive letter. The source drive's size is that of the file system holding
// the first diskette's folder: a diskette (or a small image) passes the installer's start-up
// check, a folder on a hard disk needs test mode.
class FolderDrives : public Drives {
public:
    static constexpr std::uint64_t kDisketteSize = 1'474'560;   // 3.5" high density

    FolderDrives(char sourceLetter, std::vector<std::filesystem::path> diskettes,
                 std::map<char, std::filesystem::path> targets, std::uint64_t sourceSize = kDisketteSize);

    char sourceLetter() const override { return m_sourceLetter; }
    std::filesystem::path diskette(int k) const override;
    std::optional<std::string> label(int k) const override;
    std::uint64_t sourceSize() const override { return m_sourceSize; }
    std::optional<std::filesystem::path> folder(char letter) const override;
    std::optional<std::uint64_t> freeSpace(const std::filesystem::path& folder) const override;
    char windowsDrive() const override { return 'C'; }

private:
    char m_sourceLetter;
    std::vector<std::filesystem::path> m_diskettes;
    std::map<char, std::filesystem::path> m_targets;
    std::uint64_t m_sourceSize;
};

// The folders of diskettes 1..count when diskette 1 is `first`: a folder whose name ends in a
// number has its further diskettes beside it, numbered on ("DISK1", "DISK2"); any other folder
// stands for every diskette.
std::vector<std::filesystem::path> disketteFolders(const std::filesystem::path& first, int count);

// Size in bytes of the file system that holds `folder`; nullopt when it cannot be asked.
std::optional<std::uint64_t> fileSystemSize(const std::filesystem::path& folder);

// The drives of a real run: drive A is the folder the installer was started from (diskette 1),
// drive C the home folder. Once the platform layer maps drive letters to folders (WIN.INI), a
// Drives over that mapping takes this one's place; nothing else of the installer changes.
FolderDrives drivesForRun(const std::filesystem::path& setupFolder, int disketteCount);

}  // namespace setup
