/*
 * Turns a typed password into a 26-byte record and checks later input against such a record. Both
 * directions convert and cut the text the same way and derive an Argon2id hash with the same salt
 * tail and limits, so a change to any of these makes stored records stop matching. The library is
 * initialised before each use, which does no harm when repeated.
 */
#include "shell/password_hash.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include <sodium.h>

#include "store/cp1252.h"

namespace shell {

namespace {

// Layout of the 26 bytes: format 1, then salt, then hash.
constexpr char kFormat = 1;
constexpr std::size_t kSaltStored = 9;
// 26 bytes less 1 for the format and 9 for the salt leave 16 for the hash.
constexpr std::size_t kHashSize = session::kPasswordSize - 1 - kSaltStored;
static_assert(kHashSize >= crypto_pwhash_BYTES_MIN);

// The stored salt is shorter than Argon2's; a fixed tail fills it up.
constexpr unsigned char kSaltTail[crypto_pwhash_SALTBYTES - kSaltStored] = {'Z', 'A', 'R', 'V', 'E', 'L', 'L'};
// If the library's salt grew, the rest of the array would otherwise be filled with zeros
// unnoticed.
static_assert(sizeof kSaltTail == 7);

// Cutting after the conversion makes one byte one character: an umlaut takes two bytes in UTF-8
// but counts once here.
std::optional<std::string> countedPart(std::string_view typed)
{
    auto bytes = store::utf8ToCp1252(typed);
    if (!bytes)
        return std::nullopt;
    if (bytes->size() > kPasswordCharacters)
        bytes->resize(kPasswordCharacters);
    return bytes;
}

bool derive(const std::string& password, const unsigned char* salt, unsigned char* out)
{
    if (sodium_init() < 0)
        return false;
    unsigned char fullSalt[crypto_pwhash_SALTBYTES];
    std::memcpy(fullSalt, salt, kSaltStored);
    std::memcpy(fullSalt + kSaltStored, kSaltTail, sizeof kSaltTail);
    return crypto_pwhash(out, kHashSize, password.data(), password.size(), fullSalt,
                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}

}  // namespace

bool isPasswordSet(const StoredPassword& stored)
{
    return std::any_of(stored.begin(), stored.end(), [](char c) { return c != 0; });
}

std::optional<StoredPassword> hashPassword(std::string_view typed)
{
    const auto password = countedPart(typed);
    if (!password || sodium_init() < 0)
        return std::nullopt;
    StoredPassword stored{};
    auto* bytes = reinterpret_cast<unsigned char*>(stored.data());
    bytes[0] = kFormat;
    randombytes_buf(bytes + 1, kSaltStored);
    if (!derive(*password, bytes + 1, bytes + 1 + kSaltStored))
        return std::nullopt;
    return stored;
}

bool passwordMatches(const StoredPassword& stored, std::string_view typed)
{
    const auto password = countedPart(typed);
    // An unset password is all zero, so its format byte fails here and no input matches it.
    if (!password || stored[0] != kFormat)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(stored.data());
    unsigned char hash[kHashSize];
    if (!derive(*password, bytes + 1, hash))
        return false;
    return sodium_memcmp(hash, bytes + 1 + kSaltStored, kHashSize) == 0;
}

}  // namespace shell
