#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

#include "accounts/account_record.h"
#include "store/result.h"

namespace accounts {

// Lists and totals stop after this many accounts; the file may hold more.
inline constexpr std::size_t kMaxListedAccounts = 1000;

// The scrambled account file "k0000000.000" of a program directory (found without regard
// to case, written in its one spelling). Accounts are addressed by their position from 0.
class AccountFile {
public:
    explicit AccountFile(std::filesystem::path programDir);

    bool exists() const;
    std::size_t count() const;
    // nullopt: no account there (behind the end, missing file) or a damaged record.
    std::optional<AccountRecord> read(std::size_t position) const;
    // Hands accounts 0, 1, ... to fn until the end, maxRecords or fn returns false. A damaged
    // record is handed as nullopt so positions stay right.
    store::Err scan(std::size_t maxRecords,
                    const std::function<bool(std::size_t position, const std::optional<AccountRecord>&)>& fn) const;
    store::Err append(const AccountRecord& record);
    store::Err replace(std::size_t position, const AccountRecord& record);
    store::Err remove(std::size_t position);
    // Removes the whole file (after its last account was deleted).
    store::Err removeFile();

    std::filesystem::path path() const;

private:
    std::filesystem::path m_programDir;
};

}  // namespace accounts
