/*
 * Reads and replaces whole files through the descriptor functions, and finds directory entries
 * without regard to ASCII case. The two halves are independent and keep no state between calls. In
 * the lookup, findFileNoCase tries the exact spelling before it walks the directory, and
 * resolveNoCase falls back to the spelling it was given.
 */
#include "store/files.h"

#include <algorithm>
#include <system_error>

#include "store/posix_file.h"
#include "store/text.h"

namespace store {
namespace {

}  // namespace

Err replaceFileContents(const std::filesystem::path& target, std::span<const char> bytes)
{
    return writeViaTemp(target, [&](BufferedWriter& out) { return out.put(bytes) ? Err::Ok : Err::WriteFailed; });
}

Result<std::vector<char>> readFileContents(const std::filesystem::path& path)
{
    auto file = openForReading(path);
    if (!file.ok())
        return file.error();
    const auto size = fileSize(file->fd());
    if (!size.ok())
        return size.error();
    // Reads on past the length found, in case the file grew in between.
    std::vector<char> bytes(*size + 1);
    std::size_t used = 0;
    for (;;) {
        const auto got = readAt(file->fd(), used, std::span(bytes).subspan(used));
        if (!got.ok())
            return got.error();
        used += *got;
        // A short read means the end was reached; a full buffer means more may follow. A 10-byte
        // file gets 11 bytes of room and ends after one read. Had it grown to 11, the buffer would
        // double to 22 and reading go on at offset 11. The extra byte also gives an empty file a
        // buffer that can double.
        if (used < bytes.size())
            break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(used);
    return bytes;
}

bool isPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& dir, std::string_view name)
{
    if (!isPlainFileName(name))
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path exact = dir / name;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // entry.
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error)))
        return exact;
    std::optional<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // The smallest matching spelling, so the choice does not depend on directory order.
        if (equalNoCase(entry, name) && (!found || entry < found->filename().string()))
            found = it->path();
    }
    return found;
}

std::filesystem::path resolveNoCase(const std::filesystem::path& dir, std::string_view name)
{
    return findFileNoCase(dir, name).value_or(dir / name);
}

}  // namespace store
