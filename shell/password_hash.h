#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "session/settings.h"

namespace shell {

using StoredPassword = std::array<char, session::kPasswordSize>;

// Only the first 24 characters of a password count.
inline constexpr std::size_t kPasswordCharacters = 24;

// All zero: no password is set.
bool isPasswordSet(const StoredPassword& stored);

// A salted one-way hash of the first 24 characters (case matters): a format byte, a random
// salt and an Argon2id hash, never the password itself. nullopt when the text holds a
// character outside cp1252 (the edits do not take those) or hashing fails.
std::optional<StoredPassword> hashPassword(std::string_view typed);

// True when the first 24 characters of typed hash to the stored password.
bool passwordMatches(const StoredPassword& stored, std::string_view typed);

}  // namespace shell
