#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

#include "addresses/address_record.h"
#include "store/result.h"

namespace addresses {

// Readers see at most this many addresses, so no more are stored.
inline constexpr std::size_t kMaxAddresses = 32766;

// The address book "A0000000.000" of a program directory (found without regard to case, written
// in its one spelling): plain 475-byte records in the order of entry, no header. Addresses are
// numbered from 1. A missing file is an empty book; a torn tail shorter than a record is none.
class AddressFile {
public:
    explicit AddressFile(std::filesystem::path programDir);

    std::size_t count() const;
    // nullopt: no address of that number (0, behind the end, missing file, failed read).
    std::optional<AddressRecord> read(std::size_t number) const;
    // Hands addresses 1, 2, ... to fn until the end or fn returns false.
    store::Err scan(const std::function<bool(std::size_t number, const AddressRecord&)>& fn) const;
    // Whether a stored address has the same name, street, postcode and town, each compared
    // over its whole field.
    store::Result<bool> holdsSameAddress(const AddressRecord& record) const;

    // A book whose file exists but may not be written: no write bit set, or not writable by us.
    // A rewrite through "tmp.tmp" would replace it all the same, so every write refuses it.
    bool isReadOnly() const;

    // Full when the book already holds kMaxAddresses; WriteFailed for a read-only book.
    store::Err append(const AddressRecord& record);
    store::Err overwrite(std::size_t number, const AddressRecord& record);
    // The addresses behind move up one number. Crash-safe through "tmp.tmp".
    store::Err remove(std::size_t number);

    std::filesystem::path path() const;

private:
    std::filesystem::path m_programDir;
};

}  // namespace addresses
