#pragma once

#include <cstdint>
#include <filesystem>

namespace session {
struct Context;
}

namespace payments {

// Function code of "SEPA-Datei erstellen...": the drive dialog's task beside 470-475.
inline constexpr std::int16_t kSepaFromDiskette = 476;
// The print job of the SEPA file's payment list.
inline constexpr std::int16_t kSepaListJob = 831;

// SEPAERS for the customer diskette in `folder` (drive `letter`): its payments are shown and
// written as a SEPA file. A missing, foreign or damaged DTAUS file is told in a message and the
// dialog does not open (false). True once the dialog ran.
bool runSepaExport(session::Context& ctx, char letter, const std::filesystem::path& folder);

}  // namespace payments
