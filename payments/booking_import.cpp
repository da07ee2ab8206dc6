#include "payments/booking_import.h"

#include "payments/dtaus_file.h"
#include "store/cp1252.h"

namespace payments {

std::optional<char> bookingSign(std::span<const char> aRecord)
{
    const auto kind = kindOf(aRecord);
    if (!kind)
        return std::nullopt;
    return *kind == Kind::BankCredit || *kind == Kind::CustomerDebit ? '+' : '-';
}

ImportedPayment importedPayment(std::span<const char> c)
{
    const auto text = [&](std::size_t position, std::size_t width) {
        return store::cp1252ToUtf8(field(c, position, width));
    };
    return {text(45, 5), text(156, 27), text(51, 9), text(60, 2), text(94, 27)};
}

std::string importListLine(std::size_t number, const ImportedPayment& payment, std::optional<char> sign)
{
    return std::to_string(number) + "\t| " + payment.textKey + "\t| " + payment.whole + "." + payment.hundredths +
           " " + (sign ? std::string(1, *sign) : std::string()) + "  | " + payment.name;
}

store::Result<DisketteImport> readDisketteForImport(const std::filesystem::path& file)
{
    const auto a = readARecord(file);
    if (!a.ok())
        return a.error();
    DisketteImport result;
    result.aRecord = *a;
    const auto scanned = scanFile(file, [&](std::size_t, std::size_t, std::span<const char> c) {
        result.payments.push_back(importedPayment(c));
        return true;
    });
    if (!scanned.ok())
        return scanned.error();
    return result;
}

}  // namespace payments
