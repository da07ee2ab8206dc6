#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Stored form of a record of n plain bytes: n pairs (key, value) with key = i mod 20 and
// value = plain byte i + kOffsetTable[key] (mod 256). Key 100 marks a byte stored without offset.

namespace store {

// Fixed for ever: files written with one table are readable only with the same table.
inline constexpr std::array<std::int8_t, 20> kOffsetTable{
    37, -58, 113, -9, 71, -122, 14, 95, -33, 62, -77, 5, 126, -101, 49, -16, 88, -128, 21, -44,
};

inline constexpr std::size_t kKeyCount = kOffsetTable.size();
inline constexpr unsigned char kKeyUnshifted = 100;

// In place: the first n bytes of `buffer` hold the plain record, afterwards its 2n bytes hold the
// stored form. buffer.size() >= 2n.
void scramble(std::span<char> buffer, std::size_t n);

// In place: `buffer` holds 2n stored bytes, afterwards the first n bytes hold the plain record
// and the rest is zero. A pair with an unknown key leaves its plain byte as it was in the buffer
// (the stored byte at that position).
void unscramble(std::span<char> buffer);

// The same conversions between two buffers that do not overlap (stored.size() == 2 *
// plain.size()); the results equal the in-place forms.
void scrambleTo(std::span<const char> plain, std::span<char> stored);
void unscrambleTo(std::span<const char> stored, std::span<char> plain);

}  // namespace store
