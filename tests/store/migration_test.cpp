/*
 * Runs the start-up migration of a data folder and checks its report together with the files it
 * leaves. The migration first renames booking files from their older names, using the numbers in
 * the account file, and then widens old account records to the current size. Both steps depend on
 * telling the two record sizes apart from the scrambling keys, since file length alone cannot
 * decide it. Tests build account files from plain records, run the migration on the folder, and
 * often compare a full picture of the directory tree from before and after.
 */
#include "store/migration.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "store/record_file.h"
#include "store/scrambler.h"

namespace store {

// The printers must be in the namespace of the types, where the test library looks them up;
// otherwise a failure would show raw values.
inline void PrintTo(Err err, std::ostream* out) { *out << errName(err); }
inline void PrintTo(AccountFileLayout layout, std::ostream* out)
{
    *out << (layout == AccountFileLayout::Current ? "Current" : layout == AccountFileLayout::Old ? "Old" : "Unknown");
}

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<char>;

// A current record is 60 bytes longer than an old one: 31 for the description at offset 333, and
// 29 more behind it.
constexpr std::size_t kOldPlain = 333, kCurrentPlain = 393;
// Scrambling stores each plain byte as a key and a shifted byte, which doubles both sizes.
constexpr std::size_t kOldStored = 666, kCurrentStored = 786;
// Fields of the account record.
constexpr std::size_t kBlz = 165, kAccountNumber = 304, kDescription = 333;

// The field is cleared first, so a text shorter than its width ends in a zero. A text as long as
// the field would leave none, and a longer one would run into the next field.
void putText(Bytes& plain, std::size_t offset, std::string_view text, std::size_t width = 16)
{
    std::fill_n(plain.begin() + static_cast<std::ptrdiff_t>(offset), width, '\0');
    std::ranges::copy(text, plain.begin() + static_cast<std::ptrdiff_t>(offset));
}

// A record of either size whose bytes differ from record to record, with the given names.
Bytes account(std::size_t plainSize, std::size_t seed, std::string_view number = "", std::string_view blz = "")
{
    // The pattern goes in first and the names over it, so the name fields are readable while the
    // rest can show a byte that was moved or lost. With empty names a record gives the renaming
    // step nothing to work on.
    Bytes plain(plainSize);
    for (std::size_t i = 0; i < plainSize; ++i)
        plain[i] = static_cast<char>((i * 7 + seed * 13 + 1) % 256);
    putText(plain, kBlz, blz);
    putText(plain, kAccountNumber, number);
    if (plainSize == kCurrentPlain)
        putText(plain, kDescription, "Girokonto", 31);
    return plain;
}

// The index is the seed, so a swapped or repeated record would show. Number and BLZ stay empty.
std::vector<Bytes> accounts(std::size_t plainSize, std::size_t count)
{
    std::vector<Bytes> out;
    for (std::size_t j = 0; j < count; ++j)
        out.push_back(account(plainSize, j));
    return out;
}

// Each record is scrambled by itself, so the keys start again at 0 with every record. That restart
// is what reveals the record size.
Bytes storedFile(const std::vector<Bytes>& plains)
{
    Bytes out;
    for (const auto& plain : plains) {
        Bytes stored(2 * plain.size());
        scrambleTo(plain, stored);
        out.insert(out.end(), stored.begin(), stored.end());
    }
    return out;
}

// Gives each test its own temporary root with a program folder inside. The root lies one level
// above, so files that escape the folder can be seen too.
class MigrationTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir()); }

    // The program directory; its parent holds nothing else but what a test puts there.
    fs::path dir() const { return m_root / "prog"; }

    // Written with the real record file, as the program writes it.
    void writeAccounts(const std::vector<Bytes>& plains, std::string_view name = kAccountFileName) const
    {
        // The record size comes from the first record, so the list must not be empty and all
        // records need the same length.
        RecordFile file(dir() / name, plains.front().size());
        // The spans point into the caller's records, which stay alive for the whole call.
        std::vector<std::span<const char>> insert(plains.begin(), plains.end());
        // Nothing is removed and everything is inserted at position 0, which fills a file that
        // does not exist yet. A failed assertion leaves just this helper, not the test that called
        // it.
        ASSERT_EQ(file.rewrite({.position = 0, .removeCount = 0, .insert = insert, .adjust = {}}), Err::Ok);
    }
    void writeRaw(const fs::path& path, std::string_view bytes) const
    {
        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // disk before the migration reads them. An existing file is replaced.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void writeRaw(const fs::path& path, const Bytes& bytes) const { writeRaw(path, std::string_view(bytes.data(), bytes.size())); }
    Bytes readRaw(const fs::path& path) const
    {
        // A missing file reads as empty, so tests that care about the difference also ask whether
        // the name exists.
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string contents(std::string_view name) const
    {
        const Bytes bytes = readRaw(dir() / name);
        return std::string(bytes.begin(), bytes.end());
    }
    bool has(std::string_view name) const { return fs::exists(dir() / name); }

    // Every entry under the test's root, with its contents, to show nothing else was touched.
    std::vector<std::pair<std::string, std::string>> tree() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
            // Folders are listed with empty contents, so one that appears or vanishes shows up as
            // well.
            const Bytes bytes = entry.is_regular_file() ? readRaw(entry.path()) : Bytes{};
            out.emplace_back(fs::relative(entry.path(), m_root).string(), std::string(bytes.begin(), bytes.end()));
        }
        // Directory iteration has no fixed order, so two pictures can be compared only after
        // sorting.
        std::ranges::sort(out);
        return out;
    }

    // Must be declared before the reference below, because members are initialized in this order
    // and the reference takes its path from here.
    test_support::TempDir m_temp;
    const fs::path& m_root = m_temp.path();
};

