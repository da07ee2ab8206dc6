/*
 * Exercises the disk side of DTAUS payments against real files in a temporary directory. A payment
 * file is a 128-byte header, then payments in 256-byte slots numbered from 1, then a 128-byte
 * trailer once it is closed. The tests build records in memory with dtaus_fixture, pass them to
 * the file functions and compare what the readers return as well as raw bytes and sizes. Changing
 * a payment drops the trailer, so writeTrailer has to run again to close the file.
 */
#include "payments/dtaus_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dtaus_fixture.h"
#include "payments/diskette_files.h"
#include "support/temp_dir.h"

#include <tuple>

namespace {

namespace fs = std::filesystem;
using namespace payments;
using dtaus_fixture::header;
using dtaus_fixture::payment;
using store::Err;

class DtausFileTest : public ::testing::Test {
protected:
    fs::path file() const { return dir.path() / "DTAUS1.TXT"; }
    // Positions count from 1 and just six characters are read, so test names must differ within
    // their first six. A failed read yields "?", which shows up as a plain mismatch instead of
    // dereferencing an error.
    std::string nameOf(std::size_t k) const
    {
        const auto slot = readSlot(file(), k);
        return slot.ok() ? std::string(field(*slot, 94, 6)) : "?";
    }
    test_support::TempDir dir;
    ARecord a = header();
};

TEST_F(DtausFileTest, EmptyDisketteClosedAtOnceHoldsHeaderAndZeroTrailer)
{
    ASSERT_EQ(createDtausFile(file(), a), Err::Ok);
    EXPECT_EQ(slotCount(file()).value(), 0u);
    ASSERT_EQ(writeTrailer(file()), Err::Ok);
    const auto bytes = test_support::readFile(file());
    // 128 bytes of header and 128 of trailer, with nothing between them.
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(std::string(bytes.begin() + 128, bytes.begin() + 145), "0128E     0000000");
    // The sums of amounts, accounts and bank codes take 13 + 17 + 17 = 47 digits; without payments
    // they hold zeros, not blanks.
    EXPECT_EQ(std::string(bytes.begin() + 145, bytes.begin() + 192), std::string(47, '0'));
    // perms::all masks the nine rwx bits, so this demands exactly mode 0600: group and others get
    // no access.
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DtausFileTest, DeletingTheSecondOfThreeKeepsTheOthersAndTheTrailerCountsTwo)
{
    ASSERT_EQ(createDtausFile(file(), a), Err::Ok);
    for (std::size_t k = 1; k <= 3; ++k)
        ASSERT_EQ(writeSlot(file(), k, buildCSlot(payment(100 * k, "NAME-" + std::to_string(k)), a)), Err::Ok);
    ASSERT_EQ(writeTrailer(file()), Err::Ok);
    // The trailer of a closed file does not count as a payment.
    EXPECT_EQ(slotCount(file()).value(), 3u);
    ASSERT_EQ(deleteSlot(file(), 2), Err::Ok);
    // 640 bytes: the deletion also took off the old trailer, whose count and sums no longer match
    // the payments.
    EXPECT_EQ(fs::file_size(file()), 128u + 2 * 256u);
    ASSERT_EQ(writeTrailer(file()), Err::Ok);
    EXPECT_EQ(fs::file_size(file()), 768u);
    EXPECT_EQ(nameOf(1), "NAME-1");
    // The third payment moved up into the gap, so a slot number remembered from before a deletion
    // may now mean another payment.
    EXPECT_EQ(nameOf(2), "NAME-3");
    const auto e = readTrailer(file());
    ASSERT_TRUE(e);
    EXPECT_EQ(field(*e, 11, 7), "0000002");
    // 100 + 300 cents; the 200 of the deleted payment are out of the sum.
    EXPECT_EQ(field(*e, 18, 13), "0000000000400");
    EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));
}

