#pragma once

// DTAUS files as other programs write them, byte for byte in the layout of hbci4j's DTAUS writer
// (a banking library of its own): the currency mark in the A record, the amount in the field of
// that currency (the other one zeros), the customer number field in C positions 32-44, purpose
// lines as extension parts laid out in whole 128-byte blocks, the sum in the E record's field of
// the currency. Texts are stored as given, so DIN 66003 spellings ("M]LLER") go in as they are.

#include <cstdint>
#include <string>
#include <vector>

#include "payments/dtaus.h"

namespace foreign_diskette {

struct Payment {
    std::string name;
    std::uint64_t cents = 0;
    std::size_t parts = 0;   // extension parts "02" with further purpose lines
    std::string purpose = "RECHNUNG";
    std::string blz = "50010517";
    std::string account = "0012345678";
};

struct Diskette {
    payments::Kind kind = payments::Kind::CustomerCredit;
    payments::Currency currency = payments::Currency::Euro;
    std::vector<Payment> payments;
    bool trailer = true;
    std::string orderingName = "MUSTERMANN GMBH";
};

inline std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

inline std::string digits(std::uint64_t value, std::size_t width)
{
    return payments::rightAligned(std::to_string(value), width);
}

// The text of purpose line `line` (from 2) of a payment: "ZEILE <line>" and its payment's name.
inline std::string purposeLine(const Payment& p, std::size_t line)
{
    return padded("ZEILE " + std::to_string(line) + " " + p.name, 27);
}

inline std::vector<char> bytes(const Diskette& d)
{
    const bool euro = d.currency == payments::Currency::Euro;
    const char mark = euro ? '1' : ' ';
    std::string file = "0128A" + std::string(payments::kindCode(d.kind)) + "37050198" + "00000000" +
                       padded(d.orderingName, 27) + "161226" + std::string(4, ' ') + "1234567890" +
                       "0000000000" + std::string(47, ' ') + mark;
    std::uint64_t count = 0, cents = 0, accounts = 0, blzs = 0;
    for (const Payment& p : d.payments) {
        std::string c = digits(187 + 29 * p.parts, 4) + "C" + "37050198" + p.blz + p.account + std::string(13, '0') +
                        "51000" + " " + digits(euro ? 0 : p.cents, 11) + "37050198" + "1234567890" +
                        digits(euro ? p.cents : 0, 11) + "   " + padded(p.name, 27) + std::string(8, ' ') +
                        padded(d.orderingName, 27) + padded(p.purpose, 27) + mark + "  " + digits(p.parts, 2);
        for (std::size_t j = 1; j <= p.parts; ++j) {
            // A part never crosses a 128-byte block.
            if (c.size() % 128 + 29 > 128)
                c.resize(c.size() + 128 - c.size() % 128, ' ');
            c += "02" + purposeLine(p, j + 1);
        }
        c.resize((c.size() + 127) / 128 * 128, ' ');
        file += c;
        ++count;
        cents += p.cents;
        accounts += std::stoull(p.account);
        blzs += std::stoull(p.blz);
    }
    if (d.trailer)
        file += "0128E" + std::string(5, ' ') + digits(count, 7) + digits(euro ? 0 : cents, 13) + digits(accounts, 17) +
                digits(blzs, 17) + digits(euro ? cents : 0, 13) + std::string(51, ' ');
    return {file.begin(), file.end()};
}

}  // namespace foreign_diskette
