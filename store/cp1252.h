#pragma once

#include <optional>
#include <string>
#include <string_view>

// Record texts are stored in the Windows ANSI code page (cp1252); the user interface speaks
// UTF-8. Convert only where a text enters or leaves a record.

namespace store {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// True when cp1252 has a byte for the character (U+0000 included).
bool isCp1252Representable(char32_t c);

// The cp1252 byte of a character, or nullopt when cp1252 cannot hold it.
std::optional<char> cp1252Byte(char32_t c);

// The character of a cp1252 byte; the five bytes cp1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) give U+FFFD.
char32_t cp1252CodePoint(char byte);

// nullopt when the UTF-8 is invalid or any character has no cp1252 byte: a text is refused,
// never altered.
std::optional<std::string> utf8ToCp1252(std::string_view utf8);

// Never fails: undefined bytes become U+FFFD, so damaged records still display.
std::string cp1252ToUtf8(std::string_view bytes);

// Appends the UTF-8 form of a character (a surrogate or a value above U+10FFFF gives U+FFFD).
void appendUtf8(std::string& out, char32_t c);

}  // namespace store
