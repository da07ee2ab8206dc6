// The configuration slots as initialised data of the program file, where a generator finds
// them by their markers and overwrites the values in place.

#include <array>
#include <cstddef>
#include <string_view>

#include "setup/slots.h"

namespace {

template <std::size_t Width> constexpr std::array<char, 1 + setup::kSlotHead + Width> slot(char id, std::string_view value)
{
    std::array<char, 1 + setup::kSlotHead + Width> bytes{};
    bytes[0] = static_cast<char>(setup::kSlotHead + Width);
    for (std::size_t i = 0; i < setup::kSlotMarker.size(); ++i)
        bytes[1 + i] = static_cast<char>(setup::kSlotMarker[i]);
    bytes[1 + setup::kSlotMarker.size()] = id;
    for (std::size_t i = 0; i < Width; ++i)
        bytes[1 + setup::kSlotHead + i] = i < value.size() ? value[i] : ' ';
    return bytes;
}

}  // namespace

// Writable data with external linkage, so each slot lies in the file as one piece and the
// compiler may not fold the values into the code that reads them.
extern "C" {
[[gnu::used]] constinit std::array<char, 7> setup_slot_1 = slot<2>('1', "01");
[[gnu::used]] constinit std::array<char, 6> setup_slot_2 = slot<1>('2', "f");
[[gnu::used]] constinit std::array<char, 55> setup_slot_3 = slot<50>('3', "MERIDANT V2.0-Setup ...");
[[gnu::used]] constinit std::array<char, 105> setup_slot_4 =
    slot<100>('4', "Die Installation von MERIDANT V2.0 ist beendet.");
[[gnu::used]] constinit std::array<char, 105> setup_slot_5 =
    slot<100>('5', "Bitte geben Sie das Installations-Directory ein.");
[[gnu::used]] constinit std::array<char, 55> setup_slot_6 = slot<50>('6', "MERIDANT");
[[gnu::used]] constinit std::array<char, 155> setup_slot_7 = slot<150>('7', "MERIDANT(MERIDANT)");
[[gnu::used]] constinit std::array<char, 55> setup_slot_8 = slot<50>('8', "MERIDANT");
[[gnu::used]] constinit std::array<char, 105> setup_slot_9 =
    slot<100>('9', "Bitte legen Sie die Diskette Nummer &n ein ...");
[[gnu::used]] constinit std::array<char, 105> setup_slot_A = slot<100>('A', "Setup kopiert \\nvon: &q \\nnach: &z");
[[gnu::used]] constinit std::array<char, 16> setup_slot_B = slot<11>('B', "");
[[gnu::used]] constinit std::array<char, 55> setup_slot_C = slot<50>('C', "");
[[gnu::used]] constinit std::array<char, 55> setup_slot_D = slot<50>('D', "");
}

namespace setup {

std::span<const char> ownSlot(char id)
{
    switch (id) {
    case '1': return setup_slot_1;
    case '2': return setup_slot_2;
    case '3': return setup_slot_3;
    case '4': return setup_slot_4;
    case '5': return setup_slot_5;
    case '6': return setup_slot_6;
    case '7': return setup_slot_7;
    case '8': return setup_slot_8;
    case '9': return setup_slot_9;
    case 'A': return setup_slot_A;
    case 'B': return setup_slot_B;
    case 'C': return setup_slot_C;
    case 'D': return setup_slot_D;
    }
    return {};
}

}  // namespace setup