TEST_F(DtausFileTest, ANewPaymentTakesThePlaceOfTheTrailerAndAChangeStaysInItsSlot)
{
    ASSERT_EQ(createDtausFile(file(), a), Err::Ok);
    ASSERT_EQ(writeSlot(file(), 1, buildCSlot(payment(100, "ERSTER"), a)), Err::Ok);
    ASSERT_EQ(writeTrailer(file()), Err::Ok);
    ASSERT_EQ(writeSlot(file(), 2, buildCSlot(payment(200, "ZWEITE"), a)), Err::Ok);
    // Slot 2 starts at 128 + 256 = 384, where the trailer stood. A trailer kept behind it would
    // make the file 768 bytes.
    EXPECT_EQ(fs::file_size(file()), 128u + 2 * 256u);
    ASSERT_EQ(writeSlot(file(), 1, buildCSlot(payment(300, "NEUER1"), a)), Err::Ok);
    EXPECT_EQ(nameOf(1), "NEUER1");
    EXPECT_EQ(nameOf(2), "ZWEITE");
    // Behind the end: an empty slot; further than one behind cannot be written.
    EXPECT_EQ(readSlot(file(), 3).value(), CSlot{});
    EXPECT_EQ(writeSlot(file(), 4, buildCSlot(payment(1), a)), Err::NotFound);
    ASSERT_EQ(deleteAllSlots(file()), Err::Ok);
    EXPECT_EQ(fs::file_size(file()), 128u);
}

// The three changes tried here all need tmp.tmp beside the payment file. If it cannot be created
// they report WriteFailed and the payment file keeps its old bytes.
TEST_F(DtausFileTest, AFailedWriteLeavesTheDisketteAsItWas)
{
    ASSERT_EQ(createDtausFile(file(), a), Err::Ok);
    ASSERT_EQ(writeSlot(file(), 1, buildCSlot(payment(100), a)), Err::Ok);
    const auto before = test_support::readFile(file());
    fs::create_directory(dir.path() / "tmp.tmp");   // the temporary file cannot be made
    EXPECT_EQ(writeSlot(file(), 2, buildCSlot(payment(200), a)), Err::WriteFailed);
    EXPECT_EQ(deleteSlot(file(), 1), Err::WriteFailed);
    EXPECT_EQ(writeTrailer(file()), Err::WriteFailed);
    EXPECT_EQ(test_support::readFile(file()), before);
}

TEST_F(DtausFileTest, ShortOrMissingFilesHaveNoHeader)
{
    EXPECT_EQ(readARecord(file()).error(), Err::NotFound);
    // One byte less than a header needs.
    test_support::writeFile(file(), std::vector<char>(127, ' '));
    EXPECT_EQ(readARecord(file()).error(), Err::Corrupt);
    EXPECT_EQ(writeSlot(file(), 1, buildCSlot(payment(1), a)), Err::Corrupt);
    EXPECT_FALSE(readTrailer(file()));
}

// The files are created from the least to the most preferred name, so each new one takes over:
// DTAUS1.TXT, DTAUS0.TXT, DTAUS0, DTAUS1. With the extension 1 comes before 0, without it 0 before
// 1. The returned path keeps the spelling on disk, and empty files count, as the name alone
// decides.
TEST_F(DtausFileTest, FilesAreFoundByTheirNamesInOrderWithoutRegardToCase)
{
    EXPECT_FALSE(findDtausFile(dir.path()));
    test_support::writeFile(dir.path() / "dtaus1", {});
    EXPECT_EQ(findDtausFile(dir.path()), dir.path() / "dtaus1");
    test_support::writeFile(dir.path() / "DTAUS0", {});
    EXPECT_EQ(findDtausFile(dir.path()), dir.path() / "DTAUS0");
    test_support::writeFile(dir.path() / "Dtaus0.txt", {});
    EXPECT_EQ(findDtausFile(dir.path()), dir.path() / "Dtaus0.txt");
    test_support::writeFile(dir.path() / "DTAUS1.TXT", {});
    EXPECT_EQ(findDtausFile(dir.path()), dir.path() / "DTAUS1.TXT");
}

TEST_F(DtausFileTest, LongRecordsAreFoundSoThatEditingCanRefuseThem)
{
    std::vector<char> bytes;
    dtaus_fixture::append(bytes, a);
    dtaus_fixture::append(bytes, buildCSlot(payment(100), a));
    test_support::writeFile(file(), bytes);
    EXPECT_FALSE(hasLongRecords(file()));
    // Length 274 is 187 + 3 * 29 and takes 384 bytes, so payments behind it no longer start at
    // multiples of 256 after the header, which slot numbers rely on.
    dtaus_fixture::append(bytes, dtaus_fixture::longRecord(a, 274, "LANG"));
    test_support::writeFile(file(), bytes);
    EXPECT_TRUE(hasLongRecords(file()));
}

