#include "printing/payment_form_report.h"

#include <string>

#include "payments/payment_form.h"
#include "platform/dialog.h"
#include "printing/print_state.h"
#include "resources/dialogs/uebfor.h"
#include "session/context.h"

namespace printing {

namespace {

namespace u = resources::uebfor;

// A field's place on the form in tenths of a centimetre, and where the next field of its row
// begins (0: none, the field may reach the paper's edge). Account numbers, bank codes and the
// amount print whole, narrower where the room ends; names and purposes end with "…" there.
struct Place {
    platform::ControlId field;
    int x;
    int y;
    Fit fit = Fit::Ellipsis;
    int next = 0;
};

constexpr Place kPlaces[] = {
    {u::kPayeeName, 8, 10},
    {u::kPayeeAccount, 8, 19, Fit::Condense, 105},
    {u::kPayeeBlz, 105, 19, Fit::Condense},
    {u::kPayeeBank, 8, 27},
    {u::kAmount, 84, 37, Fit::Condense},
    {u::kPurpose, 8, 45},
    {u::kPurpose2, 8, 53},
};
constexpr Place kTransferPayer[] = {{u::kPayerName, 8, 62}, {u::kPayerAccount, 8, 70, Fit::Condense}};
constexpr Place kCodPayer{u::kPayerName, 8, 62};

}  // namespace

void printPaymentForm(session::Context& ctx, PrintState& p, platform::Dialog* caller)
{
    if (!caller)
        return;
    const bool cod = ctx.currentFunction == payments::kCodForm;
    const auto& s = ctx.settings;
    const int h = payments::shiftTenths(cod ? s.codFormShiftX : s.transferFormShiftX);
    const int v = payments::shiftTenths(cod ? s.codFormShiftY : s.transferFormShiftY);
    // Whole tenths keep the products exact before they are cut to whole dots.
    const auto print = [&](const Place& place, const std::string& text) {
        Column room;
        if (place.next > 0)
            room.right = (h + place.next) * p.dotsPerCmX / 10 - p.dotsPerCmX / 4;
        printText(p, (h + place.x) * p.dotsPerCmX / 10, (v + place.y) * p.dotsPerCmY / 10, text, Role::Normal,
                  Rule::Without, room, place.fit);
    };
    for (const Place& place : kPlaces)
        print(place, caller->text(place.field));
    if (cod) {
        // The payer and the address as one text; nothing for an empty form part.
        const std::string name = caller->text(u::kPayerName);
        const std::string address = caller->text(u::kPayerBank);
        print(kCodPayer, name.empty() && address.empty() ? std::string() : name + ", " + address);
        return;
    }
    for (const Place& place : kTransferPayer)
        print(place, caller->text(place.field));
}

}  // namespace printing
