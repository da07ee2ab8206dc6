/*
 * Reads and writes 16-bit and 32-bit integers in record bytes, low byte first. The unsigned
 * functions move the bytes, and the signed ones cast to or from them. Sizes are checked by assert
 * alone, so with NDEBUG the caller must guarantee them.
 */
#pragma once

#include <cassert>
#include <cstdint>
#include <span>

// Little-endian fields, byte by byte: independent of host byte order and alignment.

namespace store {

inline std::uint16_t getU16(std::span<const char> in)
{
    assert(in.size() >= 2);
    // Goes through unsigned char because a signed char 0xFF would widen to 0xFFFF and spoil the
    // high byte.
    const auto b = [&](std::size_t i) { return std::uint16_t(static_cast<unsigned char>(in[i])); };
    return std::uint16_t(b(0) | b(1) << 8);
}

inline void putU16(std::span<char> out, std::uint16_t value)
{
    assert(out.size() >= 2);
    out[0] = static_cast<char>(value & 0xFF);
    out[1] = static_cast<char>(value >> 8);
}

inline std::uint32_t getU32(std::span<const char> in)
{
    assert(in.size() >= 4);
    const auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(in[i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

inline void putU32(std::span<char> out, std::uint32_t value)
{
    assert(out.size() >= 4);
    // 0x01020304 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Two's complement, as the records hold signed fields.
inline std::int16_t getI16(std::span<const char> in) { return static_cast<std::int16_t>(getU16(in)); }
// -2 becomes 0xFFFE and is stored as FE FF.
inline void putI16(std::span<char> out, std::int16_t value) { putU16(out, static_cast<std::uint16_t>(value)); }
inline std::int32_t getI32(std::span<const char> in) { return static_cast<std::int32_t>(getU32(in)); }
inline void putI32(std::span<char> out, std::int32_t value) { putU32(out, static_cast<std::uint32_t>(value)); }

}  // namespace store
