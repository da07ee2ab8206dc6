#pragma once

#include <string_view>

#include "platform/host.h"
#include "store/result.h"

namespace session {
struct Context;
}

namespace payments {

// A box of the program's own kind for the questions whose buttons or icon differ from the usual
// ones (954 asks with the information icon, 263 with Yes and No).
platform::Button askWith(session::Context& ctx, int id, std::string_view text, platform::Icon icon,
                         platform::Buttons buttons, std::string_view caption);

// Tells the user that a write to the diskette failed (nothing there changed).
void showWriteFailure(session::Context& ctx, store::Err err);

}  // namespace payments
