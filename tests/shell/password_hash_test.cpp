/*
 * Checks the rules for stored passwords: 24 characters count, case matters, each hash gets its own
 * salt, and an unset password matches nothing. A hash is made first and then tried against
 * variants of the input.
 */
#include "shell/password_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, OnlyTheFirst24CharactersCountAndCaseMatters)
{
    const std::string thirty = "Abcdefghijklmnopqrstuvwx123456";
    const auto stored = shell::hashPassword(thirty);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(shell::isPasswordSet(*stored));
    EXPECT_TRUE(shell::passwordMatches(*stored, thirty.substr(0, 24)));
    // Surplus characters are dropped on checking as well as on storing.
    EXPECT_TRUE(shell::passwordMatches(*stored, thirty.substr(0, 24) + "anything"));
    EXPECT_FALSE(shell::passwordMatches(*stored, thirty.substr(0, 23)));
    EXPECT_FALSE(shell::passwordMatches(*stored, "abcdefghijklmnopqrstuvwx"));
}

TEST(PasswordHash, StoresNeitherThePasswordNorTheSameBytesTwice)
{
    const auto first = shell::hashPassword("TAVRIN");
    const auto second = shell::hashPassword("TAVRIN");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second) << "a fresh salt each time";
    EXPECT_TRUE(shell::passwordMatches(*second, "TAVRIN"));
    // Searches the stored bytes for the plain text, which must not show up in them.
    const std::string bytes(first->begin(), first->end());
    EXPECT_EQ(bytes.find("TAVRIN"), std::string::npos);
}

TEST(PasswordHash, UmlautsCountAsOneCharacterAndEmptyStoredMatchesNothing)
{
    const std::string umlauts = "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßÄÖÜ";   // 24 characters, 48 UTF-8 bytes
    const auto stored = shell::hashPassword(umlauts + "zu viel");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(shell::passwordMatches(*stored, umlauts));

    const shell::StoredPassword none{};
    EXPECT_FALSE(shell::isPasswordSet(none));
    // Even empty input must fail, or a program without a password could be opened by pressing OK.
    EXPECT_FALSE(shell::passwordMatches(none, ""));
    EXPECT_FALSE(shell::passwordMatches(none, "TAVRIN"));
}

}  // namespace
