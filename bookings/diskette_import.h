#pragma once

#include <cstddef>
#include <functional>

namespace platform {
class Dialog;
}
namespace session {
struct Context;
}

namespace bookings {

// The payments of a bank or customer diskette in booking entry (list 119 and its buttons).
class DisketteImport {
public:
    // "DTA-Dis&kette...": asks for the drive (LAUFWERK for 475) and lists the diskette's payments.
    void read(session::Context& ctx, platform::Dialog& dlg);
    // "DT&A-Auswahl": fills the form from the payment of the selected line.
    void takeSelected(session::Context& ctx, platform::Dialog& dlg);
    // "Liste &DTA-Sätze": fills the form from the payment chosen in the record list.
    void chooseFromList(session::Context& ctx, platform::Dialog& dlg);
    // "Alle DTA-&Sätze...": offers every payment in turn; Yes books it through `book` (false when
    // the booking was refused, which ends the run).
    void offerAll(session::Context& ctx, platform::Dialog& dlg, const std::function<bool()>& book);

private:
    // Fills type, text, amount and sign from payment `number` (from 1); false when it cannot.
    bool fill(session::Context& ctx, platform::Dialog& dlg, std::size_t number);

    std::size_t m_count = 0;
};

}  // namespace bookings
