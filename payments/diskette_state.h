#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "payments/diskette_files.h"
#include "payments/dtaus.h"

namespace payments {

// Function codes of the diskette tasks: what the drive dialog was opened for.
inline constexpr std::int16_t kNewCreditDiskette = 470;
inline constexpr std::int16_t kEditCreditDiskette = 471;
inline constexpr std::int16_t kNewDebitDiskette = 472;
inline constexpr std::int16_t kEditDebitDiskette = 473;
inline constexpr std::int16_t kShowDiskette = 474;
inline constexpr std::int16_t kReadDisketteForBooking = 475;

// The dialogs number entries in 16 bits, the new entry behind the last one included.
inline constexpr std::size_t kMaxDisketteEntries = 32766;

// The diskette the dialogs work on, from the drive choice until the task ends.
struct DisketteState {
    std::string path;             // as shown: drive letter, ":", file name
    std::filesystem::path file;   // the file it stands for
    ARecord aRecord{};
    std::size_t count = 0;        // payments in the file
    std::size_t current = 1;      // from 1; count + 1 is the new entry
    HeaderDetails details;        // cp1252
    bool changed = false;         // the task wrote to the diskette: its trailer is due on leaving
    bool letterWarned = false;    // the warning about an account number with a letter was shown
};

}  // namespace payments
