/*
 * Turns the payment records of a DTAUS file into the texts that booking entry lists and books.
 * readDisketteForImport reads the header first, takes the currency from it and passes that to
 * importedPayment for every scanned record. If the header or the scan fails, the caller gets the
 * error and no partial list.
 */
#include "payments/booking_import.h"

#include "payments/dtaus_file.h"
#include "resources/own_texts.h"
#include "store/cp1252.h"

namespace payments {

std::optional<char> bookingSign(std::span<const char> aRecord)
{
    const auto kind = kindOf(aRecord);
    if (!kind)
        return std::nullopt;
    return *kind == Kind::BankCredit || *kind == Kind::CustomerDebit ? '+' : '-';
}

ImportedPayment importedPayment(std::span<const char> c, Currency currency)
{
    const auto text = [&](std::size_t position, std::size_t width) {
        return store::cp1252ToUtf8(field(c, position, width));
    };
    // The first 9 characters are whole units and the next 2 hundredths: "00000123450" gives
    // "000001234" and "50". Leading zeros are kept.
    const auto amount = amountOf(c, currency);
    return {text(45, 5),
            disketteText(field(c, 156, 27)),
            store::cp1252ToUtf8(amount.substr(0, 9)),
            store::cp1252ToUtf8(amount.substr(9, 2)),
            disketteText(field(c, 94, 27)),
            currency == Currency::Euro};
}

std::string importListLine(std::size_t number, const ImportedPayment& payment, std::optional<char> sign)
{
    return std::to_string(number) + "\t| " + payment.textKey + "\t| " + payment.whole + "." + payment.hundredths +
           (payment.euro ? resources::ownString(resources::OwnText::EuroSuffix) : std::string()) + " " +
           (sign ? std::string(1, *sign) : std::string()) + "  | " + payment.name;
}

store::Result<DisketteImport> readDisketteForImport(const std::filesystem::path& file)
{
    const auto a = readARecord(file);
    if (!a.ok())
        return a.error();
    DisketteImport result;
    // The header goes into the result as well, so the caller can get the booking sign from it
    // through bookingSign.
    result.aRecord = *a;
    const Currency currency = currencyOf(*a);
    const auto scanned = scanFile(file, [&](std::size_t, std::size_t, std::span<const char> c) {
        result.payments.push_back(importedPayment(c, currency));
        return true;
    });
    if (!scanned.ok())
        return scanned.error();
    return result;
}

}  // namespace payments
