#pragma once

#include <functional>
#include <string>
#include <variant>

#include "platform/dialog_template.h"
#include "standingorders/standing_order_record.h"

namespace standingorders {

// The form of the standing-order dialog as typed (UTF-8).
struct StandingOrderInput {
    std::string mark;
    std::string day;
    std::string statementType;
    std::string text;
    std::string whole;
    std::string hundredths;
    bool credit = true;
};

// The first field that failed and the message to show for it.
struct FieldError {
    platform::ControlId control = -1;
    int message = 0;
    bool operator==(const FieldError&) const = default;
};

// Asked after the mark was found not empty: whether a stored entry has it already.
using MarkTaken = std::function<bool(const store::FixedText<3>& mark)>;

// Checks the fields in the form's fixed order (mark, the mark check when markTaken is given,
// statement type, text, amount, day) and builds the record, texts as typed. Empty means no
// characters: blanks are input here. Day, whole part and hundredths take digits only.
std::variant<StandingOrderRecord, FieldError> validateStandingOrder(const StandingOrderInput& input,
                                                                    const MarkTaken& markTaken = {});

}  // namespace standingorders
