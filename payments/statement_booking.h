#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bookings/booking_record.h"
#include "payments/bank_statement.h"
#include "store/result.h"

namespace payments {

// The booking text of an entry: the other party and the purpose, separated by ", ", cut to the
// 100 characters a booking holds; characters a booking cannot hold become '?'.
std::string bookingText(const StatementEntry& entry);

// The booking an entry becomes: the statement's number (0 to 65535), the entry's transaction code
// as statement type ("AUSZ" without one), its date, amount and sign. The old balance is left to
// the one who appends it.
bookings::BookingRecord bookingOf(const StatementEntry& entry, std::int32_t statementNumber);

// Whether `booking` stands for the entry: the same date, amount, sign and text.
bool sameBooking(const StatementEntry& entry, const bookings::BookingRecord& booking);

// The line of an entry in the import list: date, amount with H or S, the other party and the
// purpose, separated by "\t| "; "(gebucht) " before the party when it is booked already.
std::string entryLine(const StatementEntry& entry, bool booked);

// A signed amount in cents as the program shows balances: "1234.56 H" or "78.00 S".
std::string balanceText(std::int64_t cents);

// What the balances say, in one line: the opening balance against the account's balance before
// the statement's entries (`before` less the entries booked already), else the closing balance
// against the balance after booking the marked entries.
std::string balanceCheckText(const BankStatement& statement, std::int64_t before, std::int64_t alreadyBooked,
                             std::int64_t after);

// The bank references of entries already imported, per account IBAN: the file "ktoimp.ref" of
// the program directory, one "IBAN;reference" per line. It is read only as a regular file within
// its cap (see regular_file.h) and never written beyond it.
inline constexpr std::size_t kMaxReferencesFileSize = 16u << 20;
class ImportedReferences {
public:
    explicit ImportedReferences(std::filesystem::path programDir);
    // The references of one account; a missing or unreadable file has none.
    std::set<std::string> of(const std::string& iban) const;
    // Adds references of one account, crash-safely. A file that cannot be read is left as it is
    // (its error is returned); Full when the file would grow beyond the cap.
    store::Err add(const std::string& iban, const std::vector<std::string>& references);

private:
    std::filesystem::path m_programDir;
};

}  // namespace payments
