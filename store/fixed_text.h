#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/cp1252.h"

namespace store {

// A zero-terminated cp1252 text field of N bytes, as the records hold it: at most N - 1 bytes of
// text, zero-filled behind. Text that does not fit is refused, never cut.
template <std::size_t N> class FixedText {
    static_assert(N >= 1);

public:
    static constexpr std::size_t kCapacity = N - 1;   // text bytes, without the zero

    FixedText() = default;

    // nullopt when the text has no cp1252 form, is longer than N - 1 bytes in cp1252, or holds
    // a zero character (which would end the field early).
    static std::optional<FixedText> from(std::string_view utf8)
    {
        const auto cp1252 = utf8ToCp1252(utf8);
        if (!cp1252 || cp1252->size() > kCapacity || cp1252->find('\0') != std::string::npos)
            return std::nullopt;
        FixedText text;
        std::ranges::copy(*cp1252, text.m_bytes.begin());
        return text;
    }

    // nullopt for a field without its zero byte. Bytes behind the zero are not kept.
    static std::optional<FixedText> fromField(std::span<const char, N> field)
    {
        const auto end = std::ranges::find(field, '\0');
        if (end == field.end())
            return std::nullopt;
        FixedText text;
        std::copy(field.begin(), end, text.m_bytes.begin());
        return text;
    }

    std::string_view bytes() const { return {m_bytes.data(), size()}; }   // cp1252
    std::string text() const { return cp1252ToUtf8(bytes()); }            // UTF-8
    std::size_t size() const { return static_cast<std::size_t>(std::ranges::find(m_bytes, '\0') - m_bytes.begin()); }
    bool empty() const { return m_bytes[0] == '\0'; }

    // The text, then zeros up to the end of the field.
    void writeTo(std::span<char, N> field) const { std::ranges::copy(m_bytes, field.begin()); }

    bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> m_bytes{};   // always zero-filled behind the text
};

}  // namespace store
