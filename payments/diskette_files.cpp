/*
 * Converts header details and text blocks between structs and fixed-width records, and reads and
 * writes the two files that hold them. Encoders and decoders use the same Field constants, so a
 * changed position takes effect in both directions at once. Header details are replaced as a
 * whole, while TextBlockFile appends and removes single records. It keeps just the path and sets
 * up a RecordFile in each call, so no records are held between calls.
 */
#include "payments/diskette_files.h"

#include <algorithm>
#include <cstdint>

#include "payments/dtaus.h"
#include "store/data_files.h"
#include "store/files.h"
#include "store/record_file.h"

namespace payments {

namespace {

struct Field {
    std::size_t offset;
    std::size_t width;
};

void putZeroPadded(std::span<char> record, Field f, std::string_view value)
{
    const auto target = record.subspan(f.offset, f.width);
    // The field is cleared before the copy because a text block's buffer starts out as blanks.
    // Without this, a short value would be read back with blanks behind it.
    std::ranges::fill(target, '\0');
    std::ranges::copy(value.substr(0, f.width), target.begin());
}

std::string zeroPadded(std::span<const char> record, Field f)
{
    const auto source = record.subspan(f.offset, f.width);
    // When the field has no zero, find returns its end, so a value that fills the whole width
    // comes back complete.
    return std::string(source.begin(), std::ranges::find(source, '\0'));
}

// The three fields adjoin and cover the record exactly: 40 + 4 + 40 = 84 bytes.
constexpr Field kBankName{0, 40}, kDisketteNumber{40, 4}, kPlaceAndDate{44, 40};
constexpr Field kName{0, 27}, kBlz{27, 8}, kAccount{35, 10}, kPurpose{45, 27}, kAmount{72, 11}, kTextKey{85, 5},
    kInternalNumber{90, 11};

}  // namespace

std::array<char, kHeaderDetailsSize> encodeHeaderDetails(const HeaderDetails& details)
{
    std::array<char, kHeaderDetailsSize> bytes{};
    putZeroPadded(bytes, kBankName, details.bankName);
    putZeroPadded(bytes, kDisketteNumber, details.disketteNumber);
    putZeroPadded(bytes, kPlaceAndDate, details.placeAndDate);
    return bytes;
}

HeaderDetails decodeHeaderDetails(std::span<const char, kHeaderDetailsSize> bytes)
{
    return {zeroPadded(bytes, kBankName), zeroPadded(bytes, kDisketteNumber), zeroPadded(bytes, kPlaceAndDate)};
}

store::Err writeHeaderDetails(const std::filesystem::path& programDir, const HeaderDetails& details)
{
    const auto bytes = encodeHeaderDetails(details);
    return store::replaceFileContents(store::resolveNoCase(programDir, store::kDisketteHeaderFileName), bytes);
}

std::optional<HeaderDetails> readHeaderDetails(const std::filesystem::path& programDir)
{
    const auto file = store::findFileNoCase(programDir, store::kDisketteHeaderFileName);
    if (!file)
        return std::nullopt;
    const store::RecordFile records(*file, kHeaderDetailsSize, store::Scrambled::No);
    // writeHeaderDetails replaces the whole contents with one record, so record 0 is the one to
    // read.
    const auto record = records.read(0);
    if (!record)
        return std::nullopt;
    return decodeHeaderDetails(std::span<const char, kHeaderDetailsSize>(record->data(), kHeaderDetailsSize));
}

std::array<char, kTextBlockSize> encodeTextBlock(const TextBlock& block)
{
    std::array<char, kTextBlockSize> bytes;
    // Every field is overwritten below, so these blanks survive just in the gap between the
    // amount, which ends at 72 + 11 = 83, and the text key at 85.
    bytes.fill(' ');
    putZeroPadded(bytes, kName, block.name);
    putZeroPadded(bytes, kBlz, block.blz);
    putZeroPadded(bytes, kAccount, block.account);
    putZeroPadded(bytes, kPurpose, block.purpose);
    putZeroPadded(bytes, kAmount, block.amount);
    putZeroPadded(bytes, kTextKey, block.textKey);
    putZeroPadded(bytes, kInternalNumber, block.internalNumber);
    return bytes;
}

TextBlock decodeTextBlock(std::span<const char, kTextBlockSize> bytes)
{
    return {zeroPadded(bytes, kName),   zeroPadded(bytes, kBlz),     zeroPadded(bytes, kAccount),
            zeroPadded(bytes, kPurpose), zeroPadded(bytes, kAmount), zeroPadded(bytes, kTextKey),
            zeroPadded(bytes, kInternalNumber)};
}

std::string textBlockAmount(std::uint64_t cents)
{
    const std::string digits = amountField(cents);   // 9 + 2 digits; the Mark fit 8 of them
    // Dropping the top digit makes room for the comma: 123450 cents are "00000123450" and become
    // "00001234,50". The amount must therefore not exceed 9999999999 cents.
    return digits.substr(1, 8) + "," + digits.substr(9, 2);
}

TextBlockFile::TextBlockFile(const std::filesystem::path& programDir)
    : m_path(store::resolveNoCase(programDir, store::kTextBlockFileName))
{
}

store::Result<std::vector<TextBlock>> TextBlockFile::readAll() const
{
    std::vector<TextBlock> blocks;
    const store::RecordFile file(m_path, kTextBlockSize, store::Scrambled::No);
    const store::Err err = file.scan(SIZE_MAX, [&](std::size_t, std::span<const char> plain) {
        blocks.push_back(decodeTextBlock(std::span<const char, kTextBlockSize>(plain.data(), kTextBlockSize)));
        return true;
    });
    // Blocks gathered before a failure are dropped, so a caller never takes part of the list for
    // the whole.
    if (err != store::Err::Ok)
        return err;
    return blocks;
}

store::Err TextBlockFile::append(const TextBlock& block)
{
    store::RecordFile file(m_path, kTextBlockSize, store::Scrambled::No);
    if (file.count() >= kMaxTextBlocks)
        return store::Err::Full;
    const auto bytes = encodeTextBlock(block);
    return file.append(bytes);
}

store::Err TextBlockFile::remove(std::size_t index)
{
    store::RecordFile file(m_path, kTextBlockSize, store::Scrambled::No);
    return file.remove(index);
}

}  // namespace payments
