#pragma once

#include <cstdint>

namespace session {
struct Context;
}

namespace accounts {

// The account at `position` becomes the current account: the shared record, its booking file
// name and count, the display texts and the balance. An account record whose balance or date
// disagrees with the last booking of its booking file is rewritten to agree first. Enables the
// statement menu items 1050, 1150, 1250 and 1300 and invalidates the main window (when there is
// one). A missing account file or no readable account there leaves no current account.
void makeAccountCurrent(session::Context& ctx, std::int32_t position);

}  // namespace accounts
