/*
 * Runs the record file of standing orders against real files in a temporary directory and checks
 * both what it returns and the bytes it leaves on disk. One helper builds records that differ by
 * their mark, and another scans the file back into a list of marks, so most tests can compare the
 * order of entries as plain strings. A record takes 248 stored bytes, and anything shorter at the
 * end is a torn tail that does not count as an entry. Replacing and removing go through a
 * temporary file beside the data file, which the last test blocks on purpose.
 */
#include "standingorders/standing_order_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using standingorders::StandingOrderFile;
using standingorders::StandingOrderRecord;

// The mark may have at most two cp1252 bytes, because the optional is dereferenced unchecked. It
// also goes into the text, so records with different marks differ in two fields.
StandingOrderRecord order(const std::string& mark, char sign = '+')
{
    StandingOrderRecord record;
    record.mark = *store::FixedText<3>::from(mark);
    record.statementType = *store::FixedText<6>::from("Giro");
    record.text = *store::FixedText<98>::from("Miete " + mark);
    record.dayOfMonth = *store::FixedText<3>::from("1");
    record.amountWhole = *store::FixedText<10>::from("12");
    record.amountHundredths = *store::FixedText<3>::from("34");
    record.sign = sign;
    return record;
}

// A record that cannot be decoded reaches the callback as an empty optional and is listed as
// "damaged", so it keeps its place in the list.
std::vector<std::string> marks(const StandingOrderFile& file)
{
    std::vector<std::string> seen;
    EXPECT_EQ(file.scan([&](std::size_t, const std::optional<StandingOrderRecord>& record) {
        seen.push_back(record ? std::string(record->mark.bytes()) : "damaged");
        return true;
    }), store::Err::Ok);
    return seen;
}

TEST(StandingOrderFile, MissingOrEmptyFileHasNoEntries)
{
    test_support::TempDir dir;
    const StandingOrderFile file(dir.path());
    EXPECT_EQ(file.path(), dir.path() / "d0000000.000");
    // The states build on each other in one directory: no file, then one of 0 bytes, then one of
    // 247, a byte short of a record.
    for (const char* state : {"missing", "empty", "torn record only"}) {
        SCOPED_TRACE(state);
        if (std::string(state) == "empty")
            test_support::writeFile(file.path(), {});
        if (std::string(state) == "torn record only")
            test_support::writeFile(file.path(), std::vector<char>(247, 'x'));
        // Existing here means holding at least one whole record, so the answer is false even when
        // the file is on disk.
        EXPECT_FALSE(file.exists());
        EXPECT_EQ(file.count(), 0u);
        EXPECT_EQ(file.read(0), std::nullopt);
        EXPECT_TRUE(marks(file).empty());
        // A missing file is no error for the mark check; it gives a good result holding false.
        EXPECT_EQ(file.hasMark(*store::FixedText<3>::from("AB")).value(), false);
    }
}

TEST(StandingOrderFile, StoresScrambledRecordsOf248Bytes)
{
    test_support::TempDir dir;
    StandingOrderFile file(dir.path());
    ASSERT_EQ(file.append(order("A")), store::Err::Ok);
    const auto stored = test_support::readFile(file.path());
    ASSERT_EQ(stored.size(), 248u);
    // Pairs of (key, byte + offset of the key): 'A' + 37, 0 - 58, 0 + 113.
    const auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(stored[i]); };
    EXPECT_EQ(u8(0), 0);
    // Plain byte 0 is the 'A' of the mark: 0x41 + 37 = 102.
    EXPECT_EQ(u8(1), 0x41 + 37);
    EXPECT_EQ(u8(2), 1);
    // Plain byte 1 is the zero that ends the mark. The shift wraps within a byte, so 0 - 58 is
    // stored as 198.
    EXPECT_EQ(u8(3), 256 - 58);
    EXPECT_EQ(u8(4), 2);
    EXPECT_EQ(u8(5), 113);
    // The sign '+' is plain byte 123, key 123 mod 20 = 3 with offset -9.
    EXPECT_EQ(u8(246), 3);
    // Plain byte i lies in the pair at 2 * i, so the sign is at 246 and 247, and '+' (43) is
    // stored as 34.
    EXPECT_EQ(u8(247), '+' - 9);
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.read(0), order("A"));
}

