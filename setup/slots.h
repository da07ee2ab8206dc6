#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The installer's configuration slots. Each slot lies in the program file as a length byte and
// then its characters: the marker bytes 0xE1 0xE2 0xE3, the slot's identifier and the value,
// padded with blanks to the slot's width. The length byte counts marker, identifier and value.
// A generator fills the values by finding the markers in the file; the program reads its own
// slots as they were loaded. Values are cp1252 bytes, as the generator writes them.

namespace setup {

inline constexpr std::array<unsigned char, 3> kSlotMarker{0xE1, 0xE2, 0xE3};
inline constexpr std::size_t kSlotHead = 4;   // marker and identifier

struct SlotLayout {
    char id = '1';
    std::size_t width = 0;   // of the value
    bool trimmed = false;    // leading blanks are dropped too
};

inline constexpr std::array<SlotLayout, 13> kSlots{{
    {'1', 2}, {'2', 1}, {'3', 50}, {'4', 100}, {'5', 100}, {'6', 50}, {'7', 150, true},
    {'8', 50, true}, {'9', 100}, {'A', 100}, {'B', 11}, {'C', 50, true}, {'D', 50, true},
}};

const SlotLayout& slotLayout(char id);
// Bytes a slot takes in the file: the length byte, the head and the value.
constexpr std::size_t slotSize(const SlotLayout& layout) { return 1 + kSlotHead + layout.width; }

// A slot's value as the program uses it: without its head and trailing blanks (and leading
// blanks for trimmed slots), every two-character "\n" turned into CR LF.
std::string slotValue(std::span<const char> slot, const SlotLayout& layout);

// The whole bytes of a slot holding `value` (cp1252, at most the slot's width).
std::vector<char> makeSlot(const SlotLayout& layout, std::string_view value);

// The generator's part: writes `utf8` into the one slot `id` of a program file's bytes. Returns
// the problem: no such slot or more than one, a value too long or with characters cp1252 lacks.
std::optional<std::string> fillSlot(std::span<char> program, char id, std::string_view utf8);

// The raw bytes of this program's own slot.
std::span<const char> ownSlot(char id);

struct Config {
    int disketteCount = 1;
    bool flat = false;
    std::string title;
    std::string closingText;
    std::string directoryPrompt;
    std::string groupName;          // as the group commands use it (see groupNameForCommands)
    std::string groupFileName;
    std::string programItems;       // slot 7 as read
    std::string proposedDirectory;
    std::string diskettePrompt;
    std::string copyText;
    std::string disketteLabel;      // empty: no label check
    std::string followUpProgram;    // upper case, empty when none
    std::string followUpParameters;
    std::string preRunProgram;
};

// The configuration from the slot values, each looked up by its identifier (UTF-8 texts).
Config configFrom(const std::function<std::string(char id)>& value);
// This program's own configuration.
Config ownConfig();

// Number of diskettes: 0 or not a number means 1.
int disketteCount(std::string_view value);

// The group-file name: letters and digits of the group name, cut to 8 characters.
std::string groupFileName(std::string_view groupName);
// A group name of exactly 17 characters gets one blank appended.
std::string groupNameForCommands(std::string_view groupName);

struct ProgramItem {
    std::string name;          // the program file's name; after the copy its target path
    std::string description;   // its title in the group
    bool found = false;        // copied from a diskette
};

// Items of slot 7: "NAME(Title);NAME2(Title2)". Names are upper-cased and get ".EXE" when they
// hold no "."; an empty title is the name up to its first ".".
std::vector<ProgramItem> parseProgramItems(std::string_view slot);

// The name the user knows the product by, for the installer's own texts: the first item's title,
// else the group name, else the title.
std::string productName(const Config& config);
// The group name without the blank a 17-character one gets for the commands.
std::string plainGroupName(const Config& config);

}  // namespace setup
