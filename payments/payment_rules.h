#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "payments/diskette_files.h"
#include "payments/dtaus.h"
#include "platform/dialog_template.h"

namespace payments {

// The first field that failed, the message to show and where the focus goes.
struct FieldError {
    platform::ControlId control = -1;
    int message = 0;
    bool informationIcon = false;   // an impossible date: shown with the information icon
    bool operator==(const FieldError&) const = default;
};

// The header form as typed (UTF-8).
struct HeaderInput {
    std::string name;
    std::string blz;
    std::string account;
    std::string reference;
    std::string day;
    std::string month;
    std::string year;
    std::string bankName;
    std::string disketteNumber;
    std::string placeAndDate;
};

struct ValidHeader {
    ARecord aRecord;
    HeaderDetails details;   // cp1252
};

// Checks the header in the form's fixed order and builds the A record. For a diskette being
// edited (`existing`), name, bank code and account are not the form's to change: they are neither
// checked nor rebuilt, and the A record keeps every byte of `existing` but reference and date.
std::variant<ValidHeader, FieldError> validateHeader(const HeaderInput& input, Kind kind,
                                                     const std::optional<ARecord>& existing = std::nullopt);

// Whether an account number as stored holds a letter: allowed, but bank programs refuse it.
bool hasLetter(std::string_view account);

// The payment form as typed (UTF-8); paymentType is the selected line of the type list.
struct PaymentInput {
    std::string firstBlz;
    std::string name;
    std::string blz;
    std::string account;
    std::string purpose;
    std::string amount;
    std::string paymentType;
    std::string internalNumber;
};

// Checks a payment in the form's fixed order and builds its slot for the diskette of aRecord.
std::variant<CSlot, FieldError> validatePayment(const PaymentInput& input, Kind kind, const ARecord& aRecord);

// The payment types a diskette of this kind offers, in list order (15 for credit transfers, 6
// for direct debits). The text key is the first five characters of a line.
std::vector<std::string_view> paymentTypes(Kind kind);
// The line of the kind's list whose key the text begins with.
std::optional<std::size_t> paymentTypeOfKey(Kind kind, std::string_view text);

}  // namespace payments
