#include "setup/remover.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/program_lock.h"
#include "setup/installer.h"
#include "setup/texts.h"
#include "store/files.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

// Removes what the list names; a file that is gone already counts as removed. Returns the files
// that stay.
std::vector<std::string> removeFiles(const fs::path& folder, const std::vector<std::string>& files)
{
    std::vector<std::string> left;
    for (const auto& file : files) {
        const fs::path path = folder / file;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT)
                left.push_back(file);
            continue;
        }
        // unlink takes a link itself, never what it points at; a folder in its place stays.
        if (S_ISDIR(info.st_mode) || ::unlink(path.c_str()) != 0)
            left.push_back(file);
    }
    // Folders the installation made go when nothing else is in them.
    for (const auto& file : files) {
        for (fs::path parent = fs::path(file).parent_path(); !parent.empty(); parent = parent.parent_path())
            if (::rmdir((folder / parent).c_str()) != 0)
                break;
    }
    return left;
}

}  // namespace

std::optional<std::vector<std::string>> parseFileList(std::string_view text)
{
    std::vector<std::string> files;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        std::string_view rest = line;
        while (true) {
            const std::size_t slash = rest.find('/');
            if (!store::isPlainFileName(rest.substr(0, slash)))
                return std::nullopt;
            if (slash == std::string_view::npos)
                break;
            rest.remove_prefix(slash + 1);
        }
        files.emplace_back(line);
    }
    return files;
}

int runRemover(platform::Host& host, const RemoverEnvironment& environment)
{
    const Config& config = environment.config;
    const std::string product = productName(config);
    const std::string folder = environment.programFolder.string();
    const auto warn = [&](const std::string& text) {
        host.messageBox({text, config.title, platform::Icon::Exclamation});
    };

    const auto list = store::readFileContents(environment.programFolder / Installer::kFileList);
    const auto files = list.ok() ? parseFileList(std::string_view(list->data(), list->size())) : std::nullopt;
    if (!files || files->empty()) {
        warn(std::string(text::kNoInstallationPrefix) + folder + std::string(text::kNoInstallationSuffix));
        return 1;
    }
    const std::string dataStay = std::string(text::kDataStayPrefix) + folder + ".";
    const std::string question = std::string(text::kRemoveQuestionPrefix) + product + std::string(text::kRemoveQuestionFolder) +
                                 folder + std::string(text::kRemoveQuestionFiles) + joined(*files) +
                                 std::string(text::kRemoveQuestionMenu) + dataStay;
    if (host.messageBox({question, config.title, platform::Icon::Question, platform::Buttons::YesNo}) !=
        platform::Button::Yes)
        return 1;

    // The running program keeps its files; nor may it start while they go.
    platform::ProgramLock lock(environment.programFolder);
    if (lock.state() == platform::ProgramLock::State::Busy) {
        warn(product + std::string(text::kRemoveRunningMiddle) + folder + std::string(text::kRunningEnd) + product +
             std::string(text::kRemoveRunningSuffix));
        return 1;
    }
    // The menu first: a menu item must never start a program that is gone.
    if (environment.programManager.removeInstallation(config.groupName, environment.programFolder) != store::Err::Ok) {
        warn(std::string(text::kMenuNotRemoved));
        return 1;
    }
    // The remover and the list go last: while a file stays, the removal can be run again.
    std::vector<std::string> others;
    for (const auto& file : *files)
        if (file != environment.ownFileName)
            others.push_back(file);
    const std::vector<std::string> left = removeFiles(environment.programFolder, others);
    if (!left.empty()) {
        warn(std::string(text::kNotRemovedPrefix) + joined(left) + "\n\n" + dataStay);
        return 1;
    }
    (void)removeFiles(environment.programFolder, {environment.ownFileName, std::string(Installer::kFileList)});
    host.messageBox({product + std::string(text::kRemovedSuffix) + dataStay, config.title, platform::Icon::Information});
    return 0;
}

}  // namespace setup
