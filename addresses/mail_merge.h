#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "addresses/address_record.h"
#include "store/result.h"

namespace addresses {

// The mail-merge control file "A0000000.STE" for a word processor's form letters: cp1252 text,
// CR LF line ends, fields separated by ';'. A field holding ';', '"' or a line break is quoted, its quotes
// doubled; every other field is written as it is. A header line, then one line per
// address: salutation;name;addition 1;addition 2;postcode;town;street, each field its whole text.
std::string mailMergeLine(const AddressRecord& record);
std::string mailMergeContents(const std::vector<AddressRecord>& records);

// Writes the file anew beside the address book from every address in file order, crash-safely.
// The number of addresses written; a failed read or write leaves any old file whole.
store::Result<std::size_t> writeMailMergeFile(const std::filesystem::path& programDir);

}  // namespace addresses
