#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace store {

// Equal without regard to the case of ASCII letters (file names, data-file spellings).
bool equalNoCase(std::string_view a, std::string_view b);

// The value of a field that must hold digits only (no sign, no blank), 1 to maxDigits of them.
std::optional<std::uint32_t> digitsValue(std::string_view text, std::size_t maxDigits);

}  // namespace store
