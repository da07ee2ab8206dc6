/*
 * Checks a typed DOS-style directory and maps such paths to folders on the host, with the drive
 * letter looked up through Drives.
 */
#include "setup/target_dir.h"

#include "setup/texts.h"

namespace setup {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

TargetCheck checkTarget(std::string_view typed, std::string_view sourceDirectory, char sourceLetter)
{
    // The cut comes before the checks, so the "\" inserted below can make the result one character
    // longer than the limit.
    std::string target(typed.substr(0, kTargetLimit));
    if (target.size() < 2 || target[1] != ':')
        return {target, std::string(text::kDriveMissing)};
    // "C:PROG" becomes "C:\PROG", and a bare "C:" becomes "C:\".
    if (target.size() < 3 || target[2] != '\\')
        target.insert(2, 1, '\\');
    const char drive = upper(target[0]);
    if (drive == upper(sourceLetter) && drive != 'C')
        return {target, std::string(text::kDriveWrong)};
    if (target == sourceDirectory)
        return {target, std::string(text::kTargetIsSource)};
    return {target, {}};
}

std::optional<std::filesystem::path> hostPath(std::string_view path, const Drives& drives)
{
    if (path.size() < 2 || path[1] != ':')
        return std::nullopt;
    auto folder = drives.folder(upper(path[0]));
    if (!folder)
        return std::nullopt;
    std::string part;
    for (const char c : path.substr(2)) {
        if (c == '\\' || c == '/') {
            // Empty parts are skipped, so a doubled or trailing separator does not change the
            // folder.
            if (!part.empty())
                *folder /= part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        *folder /= part;
    return folder;
}

std::string joinPath(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    // An empty directory gets the separator too: "X" alone becomes "\X".
    if (path.empty() || path.back() != '\\')
        path += '\\';
    path += name;
    return path;
}

}  // namespace setup
