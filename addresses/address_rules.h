#pragma once

#include <optional>
#include <string>
#include <variant>

#include "addresses/address_record.h"
#include "platform/dialog_template.h"

namespace addresses {

// The address form as typed (UTF-8); the salutation is the chosen entry, empty for none.
struct AddressInput {
    std::string salutation;
    std::string addition1;
    std::string name;
    std::string addition2;
    std::string street;
    std::string postcode;
    std::string town;
    std::string country;
    std::string telephone;
    std::string fax;
    std::string videotex;
    std::string remark;
    std::string bankName;
    std::string bankCode;
    std::string accountNumber;
};

// The first field that failed and the message to show for it.
struct FieldError {
    platform::ControlId control = -1;
    int message = 0;
    bool operator==(const FieldError&) const = default;
};

inline constexpr int kFieldRequired = 916;
inline constexpr int kFieldNotNumeric = 917;

// Checks the required fields in the form's order (salutation, name, street, postcode, town;
// the postcode digits only) and builds the record. Empty means no characters: blanks are input
// here. Each text fills at most its field. `shown` is the record the form was filled from: bytes
// of its fields that cp1252 leaves undefined (shown as U+FFFD) are kept.
std::variant<AddressRecord, FieldError> validateAddress(const AddressInput& input, const AddressRecord& shown = {});

// The first field in the form's order that holds a '|': the address prints split their lines
// at it, so it is refused.
std::optional<platform::ControlId> fieldWithBar(const AddressInput& input);

// The form's fields of a record, as the form shows them.
AddressInput inputOf(const AddressRecord& record);

}  // namespace addresses
