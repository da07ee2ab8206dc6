#pragma once

// Customer diskettes for the SEPA tests, byte for byte as the diskette dialogs write them, and
// foreign payment records with extension parts.

#include <string>
#include <vector>

#include "dtaus_fixture.h"
#include "payments/dtaus.h"

namespace sepa_diskette {

struct Payment {
    std::string name;
    std::string blz;
    std::string account;
    std::uint64_t cents;
    std::string purpose;
    std::string internalNumber;
};

inline payments::CInput input(const Payment& p, payments::Kind kind)
{
    payments::CInput c;
    c.blz = p.blz;
    c.account = p.account;
    c.textKey = kind == payments::Kind::CustomerDebit ? "05000" : "51000";
    c.cents = p.cents;
    c.name = p.name;
    c.purpose = p.purpose;
    c.internalNumber = p.internalNumber;
    return c;
}

// Appends the E record over the C records of `file` (from offset 128 on).
inline void close(std::vector<char>& file)
{
    payments::Trailer sums;
    payments::scanPayments(std::span<const char>(file), [&](std::size_t, std::size_t, std::span<const char> c) {
        payments::addToTrailer(sums, c);
        return true;
    });
    dtaus_fixture::append(file, payments::buildERecord(sums));
}

// A whole diskette: A record (ordering party 37050198 / 1234567890, "MUSTERMANN GMBH"), the
// payments in 256-byte slots, the E record. Texts are cp1252 in capitals as the dialogs store them.
inline std::vector<char> diskette(payments::Kind kind, const std::vector<Payment>& payments)
{
    const auto a = dtaus_fixture::header(kind);
    std::vector<char> file(a.begin(), a.end());
    for (const Payment& p : payments)
        dtaus_fixture::append(file, payments::buildCSlot(input(p, kind), a));
    close(file);
    return file;
}

// A payment record of another program with extension parts (type, 27 characters each) in whole
// 128-byte blocks.
inline std::vector<char> withExtensions(const payments::ARecord& a, const Payment& p,
                                        const std::vector<std::pair<std::string, std::string>>& parts)
{
    auto slot = payments::buildCSlot(input(p, payments::Kind::CustomerCredit), a);
    const std::size_t length = payments::kCFixedSize + parts.size() * 29;
    payments::putField(slot, 1, payments::rightAligned(std::to_string(length), 4));
    payments::putField(slot, 186, payments::rightAligned(std::to_string(parts.size()), 2));
    std::vector<char> bytes(slot.begin(), slot.end());
    bytes.resize(payments::recordSpan(slot), ' ');
    for (std::size_t j = 1; j <= parts.size(); ++j) {
        const std::size_t at = j <= 2 ? 188 + (j - 1) * 29 : 257 + (j - 3) / 4 * 128 + (j - 3) % 4 * 29;
        std::string text = parts[j - 1].second;
        text.resize(27, ' ');
        payments::putField(bytes, at, parts[j - 1].first + text);
    }
    return bytes;
}

}  // namespace sepa_diskette
