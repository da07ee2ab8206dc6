/*
 * Builds the help and program file paths from programDir, so Context must keep that member
 * declared before both.
 */
#include "session/context.h"

#include "store/data_files.h"

namespace session {

Context::Context(platform::Host& host, std::filesystem::path programDirectory)
    : host(host),
      programDir(std::move(programDirectory)),
      helpFile(programDir / store::kHelpFileName),
      programFile(programDir / "ZARVELLO")
{
}

}  // namespace session
