#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "addresses/address_record.h"

namespace addresses {

// Every address list line ends with its address number behind a tab and the character with
// code 5; the lists' last tab stop lies beyond their width, so the number stays out of sight.
std::string numberMarker(std::size_t number);
// The number behind the marker, or nullopt for a line without one.
std::optional<std::size_t> lineNumber(std::string_view line);

// A line of the name or town list of the address form: the text and the marker.
std::string markedLine(std::string_view text, std::size_t number);

// "Plz Ort" as the lists show it.
std::string postcodeAndTown(const AddressRecord& record);

enum class SortKey { Name, PostcodeTown, Street };
// A line of the address overview: the key's column first, then the other two, then the marker.
std::string overviewLine(const AddressRecord& record, std::size_t number, SortKey key);

// A line of the chooser and the print selection: name, "Plz Ort", marker.
std::string selectionLine(const AddressRecord& record, std::size_t number);

// The search text as it is kept: the first 19 characters, letters A-Z in lower case.
std::string searchTextFrom(std::string_view typed);
// Whether the search text occurs in one of the searched fields (all but addition 2 and the
// country), without regard to case for every letter cp1252 has in both cases (so "KÖLN" finds
// "Köln"), and with "ß" and "ss" taken alike ("strasse" finds "Straße"). An empty text matches
// nothing.
bool matchesSearch(const AddressRecord& record, std::string_view searchText);

}  // namespace addresses
