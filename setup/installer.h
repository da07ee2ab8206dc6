#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_lock.h"
#include "platform/program_manager.h"
#include "setup/drives.h"
#include "setup/slots.h"

// The installation after the directory dialog: the copy over all diskettes, the menu group, the
// follow-up program, and the checks and the pre-run program before it.

namespace setup {

// What the installer asks of its window.
class InstallerUi {
public:
    virtual ~InstallerUi() = default;
    // Text 101: copy text, diskette prompt, "Aufruf einrichten", closing text (CR LF breaks).
    virtual void showText(std::string_view text) = 0;
    virtual void showPercent(int percent) = 0;
    // Handles what the user did meanwhile; false once the installation is cancelled.
    virtual bool pump() = 0;
    // Shows and focuses "&Ok" and waits for it; false when the installation is cancelled.
    // Afterwards "&Ok" is hidden again and "&Abbrechen" has the focus.
    virtual bool waitForOk() = 0;
    virtual void warning(std::string_view text, std::string_view caption) = 0;
    virtual void information(std::string_view text, std::string_view caption) = 0;
    virtual void beep() = 0;
};

// Starts the pre-run and follow-up programs (an argument vector, never a shell) and tells when
// a started one has ended.
class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    // nullopt when the program does not start.
    virtual std::optional<int> start(const std::vector<std::string>& argv) = 0;
    virtual bool running(int handle) = 0;
};

class Installer {
public:
    static constexpr std::size_t kBlockSize = 32768;
    static constexpr std::uint64_t kLargestDiskette = 20'000'000;   // larger drives count as 1 400 000
    static constexpr std::uint64_t kDisketteCapacity = 1'400'000;
    static constexpr std::uint64_t kLargestSourceDrive = 10'000'000;
    // The list of the files an installation put into its directory, for the remover.
    static constexpr std::string_view kFileList = "SETUP.LST";

    Installer(Config config, Drives& drives, InstallerUi& ui, platform::ProgramManager& programManager,
              ProgramRunner& runner, std::string ownFileName);

    const Config& config() const { return m_config; }
    // "A:" for the root of drive A, or the folder that replaced the diskettes.
    const std::string& sourceDirectory() const { return m_sourceDirectory; }
    // The target as proposed: the root of the Windows drive and the proposed directory.
    std::string proposedTarget() const;
    const std::vector<ProgramItem>& items() const { return m_items; }
    // The installer's own program file: copied into the target directory as the remover, which
    // the group's item "<group> entfernen" starts. Without it there is no remover.
    void setOwnProgramFile(std::filesystem::path file) { m_ownProgramFile = std::move(file); }
    // The group commands given, as their command texts.
    const std::vector<std::string>& commands() const { return m_commands; }

    // Start-up: the drive size rule (unless in test mode). Shows its warning; false: end.
    bool sourceDriveAccepted(bool testMode);
    // Start-up: runs the pre-run program when one is configured and then takes an unpacked
    // "###SETUP.###" as the source. False after its failure was shown: abort.
    bool runPreRunProgram();

    // "&Ok" in the directory dialog: the checks and the making of the directory. Returns the
    // warning to show; empty when the target is set. The program directory's lock is held from
    // then until the files are copied: a running program refuses the target (the dialog stays),
    // and the program cannot start before its files are whole.
    std::string acceptTarget(std::string_view typed);
    const std::string& target() const { return m_target; }

    // The copy, the group, the follow-up program. False after an abort was shown.
    bool install();

    // Every end: an unpacked "###SETUP.###" of a pre-run program is removed.
    void cleanUp();

    // The abort: its text in a warning with the title as caption.
    void abort();

private:
    enum class Walk { Check, Measure, Copy };

    // The copy of every diskette and the remover; the lock goes afterwards, whatever happened.
    bool copyAll();
    bool copyRemover();
    bool writeFileList();
    std::filesystem::path iconOf(const std::string& programPath) const;
    bool walk(const std::filesystem::path& folder, const std::string& relative, Walk mode);
    bool copyFile(const std::filesystem::path& source, const std::string& relative, const std::string& name);
    // The target folder of a file in `relative` below the diskette's root, made in tree mode.
    std::filesystem::path targetFolder(const std::string& relative) const;
    bool waitForDiskette(int k);
    void noteCopied(const std::string& name, const std::filesystem::path& target);
    void createGroup();
    void startFollowUp();
    void waitUntilEnded(int handle);
    void showPercent();
    bool fail(std::string text);
    std::filesystem::path unpackFolder() const;
    std::filesystem::path sourceFolder(int k) const;

    Config m_config;
    Drives& m_drives;
    InstallerUi& m_ui;
    platform::ProgramManager& m_programManager;
    ProgramRunner& m_runner;
    std::string m_ownFileName;
    std::vector<ProgramItem> m_items;
    std::string m_sourceDirectory;
    std::optional<std::filesystem::path> m_unpacked;   // "###SETUP.###" in place of the diskettes
    std::string m_target;
    std::filesystem::path m_targetFolder;
    std::vector<std::string> m_commands;
    std::string m_followUpPath;   // set when the follow-up program was copied
    std::filesystem::path m_ownProgramFile;
    std::string m_removerPath;    // set when the remover was copied
    std::unique_ptr<platform::ProgramLock> m_lock;
    std::vector<std::string> m_copiedFiles;   // below the target folder, "/" between folders
    std::uint64_t m_total = 0;    // bytes to copy, then per percent
    std::uint64_t m_copied = 0;
    std::uint64_t m_files = 0;
    int m_percent = -1;
};

// Whether a copied file is the program item or follow-up program of this name: file names
// compared without regard to case; a name that got ".EXE" for want of an extension also
// matches the file without one, as programs carry no extension here.
bool sameProgram(std::string_view itemName, std::string_view fileName);

// The expected label of diskette k: "&n" replaced by k, a "." after the 8th character of a
// longer one.
std::string expectedLabel(std::string_view slot, int k);

// Percent of `copied` for `perPercent` bytes per percent, clamped to 0-100.
int progressPercent(std::uint64_t copied, std::uint64_t perPercent);

// Replaces the first occurrence of `what`.
std::string replaceFirst(std::string text, std::string_view what, std::string_view with);

// Whether a folder name of a diskette can be rebuilt below the target: not empty, not "." or
// "..", and without a backslash, "/" or ":" (which would split it or lead out of the target).
bool isPlainFolderName(std::string_view name);

// Keeps `file` beside itself under the first free name of "<name>.alt", "<name>.alt.2", ... up to
// ".alt.99", never replacing one; a kept file that already holds the same bytes is taken as it
// is. nullopt when it cannot be kept.
std::optional<std::filesystem::path> keepBeside(const std::filesystem::path& file);

}  // namespace setup
