#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "accounts/account_file.h"
#include "accounts/account_record.h"
#include "platform/dialog_template.h"
#include "session/context.h"
#include "store/result.h"

namespace accounts {

// The account form as typed (UTF-8), one text per control.
struct AccountInput {
    std::string bankName, bankTown, bankStreet, telephone, fax, blz, description;
    std::string holderName, holderTown, holderStreet, accountNumber;
    std::string day, month, year, whole, hundredths;
    bool credit = true;   // "Haben  (+)" selected, else "Soll  (-)"
};

// The first field of the form that fails: its message, the control that gets the focus, and
// whether the box carries the information icon instead of the exclamation mark.
struct FieldError {
    platform::ControlId control = -1;
    int message = 0;
    bool informationIcon = false;
    bool operator==(const FieldError&) const = default;
};

// Checks the fields in the form's fixed order and builds the record from them: umlauts in BLZ
// and account number become plain vowels, a two-digit year is windowed (00-49 is 20yy), the
// reserved bytes stay zero. The first failing field wins.
std::variant<AccountRecord, FieldError> validateAccount(const AccountInput& input);

// True when a different booking file would serve `accountNumber` than `self`'s: another
// account's booking file name equals its name without regard to case, the name is one of the
// program's own data files, or a file of that name exists that is not `self`'s booking file.
// Reads the whole account file (not only the listed accounts); ReadFailed when it cannot.
store::Result<bool> findBookingFileCollision(const std::filesystem::path& programDir, std::string_view accountNumber,
                                             std::optional<std::size_t> self);

// The sum of the balances of the listed accounts: credits and debits apart, whole parts and
// hundredths apart, then netted. A missing file gives 0 and '+'; a damaged balance counts nothing.
session::TotalBalance totalBalance(const AccountFile& file);

}  // namespace accounts
