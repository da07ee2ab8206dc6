// DTAUS files of other programs: the Euro layout, records with 11 and 15 extension parts, DIN
// 66003 umlauts and a missing trailer are read in full wherever the program reads a diskette; the
// readers take only regular files within their cap.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dtaus_fixture.h"
#include "foreign_diskette.h"
#include "payments/booking_import.h"
#include "payments/dtaus_file.h"
#include "payments/print_kinds.h"
#include "payments/sepa.h"
#include "payments/sepa_files.h"
#include "payments/statement_booking.h"
#include "printing/print_fixture.h"
#include "printing/print_job.h"
#include "sepa_check.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace payments;
using foreign_diskette::Diskette;
using foreign_diskette::Payment;

// Payment k, counted from 1, gets 101 × k cents and the k-th part count, so {0, 11} gives "ZAHLER
// 1" with 101 cents and no part and "ZAHLER 2" with 202 cents and 11 parts. The amounts all
// differ, so a payment that is skipped, repeated or read from the wrong offset shows up in the
// comparisons and in the sum.
std::vector<Payment> numbered(const std::vector<std::size_t>& parts)
{
    std::vector<Payment> payments;
    for (std::size_t k = 1; k <= parts.size(); ++k)
        payments.push_back({"ZAHLER " + std::to_string(k), 100 * k + k, parts[k - 1]});
    return payments;
}

// A diskette with a label; the label serves just as the trace text that tells which diskette of a
// loop failed.
struct Foreign {
    const char* name;
    Diskette diskette;
};

// Diskettes whose payments were lost or read as 0.00: 8 payments of which the list showed 5,
// Euro amounts, umlauts of another code, a missing trailer.
std::vector<Foreign> foreignDiskettes()
{
    const auto euro = payments::Currency::Euro;
    const auto mark = payments::Currency::DeutscheMark;
    return {
        {"Euro, 11 and 15 parts among 8", {Kind::CustomerCredit, euro, numbered({0, 0, 11, 0, 0, 15, 0, 0})}},
        {"Euro bank diskette, 15 parts last", {Kind::BankCredit, euro, numbered({2, 15})}},
        {"Mark, 11 parts", {Kind::CustomerDebit, mark, numbered({11, 3, 0})}},
        {"Euro without trailer", {Kind::CustomerCredit, euro, numbered({0, 11}), false}},
        {"DIN 66003 umlauts",
         {Kind::CustomerCredit, euro,
          {{"M]LLER & S\\HNE", 1999, 1, "F}R GR\\~E [RGER"}, {"B[CKEREI M|LLER", 5, 0, "M{RZ"}}, true,
          "GR\\~E ]BERWEISUNG"}},
    };
}

// The total in cents that a trailer, a library or a SEPA order has to arrive at; numbered({0, 11})
// gives 101 + 202 = 303. No payments give 0.
std::uint64_t sum(const Diskette& d)
{
    std::uint64_t cents = 0;
    for (const auto& p : d.payments)
        cents += p.cents;
    return cents;
}

// Google Test builds a new fixture for each test, so every test starts with an empty folder of its
// own.
class ForeignFile : public ::testing::Test {
protected:
    // Calls with the default name share one path, so a loop has to finish with one diskette before
    // it writes the next.
    fs::path write(const Diskette& d, const std::string& name = "DTAUS0.TXT")
    {
        test_support::writeFile(dir.path() / name, foreign_diskette::bytes(d), fs::perms(0600));
        return dir.path() / name;
    }
    test_support::TempDir dir;
};

