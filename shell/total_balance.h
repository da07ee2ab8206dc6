#pragma once

#include <filesystem>

#include "session/context.h"

namespace shell {

// Sum of the balances of the first 1000 accounts: credits and debits summed apart, whole
// parts and hundredths apart, then netted. No account file gives 0 and '+'.
session::TotalBalance computeTotalBalance(const std::filesystem::path& programDir);

}  // namespace shell
