#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "payments/sepa.h"
#include "store/result.h"

// The files around a SEPA file: the creditor identifier in the program directory, the mandates
// beside the DTAUS file of their diskette, and the SEPA file itself. All are plain UTF-8 text
// written crash-safely through "tmp.tmp" beside them.
namespace payments {

// Both text files are read only as regular files within their cap (see regular_file.h), and
// never written beyond it, so what is written can always be read back.
inline constexpr std::size_t kMaxSepaSettingsSize = 1u << 20;
inline constexpr std::size_t kMaxMandateFileSize = 16u << 20;   // some 270 000 mandates

// "sepa.ini" in the program directory: one line "Glaeubiger-ID=<id>".
inline constexpr std::string_view kSepaSettingsFileName = "sepa.ini";
// nullopt when the file is missing, unreadable or names no valid identifier.
std::optional<std::string> readCreditorId(const std::filesystem::path& programDir);
// ReadFailed, and nothing written, when a "sepa.ini" is there that cannot be read.
store::Err writeCreditorId(const std::filesystem::path& programDir, std::string_view compactId);

// "SEPAMAND.TXT" beside the DTAUS file: one line per payer, bank code, account, name,
// reference and signature date (YYYY-MM-DD) separated by tabs, keyed as mandateKey() keys.
inline constexpr std::string_view kMandateFileName = "SEPAMAND.TXT";
using Mandates = std::map<std::string, Mandate>;
// Lines that are not whole mandates are left out; a missing file has none. A file that is there
// but cannot be read (beyond the cap, not a regular file) is an error, never an empty list that
// a write would then put in its place: Full beyond the cap, ReadFailed otherwise.
store::Result<Mandates> readMandates(const std::filesystem::path& folder);
// Full, and nothing written, when the file would grow beyond the cap.
store::Err writeMandates(const std::filesystem::path& folder, const Mandates& mandates);

// A name for a new SEPA file in `folder` that no file there has (without regard to case):
// sepaFileName(), then with "-2", "-3" ... before ".xml".
std::string freeSepaFileName(const std::filesystem::path& folder, SepaKind kind, const store::DateTime& created);
// Writes `xml` as the new file `name` in `folder`; Full when a file of that name appeared
// meanwhile (nothing is overwritten), WriteFailed when writing failed (nothing is left).
store::Err writeSepaFile(const std::filesystem::path& folder, const std::string& name, std::string_view xml);

}  // namespace payments