TEST_F(ForeignFile, EveryPaymentIsReadWithTheAmountOfItsCurrency)
{
    for (const auto& f : foreignDiskettes()) {
        SCOPED_TRACE(f.name);
        const auto file = write(f.diskette);
        const auto read = readDisketteForImport(file);
        ASSERT_TRUE(read.ok());
        // This has to stop the test on a difference, because the loop below uses the same index
        // for the read and the written payments.
        ASSERT_EQ(read->payments.size(), f.diskette.payments.size());
        for (std::size_t k = 0; k < read->payments.size(); ++k) {
            const auto& p = read->payments[k];
            const std::uint64_t cents = f.diskette.payments[k].cents;
            // The amount arrives as two digit texts. For 202 cents they are 2 and 02, and 2 × 100
            // + 2 gives the cents back; a text without digits makes stoull throw, which fails the
            // test as well.
            EXPECT_EQ(std::stoull(p.whole) * 100 + std::stoull(p.hundredths), cents) << k;
            EXPECT_EQ(p.euro, f.diskette.currency == Currency::Euro);
        }
        // The payments above have to be readable with or without a trailer; the missing one is
        // reported here and must not be invented.
        EXPECT_EQ(readTrailer(file).has_value(), f.diskette.trailer);
        if (const auto e = readTrailer(file)) {
            // field() counts positions from 1, so 11 is the byte at offset 10 of the trailer, the
            // same place the editing test damages with 128 + 512 + 10.
            EXPECT_EQ(leadingNumber(field(*e, 11, 7)), f.diskette.payments.size());
            // Which trailer field holds the sum depends on the currency, and that stands in the A
            // record only; the trailer alone does not suffice to find it.
            EXPECT_EQ(leadingNumber(trailerAmountOf(*e, currencyOf(read->aRecord))), sum(f.diskette));
        }
    }
}

