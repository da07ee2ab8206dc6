#pragma once

namespace platform {
class Dialog;
}
namespace session {
struct Context;
}

namespace printing {

struct PrintState;

// Jobs 453 and 454: the texts of the payment-form dialog at their places on the pre-printed
// form, moved by the form kind's shifts.
void printPaymentForm(session::Context& ctx, PrintState& p, platform::Dialog* caller);

}  // namespace printing
