#include "store/migration.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <set>
#include <system_error>
#include <unistd.h>

#include "store/data_files.h"
#include "store/files.h"
#include "store/fixed_text.h"
#include "store/posix_file.h"
#include "store/record_file.h"
#include "store/scrambler.h"

namespace store {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kOldStoredSize = 2 * kOldAccountRecordSize;
constexpr std::size_t kCurrentStoredSize = 2 * kAccountRecordSize;

// Account record fields the migration needs; both lie inside the older record too.
constexpr std::size_t kBlzOffset = 165, kAccountNumberOffset = 304, kTextFieldWidth = 16;
static_assert(kAccountNumberOffset + kTextFieldWidth <= kOldAccountRecordSize);

// The owners read at most this many records; renames look at no more.
constexpr std::size_t kMaxAccounts = 32000;

// What the key bytes seen so far allow.
class LayoutEvidence {
public:
    // `bytes` start at an even file offset.
    void take(std::size_t offset, std::span<const char> bytes)
    {
        for (std::size_t p = 0; p < bytes.size() && (m_fitsOld || m_fitsCurrent); p += 2) {
            const auto key = static_cast<unsigned char>(bytes[p]);
            m_fitsOld = m_fitsOld && fits(key, offset + p, kOldStoredSize);
            m_fitsCurrent = m_fitsCurrent && fits(key, offset + p, kCurrentStoredSize);
        }
    }
    bool fitsNeither() const { return !m_fitsOld && !m_fitsCurrent; }

    AccountFileLayout verdict(std::size_t length) const
    {
        const bool old = m_fitsOld && length > 0 && length % kOldStoredSize == 0;
        if (old && m_fitsCurrent)
            return length % kCurrentStoredSize == 0 ? AccountFileLayout::Current : AccountFileLayout::Old;
        if (old)
            return AccountFileLayout::Old;
        return m_fitsCurrent ? AccountFileLayout::Current : AccountFileLayout::Unknown;
    }

private:
    static bool fits(unsigned char key, std::size_t offset, std::size_t storedSize)
    {
        return key == kKeyUnshifted || key == (offset % storedSize) / 2 % kKeyCount;
    }

    bool m_fitsOld = true;
    bool m_fitsCurrent = true;
};

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view name)
{
    std::string out(name);
    std::ranges::transform(out, out.begin(), asciiLower);
    return out;
}

bool isAccountText(std::string_view text, std::size_t minLength)
{
    return text.size() >= minLength && std::ranges::all_of(text, isAccountTextCharacter);
}

struct AccountNames {
    std::string number;
    std::string blz;
};

std::optional<std::string> textField(std::span<const char> plain, std::size_t offset)
{
    const auto field = FixedText<kTextFieldWidth>::fromField(plain.subspan(offset).first<kTextFieldWidth>());
    return field ? std::optional(std::string(field->bytes())) : std::nullopt;
}

// nullopt when the file cannot be read to its end: renames then need every account's name.
std::optional<std::vector<AccountNames>> readAccountNames(const fs::path& file, AccountFileLayout layout)
{
    const RecordFile accounts(file, layout == AccountFileLayout::Old ? kOldAccountRecordSize : kAccountRecordSize);
    std::vector<AccountNames> names;
    const Err err = accounts.scan(kMaxAccounts, [&](std::size_t, std::span<const char> plain) {
        const auto number = textField(plain, kAccountNumberOffset);
        const auto blz = textField(plain, kBlzOffset);
        // A field without its zero byte is damaged; the name checks refuse an empty text.
        names.push_back({number.value_or(""), blz.value_or("")});
        return true;
    });
    if (err != Err::Ok)
        return std::nullopt;
    return names;
}

// Never over an existing entry: renameat2 refuses one itself; where the file system does not
// know the flag, a hard link (which fails on an existing name) and an unlink do the same.
bool renameNoReplace(const fs::path& from, const fs::path& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOTSUP)
        return false;
#endif
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());   // the link made just now; the file keeps its old name
        return false;
    }
    return true;
}

bool isRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

