#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace session {
struct Context;
}

namespace accounts {

// Values of ctx.currentFunction that open the account dialog in its four modes.
inline constexpr std::int16_t kNewAccountFunction = 201;
inline constexpr std::int16_t kShowAccountFunction = 202;
inline constexpr std::int16_t kChangeAccountFunction = 203;
inline constexpr std::int16_t kDeleteAccountFunction = 204;

// KONEIN in the mode of ctx.currentFunction (201 new, 202 show, 203 change, 204 delete; any other
// value shows). In modes 202-204 the caller has put the account into ctx.accountRecord and its
// position into ctx.accountDialogPosition. Returns 0 after "Konto &Ändern" and after a confirmed
// deletion, 1 otherwise. A deletion removes the booking file, then the record; the current account
// is cleared when it was the deleted one and follows its account when it lay behind it. The caller
// keeps the account count, removes an empty account file and renames a changed booking file.
int runAccountDialog(session::Context& ctx);

// Clears the current account (texts, booking file name, balance); when there is a main window,
// grays menu items 1050, 1150, 1250 and 1300 and repaints it.
void clearCurrentAccount(session::Context& ctx);

// True when accountNumber's booking file name is another account's (ignoring `self`, a
// position) without regard to case, one of the program's own data files, or an existing file no
// account owns. Also true when the account file cannot be read, as the name is not known free.
bool bookingFileTaken(const session::Context& ctx, std::string_view accountNumber, std::optional<std::size_t> self);

}  // namespace accounts