// --- Telling old from current account files -------------------------------------------------

TEST(AccountFileLayout, KeyBytesTellOldFromCurrent)
{
    const Bytes old131 = storedFile(accounts(kOldPlain, 131));      // 87 246 bytes
    const Bytes current111 = storedFile(accounts(kCurrentPlain, 111));   // 87 246 bytes
    // 131 * 666 and 111 * 786 are both 87246, so the size fits either layout.
    ASSERT_EQ(old131.size(), current111.size());

    Bytes tornCurrent = storedFile(accounts(kCurrentPlain, 2));
    tornCurrent.resize(2 * kOldStored);   // one record and 546 bytes of the next: a multiple of 666
    // Offset 666 starts the second old record, where the key is 0. In a current file it is pair
    // 333 of the first record, with key 333 mod 20 = 13. The unshifted key fits both, so later
    // pairs have to decide.
    Bytes oldWithUnshifted = old131;
    oldWithUnshifted[kOldStored] = static_cast<char>(kKeyUnshifted);   // the telling pair says nothing
    Bytes damagedOld = storedFile(accounts(kOldPlain, 2));
    // Even offsets hold keys. This one is pair 20 of the second record and should be 0; 55 belongs
    // to neither layout, and one such key makes the whole file unknown.
    damagedOld[kOldStored + 40] = 55;
    Bytes damagedCurrent = current111;
    // Key 13 belongs here, so the file no longer fits the current layout, and its other keys do
    // not fit the old one.
    damagedCurrent[kOldStored] = 0;   // looks old there, but not further on

    struct Case { const char* name; Bytes bytes; AccountFileLayout expected; };
    // An empty file counts as current, since it has nothing to convert. The zeros fail because the
    // second pair of any record needs key 1.
    const Case cases[] = {
        {"empty", {}, AccountFileLayout::Current},
        {"one old record", storedFile(accounts(kOldPlain, 1)), AccountFileLayout::Old},
        {"ten old records", storedFile(accounts(kOldPlain, 10)), AccountFileLayout::Old},
        {"one current record", storedFile(accounts(kCurrentPlain, 1)), AccountFileLayout::Current},
        {"two current records", storedFile(accounts(kCurrentPlain, 2)), AccountFileLayout::Current},
        {"current with torn tail at 1332 bytes", tornCurrent, AccountFileLayout::Current},
        {"111 current records", current111, AccountFileLayout::Current},
        {"131 old records", old131, AccountFileLayout::Old},
        {"old with key 100 at 666", oldWithUnshifted, AccountFileLayout::Old},
        {"old with a foreign key", damagedOld, AccountFileLayout::Unknown},
        {"current with key 0 at 666", damagedCurrent, AccountFileLayout::Unknown},
        {"zeros", Bytes(kOldStored * 2), AccountFileLayout::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accountFileLayout(c.bytes), c.expected);
    }
}