// hbci4j's parser reads the fixtures as this program does: they are what other writers write.
TEST_F(ForeignFile, ABankingLibraryCountsTheSamePaymentsAndSums)
{
    // Without the library's reader there is nothing to compare with, so the test is skipped with
    // the reason instead of failing.
    if (const auto missing = sepa_check::readerMissing())
        GTEST_SKIP() << *missing;
    for (const auto& f : foreignDiskettes()) {
        if (!f.diskette.trailer)
            continue;   // the library refuses a file without trailer
        SCOPED_TRACE(f.name);
        const auto file = write(f.diskette);
        std::size_t count = 0;
        std::uint64_t cents = 0;
        // The currency is needed before the scan, as the callback picks the amount field of each
        // payment by it.
        const auto a = readARecord(file).value();
        // The payments are counted here by the block scanner, a different way in than the import
        // reader of the test above. The callback returns true for each payment so that the scan
        // runs to the end.
        ASSERT_TRUE(scanFile(file, [&](std::size_t, std::size_t, std::span<const char> c) {
                        ++count;
                        cents += leadingNumber(amountOf(c, currencyOf(a)));
                        return true;
                    }).ok());
        const std::string out = sepa_check::readDtausBack(file);
        // The line end belongs to the searched text: without it "count=2" would also be found in
        // "count=25".
        EXPECT_NE(out.find("count=" + std::to_string(count) + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("cents=" + std::to_string(cents) + "\n"), std::string::npos) << out;
        EXPECT_EQ(count, f.diskette.payments.size());
        EXPECT_EQ(cents, sum(f.diskette));
    }
}

TEST_F(ForeignFile, SepaReadsEveryExtensionPartWithinItsRecord)
{
    // The amounts are 101, 202 and 303 cents, in total 606. The long records come first, so a
    // reader that misjudges their length goes astray before it reaches the third payment.
    Diskette d{Kind::CustomerCredit, Currency::Euro, numbered({11, 15, 0})};
    d.payments[2].name = "M]LLER";
    const auto bytes = foreign_diskette::bytes(d);
    const auto read = readCustomerDiskette(bytes);
    // The expression behind << is evaluated only when the assertion fails, so this std::get cannot
    // throw on a diskette that was read.
    ASSERT_TRUE(std::holds_alternative<CustomerDiskette>(read)) << int(std::get<DisketteProblem>(read));
    const auto& payments = std::get<CustomerDiskette>(read).payments;
    ASSERT_EQ(payments.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(payments[k].cents, d.payments[k].cents);
        const std::size_t lastLine = d.payments[k].parts + 1;
        // Finding the last line at the end of the purpose shows that the parts were followed to
        // the end. The blanks that pad the line are cut off first, since the purpose is expected
        // without them; a payment without parts is left out.
        const std::string last = foreign_diskette::purposeLine(d.payments[k], lastLine);
        if (d.payments[k].parts > 0)
            EXPECT_TRUE(payments[k].purpose.ends_with(last.substr(0, last.find_last_not_of(' ') + 1)))
                << payments[k].purpose;
    }
    EXPECT_EQ(payments[2].name, "MÜLLER");
    // The same diskette in the Mark layout, and the file read from disk.
    d.currency = Currency::DeutscheMark;
    // The amounts stay the same numbers in the other currency field, so the total is again 606.
    // The order spells Ü as UE, whereas the diskette read above keeps the umlaut.
    const auto order = sepaOrder(std::get<CustomerDiskette>(readCustomerDisketteFile(write(d))));
    ASSERT_TRUE(std::holds_alternative<SepaOrder>(order));
    EXPECT_EQ(std::get<SepaOrder>(order).totalCents, sum(d));
    EXPECT_EQ(std::get<SepaOrder>(order).payments[2].name, "MUELLER");
}

TEST_F(ForeignFile, TextsShowDin66003UmlautsAsUmlauts)
{
    // This has to be a copy: the vector is a temporary and a reference into it would dangle after
    // this line.
    const auto f = foreignDiskettes().back();
    const auto read = readDisketteForImport(write(f.diskette));
    ASSERT_TRUE(read.ok());
    // The texts keep the 27 columns of their field, counted in characters and not in bytes:
    // "MÜLLER & SÖHNE" has 14 and is followed by 13 blanks, although each umlaut takes two bytes
    // in UTF-8.
    EXPECT_EQ(read->payments[0].name, "MÜLLER & SÖHNE             ");
    EXPECT_EQ(read->payments[0].purpose, "FüR GRÖßE ÄRGER            ");
    EXPECT_EQ(read->payments[1].purpose, "MäRZ                       ");
    // 5 cents appear as nine digits, a point and two digits. The sign comes from the A record and
    // not from the payment.
    EXPECT_EQ(importListLine(2, read->payments[1], bookingSign(read->aRecord)),
              "2\t| 51000\t| 000000000.05 EUR -  | BÄCKEREI MöLLER            ");
    // Each of the seven replaced characters is tried between plain letters. The @ stays as it is,
    // although DIN 66003 has the section sign in its place.
    EXPECT_EQ(disketteText("A[B\\C]D{E|F}G~H@"), "AÄBÖCÜDäEöFüGßH@");
}

// Which files the editing dialogs refuse, one fault each; the reading views still show them.
TEST_F(ForeignFile, DamageAndForeignLayoutsKeepADisketteFromEditing)
{
    // The program's own layout is built up here: the A record takes bytes 0 to 127, the two
    // payments take slots of 256 bytes from 128 and 384, and the trailer starts at 640.
    const auto a = dtaus_fixture::header();
    std::vector<char> own(a.begin(), a.end());
    for (int k = 1; k <= 2; ++k)
        dtaus_fixture::append(own, buildCSlot(dtaus_fixture::payment(100 * k), a));
    auto closed = own;
    // Count and amount agree with the payments above, 2 and 100 + 200 = 300. The cases below start
    // from this closed file, so it has to be accepted itself, or their single fault would prove
    // nothing.
    dtaus_fixture::append(closed, buildERecord({2, 300, 24691356, 100021034}));
    // The bytes come in by value, so each case damages a copy and the closed file stays whole. The
    // text overwrites in place and keeps the length; it has to fit behind the offset, as nothing
    // checks this.
    const auto changed = [](std::vector<char> bytes, std::size_t offset, std::string_view with) {
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return bytes;
    };
    auto junk = closed;
    junk.insert(junk.end(), 128, 'x');
    // One byte less is enough: the trailer no longer fills its 128 bytes.
    auto cut = closed;
    cut.resize(cut.size() - 1);
    struct Case { const char* name; std::vector<char> bytes; std::optional<EditProblem> problem; };
    // nullopt means that the dialogs may edit the file. Offsets count from the start of the file,
    // so 128 + 256 + 4 is the type letter of the second payment. A C record is 187 + 29 × parts
    // bytes long: 2 parts give 245 and fit a slot of 256, 11 parts give 506 and do not. Hence 0190
    // matches no number of parts, and 01 part contradicts the length of a payment without any.
    const Case cases[] = {
        {"own, open", own, std::nullopt},
        {"own, closed", closed, std::nullopt},
        {"own, no payment", std::vector<char>(a.begin(), a.end()), std::nullopt},
        {"foreign Mark diskette", foreign_diskette::bytes({Kind::CustomerCredit, Currency::DeutscheMark,
                                                           numbered({0, 2, 1})}),
         std::nullopt},
        {"A record length", changed(closed, 0, "0127"), EditProblem::BadHeader},
        {"A record type", changed(closed, 4, "B"), EditProblem::BadHeader},
        {"unknown kind", changed(closed, 5, "XX"), EditProblem::BadHeader},
        {"bank code with a blank", changed(closed, 7, " 7050198"), EditProblem::BadHeader},
        {"unknown currency mark", changed(closed, 127, "2"), EditProblem::BadHeader},
        {"Euro layout", foreign_diskette::bytes({Kind::CustomerCredit, Currency::Euro, numbered({0})}),
         EditProblem::Euro},
        {"11 extension parts", foreign_diskette::bytes({Kind::CustomerCredit, Currency::DeutscheMark,
                                                        numbered({0, 11})}),
         EditProblem::LongRecords},
        {"C record type", changed(closed, 128 + 256 + 4, "D"), EditProblem::Damaged},
        {"C record length", changed(closed, 128, "0190"), EditProblem::Damaged},
        {"C record length not digits", changed(closed, 128, "01 7"), EditProblem::Damaged},
        {"parts and length disagree", changed(closed, 128 + 185, "01"), EditProblem::Damaged},
        {"garbage in the count", changed(closed, 128 + 512 + 10, "00000x2"), EditProblem::Damaged},
        {"count of other payments", changed(closed, 128 + 512 + 10, "0000003"), EditProblem::Damaged},
        {"bytes behind the trailer", junk, EditProblem::Damaged},
        {"trailer cut", cut, EditProblem::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editProblem(c.bytes), c.problem);
    }
}

// Releases a reader that would wait on a pipe, after a generous deadline: a reader that blocks
// fails the test instead of hanging it.
class PipeRelease {
public:
    // The thread keeps a pointer to this object, so the object must not move while the thread
    // runs.
    explicit PipeRelease(fs::path pipe)
        : m_thread([this, pipe = std::move(pipe)] {
              std::unique_lock lock(m_mutex);
              // The predicate is checked before the first wait too, so a finish() that comes
              // before the thread gets here is not missed. The result is false only when the
              // deadline passes with the flag still unset.
              if (m_done.wait_for(lock, std::chrono::seconds(30), [this] { return m_finished; }))
                  return;
              m_released = true;
              // Opening the write end lets a reader blocked in open() go on, and closing it gives
              // that reader the end of the file. O_NONBLOCK makes the open fail when nobody reads;
              // without it this thread would hang in turn.
              const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    ~PipeRelease() { finish(); }
    // True when a reader had to be released.
    bool finish()
    {
        {
            // The flag changes under the lock, so it cannot slip in between the thread's check and
            // its wait and leave the notification unheard. The inner block gives the lock back
            // before the thread is woken.
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        // The test calls finish() and the destructor calls it again; the second call finds nothing
        // to join and returns the same answer.
        if (m_thread.joinable())
            m_thread.join();
        return m_released;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    // Written by the thread and read only after the join, so the reader needs no lock.
    bool m_released = false;
    // Has to stay the last member: members are built in the order of declaration, and the thread
    // uses the mutex, the condition and the flags as soon as it starts.
    std::thread m_thread;
};

TEST_F(ForeignFile, ReadersRefuseADeviceLinkAndAPipeAtOnce)
{
    // make returns void because ASSERT_EQ demands it; a failed assertion leaves just the lambda
    // and not the whole test.
    struct Special { const char* name; std::function<void(const fs::path&)> make; };
    const Special kinds[] = {
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Both kinds use the same names, so each needs a fresh folder.
        const test_support::TempDir folder;
        const auto& d = folder.path();
        for (const char* name : {"DTAUS1.TXT", "SEPAMAND.TXT", "sepa.ini", "ktoimp.ref"})
            kind.make(d / name);
        // Held by pointer because a PipeRelease cannot be moved, which a growing vector would
        // require. The link needs no guard, as opening /dev/zero does not block.
        std::vector<std::unique_ptr<PipeRelease>> guards;
        if (std::string(kind.name) == "pipe")
            for (const char* name : {"DTAUS1.TXT", "SEPAMAND.TXT", "sepa.ini", "ktoimp.ref"})
                guards.push_back(std::make_unique<PipeRelease>(d / name));

        const auto dtaus = d / "DTAUS1.TXT";
        // The search goes by name and still finds the entry; refusing it is left to the readers.
        // They report ReadFailed, so an entry that exists but cannot be read is not taken for an
        // empty file.
        EXPECT_EQ(findDtausFile(d), dtaus);
        EXPECT_EQ(readDtausFile(dtaus).error(), store::Err::ReadFailed);
        EXPECT_EQ(readARecord(dtaus).error(), store::Err::ReadFailed);
        EXPECT_FALSE(slotCount(dtaus).ok());
        EXPECT_FALSE(readSlot(dtaus, 1).ok());
        EXPECT_FALSE(scanFile(dtaus, [](auto, auto, auto) { return true; }).ok());
        EXPECT_EQ(readTrailer(dtaus), std::nullopt);
        EXPECT_EQ(readLastBlock(dtaus), std::nullopt);
        EXPECT_FALSE(readDisketteForImport(dtaus).ok());
        EXPECT_EQ(std::get<DisketteProblem>(readCustomerDisketteFile(dtaus)), DisketteProblem::Unreadable);
        // The writers must refuse as well. Writing through the link, or replacing the pipe by a
        // new file, would hide that the old content was never read.
        EXPECT_NE(writeSlot(dtaus, 1, CSlot{}), store::Err::Ok);
        EXPECT_NE(writeTrailer(dtaus), store::Err::Ok);
        EXPECT_EQ(readMandates(d).error(), store::Err::ReadFailed);
        EXPECT_EQ(readCreditorId(d), std::nullopt);
        EXPECT_EQ(writeCreditorId(d, "DE98ZZZ09999999999"), store::Err::ReadFailed);
        // A lookup has no way to report an error and just finds nothing, so the refusal has to
        // come from add().
        EXPECT_TRUE(ImportedReferences(d).of("DE1").empty());
        EXPECT_NE(ImportedReferences(d).add("DE1", {"R1"}), store::Err::Ok);
        for (auto& guard : guards)
            EXPECT_FALSE(guard->finish()) << "a reader waited on the pipe";
        // Nothing was put in their place.
        for (const char* name : {"DTAUS1.TXT", "SEPAMAND.TXT", "sepa.ini", "ktoimp.ref"})
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(d / name))) << name;
    }
}

// A file over its cap is an error that stops the writers; it is never read as empty and then
// replaced by the few lines of one session.
TEST_F(ForeignFile, FilesBeyondTheirCapAreKept)
{
    const std::string line = "50010517\t0012345678\tANNA\tM-1\t2024-01-01\n";
    // The file starts with one line of text and is then stretched to one byte over the cap, the
    // smallest size that has to be refused. Resizing fills the rest with zero bytes, so no large
    // buffer is needed.
    const auto big = [&](const fs::path& file, std::size_t cap) {
        std::ofstream(file, std::ios::binary) << line;
        fs::resize_file(file, cap + 1);
    };
    big(dir.path() / "SEPAMAND.TXT", kMaxMandateFileSize);
    EXPECT_EQ(readMandates(dir.path()).error(), store::Err::Full);
    big(dir.path() / "ktoimp.ref", kMaxReferencesFileSize);
    EXPECT_EQ(ImportedReferences(dir.path()).add("DE1", {"R1"}), store::Err::Full);
    // The size is compared after the failed add(), since the error alone would not show that the
    // file was left as it was.
    EXPECT_EQ(fs::file_size(dir.path() / "ktoimp.ref"), kMaxReferencesFileSize + 1);
    big(dir.path() / "DTAUS1.TXT", kMaxDtausFileSize);
    EXPECT_EQ(readDtausFile(dir.path() / "DTAUS1.TXT").error(), store::Err::Full);
    EXPECT_EQ(std::get<DisketteProblem>(readCustomerDisketteFile(dir.path() / "DTAUS1.TXT")),
              DisketteProblem::TooLarge);
    EXPECT_EQ(fs::file_size(dir.path() / "DTAUS1.TXT"), kMaxDtausFileSize + 1);
}

class ForeignPrint : public print_test::PrintTest {
protected:
    // The job takes its list from the function and the sub-mode in the context, so both are set
    // before it runs. A test may print several times; back() picks the newest printer and
    // document, and the texts of all its pages are gathered in order.
    std::vector<std::string> printed(std::int16_t kind)
    {
        ctx.currentFunction = kShowDiskette;
        ctx.subMode = kind;
        printing::runPrintJob(ctx, nullptr);
        std::vector<std::string> texts;
        for (const auto& page : host.printers().back().documents.back().pages)
            for (const auto* op : page.texts())
                texts.push_back(op->text);
        return texts;
    }
};

TEST_F(ForeignPrint, ListsPrintEuroAmountsAndUmlauts)
{
    Diskette d = foreignDiskettes().back().diskette;
    // A record with 15 parts is added behind the umlaut diskette's two payments; its 123456 cents
    // have to appear as 1234.56.
    d.payments.push_back({"LANG", 123456, 15});
    ctx.diskette.file = dir.path() / "DTAUS0.TXT";
    ctx.diskette.path = "a:DTAUS0.TXT";
    test_support::writeFile(ctx.diskette.file, foreign_diskette::bytes(d), fs::perms(0600));
    // Comparing the start is enough, as the printed texts may be padded or go on.
    const auto contains = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(text); });
    };
    const auto shortList = printed(kPrintShortList);
    for (const char* text : {"000000019.99 EUR", "000000000.05 EUR", "000001234.56 EUR", "MÜLLER & SÖHNE",
                             "FüR GRÖßE ÄRGER            ", "GRÖßE ÜBERWEISUNG          "})
        EXPECT_TRUE(contains(shortList, text)) << text;
    const auto longList = printed(kPrintLongList);
    EXPECT_TRUE(contains(longList, "000001234.56 EUR  (51000)"));
    EXPECT_TRUE(contains(longList, "BÄCKEREI MöLLER            "));
    // The amounts cannot match this by chance: even 000000000.05 has only nine zeros before its
    // point.
    EXPECT_TRUE(contains(longList, "00000000000")) << "the customer number, not the Euro amount";
}

}  // namespace
