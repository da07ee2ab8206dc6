/*
 * Supplies the tests with ready-made header and payment records, so that a test names just the
 * values it is about. The header goes into buildCSlot with each payment, and append strings the
 * finished records together into the bytes of a file.
 */
#pragma once

#include <string>
#include <vector>

#include "payments/dtaus.h"

namespace dtaus_fixture {

inline payments::ARecord header(payments::Kind kind = payments::Kind::CustomerCredit)
{
    payments::AInput a;
    a.kind = kind;
    a.blz = "37050198";
    a.name = "MUSTERMANN GMBH";
    a.date = {7, 3, 95};
    a.account = "1234567890";
    return payments::buildARecord(a);
}

inline payments::CInput payment(std::uint64_t cents, std::string name = "ANNA SCHMIDT", std::string account = "12345678")
{
    payments::CInput c;
    c.blz = "50010517";
    c.account = std::move(account);
    c.textKey = "51000";
    c.cents = cents;
    c.name = std::move(name);
    c.purpose = "RECHNUNG 4711";
    return c;
}

inline void append(std::vector<char>& file, std::span<const char> bytes)
{
    file.insert(file.end(), bytes.begin(), bytes.end());
}

// A C record of `length` (in positions 1-4) padded with blanks to the blocks it takes.
inline std::vector<char> longRecord(const payments::ARecord& a, std::size_t length, std::string name)
{
    auto slot = payments::buildCSlot(payment(100, std::move(name)), a);
    // Just the length changes; no extension parts are written, so the added blocks hold blanks.
    payments::putField(slot, 1, payments::rightAligned(std::to_string(length), 4));
    std::vector<char> bytes(slot.begin(), slot.end());
    // recordSpan reads the length set above, so the order matters: 274 gives 384 bytes. The
    // smallest span is 256, the size of a slot, so nothing is cut off.
    bytes.resize(payments::recordSpan(slot), ' ');
    return bytes;
}

}  // namespace dtaus_fixture
