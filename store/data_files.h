#pragma once

#include <cstddef>
#include <string_view>

namespace store {

// Data files of the program directory, each written with this one spelling and
// looked up without regard to case.
inline constexpr std::string_view kAccountFileName = "k0000000.000";
inline constexpr std::string_view kStandingOrderFileName = "d0000000.000";
inline constexpr std::string_view kAddressFileName = "A0000000.000";
inline constexpr std::string_view kTempFileName = "tmp.tmp";

// Plain record sizes; scrambled files store twice as many bytes.
inline constexpr std::size_t kAccountRecordSize = 393;
inline constexpr std::size_t kBookingRecordSize = 131;
inline constexpr std::size_t kStandingOrderRecordSize = 124;

}  // namespace store
