#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace session {
struct Context;
}

namespace payments {

// ctx.currentFunction of the two form kinds; also their print jobs.
inline constexpr std::int16_t kTransferForm = 453;
inline constexpr std::int16_t kCodForm = 454;

// An alignment shift as stored ("1.5") in tenths of a centimetre, 0 to 49; anything else is 0.
int shiftTenths(std::string_view text);
// Tenths 0 to 49 as the lists and the settings write them: digit, point, digit.
std::string shiftText(int tenths);

// UEBFOR for the form kind in ctx.currentFunction (kCodForm, otherwise the transfer form).
// Nothing of the form is kept; "&Ausrichten" stores the kind's shifts. Returns 0.
int runPaymentForm(session::Context& ctx);

}  // namespace payments
