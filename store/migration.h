#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/result.h"

// Start-up migration of data left by older versions of the program: booking files under two older
// naming schemes get the current name, and an account file of the older record size is widened.
// Nothing is ever replaced or lost: a rename onto an existing file is not made, and a file that is
// not recognised as an old account file is not converted.

namespace store {

// Older account records end after the balance sign; the description and the reserved field
// (60 bytes) were added behind it.
inline constexpr std::size_t kOldAccountRecordSize = 333;

enum class AccountFileLayout {
    Current,   // 786-byte stored records (also an empty file)
    Old,       // 666-byte stored records
    Unknown,   // fits neither: foreign or damaged
};

// Tells the record size of a scrambled account file by its key bytes. Every even byte of a stored
// record is the key i mod 20 of its pair's position i within the record, or 100 for a byte stored
// without offset. The lengths cannot decide (87 246 bytes are 111 current or 131 old records),
// but the keys do: the pair at offset 666 has key 0 in an old file (a new record starts) and key
// 13 in a current one (pair 333). Old needs a length that is a multiple of 666; a current file
// may end in a torn record. A file with no telling key (no pair behind offset 666, or key 100
// at every telling place) goes by its length: a multiple of 786 is current.
AccountFileLayout accountFileLayout(std::span<const char> bytes);
// The same for a file, read in blocks; Unknown when it cannot be read.
AccountFileLayout accountFileLayout(const std::filesystem::path& file);

// The names older versions gave the booking file of an account with `accountNumber` and `blz`:
// first characters 1-8 of the number, '.', characters 1-3 of the BLZ; second characters 1-6 of
// the number, characters 1-2 of the BLZ, '.', characters 3-5 of the BLZ. nullopt unless the
// number gives a bookingFileName and the BLZ has at least 3 characters, all of them
// isAccountTextCharacter, so a name from a damaged record cannot leave its directory.
struct OldBookingFileNames {
    std::string first;
    std::string second;
    bool operator==(const OldBookingFileNames&) const = default;
};
std::optional<OldBookingFileNames> oldBookingFileNames(std::string_view accountNumber, std::string_view blz);

struct MigrationReport {
    AccountFileLayout layout = AccountFileLayout::Current;   // of the account file as found
    std::vector<std::string> renamed;   // old names whose files now carry their account's name
    bool converted = false;             // the account file was widened to the current size
    Err conversion = Err::Ok;           // a failed conversion leaves the old file whole
};

// Runs at start-up for as long as no personal password is set; running it again changes nothing.
// Pass 1: for each account (read in old records when accountFileLayout finds Old, else in
// current ones), a booking file under its first old name, else one under its second, is renamed
// to bookingFileName. An old name that is the current booking file name of any account (without
// regard to case) is passed over. A rename never replaces a file: an existing target (in any
// case) makes it fail, and a failed rename is ignored. Only regular files are renamed.
// Pass 2: an Old account file is rewritten crash-safely through "tmp.tmp" with every record
// extended by 60 zero bytes; any other file stays as it is.
MigrationReport migrateDataFiles(const std::filesystem::path& programDir);

}  // namespace store
