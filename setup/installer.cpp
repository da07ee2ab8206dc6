/*
 * Copies the contents of one or more diskettes into a target directory, then sets up the program
 * group and runs an optional follow-up program. A pre-run program may first unpack the files to a
 * folder, which then replaces the diskettes as the source, so it has to run before a target is
 * accepted. acceptTarget fixes the target and takes the program lock that install holds while
 * copying. During the copy, walk passes files to copyFile, which records the installed paths that
 * the file list, the group items and the follow-up start use afterwards. cleanUp removes the
 * unpacked files and so belongs after the copy.
 */
#include "setup/installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "setup/target_dir.h"
#include "setup/texts.h"
#include "store/files.h"
#include "store/posix_file.h"
#include "tools/settings_patch/settings_patch.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUnpackFolder = "###SETUP.###";
// Program files are read whole to find their settings block; larger files are no program.
constexpr std::size_t kLargestProgramFile = 256u << 20;

// Changes ASCII letters only, whatever the locale; the bytes of other characters compare exactly.
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool equalNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return upper(x) == upper(y); });
}

bool endsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && equalNoCase(text.substr(text.size() - end.size()), end);
}

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // The member is cleared first, so the destructor cannot close the same number twice. With
    // nothing open it reports success.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }
    void reset() { (void)close(); }

private:
    int m_fd;
};

// `size` comes from the caller's fstat. A file that has shrunk since then gives a short read and
// nullopt rather than a partly filled buffer.
std::optional<std::vector<char>> readWhole(int fd, std::size_t size)
{
    if (size > kLargestProgramFile)
        return std::nullopt;
    std::vector<char> bytes(size);
    const auto got = store::readAt(fd, 0, bytes);
    if (!got.ok() || *got != size)
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<char>> readWhole(const fs::path& file)
{
    // O_NOFOLLOW refuses a link as the last part of the path, and O_NONBLOCK keeps the open from
    // hanging on a pipe until the regular-file test below rejects it.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return readWhole(fd.get(), static_cast<std::size_t>(info.st_size));
}

// The entries of a folder sorted by name, so the walk order does not depend on the file system.
std::optional<std::vector<fs::directory_entry>> listFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    std::vector<fs::directory_entry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return std::nullopt;
        entries.push_back(*it);
    }
    // A failed increment turns the iterator into the end iterator, which leaves the loop before
    // the test inside it. Without this check a half-read folder would pass for a complete one.
    if (ec)
        return std::nullopt;
    std::ranges::sort(entries, {}, [](const fs::directory_entry& e) { return e.path().filename().string(); });
    return entries;
}

// The settings a new program file takes over from the one it replaces.
struct CarriedSettings {
    std::optional<std::vector<char>> fields;
    std::size_t at = 0;     // where they go in the new file
    bool unknown = false;   // the old file's settings block has another layout
};

// Has three outcomes. Nothing to carry: there is no regular old file, or the new file has no
// settings block. Fields and their position: both files have a block. `unknown`: the new file has
// a block, but no fields could be got from the old one, which includes an old file that could not
// be read. Must run before the rename, while `target` still is the old file.
CarriedSettings settingsToCarry(int source, std::size_t size, const fs::path& target)
{
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return {};
    const auto fresh = readWhole(source, size);
    const auto at = fresh ? settings_patch::settingsFieldsPosition(*fresh) : std::nullopt;
    if (!at)
        return {};
    const auto previous = readWhole(target);
    auto fields = previous ? settings_patch::settingsFields(*previous) : std::nullopt;
    const bool unknown = !fields;
    return {std::move(fields), *at, unknown};
}

