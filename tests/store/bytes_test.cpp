/*
 * Checks that integers are stored lowest byte first, whatever their sign or width. Values are
 * written with one width and read back with another to show which bytes each getter uses.
 */
#include "store/bytes.h"

#include <gtest/gtest.h>

#include <array>

namespace store {
namespace {

std::array<unsigned char, 4> unsignedBytes(const std::array<char, 4>& bytes)
{
    std::array<unsigned char, 4> out{};
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(bytes[i]);
    return out;
}

TEST(Bytes, FieldsAreLittleEndian)
{
    std::array<char, 4> bytes{};
    putU32(bytes, 0x12345678);
    EXPECT_EQ(unsignedBytes(bytes), (std::array<unsigned char, 4>{0x78, 0x56, 0x34, 0x12}));
    // The 16-bit getter takes the first two bytes, 0x78 and 0x56, which are the low half.
    EXPECT_EQ(getU16(bytes), 0x5678);

    putI32(bytes, -2);
    EXPECT_EQ(unsignedBytes(bytes), (std::array<unsigned char, 4>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(getI32(bytes), -2);
    EXPECT_EQ(getU32(bytes), 0xFFFFFFFEu);
    EXPECT_EQ(getI16(bytes), -2);
    EXPECT_EQ(getU16(bytes), 0xFFFE);

    putI16(bytes, -32768);
    EXPECT_EQ(getI16(bytes), -32768);
    putU16(bytes, 0xBEEF);
    EXPECT_EQ(getU16(bytes), 0xBEEF);
}

}  // namespace
}  // namespace store
