#include "store/scrambler.h"

#include <algorithm>
#include <cassert>

namespace store {
namespace {

char shifted(char plain, std::size_t key)
{
    return static_cast<char>(static_cast<unsigned char>(plain) + kOffsetTable[key]);
}

// The plain byte of pair j; `previous` is what the plain position held before.
char plainByte(char key, char value, char previous)
{
    const auto k = static_cast<unsigned char>(key);
    if (k < kKeyCount)
        return static_cast<char>(static_cast<unsigned char>(value) - kOffsetTable[k]);
    if (k == kKeyUnshifted)
        return value;
    return previous;
}

// Keys and offsets by position, for runs that start at a multiple of the key count.
constexpr std::size_t kPatternLength = 50 * kKeyCount;
constexpr auto kKeyPattern = [] {
    std::array<unsigned char, kPatternLength> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<unsigned char>(i % kKeyCount);
    return keys;
}();
constexpr auto kOffsetPattern = [] {
    std::array<std::int8_t, kPatternLength> offsets{};
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = kOffsetTable[i % kKeyCount];
    return offsets;
}();

}  // namespace

void scramble(std::span<char> buffer, std::size_t n)
{
    assert(buffer.size() >= 2 * n);
    // Backwards, so no plain byte is overwritten before it is read.
    for (std::size_t i = n; i-- > 0;) {
        const std::size_t key = i % kKeyCount;
        buffer[2 * i + 1] = shifted(buffer[i], key);
        buffer[2 * i] = static_cast<char>(key);
    }
}

void unscramble(std::span<char> buffer)
{
    assert(buffer.size() % 2 == 0);
    const std::size_t n = buffer.size() / 2;
    for (std::size_t j = 0; j < n; ++j)
        buffer[j] = plainByte(buffer[2 * j], buffer[2 * j + 1], buffer[j]);
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(n), buffer.end(), '\0');
}

void scrambleTo(std::span<const char> plain, std::span<char> stored)
{
    assert(stored.size() == 2 * plain.size());
    for (std::size_t from = 0; from < plain.size(); from += kPatternLength) {
        const std::size_t count = std::min(kPatternLength, plain.size() - from);
        for (std::size_t k = 0; k < count; ++k) {
            stored[2 * (from + k)] = static_cast<char>(kKeyPattern[k]);
            stored[2 * (from + k) + 1] =
                static_cast<char>(static_cast<unsigned char>(plain[from + k]) + kOffsetPattern[k]);
        }
    }
}

void unscrambleTo(std::span<const char> stored, std::span<char> plain)
{
    assert(stored.size() == 2 * plain.size());
    const auto general = [&](std::size_t from, std::size_t to) {
        for (std::size_t j = from; j < to; ++j)
            plain[j] = plainByte(stored[2 * j], stored[2 * j + 1], stored[j]);
    };
    // Runs as the writer makes them (keys 0..19 in order) take a branch-free path the compiler
    // vectorises; a run with any other key is done again byte by byte.
    for (std::size_t from = 0; from < plain.size(); from += kPatternLength) {
        const std::size_t count = std::min(kPatternLength, plain.size() - from);
        unsigned mismatch = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const auto key = static_cast<unsigned char>(stored[2 * (from + k)]);
            const auto value = static_cast<unsigned char>(stored[2 * (from + k) + 1]);
            mismatch |= key ^ kKeyPattern[k];
            plain[from + k] = static_cast<char>(value - kOffsetPattern[k]);
        }
        if (mismatch != 0)
            general(from, from + count);
    }
}

}  // namespace store
