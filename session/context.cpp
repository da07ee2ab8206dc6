#include "session/context.h"

namespace session {

Context::Context(platform::Host& host, std::filesystem::path programDirectory)
    : host(host),
      programDir(std::move(programDirectory)),
      helpFile(programDir / "ZARVELLO.HLP"),
      programFile(programDir / "ZARVELLO")
{
}

}  // namespace session
