// libFuzzer target for everything that reads a DTAUS file or a diskette file of any origin: the
// payment scan in memory and on disk, the header, slot and trailer readers, the trailer sums in
// both currencies, the editing check, the booking import, the text-block and header-details
// decoders and the typed-text rules.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "payments/booking_import.h"
#include "payments/diskette_files.h"
#include "payments/dtaus.h"
#include "payments/dtaus_file.h"
#include "payments/sepa.h"

namespace {

std::filesystem::path scratchFile()
{
    // Both statics are set up on the first call and kept for the life of the process. The process
    // id in the directory name keeps fuzzers running side by side from overwriting each other's
    // file.
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dtaus-fuzz-" + std::to_string(::getpid())) / "DTAUS1.TXT";
    // create_directories answers false when the directory is already there and throws on a real
    // error, so the result itself carries nothing to check.
    static const bool made = std::filesystem::create_directories(path.parent_path());
    (void)made;
    return path;
}

// Runs the in-memory scan and checks what it hands out. A broken rule ends in __builtin_trap,
// which libFuzzer records as a crash together with the input.
void scanInMemory(std::span<const char> bytes)
{
    // first() needs at least that many bytes, so an input shorter than an A record gets a fixed
    // currency instead of being read.
    const auto currency = bytes.size() >= payments::kARecordSize
                              ? payments::currencyOf(bytes.first(payments::kARecordSize))
                              : payments::Currency::DeutscheMark;
    payments::Trailer trailer;
    // The first payment may not begin inside the A record; after that, end moves to the end of the
    // blocks of the payment just seen, so payments can neither overlap nor run backwards.
    std::size_t end = payments::kARecordSize;
    payments::scanPayments(bytes, [&](std::size_t number, std::size_t offset, std::span<const char> c) {
        if (c.size() != payments::kCFixedSize || offset < end)
            __builtin_trap();
        payments::addToTrailer(trailer, c, currency);
        (void)payments::paymentAmountText(c, currency);
        (void)payments::internalNumberOf(c, currency);
        (void)payments::disketteText(payments::field(c, 94, 27));
        // Every part a record's length makes room for lies inside the blocks it takes.
        const std::size_t span = payments::recordSpan(c);
        // Checking the last part is enough, as the parts before it end earlier. The - 1 turns a
        // position counted from 1 into an offset.
        if (const auto parts = payments::extensionRoom(c); !parts || *parts > payments::kMaxExtensions ||
                                                           (*parts > 0 && payments::extensionPosition(*parts) - 1 +
                                                                              payments::kExtensionSize > span))
            __builtin_trap();
        end = offset + span;
        return number < 100000;
    });
    // buildERecord is called for sums that fit its fields, the condition its callers have to check
    // first.
    if (payments::trailerFits(trailer))
        (void)payments::buildERecord(trailer);
    if (bytes.size() >= payments::kARecordSize)
        (void)payments::kindOf(bytes.first(payments::kARecordSize));
    (void)payments::editProblem(bytes);
}

// Writes the input to the scratch file and runs the disk readers over it. Each run truncates the
// file, so nothing of an earlier, longer input is left behind.
void readFromDisk(std::span<const char> bytes)
{
    const auto file = scratchFile();
    {
        // The inner block closes the stream, and with it flushes the bytes, before the first
        // reader opens the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    (void)payments::readARecord(file);
    (void)payments::readDtausFile(file);
    if (const auto e = payments::readTrailer(file))
        (void)payments::trailerAmountOf(*e, payments::Currency::Euro);
    (void)payments::readLastBlock(file);
    (void)payments::hasLongRecords(file);
    (void)payments::slotTrailer(file);
    // Goes one past the count on purpose, to try a slot that should not exist; k < 4 bounds the
    // work. A count of 1 tries 0, 1 and 2, a count of 9 tries 0 to 3.
    if (const auto count = payments::slotCount(file); count.ok())
        for (std::size_t k = 0; k <= *count + 1 && k < 4; ++k)
            (void)payments::readSlot(file, k);
    (void)payments::scanFile(file, [](std::size_t, std::size_t, std::span<const char>) { return true; });
    if (const auto diskette = payments::readDisketteForImport(file); diskette.ok()) {
        const auto sign = payments::bookingSign(diskette->aRecord);
        std::size_t number = 0;
        for (const auto& payment : diskette->payments)
            (void)payments::importListLine(++number, payment, sign);
    }
}

// A diskette read for a SEPA file, and the file written from it when it is whole.
void writeSepa(std::span<const char> bytes)
{
    const auto read = payments::readCustomerDiskette(bytes);
    const auto* diskette = std::get_if<payments::CustomerDiskette>(&read);
    if (!diskette)
        return;
    const auto order = payments::sepaOrder(*diskette);
    const auto* sepa = std::get_if<payments::SepaOrder>(&order);
    if (!sepa)
        return;
    // The header is fixed, so whether a file can be written depends on the payments alone.
    payments::SepaFileHeader header;
    header.messageId = "ZV20261216120000-1";
    header.created = {{16, 12, 2026}, 12, 0, 0};
    header.requested = {18, 12, 2026};
    header.creditorId = "DE98ZZZ09999999999";
    // One mandate for each payment, in the same order: M-0, M-1 and so on.
    for (std::size_t i = 0; i < sepa->payments.size(); ++i)
        header.mandates.push_back(payments::Mandate{"M-" + std::to_string(i), {1, 2, 2020}});
    // An order that sepaOrder has accepted must also be writable; any other answer than the XML
    // text is a trap.
    const auto xml = payments::sepaXml(*sepa, header);
    if (!std::holds_alternative<std::string>(xml))
        __builtin_trap();
}

void decodeDisketteFiles(std::span<const char> bytes)
{
    // Steps through whole blocks; a shorter rest at the end is left out, as the fixed-size span
    // needs all its bytes.
    for (std::size_t at = 0; at + payments::kTextBlockSize <= bytes.size(); at += payments::kTextBlockSize)
        (void)payments::decodeTextBlock(std::span<const char, payments::kTextBlockSize>(bytes.data() + at,
                                                                                         payments::kTextBlockSize));
    if (bytes.size() >= payments::kHeaderDetailsSize)
        (void)payments::decodeHeaderDetails(
            std::span<const char, payments::kHeaderDetailsSize>(bytes.data(), payments::kHeaderDetailsSize));
}

void typedTexts(std::string_view text)
{
    (void)payments::dtausText(text);
    // An amount that parses must lie between 1 cent and kMaxPaymentCents, which is what
    // amountField is then given.
    if (const auto cents = payments::parseAmount(text)) {
        if (*cents == 0 || *cents > payments::kMaxPaymentCents)
            __builtin_trap();
        (void)payments::amountField(*cents);
    }
    (void)payments::leadingNumber(text);
    (void)payments::allDigits(text);
    // Whatever was typed, the converted text must keep to the limit of 140 and to the SEPA
    // character set.
    if (const std::string sepa = payments::sepaText(text, 140); sepa.size() > 140 || !payments::isSepaText(sepa))
        __builtin_trap();
    (void)payments::isValidCreditorId(text);
    (void)payments::parseShownDate(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const char> bytes(reinterpret_cast<const char*>(data), size);
    scanInMemory(bytes);
    readFromDisk(bytes);
    decodeDisketteFiles(bytes);
    writeSepa(bytes);
    // Typed texts are short, so 64 bytes are enough here and keep each run quick.
    typedTexts(std::string_view(bytes.data(), std::min<std::size_t>(bytes.size(), 64)));
    return 0;
}