// A new file beside its target, removed unless it was renamed over the target whole.
class TemporaryFile {
public:
    // A leftover of an interrupted run is removed first, because O_EXCL refuses an existing name.
    // A directory of that name stays, and the open then fails; callers see this as a negative
    // fd(). Mode 0600 keeps other users out until the caller sets the final mode.
    explicit TemporaryFile(fs::path path) : m_path(std::move(path))
    {
        struct stat leftover {};
        if (::lstat(m_path.c_str(), &leftover) == 0 && !S_ISDIR(leftover.st_mode))
            ::unlink(m_path.c_str());
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    ~TemporaryFile()
    {
        // An open descriptor here means renameOver was not reached, so the partial file is
        // dropped. This is what cleans up after the early returns in copyFile.
        if (m_fd >= 0) {
            ::close(m_fd);
            ::unlink(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    int fd() const { return m_fd; }

    // Synced, closed and renamed; false when any step fails (the file is then removed).
    bool renameOver(const fs::path& target)
    {
        // The data is synced before the rename, so that after a crash the target name does not
        // stand for unwritten contents. The descriptor is closed even when the sync failed, and
        // clearing m_fd tells the destructor that nothing is left to do. Call it once, with an
        // open file.
        const bool synced = ::fsync(m_fd) == 0;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        if (!synced || !closed || ::rename(m_path.c_str(), target.c_str()) != 0) {
            ::unlink(m_path.c_str());
            return false;
        }
        (void)store::syncDirectory(target.parent_path());
        return true;
    }

private:
    fs::path m_path;
    int m_fd = -1;
};

// Looks at the entry itself: a link to a directory does not count, so walk cannot be led out of
// the source or into a loop by one.
bool isRealDirectory(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

// A synced new file `target` holding `bytes`; never replaces an existing one.
bool writeExclusive(const fs::path& target, std::span<const char> bytes, mode_t mode)
{
    Fd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return false;
    // The final mode is set only after the contents are written. The result of close counts too,
    // since some file systems report a failed write only then.
    if (!store::writeAll(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 || !fd.close()) {
        ::unlink(target.c_str());
        return false;
    }
    return true;
}

// Runs of blanks count as one separator and quotes have no meaning: "  /a   b " gives "/a" and
// "b".
std::vector<std::string> splitBlanks(std::string_view text)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c == ' ') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

}  // namespace

// A backslash is an ordinary character in a host file name, but walk joins folder names with it
// and targetFolder splits at it: a folder called "a\b" would turn into "a" holding "b".
bool isPlainFolderName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

// Keeps the present contents of `file` under a second name and returns that name. The names tried
// are ".alt", ".alt.2" and so on to ".alt.99"; nullopt means none could be used or the file could
// not be read. Existing files are never overwritten.
std::optional<fs::path> keepBeside(const fs::path& file)
{
    constexpr int kMostKept = 99;
    const auto bytes = readWhole(file);
    struct stat info {};
    if (!bytes || ::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    for (int n = 1; n <= kMostKept; ++n) {
        fs::path kept = file;
        kept += n == 1 ? std::string(".alt") : ".alt." + std::to_string(n);
        struct stat existing {};
        if (::lstat(kept.c_str(), &existing) == 0) {
            // An identical copy from an earlier installation is used again, so repeated runs do
            // not pile up copies.
            if (S_ISREG(existing.st_mode) && readWhole(kept) == bytes)
                return kept;
            continue;
        }
        if (errno != ENOENT)
            continue;
        // A second name for the same file; a copy where the file system has no hard links.
        if (::link(file.c_str(), kept.c_str()) != 0) {
            // The name was taken between the lstat and the link, so the next number is tried.
            // Other errors lead to a copy. A hard link is enough here because renaming a new file
            // over `file` replaces only that name; the old contents live on under the kept one.
            if (errno == EEXIST)
                continue;
            if (!writeExclusive(kept, *bytes, info.st_mode & 0777))
                return std::nullopt;
        }
        (void)store::syncDirectory(kept.parent_path());
        return kept;
    }
    return std::nullopt;
}

// The item may carry an ".EXE" that the file lacks: "APP.EXE" matches "app" and "app.exe", but not
// "app.png". It does not work the other way round: the item "APP" does not match "app.exe".
bool sameProgram(std::string_view itemName, std::string_view fileName)
{
    if (equalNoCase(itemName, fileName))
        return true;
    return endsWithNoCase(itemName, ".EXE") && fileName.find('.') == std::string_view::npos &&
           equalNoCase(itemName.substr(0, itemName.size() - 4), fileName);
}

// Text without the placeholder comes back unchanged.
std::string replaceFirst(std::string text, std::string_view what, std::string_view with)
{
    if (const std::size_t at = text.find(what); at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

// Labels longer than eight characters get a dot after the eighth, as in an 8.3 name:
// "INSTALLDISK&n" for diskette 2 becomes "INSTALLD.ISK2", while "DISK2" stays as it is.
std::string expectedLabel(std::string_view slot, int k)
{
    std::string label = replaceFirst(std::string(slot), "&n", std::to_string(k));
    if (label.size() > 8)
        label.insert(8, 1, '.');
    return label;
}

// 4,500 bytes at 100 bytes per percent give 45. The cap is needed because the total can be an
// estimate that the bytes really copied exceed.
int progressPercent(std::uint64_t copied, std::uint64_t perPercent)
{
    if (perPercent == 0)
        return 100;
    return static_cast<int>(std::min<std::uint64_t>(copied / perPercent, 100));
}

Installer::Installer(Config config, Drives& drives, InstallerUi& ui, platform::ProgramManager& programManager,
                     ProgramRunner& runner, std::string ownFileName)
    : m_config(std::move(config)), m_drives(drives), m_ui(ui), m_programManager(programManager), m_runner(runner),
      m_ownFileName(std::move(ownFileName))
{
    if (!m_config.programItems.empty())
        m_items = parseProgramItems(m_config.programItems);
    // This is the name shown to the user, such as "A:", not a host path; sourceFolder gives the
    // folder that is read.
    m_sourceDirectory = std::string(1, m_drives.sourceLetter()) + ":";
}

std::string Installer::proposedTarget() const
{
    return std::string(1, m_drives.windowsDrive()) + ":\\" + m_config.proposedDirectory;
}

fs::path Installer::unpackFolder() const
{
    return m_drives.folder(m_drives.windowsDrive()).value_or(fs::path()) / kUnpackFolder;
}

// Once files are unpacked, the diskette number no longer matters.
fs::path Installer::sourceFolder(int k) const { return m_unpacked ? *m_unpacked : m_drives.diskette(k); }

// Returns false in every case, so callers can report an error and leave in one statement.
bool Installer::fail(std::string text)
{
    m_ui.warning(text, text::kErrorCaption);
    return false;
}

// The lock is released before the message, so the directory is not held while the user reads it.
// Files already copied stay.
void Installer::abort()
{
    m_lock.reset();
    m_ui.warning(text::kIncomplete, m_config.title);
}

// drivesForRun reports an unknown size as the largest possible value, so such a source gets
// through in test mode only.
bool Installer::sourceDriveAccepted(bool testMode)
{
    if (testMode || m_drives.sourceSize() <= kLargestSourceDrive)
        return true;
    return fail(m_ownFileName + std::string(text::kMustStartFromDiskette));
}

// True also when no program is configured. An exit status is not looked at: what counts is whether
// the unpack folder has entries afterwards. If it has none, installation goes on from the
// diskettes.
bool Installer::runPreRunProgram()
{
    if (m_config.preRunProgram.empty())
        return true;
    const fs::path program = sourceFolder(1) / m_config.preRunProgram;
    const std::string shown = joinPath(m_sourceDirectory, m_config.preRunProgram);
    if (::access(program.c_str(), R_OK) != 0)
        return fail(std::string(text::kProgram) + shown + std::string(text::kNotOnDiskettes));
    const auto root = m_drives.folder(m_drives.windowsDrive()).value_or(fs::path());
    const auto handle = m_runner.start({program.string(), root.string(), sourceFolder(1).string()});
    if (!handle)
        return fail(std::string(text::kProgram) + shown + std::string(text::kCannotStart));
    waitUntilEnded(*handle);
    const fs::path unpacked = unpackFolder();
    const auto entries = isRealDirectory(unpacked) ? listFolder(unpacked) : std::nullopt;
    if (entries && !entries->empty()) {
        m_unpacked = unpacked;
        m_sourceDirectory = joinPath(std::string(1, m_drives.windowsDrive()) + ":", kUnpackFolder);
        // With a count of 1, copyAll measures the files instead of estimating and never asks for
        // another diskette.
        m_config.disketteCount = 1;
    }
    return true;
}

// Returns an empty string when the directory is accepted, otherwise the message to show. m_target
// and m_targetFolder are set only at the end, so a refused directory does not change them.
std::string Installer::acceptTarget(std::string_view typed)
{
    const char sourceLetter = m_unpacked ? m_drives.windowsDrive() : m_drives.sourceLetter();
    const TargetCheck check = checkTarget(typed, m_sourceDirectory, sourceLetter);
    if (!check.error.empty())
        return check.error;
    const auto folder = hostPath(check.target, m_drives);
    if (!folder)
        return std::string(text::kCannotCreateDirectory) + check.target;
    // The same folder under another name, or one inside the diskette, would copy into itself.
    std::error_code ec;
    const fs::path source = fs::weakly_canonical(sourceFolder(1), ec);
    const fs::path wanted = fs::weakly_canonical(*folder, ec);
    // For the source /a/disk, the target /a/disk/x gives "x" and the source itself gives ".", both
    // refused; /a/other gives "../other" and is accepted. Links were resolved above, so another
    // spelling of the same folder is caught.
    const auto inside = wanted.lexically_relative(source);
    if (!source.empty() && !inside.empty() && *inside.begin() != "..")
        return std::string(text::kTargetIsSource);
    // Creates the last level only; a missing parent makes the directory unacceptable.
    if (!fs::is_directory(*folder, ec) && !fs::create_directory(*folder, ec))
        return std::string(text::kCannotCreateDirectory) + check.target;
    // Only a busy lock refuses the directory. Otherwise the lock object stays in m_lock until
    // install has copied or abort is called.
    m_lock = std::make_unique<platform::ProgramLock>(*folder);
    if (m_lock->state() == platform::ProgramLock::State::Busy) {
        m_lock.reset();
        const std::string product = productName(m_config);
        return product + std::string(text::kRunningMiddle) + check.target + std::string(text::kRunningEnd) + product +
               std::string(text::kRunningSuffix);
    }
    m_target = check.target;
    m_targetFolder = *folder;
    return {};
}

// Called after each copied block, so the display is touched only when the whole percentage
// changes.
void Installer::showPercent()
{
    const int percent = progressPercent(m_copied, m_total);
    if (percent != m_percent)
        m_ui.showPercent(percent);
    m_percent = percent;
}

// Needs a target accepted before. The result tells only whether the copying succeeded; trouble
// with the group or the follow-up program is shown as a warning and does not change it.
bool Installer::install()
{
    const bool copied = copyAll();
    m_lock.reset();   // before anything starts the program
    if (!copied)
        return false;
    createGroup();
    startFollowUp();
    return true;
}

bool Installer::copyAll()
{
    std::uint64_t capacity = m_drives.sourceSize();
    if (capacity > kLargestDiskette)
        capacity = kDisketteCapacity;
    m_total = 0;
    // A single source can be measured exactly. With several diskettes the later ones are not in
    // the drive yet, so each is counted as full.
    if (m_config.disketteCount == 1) {
        if (!walk(sourceFolder(1), {}, Walk::Measure))
            return false;
    } else {
        m_total = capacity * static_cast<std::uint64_t>(m_config.disketteCount);
    }
    const char drive = upper(m_target[0]);
    // Free space that cannot be determined counts as none. Files about to be replaced are not
    // credited, since old and new exist side by side until the rename.
    if (m_drives.freeSpace(m_targetFolder).value_or(0) < m_total)
        return fail(std::string(text::kSpacePrefix) + drive + std::string(text::kSpaceSuffix));
    // From here on m_total is bytes per percent, no longer bytes: 1,474,560 becomes 14,745. Under
    // 100 bytes it would be 0, which progressPercent reads as finished, so 10000 keeps the display
    // at 0 until the end.
    m_total /= 100;
    if (m_total == 0)
        m_total = 10000;
    m_copied = 0;
    m_files = 0;
    for (int k = 1; k <= m_config.disketteCount; ++k) {
        if (k > 1) {
            // Moves the progress to where this diskette starts, however full the previous ones
            // were. With two diskettes of 1,474,560 bytes, a percent is 29,491 bytes and the
            // second starts at 50.
            m_copied = capacity * static_cast<std::uint64_t>(k - 1);
            if (!waitForDiskette(k))
                return false;
        }
        // In tree mode every folder name of the diskette is checked before anything of it is copied.
        if (!m_config.flat && !walk(sourceFolder(k), {}, Walk::Check))
            return false;
        if (!walk(sourceFolder(k), {}, Walk::Copy))
            return false;
    }
    m_ui.showPercent(100);
    // The installer's own file is skipped by walk and not counted, so a diskette holding nothing
    // else is empty.
    if (m_files == 0)
        return fail(std::string(text::kDisketteEmpty));
    if (!m_config.followUpProgram.empty() && m_followUpPath.empty())
        return fail(std::string(text::kProgram) + m_config.followUpProgram + std::string(text::kNotOnDiskettes));
    // The order matters: writeFileList does nothing until copyRemover has set m_removerPath, and
    // the list has to include the remover.
    return copyRemover() && writeFileList();
}

// Puts the installer itself into the target directory, where the group's remove item starts it.
// walk leaves this file out, so it arrives only here. Without m_ownProgramFile there is no
// remover, and then no file list either.
bool Installer::copyRemover()
{
    if (m_ownProgramFile.empty())
        return true;
    const fs::path target = m_targetFolder / m_ownFileName;
    const std::string shown = joinPath(m_target, m_ownFileName);
    Fd in(::open(m_ownProgramFile.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return fail(std::string(text::kFile) + m_ownProgramFile.string() + std::string(text::kCannotRead));
    const auto bytes = readWhole(in.get(), static_cast<std::size_t>(info.st_size));
    if (!bytes)
        return fail(std::string(text::kFile) + m_ownProgramFile.string() + std::string(text::kCannotRead));
    TemporaryFile temporary(m_targetFolder / ("." + m_ownFileName + ".setup"));
    if (temporary.fd() < 0 || !store::writeAll(temporary.fd(), *bytes) || ::fchmod(temporary.fd(), 0755) != 0 ||
        !temporary.renameOver(target))
        return fail(std::string(text::kFile) + shown + std::string(text::kCannotCreate));
    m_copiedFiles.push_back(m_ownFileName);
    m_removerPath = target.string();
    return true;
}

// Merges the names of an existing list with those of this run, old ones first and without
// duplicates, and replaces the list in one rename. A missing or unreadable old list counts as
// empty.
bool Installer::writeFileList()
{
    if (m_removerPath.empty())
        return true;
    // An earlier installation into the same directory may have put other files there.
    std::vector<std::string> files;
    if (const auto before = readWhole(m_targetFolder / kFileList)) {
        std::string line;
        for (const char c : *before) {
            // An entry counts only once its newline is reached.
            if (c != '\n') {
                line += c;
                continue;
            }
            if (!line.empty() && std::ranges::find(files, line) == files.end())
                files.push_back(line);
            line.clear();
        }
    }
    for (const auto& file : m_copiedFiles)
        if (std::ranges::find(files, file) == files.end())
            files.push_back(file);
    std::string list;
    for (const auto& file : files) {
        list += file;
        list += '\n';
    }
    fs::path temporaryName = m_targetFolder / ".";
    temporaryName += kFileList;
    temporaryName += ".setup";
    TemporaryFile temporary(temporaryName);
    if (temporary.fd() < 0 || !store::writeAll(temporary.fd(), std::span<const char>(list.data(), list.size())) ||
        ::fchmod(temporary.fd(), 0644) != 0 || !temporary.renameOver(m_targetFolder / kFileList))
        return fail(std::string(text::kFile) + joinPath(m_target, kFileList) + std::string(text::kCannotCreate));
    return true;
}

// Returns false only when the user declines. Without a configured label, any diskette is accepted
// after OK; otherwise the question repeats until the label matches, and a missing label counts as
// a wrong diskette.
bool Installer::waitForDiskette(int k)
{
    showPercent();
    m_ui.beep();
    const std::string prompt = replaceFirst(m_config.diskettePrompt, "&n", std::to_string(k));
    m_ui.showText(prompt);
    while (true) {
        if (!m_ui.waitForOk())
            return false;
        if (m_config.disketteLabel.empty())
            return true;
        const auto label = m_drives.label(k);
        if (label && equalNoCase(*label, expectedLabel(m_config.disketteLabel, k)))
            return true;
        m_ui.showText(std::string(text::kWrongDiskette) + prompt);
        m_ui.beep();
    }
}

// Goes through a folder depth first and stops at the first failure, which has been reported by
// then unless the user broke off. Measure adds file sizes to m_total, Check only looks at folder
// names, Copy copies. `relative` is the path below the source, joined with backslashes and empty
// at the top.
bool Installer::walk(const fs::path& folder, const std::string& relative, Walk mode)
{
    const auto entries = listFolder(folder);
    if (!entries)
        return fail(std::string(text::kFile) + joinPath(m_sourceDirectory, relative) + std::string(text::kCannotRead));
    for (const auto& entry : *entries) {
        const std::string name = entry.path().filename().string();
        const std::string below = relative.empty() ? name : relative + "\\" + name;
        if (isRealDirectory(entry.path())) {
            if (!m_config.flat && !isPlainFolderName(name))
                return fail(std::string(text::kBadFolderPrefix) + joinPath(m_sourceDirectory, below) +
                            std::string(text::kBadFolderSuffix));
            if (!walk(entry.path(), below, mode))
                return false;
            continue;
        }
        // The installer's own name is skipped at any depth, so it is neither measured nor counted
        // as a copied file.
        if (equalNoCase(name, m_ownFileName) || mode == Walk::Check)
            continue;
        if (mode == Walk::Measure) {
            std::error_code ec;
            const auto size = fs::file_size(entry.path(), ec);
            m_total += ec ? 0 : size;
        } else if (!copyFile(entry.path(), relative, name)) {
            return false;
        }
    }
    return true;
}

// Replaces an item's plain name by its installed path, which createGroup needs. The comparison
// uses the file name part, so an item already found still matches, and a file of the same name in
// a later folder takes its place.
void Installer::noteCopied(const std::string& name, const fs::path& target)
{
    if (!m_config.followUpProgram.empty() && sameProgram(m_config.followUpProgram, name))
        m_followUpPath = target.string();
    for (auto& item : m_items) {
        if (sameProgram(fs::path(item.name).filename().string(), name)) {
            item.found = true;
            item.name = target.string();
        }
    }
}

fs::path Installer::targetFolder(const std::string& relative) const
{
    fs::path folder = m_targetFolder;
    if (m_config.flat)
        return folder;
    std::string part;
    // The added backslash ends the last part: "A\B" is read as "A\B\" and gives the folders A and
    // B.
    for (const char c : relative + "\\") {
        if (c != '\\') {
            part += c;
        } else if (!part.empty()) {
            folder /= part;
            part.clear();
        }
    }
    std::error_code ec;
    fs::create_directories(folder, ec);   // an error, for instance because it exists, is ignored
    return folder;
}

// Writes one file beside its target, puts the old file's settings into it, and renames it into
// place. Until the rename every return leaves the old file untouched, and the temporary one is
// removed by its destructor.
bool Installer::copyFile(const fs::path& source, const std::string& relative, const std::string& name)
{
    const std::string sourceShown = joinPath(relative.empty() ? m_sourceDirectory : joinPath(m_sourceDirectory, relative), name);
    const std::string targetShown =
        joinPath(m_config.flat || relative.empty() ? m_target : joinPath(m_target, relative), name);
    const fs::path folder = targetFolder(relative);
    const fs::path target = folder / name;
    m_ui.showText(replaceFirst(replaceFirst(m_config.copyText, "&q", sourceShown), "&z", targetShown));
    noteCopied(name, target);
    ++m_files;

    const auto cannotRead = [&](int error) {
        return fail(std::string(text::kFile) + sourceShown + std::string(text::kCannotRead) +
                    (error == EACCES ? std::string(text::kAccessDenied) : std::string()));
    };
    const auto cannotCreate = [&] { return fail(std::string(text::kFile) + targetShown + std::string(text::kCannotCreate)); };

    // Links are followed here, so a link to a file is copied as its contents. A link to a folder,
    // which walk hands over as a file, fails the regular-file test.
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (in.get() < 0)
        return cannotRead(errno);
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return cannotRead(0);
    const CarriedSettings settings = settingsToCarry(in.get(), static_cast<std::size_t>(info.st_size), target);

    // The new file is written beside the target and renamed over it once it is whole, so an
    // abort in the middle leaves the old file as it was.
    TemporaryFile temporary(folder / ("." + name + ".setup"));
    if (temporary.fd() < 0)
        return cannotCreate();
    std::vector<char> block(kBlockSize);
    for (std::size_t offset = 0;;) {
        const auto got = store::readAt(in.get(), offset, block);
        if (!got.ok())
            return cannotRead(0);
        if (*got == 0)
            break;
        offset += *got;
        m_copied += *got;
        showPercent();
        if (!store::writeAll(temporary.fd(), std::span<const char>(block.data(), *got)))
            return cannotCreate();
        // False means the user broke off; no error is shown for it here.
        if (!m_ui.pump())
            return false;
    }
    // Must come after the copy loop, which would otherwise write the new file's own block over the
    // carried fields.
    if (settings.fields && !store::writeAllAt(temporary.fd(), settings.at, *settings.fields))
        return cannotCreate();
    // The source's times are set after the last write, as a write would change the modification
    // time again. The mask passes on the permission bits but no set-user or set-group bit.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (::futimens(temporary.fd(), times) != 0 || ::fchmod(temporary.fd(), info.st_mode & 0777) != 0)
        return cannotCreate();
    // The old program file holds the user's password and settings; when they cannot be carried
    // over, it stays beside the new one so they can be recovered.
    std::optional<fs::path> kept;
    // Has to happen before the rename, after which the old contents would have no name left. If
    // they cannot be kept, the file is not replaced.
    if (settings.unknown && !(kept = keepBeside(target)))
        return fail(std::string(text::kCannotKeepPrefix) + targetShown + std::string(text::kCannotKeepSuffix));
    if (!temporary.renameOver(target))
        return cannotCreate();
    // The list holds paths relative to the target with forward slashes, such as "SUB/app". In flat
    // mode two source folders may hold the same name, which is listed once.
    const fs::path below = target.lexically_relative(m_targetFolder);
    if (std::ranges::find(m_copiedFiles, below.generic_string()) == m_copiedFiles.end())
        m_copiedFiles.push_back(below.generic_string());
    // Builds the shown name of the kept file by adding its ending to the target's: for "app" kept
    // as "app.alt.2", the part after the first three characters is ".alt.2".
    if (kept)
        m_ui.information(std::string(text::kSettingsUnknownPrefix) + targetShown + std::string(text::kSettingsUnknownMiddle) +
                             targetShown + kept->filename().string().substr(name.size()) +
                             std::string(text::kSettingsUnknownSuffix),
                         m_config.title);
    return true;
}

void Installer::createGroup()
{
    m_ui.showText(text::kSettingUpItems);
    if (m_config.groupName.empty() && m_items.empty())
        return;
    using Kind = platform::GroupCommand::Kind;
    bool failed = false;
    // Records each command in m_commands, even those no longer carried out. After the first
    // failure the rest are not executed, so the user sees one warning rather than one per item.
    const auto run = [&](const platform::GroupCommand& command) {
        m_commands.push_back(command.text());
        if (!failed && m_programManager.execute(command) != store::Err::Ok) {
            failed = true;
            m_ui.warning(text::kGroupFailed, text::kErrorCaption);
        }
    };
    run({Kind::CreateGroup, m_config.groupName, {}, {}});
    run({Kind::ShowGroup, m_config.groupName, {}, {}});
    for (const auto& item : m_items) {
        // An item not among the copied files is left out with a warning. When a follow-up program
        // is configured, it is added under the name it was given instead.
        if (!item.found && m_config.followUpProgram.empty()) {
            m_ui.warning(std::string(text::kProgram) + item.name + std::string(text::kItemNotOnDiskettes),
                         text::kErrorCaption);
            continue;
        }
        // Installing again into the same group does not add a second entry for the same program.
        if (m_programManager.groupHolds(m_config.groupName, item.name))
            continue;
        run({Kind::AddItem, {}, item.name, item.description.size() == 2 ? item.description + " " : item.description, {},
             iconOf(item.name)});
    }
    // The remove item starts the copied installer with the remove argument. It is titled after the
    // group, or the product when the group has no name, and borrows the first item's icon.
    if (!m_removerPath.empty() && !m_programManager.groupHolds(m_config.groupName, m_removerPath)) {
        const std::string group = plainGroupName(m_config);
        const std::string title = (group.empty() ? productName(m_config) : group) + std::string(text::kRemoveItemSuffix);
        run({Kind::AddItem, {}, m_removerPath, title, {std::string(text::kRemoveArgument)},
             m_items.empty() ? fs::path() : iconOf(m_items.front().name)});
    }
}

fs::path Installer::iconOf(const std::string& programPath) const
{
    // The program's icon is a PNG of the program's name beside it ("zarvello.png").
    const fs::path program(programPath);
    // An item that was not copied still has its bare name, so there is no folder to search for an
    // icon.
    if (program.parent_path().empty())
        return {};
    return store::findFileNoCase(program.parent_path(), program.filename().string() + ".png").value_or(fs::path());
}

// The arguments are the configured parameters followed by the target folder: "/x /y" gives the
// program, "/x", "/y" and the folder. copyAll has already failed if the program was not among the
// copied files, so m_followUpPath is set here.
void Installer::startFollowUp()
{
    if (m_config.followUpProgram.empty())
        return;
    std::vector<std::string> argv{m_followUpPath};
    for (auto& parameter : splitBlanks(m_config.followUpParameters))
        argv.push_back(std::move(parameter));
    argv.push_back(m_targetFolder.string());
    const auto handle = m_runner.start(argv);
    if (!handle) {
        m_ui.warning(std::string(text::kProgram) + m_followUpPath + std::string(text::kCannotStart), text::kErrorCaption);
        return;
    }
    waitUntilEnded(*handle);
}

void Installer::waitUntilEnded(int handle)
{
    // Keeps the window responding while the other program runs. The result of pump is ignored, so
    // breaking off has no effect during this wait.
    while (m_runner.running(handle)) {
        (void)m_ui.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Does nothing unless a pre-run program is configured. Only entries directly in the unpack folder
// are removed, not subfolders; the final remove succeeds on an empty folder only, so anything left
// keeps it in place. Errors are ignored.
void Installer::cleanUp()
{
    if (m_config.preRunProgram.empty())
        return;
    const fs::path unpacked = unpackFolder();
    if (!isRealDirectory(unpacked))
        return;
    if (const auto entries = listFolder(unpacked)) {
        for (const auto& entry : *entries) {
            std::error_code ec;
            if (!isRealDirectory(entry.path()))
                fs::remove(entry.path(), ec);   // a link goes, never what it points at
        }
    }
    std::error_code ec;
    fs::remove(unpacked, ec);
}

}  // namespace setup
