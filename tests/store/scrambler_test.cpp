/*
 * Checks the byte scrambling in both its forms, in one buffer and between two. Each plain byte
 * becomes a key and a shifted value, so stored data is twice as long; the in-place calls take a
 * buffer of that full length with the plain bytes in its front half. One test pins the exact
 * stored bytes, and the others compare round trips and the two forms, including on pairs that
 * scrambling does not produce.
 */
#include "store/scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace store {
namespace {

// Takes ints because values above 127 in a braced list of char would be a narrowing error where
// char is signed.
std::vector<char> bytesOf(std::initializer_list<int> values)
{
    std::vector<char> out;
    for (const int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// The lengths include 1, one below the cycle of 20 keys, and several that end in the middle of a
// cycle. As 7 and 256 share no factor, i * 7 % 256 runs through all byte values within 256 steps.
TEST(Scrambler, RoundTripKeepsEveryByteValue)
{
    for (const std::size_t n : {std::size_t{1}, std::size_t{19}, std::size_t{131}, std::size_t{256}, std::size_t{393}, std::size_t{2100}}) {
        SCOPED_TRACE(n);
        std::vector<char> plain(n);
        for (std::size_t i = 0; i < n; ++i)
            plain[i] = static_cast<char>(i * 7 % 256);   // starts with 0
        plain.back() = static_cast<char>(255);
        std::vector<char> buffer(plain);
        // The back half starts as 'x', so stale bytes would show up: unscramble has to leave zeros
        // there.
        buffer.resize(2 * n, 'x');
        scramble(buffer, n);
        unscramble(buffer);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin()));
        EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(n), buffer.end(),
                                [](char c) { return c == '\0'; }));
    }
}

// Pins the offset table: files written with another table could not be read.
TEST(Scrambler, StoresKeyThenShiftedValue)
{
    // A plain 0 is stored as the bare offset, so twenty zeros lay the whole table open: the first
    // pairs are 0, 37 and 1, 198.
    std::vector<char> buffer(2 * 21, '\0');
    buffer[20] = static_cast<char>(255);
    scramble(buffer, 21);
    const std::array<int, 20> zeroShifted{37, 198, 113, 247, 71, 134, 14, 95, 223, 62,
                                          179, 5, 126, 155, 49, 240, 88, 128, 21, 212};
    for (std::size_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // Goes through unsigned char because 198 would read as a negative number where char is
        // signed.
        EXPECT_EQ(static_cast<std::size_t>(static_cast<unsigned char>(buffer[2 * i])), i);
        EXPECT_EQ(static_cast<unsigned char>(buffer[2 * i + 1]), zeroShifted[i]);
    }
    EXPECT_EQ(buffer[40], 0) << "plain byte 20 starts the keys again";
    EXPECT_EQ(static_cast<unsigned char>(buffer[41]), 36) << "255 + 37 wraps";
}

TEST(Scrambler, Key100IsUnshiftedAndUnknownKeysKeepTheByteInPlace)
{
    // Pairs: unknown key 55; key 100 with 0xAB; unknown key 200; key 7 with 95 + 1.
    auto buffer = bytesOf({55, 0x11, 100, 0xAB, 200, 0x77, 7, 96});
    unscramble(buffer);
    // An unknown key leaves what the plain position held: the stored byte there.
    EXPECT_EQ(buffer, bytesOf({55, 0xAB, 100, 1, 0, 0, 0, 0}));
}

TEST(Scrambler, SeparateBuffersGiveTheInPlaceResult)
{
    // The fixed seed makes every run use the same bytes, so a failing round can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> key(0, 24);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const std::size_t n = 1 + static_cast<std::size_t>(round) * 3;
        std::vector<char> plain(n);
        for (auto& c : plain)
            c = static_cast<char>(byte(random));
        std::vector<char> inPlace(plain);
        inPlace.resize(2 * n);
        scramble(inPlace, n);
        std::vector<char> stored(2 * n);
        scrambleTo(plain, stored);
        EXPECT_EQ(stored, inPlace);

        // Stored bytes no writer produces: keys 20..24 unknown, 20 read as 100.
        for (std::size_t i = 0; i < n; ++i) {
            const int k = key(random);
            stored[2 * i] = static_cast<char>(k == 20 ? 100 : k);
            stored[2 * i + 1] = static_cast<char>(byte(random));
        }
        std::vector<char> separate(n);
        // Has to come before the in-place call, which overwrites stored.
        unscrambleTo(stored, separate);
        unscramble(stored);
        EXPECT_TRUE(std::equal(separate.begin(), separate.end(), stored.begin()));
    }

    // A long written record with a few odd pairs among good ones.
    std::vector<char> plain(2100);
    for (auto& c : plain)
        c = static_cast<char>(byte(random));
    std::vector<char> stored(2 * plain.size());
    scrambleTo(plain, stored);
    // The keys belonging here are 3, 0 and 19. The first becomes unknown; the second leaves its
    // value shifted by 37; the third subtracts 21 where 212 was added.
    stored[2 * 3] = 42;
    stored[2 * 1500] = static_cast<char>(100);
    stored[2 * 2099] = static_cast<char>(18);   // a known key at the wrong place
    std::vector<char> separate(plain.size());
    unscrambleTo(stored, separate);
    unscramble(stored);
    EXPECT_TRUE(std::equal(separate.begin(), separate.end(), stored.begin()));
    // Puts the right bytes back at the three odd places, so the comparison shows that a bad pair
    // does not disturb its neighbours.
    for (const std::size_t odd : {3, 1500, 2099})
        separate[odd] = plain[odd];
    EXPECT_EQ(separate, plain) << "only the odd pairs differ";
}

}  // namespace
}  // namespace store
