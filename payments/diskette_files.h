#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/result.h"

// The two files in the program directory that go with the customer diskettes: the header details
// the A record has no room for, and the reusable payment templates ("Textbausteine"). Both hold
// plain cp1252 bytes and are written crash-safely through "tmp.tmp".
namespace payments {

// "H0000000.000": one record of 84 bytes. Bank name 40, diskette number 4, place and date 40,
// each zero-padded (a field that is full has no zero).
struct HeaderDetails {
    std::string bankName;         // cp1252, at most 40
    std::string disketteNumber;   // digits, at most 4
    std::string placeAndDate;     // cp1252, at most 40
    bool operator==(const HeaderDetails&) const = default;
};
inline constexpr std::size_t kHeaderDetailsSize = 84;

std::array<char, kHeaderDetailsSize> encodeHeaderDetails(const HeaderDetails& details);
HeaderDetails decodeHeaderDetails(std::span<const char, kHeaderDetailsSize> bytes);

store::Err writeHeaderDetails(const std::filesystem::path& programDir, const HeaderDetails& details);
// nullopt when the file is missing, unreadable or shorter than one record.
std::optional<HeaderDetails> readHeaderDetails(const std::filesystem::path& programDir);

// "Z0000000.000": records of 101 bytes, in the order they were taken up. Each field holds the
// text as typed, cut to its width and zero-padded; bytes 83-84 are blanks.
struct TextBlock {
    std::string name;             // 27
    std::string blz;              // 8
    std::string account;          // 10
    std::string purpose;          // 27
    std::string amount;           // 11: 8 digits of Mark, ",", 2 of Pfennig
    std::string textKey;          // 5
    std::string internalNumber;   // 11
    bool operator==(const TextBlock&) const = default;
};
inline constexpr std::size_t kTextBlockSize = 101;
// The list addresses text blocks in 16 bits.
inline constexpr std::size_t kMaxTextBlocks = 32767;

std::array<char, kTextBlockSize> encodeTextBlock(const TextBlock& block);
TextBlock decodeTextBlock(std::span<const char, kTextBlockSize> bytes);
// The amount field of a text block ("00001234,50").
std::string textBlockAmount(std::uint64_t cents);

class TextBlockFile {
public:
    explicit TextBlockFile(const std::filesystem::path& programDir);
    // Every whole record in file order; a missing file has none. ReadFailed when it cannot be read.
    store::Result<std::vector<TextBlock>> readAll() const;
    // Full when the file holds kMaxTextBlocks already.
    store::Err append(const TextBlock& block);
    store::Err remove(std::size_t index);

private:
    std::filesystem::path m_path;
};

}  // namespace payments
