/*
 * Exercises the record file store against real files in a temporary directory and compares the raw
 * bytes on disk with bytes built independently by the scrambler. A typical test lays down a file
 * with writeRaw, makes one call on a RecordFile, then checks the returned Err, the bytes from
 * readRaw and the absence of "tmp.tmp", the working file of a rewrite. Failures are provoked
 * through the operating system, by a file size limit or an unsuitable "tmp.tmp", and through the
 * switches failDirectorySyncs and refuseFileModes. Those switches, the size limit and the umask
 * outlast a single call, so each has to be put back before the next test.
 */
#include "store/record_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "store/posix_file.h"
#include "store/scrambler.h"

namespace store {

// GoogleTest finds this through the namespace of its argument, so it stands in store and outside
// the unnamed namespace. A failed comparison then shows the error's name.
inline void PrintTo(Err err, std::ostream* out) { *out << errName(err); }

namespace {

namespace fs = std::filesystem;

// Size before scrambling. Scrambling turns each byte into a pair, so one such record takes 2 * 131
// = 262 bytes on disk.
constexpr std::size_t kPlain = 131;   // a booking record

using Bytes = std::vector<char>;

// Begins with 0 and ends with 255 whatever the fill, so both extreme byte values pass through
// every write and read that uses it. Records with different fills differ in the 129 bytes between.
Bytes record(char fill)
{
    Bytes plain(kPlain, fill);
    plain[0] = '\0';
    plain[kPlain - 1] = static_cast<char>(255);
    return plain;
}

// The expected disk form of one record, twice as long as the plain one. It comes straight from
// scrambleTo, so a RecordFile result is checked against something RecordFile did not write itself.
Bytes stored(const Bytes& plain)
{
    Bytes out(2 * plain.size());
    scrambleTo(plain, out);
    return out;
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// While it lives, writes beyond `bytes` into any file fail as on a full disk.
class FileSizeLimit {
public:
    // Holds for the whole process, including output that GoogleTest writes to a file, so keep the
    // lifetime short. While SIGXFSZ has its default action, a write past the limit ends the
    // process; when it is ignored the write returns an error.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);   // a failed write instead of the signal
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Lowers the soft limit and keeps the hard one. A process may raise its soft limit again
        // up to the hard one without privileges, which the destructor depends on.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // Comes after the limit is lifted. In the other order a write between the two calls could
        // still hit the limit and raise the signal with its old action.
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the limit and the handler a second time, possibly while another object
    // still needs them changed.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// GoogleTest builds a new fixture object for each test, so m_temp is made anew each time and tests
// share no files through it.
class RecordFileTest : public testing::Test {
protected:

    fs::path path(const std::string& name = "12345678.___") const { return m_dir / name; }
    // Returns a new object on each call. A chain such as append, append, count therefore runs on
    // three objects, and the later ones have to find the state in the file, not in members left
    // from an earlier call.
    RecordFile file() const { return RecordFile(path(), kPlain); }

    // Replaces the whole file, creating it if needed; empty bytes give an empty file. The stream
    // is a temporary that closes at the end of the statement, so the bytes are flushed before the
    // next line reads them. An existing file keeps its mode, and a link is followed.
    void writeRaw(const Bytes& bytes, const std::string& name = "12345678.___") const
    {
        std::ofstream(path(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A missing file gives empty bytes, just like an empty one. Where the difference matters, a
    // test has to ask fs::exists as well.
    Bytes readRaw(const std::string& name = "12345678.___") const
    {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Collects the records a scan delivers and checks that their indexes run from 0 without gaps.
    // The default maximum lies above the record count of every file here, so a plain call reads to
    // the end.
    std::vector<Bytes> scanned(std::size_t max = 100000) const
    {
        std::vector<Bytes> out;
        EXPECT_EQ(file().scan(max, [&](std::size_t index, std::span<const char> plain) {
            EXPECT_EQ(index, out.size());
            out.emplace_back(plain.begin(), plain.end());
            return true;
        }), Err::Ok);
        return out;
    }

    test_support::TempDir m_temp;
    // Has to stay behind m_temp: members are initialised in the order of declaration, and this one
    // calls m_temp.
    const fs::path& m_dir = m_temp.path();
};

// Both states give the same answers except for exists(). Reading or scanning a missing file is not
// an error: read gives nullopt, and scan returns Ok without calling back.
TEST_F(RecordFileTest, MissingAndEmptyFilesHoldNoRecord)
{
    EXPECT_FALSE(file().exists());
    EXPECT_EQ(file().count(), 0u);
    EXPECT_EQ(file().read(0), std::nullopt);
    EXPECT_TRUE(scanned().empty());

    writeRaw({});
    EXPECT_TRUE(file().exists());
    EXPECT_EQ(file().count(), 0u);
    EXPECT_EQ(file().read(0), std::nullopt);
    EXPECT_TRUE(scanned().empty());
}

TEST_F(RecordFileTest, AppendStoresScrambledRecordsBehindEachOther)
{
    ASSERT_EQ(file().append(record('a')), Err::Ok);
    ASSERT_EQ(file().append(record('b')), Err::Ok);
    EXPECT_EQ(readRaw(), joined({stored(record('a')), stored(record('b'))}));
    EXPECT_EQ(file().storedSize(), 262u);
    EXPECT_EQ(file().count(), 2u);
    EXPECT_EQ(file().read(1), record('b'));
    // Indexes start at 0, so with two records 2 is the first one behind the end.
    EXPECT_EQ(file().read(2), std::nullopt);
}

// The file has 262 + 262 + 100 = 624 bytes. The count is the number of whole records, 624 / 262 =
// 2, and neither read nor scan hands out the 100 bytes left over.
TEST_F(RecordFileTest, ShortTailIsNoRecord)
{
    Bytes tail = stored(record('c'));
    tail.resize(100);
    writeRaw(joined({stored(record('a')), stored(record('b')), tail}));
    EXPECT_EQ(file().count(), 2u);
    EXPECT_EQ(file().read(2), std::nullopt);
    EXPECT_EQ(scanned(), (std::vector<Bytes>{record('a'), record('b')}));
}

// The file has 262 + 7 = 269 bytes. The new record has to start at 262; written at 269 it would
// lie off the record grid, and every later read at a multiple of 262 would mix two records.
TEST_F(RecordFileTest, AppendCutsOffATornTail)
{
    Bytes tail = stored(record('x'));
    tail.resize(7);
    writeRaw(joined({stored(record('a')), tail}));
    ASSERT_EQ(file().append(record('b')), Err::Ok);
    EXPECT_EQ(readRaw(), joined({stored(record('a')), stored(record('b'))}));
}

// Whole records of zeros at the end count as never written. That cannot hit a genuine scrambled
// record of this size, because its second pair begins with key 1. Here 262 + 262 + 5 bytes shrink
// to 262 before the new record goes behind them.
TEST_F(RecordFileTest, AppendDropsTheZeroRecordsOfATornAppend)
{
    // The file grew but the record's bytes never reached the disk; a short zero tail behind it.
    writeRaw(joined({stored(record('a')), Bytes(2 * kPlain, '\0'), Bytes(5, '\0')}));
    ASSERT_EQ(file().append(record('b')), Err::Ok);
    EXPECT_EQ(readRaw(), joined({stored(record('a')), stored(record('b'))}));

    // A plain file (addresses, text blocks) alike; a file of zeros only becomes empty.
    RecordFile plain(path("A0000000.000"), 8, Scrambled::No);
    // Two whole records of 8 zero bytes and nothing else, so the append cuts back to the very
    // start and the file ends up 8 bytes long.
    writeRaw(Bytes(16, '\0'), "A0000000.000");
    ASSERT_EQ(plain.append(Bytes(8, 'p')), Err::Ok);
    EXPECT_EQ(readRaw("A0000000.000"), Bytes(8, 'p'));
    // Zero bytes inside a record are its own.
    Bytes mostlyZero(8, '\0');
    // One nonzero byte at the end is enough to make this a real record. The append of 'q' behind
    // it is the actual check, since that is when the trailing zeros are looked for.
    mostlyZero[7] = 'z';
    ASSERT_EQ(plain.append(mostlyZero), Err::Ok);
    ASSERT_EQ(plain.append(Bytes(8, 'q')), Err::Ok);
    EXPECT_EQ(readRaw("A0000000.000"), joined({Bytes(8, 'p'), mostlyZero, Bytes(8, 'q')}));
}

// An append may create the file but not its folder, and it reports the failure as WriteFailed.
TEST_F(RecordFileTest, AppendIntoAMissingFolderFails)
{
    RecordFile missing(m_dir / "no such folder" / "d0000000.000", 124);
    EXPECT_EQ(missing.append(Bytes(124, 'x')), Err::WriteFailed);
}

TEST_F(RecordFileTest, ScanCrossesBlocksAndStopsWhereAsked)
{
    std::vector<Bytes> all;
    Bytes raw;
    for (int i = 0; i < 1100; ++i) {   // several read blocks
        all.push_back(record(static_cast<char>(i % 251)));
        // The fill repeats after 251 records, so byte 1 carries the number of the cycle. Records 0
        // and 251 both have fill 0 but differ there, 0 against 1, and a record delivered from the
        // wrong place is noticed.
        all.back()[1] = static_cast<char>(i / 251);
        const Bytes s = stored(all.back());
        raw.insert(raw.end(), s.begin(), s.end());
    }
    writeRaw(raw);
    EXPECT_EQ(scanned(), all);
    // The maximum ends the scan in the middle of the file without an error.
    EXPECT_EQ(scanned(501), std::vector<Bytes>(all.begin(), all.begin() + 501));

    std::size_t seen = 0;
    // The callback ends the scan by returning false, and that still counts as Ok. Indexes 0 to 8
    // return true, index 9 returns false, so ten records are seen.
    EXPECT_EQ(file().scan(2000, [&](std::size_t index, std::span<const char>) {
        seen = index + 1;
        return index < 9;
    }), Err::Ok);
    EXPECT_EQ(seen, 10u);

    // A page from the middle: the records of one block boundary and more, by their own index.
    std::vector<Bytes> page;
    // The last argument is the first index to deliver, and the indexes passed on count from the
    // start of the file, not of the page. Only 1100 - 700 = 400 records are left, so a maximum of
    // 1200 is not reached.
    EXPECT_EQ(file().scan(1200, [&](std::size_t index, std::span<const char> plain) {
        EXPECT_EQ(index, 700 + page.size());
        page.emplace_back(plain.begin(), plain.end());
        return true;
    }, 700), Err::Ok);
    EXPECT_EQ(page, std::vector<Bytes>(all.begin() + 700, all.end())) << "up to the end of the file";
}

// Record 0 holds a pair with an unknown key: unscrambling and scrambling it again would change
// its bytes, so it shows that records outside the change are copied as stored.
TEST_F(RecordFileTest, RewritesChangeOnlyTheirRecord)
{
    Bytes odd = stored(record('a'));
    // Stored byte 10 is the key of plain byte 5 and would normally be 5.
    odd[10] = 77;
    const Bytes a = odd, b = stored(record('b')), c = stored(record('c')), x = stored(record('x'));

    // Each change runs on the file a, b, c. Replace and remove accept the indexes 0 to 2, while
    // insert also accepts 3, the place behind the last record. An index beyond that gives NotFound
    // and leaves the bytes alone.
    struct Case {
        const char* name;
        std::function<Err(RecordFile&)> change;
        Err err;
        Bytes expected;
    };
    const Case cases[] = {
        {"replace middle", [](RecordFile& f) { return f.replace(1, record('x')); }, Err::Ok, joined({a, x, c})},
        {"replace first", [](RecordFile& f) { return f.replace(0, record('x')); }, Err::Ok, joined({x, b, c})},
        {"insert first", [](RecordFile& f) { return f.insert(0, record('x')); }, Err::Ok, joined({x, a, b, c})},
        {"insert middle", [](RecordFile& f) { return f.insert(2, record('x')); }, Err::Ok, joined({a, b, x, c})},
        {"insert at the end", [](RecordFile& f) { return f.insert(3, record('x')); }, Err::Ok, joined({a, b, c, x})},
        {"remove first", [](RecordFile& f) { return f.remove(0); }, Err::Ok, joined({b, c})},
        {"remove last", [](RecordFile& f) { return f.remove(2); }, Err::Ok, joined({a, b})},
        {"replace behind the end", [](RecordFile& f) { return f.replace(3, record('x')); }, Err::NotFound, joined({a, b, c})},
        {"insert behind the end", [](RecordFile& f) { return f.insert(4, record('x')); }, Err::NotFound, joined({a, b, c})},
        {"remove behind the end", [](RecordFile& f) { return f.remove(3); }, Err::NotFound, joined({a, b, c})},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Written afresh for every case, so that no case builds on the result of the one before.
        writeRaw(joined({a, b, c}));
        RecordFile f = file();
        EXPECT_EQ(test.change(f), test.err);
        EXPECT_EQ(readRaw(), test.expected);
        // Holds for the refused changes too: they must not leave a working file behind.
        EXPECT_FALSE(fs::exists(path("tmp.tmp")));
    }
}

// The file stays, with length 0. Existence is asserted first because fs::file_size throws on a
// missing file, which would hide the real result.
TEST_F(RecordFileTest, RemovingTheOnlyRecordLeavesAnEmptyFile)
{
    ASSERT_EQ(file().append(record('a')), Err::Ok);
    ASSERT_EQ(file().remove(0), Err::Ok);
    ASSERT_TRUE(fs::exists(path()));
    EXPECT_EQ(fs::file_size(path()), 0u);
}

// Only whole records are carried over. The five tail bytes are not zero, so they go because they
// are too short for a record and not because they look unwritten.
TEST_F(RecordFileTest, RewriteDropsATornTail)
{
    writeRaw(joined({stored(record('a')), Bytes(5, 'z')}));
    ASSERT_EQ(file().insert(0, record('x')), Err::Ok);
    EXPECT_EQ(readRaw(), joined({stored(record('x')), stored(record('a'))}));
}

// With position 1 and removeCount 2, b and c leave and x and y take their place. Only d lies
// behind the change, so adjust runs once, with index 3. It receives the unscrambled record and its
// edit is scrambled on the way out; a, x and y keep their first byte 0.
TEST_F(RecordFileTest, SpliceAdjustsTheRecordsBehindTheChange)
{
    writeRaw(joined({stored(record('a')), stored(record('b')), stored(record('c')), stored(record('d'))}));
    std::vector<std::size_t> adjusted;
    const Bytes x = record('x'), y = record('y');
    RecordFile::Splice splice{
        .position = 1,
        .removeCount = 2,
        .insert = {x, y},
        .adjust = [&](std::size_t index, std::span<char> plain) {
            adjusted.push_back(index);
            plain[0] = 'A';
            return Err::Ok;
        },
    };
    RecordFile f = file();
    ASSERT_EQ(f.rewrite(splice), Err::Ok);
    Bytes d = record('d');
    d[0] = 'A';
    EXPECT_EQ(scanned(), (std::vector<Bytes>{record('a'), x, y, d}));
    EXPECT_EQ(adjusted, std::vector<std::size_t>{3});
}

// The splice removes and inserts nothing at position 0, so both records lie behind the change and
// adjust is called at once. Its error comes back unchanged as the result of rewrite, the data file
// keeps its bytes and the working file is removed.
TEST_F(RecordFileTest, AdjustErrorStopsTheRewrite)
{
    const Bytes before = joined({stored(record('a')), stored(record('b'))});
    writeRaw(before);
    RecordFile f = file();
    const Err err = f.rewrite({.position = 0,
                               .removeCount = 0,
                               .insert = {},
                               .adjust = [](std::size_t, std::span<char>) { return Err::Full; }});
    EXPECT_EQ(err, Err::Full);
    EXPECT_EQ(readRaw(), before);
    EXPECT_FALSE(fs::exists(path("tmp.tmp")));
}

// Tests run as root, so permissions cannot make a write fail; a "tmp.tmp" that is a folder or a
// link can, and a limit on the file size fails writes as a full disk does.
TEST_F(RecordFileTest, FailedRewriteLeavesTheOldFileWhole)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> trap;
        // True where the rewrite made "tmp.tmp" itself and has to clear it away. The folder and
        // the link were there before and must stay.
        bool tempRemoved;
    };
    // Declared outside the case so that the limit outlives the trap that sets it and lasts through
    // the change under test.
    std::optional<FileSizeLimit> limit;
    const Case cases[] = {
        {"temporary file is a folder", [](const fs::path& temp) { fs::create_directory(temp); }, false},
        {"temporary file is a link", [](const fs::path& temp) { fs::create_symlink("/dev/null", temp); }, false},
        {"disk full", [&](const fs::path&) { limit.emplace(64 * 1024); }, true},
    };
    Bytes before;
    // 600 * 262 = 157200 bytes. Even with one record removed, 156938 are left, well above the
    // limit of 65536, so each of the three changes runs into it partway through.
    for (int i = 0; i < 600; ++i) {   // more than one write buffer
        const Bytes s = stored(record(static_cast<char>('a' + i % 26)));
        before.insert(before.end(), s.begin(), s.end());
    }
    const std::pair<const char*, std::function<Err(RecordFile&)>> changes[] = {
        {"insert", [](RecordFile& f) { return f.insert(1, record('x')); }},
        {"replace", [](RecordFile& f) { return f.replace(599, record('x')); }},
        {"remove", [](RecordFile& f) { return f.remove(0); }},
    };
    for (const auto& test : cases) {
        for (const auto& [change, run] : changes) {
            SCOPED_TRACE(std::string(test.name) + ", " + change);
            writeRaw(before);
            // Comes after the data file is written, because the size limit would otherwise cut off
            // writeRaw as well.
            test.trap(path("tmp.tmp"));
            RecordFile f = file();
            const Err err = run(f);
            limit.reset();   // before anything is printed
            EXPECT_EQ(err, Err::WriteFailed);
            EXPECT_EQ(readRaw(), before);
            // symlink_status looks at the link itself, whereas fs::exists on the path would report
            // on its target.
            EXPECT_EQ(fs::exists(fs::symlink_status(path("tmp.tmp"))), !test.tempRemoved);
            fs::remove_all(path("tmp.tmp"));
        }
    }
}

// A "tmp.tmp" left behind or planted beside the data file: a regular file is taken away, anything
// else refuses the write. No write ever goes through it to another file.
TEST_F(RecordFileTest, TheTemporaryFileIsNeverFollowed)
{
    const fs::path outside = m_dir / "outside" / "secret";
    fs::create_directory(outside.parent_path());
    const Bytes secret(300, 's');
    const Bytes before = joined({stored(record('a')), stored(record('b'))});
    struct Case {
        const char* name;
        std::function<void(const fs::path& temp)> plant;
        Err expected;
    };
    const Case cases[] = {
        {"link to an outside file", [&](const fs::path& temp) { fs::create_symlink(outside, temp); }, Err::WriteFailed},
        {"link to a missing file",
         [&](const fs::path& temp) { fs::create_symlink(outside.parent_path() / "new", temp); }, Err::WriteFailed},
        {"link to a folder", [&](const fs::path& temp) { fs::create_directory_symlink(outside.parent_path(), temp); },
         Err::WriteFailed},
        {"hard link to an outside file", [&](const fs::path& temp) { fs::create_hard_link(outside, temp); }, Err::Ok},
        {"leftover regular file", [&](const fs::path& temp) { writeRaw(Bytes(9999, 'l'), temp.filename()); }, Err::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(before);
        writeRaw(secret, "outside/secret");
        fs::remove(m_dir / "outside" / "new");
        c.plant(path("tmp.tmp"));
        // Taken before the insert, to compare the type afterwards. A refused link has to be still
        // a link and not a file that replaced it.
        const auto planted = fs::symlink_status(path("tmp.tmp")).type();

        RecordFile f = file();
        EXPECT_EQ(f.insert(0, record('x')), c.expected);
        // Renaming a planted link over the data file would turn the data file into a link, which
        // readRaw would quietly follow.
        EXPECT_EQ(fs::symlink_status(path()).type(), fs::file_type::regular);
        EXPECT_EQ(readRaw(), c.expected == Err::Ok ? joined({stored(record('x')), before}) : before);
        EXPECT_EQ(readRaw("outside/secret"), secret);
        EXPECT_FALSE(fs::exists(m_dir / "outside" / "new"));
        // What was refused stays for the user to look at; what was written is gone.
        EXPECT_EQ(fs::symlink_status(path("tmp.tmp")).type(),
                  c.expected == Err::Ok ? fs::file_type::not_found : planted);
        // Removes the name and not its target, so the next case can plant its own.
        fs::remove(path("tmp.tmp"));
    }
}

// Two program directories on one stick: two processes rewrite their own files in the same
// folder at once. Neither may take the other's "tmp.tmp", so each file always holds what its own
// writer last wrote.
TEST_F(RecordFileTest, TwoWritersInOneFolderNeverSwapContents)
{
    constexpr int kRounds = 300;
    // The parent gets the child's pid back, or -1 if fork failed, which the assertions below
    // catch. The child does not return from here: it ends through _exit, so the destructors of the
    // fixture and GoogleTest's own ending do not run a second time and take the directory away
    // from the others. Its exit status carries the result, because an expectation failing in the
    // child would not be counted in the parent.
    const auto writer = [&](const std::string& name, char mark) -> pid_t {
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        for (int round = 0; round < kRounds; ++round) {
            Bytes contents(64 * 1024, mark);
            // Puts the round number in front, so that each round's contents differ. A replace that
            // reports Ok but leaves the previous round in place is then noticed, as is the other
            // writer's mark.
            std::memcpy(contents.data(), &round, sizeof round);
            if (replaceFileContents(path(name), contents) != Err::Ok || readRaw(name) != contents)
                ::_exit(1);
        }
        ::_exit(0);
    };
    const pid_t first = writer("A0000000.000", 'a');
    const pid_t second = writer("Z0000000.000", 'z');
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    for (const pid_t pid : {first, second}) {
        int status = 0;
        // Waiting for both children before reading also keeps the directory in place while they
        // work.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer found another's contents in its file";
    }
    EXPECT_EQ(readRaw("A0000000.000").back(), 'a');
    EXPECT_EQ(readRaw("Z0000000.000").back(), 'z');
    EXPECT_FALSE(fs::exists(path("tmp.tmp")));
}

// Bank data is for its owner only: files come into being 0600, whatever the umask allows, and a
// rewrite keeps the mode the user gave the file.
TEST_F(RecordFileTest, DataFilesArePrivateAndKeepTheirMode)
{
    // With an umask of 0 a file created in the ordinary way gets every bit that was asked for. The
    // 0600 expected below can then only come from the mode the store sets.
    const mode_t oldMask = ::umask(0);
    struct Case {
        const char* name;
        // Mode of the file before the write; nullopt means there is no file.
        std::optional<fs::perms> existing;
        std::function<Err(const fs::path&)> write;
        fs::perms expected;
    };
    const auto append = [](const fs::path& p) { return RecordFile(p, kPlain).append(record('a')); };
    const auto insert = [](const fs::path& p) { return RecordFile(p, kPlain).insert(0, record('a')); };
    const auto remove = [](const fs::path& p) { return RecordFile(p, kPlain).remove(0); };
    const auto replaceAll = [](const fs::path& p) { return replaceFileContents(p, Bytes(5, 'h')); };
    const Case cases[] = {
        {"first append", std::nullopt, append, fs::perms(0600)},
        {"rewrite of a missing file", std::nullopt, insert, fs::perms(0600)},
        {"whole file written new", std::nullopt, replaceAll, fs::perms(0600)},
        {"rewrite of a private file", fs::perms(0600), remove, fs::perms(0600)},
        {"rewrite of a 0640 file", fs::perms(0640), remove, fs::perms(0640)},
        {"whole file over a 0444 file", fs::perms(0444), replaceAll, fs::perms(0444)},
        {"append to a 0644 file", fs::perms(0644), append, fs::perms(0644)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed because writeRaw on an existing file would keep the mode of the previous case,
        // and because three cases want no file at all.
        fs::remove(path());
        if (c.existing) {
            writeRaw(stored(record('z')));
            // Set after writing, since the stream itself creates the file with the wide mode that
            // the umask of 0 lets through.
            fs::permissions(path(), *c.existing);
        }
        EXPECT_EQ(c.write(path()), Err::Ok);
        EXPECT_EQ(fs::status(path()).permissions(), c.expected);
    }
    ::umask(oldMask);
}

// Once the new contents are in place, a directory sync that fails behind them does not turn the
// write into a failure: the caller would take it for unchanged.
TEST_F(RecordFileTest, AFailedDirectorySyncAfterTheWriteReportsWhatTheFileHolds)
{
    struct Case {
        const char* name;
        std::optional<Bytes> before;   // nullopt: no file yet
        std::function<Err(RecordFile&)> write;
        Bytes expected;
    };
    const Case cases[] = {
        {"rewrite", stored(record('a')), [](RecordFile& f) { return f.insert(0, record('x')); },
         joined({stored(record('x')), stored(record('a'))})},
        {"first append", std::nullopt, [](RecordFile& f) { return f.append(record('x')); }, stored(record('x'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path());
        if (c.before)
            writeRaw(*c.before);
        RecordFile f = file();
        failDirectorySyncs(true);
        const Err err = c.write(f);
        // Switched off before the checks, so the setting does not reach the next case or test.
        failDirectorySyncs(false);
        EXPECT_EQ(err, Err::Ok);
        EXPECT_EQ(readRaw(), c.expected);
        EXPECT_FALSE(fs::exists(path("tmp.tmp")));
    }
}

// A file system without owner modes, such as FAT on a USB stick, refuses them: the write goes
// on with the modes the mount gives.
TEST_F(RecordFileTest, AFileSystemWithoutModesStillTakesTheWrite)
{
    writeRaw(stored(record('a')));
    RecordFile f = file();
    refuseFileModes(true);
    const Err rewrite = f.insert(0, record('x'));
    const Err whole = replaceFileContents(path("Z0000000.000"), Bytes(5, 'z'));
    refuseFileModes(false);
    EXPECT_EQ(rewrite, Err::Ok);
    EXPECT_EQ(whole, Err::Ok);
    EXPECT_EQ(readRaw(), joined({stored(record('x')), stored(record('a'))}));
    EXPECT_EQ(readRaw("Z0000000.000"), Bytes(5, 'z'));
}

// With Scrambled::No the stored size equals the record size, 475 and not 950. The insert goes
// through a rewrite, so the copied record has to stay unscrambled too.
TEST_F(RecordFileTest, PlainFilesStoreRecordsAsTheyAre)
{
    RecordFile addresses(path("A0000000.000"), 475, Scrambled::No);
    const Bytes first(475, 'p'), second(475, 'q');
    EXPECT_EQ(addresses.storedSize(), 475u);
    ASSERT_EQ(addresses.append(first), Err::Ok);
    ASSERT_EQ(addresses.insert(0, second), Err::Ok);
    EXPECT_EQ(readRaw("A0000000.000"), joined({second, first}));
    EXPECT_EQ(addresses.read(1), first);
}

TEST_F(RecordFileTest, ReplaceFileContentsWritesOrKeepsTheWholeFile)
{
    const std::string text = "header";
    ASSERT_EQ(replaceFileContents(path("H0000000.000"), Bytes(text.begin(), text.end())), Err::Ok);
    EXPECT_EQ(readFileContents(path("H0000000.000")).value(), Bytes(text.begin(), text.end()));

    // The new contents of 10 bytes exceed the limit of 4, so the write fails partway. The 6 bytes
    // of "header" have to survive it, which rules out truncating the file before the new contents
    // are complete.
    std::optional<FileSizeLimit> limit(4);
    const Err err = replaceFileContents(path("H0000000.000"), Bytes(10, 'n'));
    limit.reset();
    EXPECT_EQ(err, Err::WriteFailed);
    EXPECT_EQ(readRaw("H0000000.000"), Bytes(text.begin(), text.end()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("tmp.tmp"))));

    // A missing file is an error here, unlike in RecordFile, where it counts as a file without
    // records.
    EXPECT_EQ(readFileContents(path("missing")).error(), Err::NotFound);
}

TEST_F(RecordFileTest, FindsFilesWithoutRegardToCase)
{
    writeRaw({}, "K0000000.000");
    // The result carries the spelling found on disk, not the one asked for, so that opening it
    // works where case matters.
    EXPECT_EQ(findFileNoCase(m_dir, "k0000000.000"), path("K0000000.000"));
    EXPECT_EQ(findFileNoCase(m_dir, "K0000000.000"), path("K0000000.000"));
    EXPECT_EQ(findFileNoCase(m_dir, "d0000000.000"), std::nullopt);
    // Where nothing matches, resolveNoCase falls back to the name as given, which suits a file
    // about to be created.
    EXPECT_EQ(resolveNoCase(m_dir, "d0000000.000"), path("d0000000.000"));

    // From here on two names differ only by case, which needs a file system that tells them apart.
    writeRaw({}, "k0000000.000");
    EXPECT_EQ(findFileNoCase(m_dir, "k0000000.000"), path("k0000000.000")) << "exact spelling wins";

    // Only a bare file name may match. The first three would pass a simple existence check, since
    // they lead to the directory itself or its parent; the last two would lead out of it or into a
    // subfolder.
    for (const char* name : {"", ".", "..", "../K0000000.000", "sub/K0000000.000"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(findFileNoCase(m_dir, name), std::nullopt);
    }
}

}  // namespace
}  // namespace store
