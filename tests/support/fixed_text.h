#pragma once

#include <cstddef>
#include <string_view>

#include <gtest/gtest.h>

#include "store/fixed_text.h"

namespace test_support {

// A record text field for fixtures; a text the field cannot hold fails the test.
template <std::size_t N> store::FixedText<N> text(std::string_view utf8)
{
    const auto fixed = store::FixedText<N>::from(utf8);
    EXPECT_TRUE(fixed.has_value()) << utf8;
    return fixed.value_or(store::FixedText<N>{});
}

}  // namespace test_support
