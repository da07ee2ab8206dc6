#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "store/posix_file.h"
#include "store/result.h"

// Reading the files of the payments that may lie on a diskette or stick, or be put beside the
// program by hand: only regular files within a size cap are read, so a link to a device or a
// pipe under a DTAUS or mandate file's name is refused at once instead of hanging the program or
// filling its memory.
namespace payments {

// `path` opened for reading when it is a regular file (also behind a link) of at most `maxBytes`.
// NotFound when it does not exist, Full when it is larger, ReadFailed for any other kind of file
// or a failed open. Never blocks on a pipe.
store::Result<store::FileHandle> openRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The whole of such a file, with the same failures.
store::Result<std::vector<char>> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace payments