// --- Pass 2: widening the account file --------------------------------------------------------

TEST_F(MigrationTest, WidensOldRecordsWithZeroDescriptionAndReserve)
{
    struct Case { const char* name; std::size_t records; std::string_view fileName; };
    const Case cases[] = {
        {"ten records", 10, kAccountFileName},
        {"131 records, as long as 111 current ones, other spelling", 131, "K0000000.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture sets the folder up once per test, not per case, so the file of the case
        // before, with its other spelling, must go first.
        fs::remove_all(dir());
        fs::create_directories(dir());
        const auto old = accounts(kOldPlain, c.records);
        writeAccounts(old, c.fileName);

        std::vector<Bytes> widened;
        for (Bytes plain : old) {
            // The 60 new bytes are zeros in the plain record and are scrambled with the rest, so
            // on disk they are not zeros.
            plain.resize(kCurrentPlain, '\0');
            widened.push_back(plain);
        }
        const Bytes expected = storedFile(widened);
        ASSERT_EQ(expected.size(), c.records * kCurrentStored);

        const auto report = migrateDataFiles(dir());
        EXPECT_EQ(report.layout, AccountFileLayout::Old);
        EXPECT_TRUE(report.converted);
        EXPECT_EQ(report.conversion, Err::Ok);
        // The widened file keeps the spelling under which it was found.
        EXPECT_EQ(readRaw(dir() / c.fileName), expected);
        // The two entries are the program folder and the account file, so no temporary file is
        // left behind.
        EXPECT_EQ(tree().size(), 2u) << "only the account file in the folder";

        // Now a current file: a second start leaves it alone.
        const auto again = migrateDataFiles(dir());
        EXPECT_EQ(again.layout, AccountFileLayout::Current);
        EXPECT_FALSE(again.converted);
        EXPECT_EQ(readRaw(dir() / c.fileName), expected);
    }
}

TEST_F(MigrationTest, LeavesCurrentFilesByteForByte)
{
    Bytes currentWithUnshifted = storedFile(accounts(kCurrentPlain, 111));
    // The loop stops before 131 because 131 * 666 is the end of the file. The pairs next to the
    // changed ones still tell the layouts apart: offset 668 holds key 14, where an old file would
    // have 1.
    for (std::size_t j = 1; j < 131; ++j)   // every place where old and current keys differ at a record start
        currentWithUnshifted[j * kOldStored] = static_cast<char>(kKeyUnshifted);

    struct Case { const char* name; Bytes bytes; };
    const Case cases[] = {
        {"786 bytes", storedFile(accounts(kCurrentPlain, 1))},
        {"1572 bytes", storedFile(accounts(kCurrentPlain, 2))},
        {"87 246 bytes: 111 current records", storedFile(accounts(kCurrentPlain, 111))},
        {"87 246 bytes, key 100 at each old record start", currentWithUnshifted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(dir() / kAccountFileName, c.bytes);
        const auto report = migrateDataFiles(dir());
        EXPECT_EQ(report.layout, AccountFileLayout::Current);
        EXPECT_FALSE(report.converted);
        // Even the replaced keys must survive, which shows that the file was not read and written
        // anew.
        EXPECT_EQ(readRaw(dir() / kAccountFileName), c.bytes);
    }
}

TEST_F(MigrationTest, ForeignAccountFileIsNotConverted)
{
    Bytes foreign = storedFile(accounts(kOldPlain, 10));
    // Offset 2098 is pair 50 of the fourth record, where key 10 belongs. Keys run from 0 to 19, so
    // 20 is the first number beyond them.
    foreign[3 * kOldStored + 100] = 20;   // a key no writer produces
    writeRaw(dir() / kAccountFileName, foreign);
    const auto report = migrateDataFiles(dir());
    EXPECT_EQ(report.layout, AccountFileLayout::Unknown);
    EXPECT_FALSE(report.converted);
    EXPECT_EQ(readRaw(dir() / kAccountFileName), foreign);
}

TEST_F(MigrationTest, FailedConversionLeavesTheOldFileWhole)
{
    writeAccounts(accounts(kOldPlain, 10));
    // Taken before the obstacle is set up, as the measure for an untouched file.
    const Bytes before = readRaw(dir() / kAccountFileName);
    fs::create_directory(dir() / kTempFileName);   // "tmp.tmp" cannot be written

    const auto report = migrateDataFiles(dir());
    EXPECT_FALSE(report.converted);
    EXPECT_EQ(report.conversion, Err::WriteFailed);
    EXPECT_EQ(readRaw(dir() / kAccountFileName), before);
    // The obstacle itself must remain, since a failed conversion may not clear away something it
    // did not create.
    EXPECT_TRUE(fs::is_directory(dir() / kTempFileName));
}

TEST_F(MigrationTest, NoAccountFileChangesNothing)
{
    // The name looks like an old booking file, but without accounts there is no number and BLZ to
    // derive it from, so it stays.
    writeRaw(dir() / "12345678.370", "bookings");
    const auto before = tree();
    const auto report = migrateDataFiles(dir());
    EXPECT_TRUE(report.renamed.empty());
    EXPECT_FALSE(report.converted);
    EXPECT_EQ(tree(), before);
}

// --- Pass 1: renaming booking files -----------------------------------------------------------

TEST(OldBookingFileNames, TakeNumberAndBlzCharacters)
{
    struct Case { const char* number; const char* blz; std::optional<OldBookingFileNames> expected; };
    // The first old name is eight characters of the number, a dot and three of the BLZ. The second
    // is six of the number, two of the BLZ, a dot and up to three more: 123456 and 37050198 give
    // 12345637.050. A short BLZ just makes the second extension shorter. If either name cannot be
    // built, neither is returned.
    const Case cases[] = {
        {"12345678", "37050198", OldBookingFileNames{"12345678.370", "12345637.050"}},
        {"123456789012345", "370", OldBookingFileNames{"12345678.370", "12345637.0"}},
        {"12345678", "3705", OldBookingFileNames{"12345678.370", "12345637.05"}},
        {"12345678", "37", std::nullopt},          // a BLZ has at least 3 characters
        {"1234567", "370", std::nullopt},          // no booking file name to rename to
        {"12345678", "3/../x", std::nullopt},
        {"12345678", "..x", std::nullopt},
        {"../../12345", "370", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " / " + c.blz);
        EXPECT_EQ(oldBookingFileNames(c.number, c.blz), c.expected);
    }
    // The length is given so that the zero stays inside the text, and the literal is split because
    // \00 would be read as a single zero character.
    EXPECT_EQ(oldBookingFileNames("12345678", std::string_view("37\0" "0", 4)), std::nullopt);   // zero byte
}

TEST_F(MigrationTest, RenamesTheFirstOldNameFoundOnly)
{
    // 9876543210 with 370 gives 98765432.370 first, which is not there, and then 98765437.0, which
    // is.
    writeAccounts({
        account(kCurrentPlain, 0, "12345678", "37050198"),   // both old names present
        account(kCurrentPlain, 1, "9876543210", "370"),      // only the second
        account(kCurrentPlain, 2, "ABCdefgh", "blz"),        // first, in another case
    });
    writeRaw(dir() / "12345678.370", "first");
    writeRaw(dir() / "12345637.050", "second");
    writeRaw(dir() / "98765437.0", "only second");
    writeRaw(dir() / "abcdefgh.BLZ", "other case");

    const auto report = migrateDataFiles(dir());
    // The report follows the order of the accounts and names files as derived from the record, so
    // the last one appears as ABCdefgh.blz although the disk had another case.
    EXPECT_EQ(report.renamed, (std::vector<std::string>{"12345678.370", "98765437.0", "ABCdefgh.blz"}));
    EXPECT_EQ(contents("12345678.___"), "first");
    // Once the first old name is found the second is left alone, because both would lead to the
    // same new name.
    EXPECT_EQ(contents("12345637.050"), "second");
    EXPECT_FALSE(has("12345678.370"));
    EXPECT_EQ(contents("98765432.10_"), "only second");
    EXPECT_FALSE(has("98765437.0"));
    EXPECT_EQ(contents("ABCdefgh.___"), "other case");
    EXPECT_FALSE(has("abcdefgh.BLZ"));
}

TEST_F(MigrationTest, ReadsOldAccountFileWithItsRecordSize)
{
    // Read as 786-byte records, the third account would not be seen at all.
    writeAccounts({
        account(kOldPlain, 0, "11111111", "370"),
        account(kOldPlain, 1, "22222222", "370"),
        account(kOldPlain, 2, "33333333", "370"),
    });
    // Three old records take 1998 bytes, which hold just two whole records of 786, so this name is
    // reached only with the old size.
    writeRaw(dir() / "33333333.370", "third");

    const auto report = migrateDataFiles(dir());
    EXPECT_EQ(report.renamed, std::vector<std::string>{"33333333.370"});
    EXPECT_EQ(contents("33333333.___"), "third");
    // Renaming and widening happen in the same run.
    EXPECT_TRUE(report.converted);
}

TEST_F(MigrationTest, NeverRenamesOntoAnExistingFile)
{
    writeAccounts({
        account(kCurrentPlain, 0, "12345678", "370"),
        account(kCurrentPlain, 1, "ABCDEFGH", "370"),
    });
    writeRaw(dir() / "12345678.___", "current");
    writeRaw(dir() / "12345678.370", "old");
    writeRaw(dir() / "12345637.0", "older");        // not tried: the first old name was found
    // A difference in case alone must still count as an existing file, or the second account would
    // get two booking files.
    writeRaw(dir() / "abcdefgh.___", "current, other case");
    writeRaw(dir() / "ABCDEFGH.370", "old too");
    const auto before = tree();

    const auto report = migrateDataFiles(dir());
    EXPECT_TRUE(report.renamed.empty());
    EXPECT_EQ(tree(), before);
}

TEST_F(MigrationTest, SkipsAnOldNameThatIsAnAccountsCurrentName)
{
    // The second account comes later in the file, so its current name must be known before the
    // first account's files are renamed. Otherwise its bookings would go to the first account.
    writeAccounts({
        account(kCurrentPlain, 0, "12345678", "901"),       // old names 12345678.901, 12345690.1
        account(kCurrentPlain, 1, "123456789012", "370"),   // booking file 12345678.901
    });
    writeRaw(dir() / "12345678.901", "second account's bookings");
    writeRaw(dir() / "12345690.1", "first account's old bookings");

    const auto report = migrateDataFiles(dir());
    // Skipping a name does not end the search; the second old name is still tried.
    EXPECT_EQ(report.renamed, std::vector<std::string>{"12345690.1"});
    EXPECT_EQ(contents("12345678.901"), "second account's bookings");
    EXPECT_EQ(contents("12345678.___"), "first account's old bookings");
}

// Names built from a damaged file would reach these places if they were used as paths.
TEST_F(MigrationTest, NamesFromDamagedRecordsStayInTheFolder)
{
    Bytes noZero = account(kCurrentPlain, 3, "", "370");
    // A reader that cut the number off instead of refusing it would derive 11111111.370, the name
    // of a file placed below.
    std::ranges::fill_n(noZero.begin() + kAccountNumber, 16, '1');   // field without its zero byte
    writeAccounts({
        account(kCurrentPlain, 0, "../vict1", "370"),        // old name ../vict1.370
        account(kCurrentPlain, 1, "12345678/x", "370"),      // new name 12345678./x_
        account(kCurrentPlain, 2, "87654321", "ab/cd"),      // old names 87654321.ab/, 876543ab./cd
        noZero,
        account(kCurrentPlain, 4, "..", "..."),
    });
    writeRaw(m_root / "vict1.370", "outside");
    writeRaw(dir() / "12345678.370", "inside, but its new name leaves the folder");
    // These folders make the bad paths reachable. Without them a rename would fail for want of a
    // folder, and the test would pass even if the names were used unchecked.
    fs::create_directory(dir() / "12345678.");
    fs::create_directory(dir() / "876543ab.");
    writeRaw(dir() / "876543ab." / "cd", "in a subfolder");
    writeRaw(dir() / "11111111.370", "no account has this number");
    // Taken from the root above the program folder, so the file outside is compared too.
    const auto before = tree();

    const auto report = migrateDataFiles(dir());
    EXPECT_TRUE(report.renamed.empty());
    EXPECT_EQ(tree(), before);
}

}  // namespace
}  // namespace store
