#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "payments/dtaus.h"
#include "store/result.h"

// What booking entry takes from the payments of a bank or customer diskette.
namespace payments {

// The booking's sign for a diskette of this header: credit ('+') for money coming in (a bank's
// credits "GB", one's own direct debits "LK"), debit ('-') for "GK" and "LB"; nothing for a header
// of another kind (booked as debit, shown without sign).
std::optional<char> bookingSign(std::span<const char> aRecord);

// One payment as booking entry shows and books it (UTF-8; DIN 66003 umlauts as umlauts).
struct ImportedPayment {
    std::string textKey;      // positions 45-49: the statement type
    std::string purpose;      // positions 156-182: the booking text
    std::string whole;        // positions 51-59: Mark (80-88 on a Euro diskette: Euro)
    std::string hundredths;   // positions 60-61: Pfennig (89-90: Cent)
    std::string name;         // positions 94-120
    bool euro = false;        // from a Euro diskette: the list says so
};
ImportedPayment importedPayment(std::span<const char> cRecord, Currency currency = Currency::DeutscheMark);

// The line of list 119 for payment `number` (from 1).
std::string importListLine(std::size_t number, const ImportedPayment& payment, std::optional<char> sign);

struct DisketteImport {
    ARecord aRecord{};
    std::vector<ImportedPayment> payments;
};
// The header and every payment of a DTAUS file, by the scanning rule. NotFound without file,
// Corrupt for a file shorter than a header, ReadFailed when it cannot be read.
store::Result<DisketteImport> readDisketteForImport(const std::filesystem::path& file);

}  // namespace payments