TEST(StandingOrderFile, AppendReplaceRemoveKeepTheOrder)
{
    test_support::TempDir dir;
    StandingOrderFile file(dir.path());
    for (const char* mark : {"A", "B", "C"})
        ASSERT_EQ(file.append(order(mark)), store::Err::Ok);
    EXPECT_EQ(file.count(), 3u);
    EXPECT_EQ(fs::file_size(file.path()), 3u * 248u);
    EXPECT_EQ(file.read(1), order("B"));
    // The position just behind the last record gives an empty optional.
    EXPECT_EQ(file.read(3), std::nullopt);

    ASSERT_EQ(file.replace(1, order("X", '-')), store::Err::Ok);
    EXPECT_EQ(marks(file), (std::vector<std::string>{"A", "X", "C"}));
    EXPECT_EQ(file.read(1), order("X", '-'));
    // Later records move up by one, so X is at position 0 afterwards.
    ASSERT_EQ(file.remove(0), store::Err::Ok);
    EXPECT_EQ(marks(file), (std::vector<std::string>{"X", "C"}));
    EXPECT_FALSE(fs::exists(dir.path() / "tmp.tmp"));
    // The file must end up readable and writable by its owner alone, also after it was replaced
    // through the temporary file.
    EXPECT_EQ(fs::status(file.path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Position 1 goes first, because removing 0 would move the other record down to 0.
    ASSERT_EQ(file.remove(1), store::Err::Ok);
    ASSERT_EQ(file.remove(0), store::Err::Ok);
    EXPECT_FALSE(file.exists());   // the emptied file counts as missing
    EXPECT_EQ(file.count(), 0u);
    EXPECT_EQ(file.remove(0), store::Err::NotFound);
}

TEST(StandingOrderFile, HasMarkComparesTheTwoMarkBytes)
{
    test_support::TempDir dir;
    StandingOrderFile file(dir.path());
    for (const char* mark : {"A", "BC", "  "})
        ASSERT_EQ(file.append(order(mark)), store::Err::Ok);
    struct Case { const char* mark; bool expected; };
    // Both bytes must match, the ending zero included: " " is a space and a zero and differs from
    // two spaces, and "B" differs from "BC". Case counts too.
    const Case cases[] = {{"A", true}, {"BC", true}, {"  ", true}, {" ", false}, {"a", false}, {"B", false},
                          {"AB", false}, {"CB", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        const auto found = file.hasMark(*store::FixedText<3>::from(c.mark));
        ASSERT_TRUE(found.ok());
        EXPECT_EQ(found.value(), c.expected);
    }
}

TEST(StandingOrderFile, FindsTheUpperCaseSpellingAndHandsDamagedRecordsOnAsEmpty)
{
    test_support::TempDir dir;
    StandingOrderFile file(dir.path());
    ASSERT_EQ(file.append(order("A")), store::Err::Ok);
    ASSERT_EQ(file.append(order("B")), store::Err::Ok);
    fs::rename(dir.path() / "d0000000.000", dir.path() / "D0000000.000");
    // The same object finds the renamed file, so the spelling is looked up again after
    // construction.
    EXPECT_EQ(file.path(), dir.path() / "D0000000.000");
    EXPECT_EQ(file.count(), 2u);

    // Break the sign of the first record (stored byte 247) and add a torn tail.
    auto stored = test_support::readFile(file.path());
    // Key 3 shifts by -9, so 'x' (120) reads back as 129, which is neither '+' nor '-'.
    stored[247] = 'x';
    stored.resize(stored.size() + 100, '\0');
    test_support::writeFile(file.path(), stored, fs::perms(0600));
    // 596 bytes hold two whole records of 248 and 100 bytes over.
    EXPECT_EQ(file.count(), 2u);
    EXPECT_EQ(file.read(0), std::nullopt);
    EXPECT_EQ(marks(file), (std::vector<std::string>{"damaged", "B"}));
    // The mark check goes by the bytes, so a damaged entry still holds its mark.
    EXPECT_TRUE(file.hasMark(*store::FixedText<3>::from("A")).value());
    // An append drops the torn tail first.
    ASSERT_EQ(file.append(order("C")), store::Err::Ok);
    EXPECT_EQ(fs::file_size(file.path()), 3u * 248u);
    EXPECT_EQ(marks(file), (std::vector<std::string>{"damaged", "B", "C"}));
}

TEST(StandingOrderFile, AFailedRewriteLeavesTheFileAsItWas)
{
    test_support::TempDir dir;
    StandingOrderFile file(dir.path());
    ASSERT_EQ(file.append(order("A")), store::Err::Ok);
    ASSERT_EQ(file.append(order("B")), store::Err::Ok);
    const auto before = test_support::readFile(file.path());
    fs::create_directory(dir.path() / "tmp.tmp");   // the temporary file cannot be made
    // Both calls must report the failure and leave the data file untouched, byte for byte.
    EXPECT_EQ(file.replace(0, order("X")), store::Err::WriteFailed);
    EXPECT_EQ(file.remove(1), store::Err::WriteFailed);
    EXPECT_EQ(test_support::readFile(file.path()), before);
}

}  // namespace