// Pass 1. Returns the old names renamed.
std::vector<std::string> renameOldBookingFiles(const fs::path& dir, const std::vector<AccountNames>& accounts)
{
    std::set<std::string> currentNames;   // lower case
    for (const auto& account : accounts)
        if (const auto name = bookingFileName(account.number))
            currentNames.insert(lowered(*name));

    std::vector<std::string> renamed;
    for (const auto& account : accounts) {
        const auto newName = bookingFileName(account.number);
        const auto oldNames = oldBookingFileNames(account.number, account.blz);
        if (!newName || !oldNames)
            continue;
        for (const std::string& oldName : {oldNames->first, oldNames->second}) {
            if (currentNames.contains(lowered(oldName)))
                continue;   // another account's (or this one's) booking file
            const auto found = findFileNoCase(dir, oldName);
            if (!found || !isRegularFile(*found))
                continue;
            // Only the first old file found is renamed; a failure is ignored.
            if (!findFileNoCase(dir, *newName) && renameNoReplace(*found, dir / *newName))
                renamed.push_back(oldName);
            break;
        }
    }
    if (!renamed.empty())
        (void)syncDirectory(dir);   // a lost rename is made again at the next start
    return renamed;
}

// Pass 2: every 333-byte record gets 60 zero bytes behind; the old file stays whole on failure.
Err widenOldAccountFile(const fs::path& file)
{
    const RecordFile old(file, kOldAccountRecordSize);
    return writeViaTemp(file, [&](BufferedWriter& out) {
        std::vector<char> plain(kAccountRecordSize);
        std::vector<char> stored(kCurrentStoredSize);
        bool written = true;
        const Err read = old.scan(std::numeric_limits<std::size_t>::max(), [&](std::size_t, std::span<const char> record) {
            std::ranges::fill(plain, '\0');
            std::ranges::copy(record, plain.begin());
            scrambleTo(plain, stored);
            written = out.put(stored);
            return written;
        });
        if (read != Err::Ok)
            return read;
        return written ? Err::Ok : Err::WriteFailed;
    });
}

}  // namespace

AccountFileLayout accountFileLayout(std::span<const char> bytes)
{
    LayoutEvidence evidence;
    evidence.take(0, bytes);
    return evidence.verdict(bytes.size());
}

AccountFileLayout accountFileLayout(const fs::path& file)
{
    const auto handle = openForReading(file);
    if (!handle.ok())
        return AccountFileLayout::Unknown;
    LayoutEvidence evidence;
    std::vector<char> block(64 * 1024);   // even, so no pair is split
    std::size_t length = 0;
    for (;;) {
        const auto got = readAt(handle->fd(), length, block);
        if (!got.ok())
            return AccountFileLayout::Unknown;
        evidence.take(length, std::span(block).first(*got));
        length += *got;
        if (*got < block.size() || evidence.fitsNeither())
            break;
    }
    return evidence.verdict(length);
}

std::optional<OldBookingFileNames> oldBookingFileNames(std::string_view accountNumber, std::string_view blz)
{
    if (!bookingFileName(accountNumber) || !isAccountText(blz, 3))
        return std::nullopt;
    const auto piece = [](std::string_view text, std::size_t from, std::size_t count) {
        return std::string(text.substr(from, count));
    };
    return OldBookingFileNames{
        .first = piece(accountNumber, 0, 8) + "." + piece(blz, 0, 3),
        .second = piece(accountNumber, 0, 6) + piece(blz, 0, 2) + "." + piece(blz, 2, 3),
    };
}

MigrationReport migrateDataFiles(const fs::path& programDir)
{
    MigrationReport report;
    const auto file = findFileNoCase(programDir, kAccountFileName);
    if (!file || !isRegularFile(*file))
        return report;
    report.layout = accountFileLayout(*file);

    if (const auto accounts = readAccountNames(*file, report.layout))
        report.renamed = renameOldBookingFiles(programDir, *accounts);

    if (report.layout == AccountFileLayout::Old) {
        report.conversion = widenOldAccountFile(*file);
        report.converted = report.conversion == Err::Ok;
    }
    return report;
}

}  // namespace store