TEST(DisketteFiles, HeaderDetailsKeepTheirThreeFields)
{
    test_support::TempDir dir;
    EXPECT_FALSE(readHeaderDetails(dir.path()));
    // The third text fills its 40 bytes completely, so no zero byte ends it; reading must stop at
    // the field width.
    const HeaderDetails details{"SPARKASSE K\xD6LN", "12", std::string(40, 'x')};
    ASSERT_EQ(writeHeaderDetails(dir.path(), details), Err::Ok);
    const auto bytes = test_support::readFile(dir.path() / "H0000000.000");
    // 40 + 4 + 40 bytes; shorter texts are filled up with zero bytes.
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), std::string("SPARKASSE K\xD6LN\0\0", 16));
    EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 44), std::string("12\0\0", 4));
    EXPECT_EQ(readHeaderDetails(dir.path()), details);
}

TEST(DisketteFiles, TextBlocksAreAppendedReadInOrderAndDeleted)
{
    test_support::TempDir dir;
    TextBlockFile blocks(dir.path());
    // A file that does not exist yet reads as an empty list, not as an error.
    EXPECT_TRUE(blocks.readAll()->empty());
    const TextBlock first{"Anna Schmidt", "50010517", "12345678", "Miete", textBlockAmount(123450), "51000", ""};
    const TextBlock second{std::string(27, 'N'), "1", "2", std::string(27, 'Z'), textBlockAmount(1), "04000",
                           "12345678901"};
    ASSERT_EQ(blocks.append(first), Err::Ok);
    ASSERT_EQ(blocks.append(second), Err::Ok);
    const auto bytes = test_support::readFile(dir.path() / "Z0000000.000");
    // Two blocks of 101 bytes each, with no header before them.
    ASSERT_EQ(bytes.size(), 202u);
    EXPECT_EQ(std::string(bytes.begin() + 72, bytes.begin() + 90), "00001234,50  51000");
    EXPECT_EQ(blocks.readAll().value(), (std::vector<TextBlock>{first, second}));
    // Text blocks count from 0, unlike payment slots.
    ASSERT_EQ(blocks.remove(0), Err::Ok);
    EXPECT_EQ(blocks.readAll().value(), (std::vector<TextBlock>{second}));
}

}  // namespace

namespace {

// A bank diskette written by another program (a Java HBCI library, amounts moved into the Mark
// field): payments 2 and 3 carry extension parts of 245 and 361 bytes.
TEST(ForeignDiskette, PaymentsAfterExtensionPartsAreReadFromTheirBlocks)
{
    const fs::path file = fs::path(ZARVELLO_TEST_DATA) / "foreign_bank_credit.dtaus";
    std::vector<std::tuple<std::size_t, std::string, std::string>> seen;
    // The callback gets the payment's number, its byte offset and its bytes; returning true asks
    // for the next payment.
    const auto count = scanFile(file, [&](std::size_t, std::size_t offset, std::span<const char> c) {
        seen.emplace_back(offset, std::string(field(c, 51, 11)), std::string(field(c, 94, 12)));
        return true;
    });
    ASSERT_TRUE(count.ok());
    // 245 bytes still fit into 256, so payment 3 starts at 384 + 256 = 640. Its 361 bytes need
    // 384, which puts payment 4 at 1024. Counting in fixed slots would look for it at 896.
    const std::vector<std::tuple<std::size_t, std::string, std::string>> expected{
        {128, "00000010050", "EMPFAENGER 1"}, {384, "00000020050", "EMPFAENGER 2"},
        {640, "00000030050", "EMPFAENGER 3"}, {1024, "00000040050", "EMPFAENGER 4"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(kindOf(readARecord(file).value()), Kind::BankCredit);
    EXPECT_TRUE(hasLongRecords(file));
    EXPECT_EQ(field(*readTrailer(file), 11, 7), "0000004");
}

}  // namespace
