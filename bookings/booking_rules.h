#pragma once

#include <string>
#include <variant>

#include "bookings/booking_record.h"
#include "platform/dialog_template.h"
#include "store/amount.h"

namespace bookings {

// The booking form as typed (UTF-8), one text per control.
struct BookingInput {
    std::string statementNo, statementType, text;
    std::string day, month, year, whole, hundredths;
    bool credit = true;   // "Haben  (+)" selected, else "Soll  (-)"
};

// The first field of the form that fails: its message, the control that gets the focus, and
// whether the box carries the information icon instead of the exclamation mark.
struct BookingFieldError {
    platform::ControlId control = -1;
    int message = 0;
    bool informationIcon = false;
    bool operator==(const BookingFieldError&) const = default;
};

// Checks the fields in the form's fixed order and builds the booking from them with the given
// old balance; a two-digit year is windowed (00-49 is 20yy). The first failing field wins.
std::variant<BookingRecord, BookingFieldError> validateBooking(const BookingInput& input,
                                                               const store::SignedAmount& oldBalance);

}  // namespace bookings
