/*
 * Translates between the fixed-width configuration slots in a program file and the values the
 * installer works with. On the reading side ownConfig fetches each slot's bytes, slotValue strips
 * the head and the padding, the text becomes UTF-8 and configFrom derives the fields from it. On
 * the writing side fillSlot converts a UTF-8 value to cp1252, lets makeSlot build the complete
 * slot and copies it over the one already in the file. Both directions take their widths from
 * kSlots, so a changed layout affects the generator and the installer alike.
 */
#include "setup/slots.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "platform/program_manager.h"
#include "store/cp1252.h"

namespace setup {

namespace {

// Changes ASCII letters only, so the bytes of umlauts in UTF-8 text pass through unharmed.
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string crLf(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound on i + 1 keeps a lone backslash at the very end as an ordinary character.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

const SlotLayout& slotLayout(char id)
{
    const auto found = std::ranges::find(kSlots, id, &SlotLayout::id);
    // The identifier must be one from kSlots; nothing but this assert checks it.
    assert(found != kSlots.end());
    return *found;
}

std::string slotValue(std::span<const char> slot, const SlotLayout& layout)
{
    const std::size_t end = std::min(slot.size(), slotSize(layout));
    // A span without even one value byte, such as the empty one ownSlot returns for an unknown
    // identifier, reads as an empty value.
    if (end <= 1 + kSlotHead)
        return {};
    std::string_view value(slot.data() + 1 + kSlotHead, end - 1 - kSlotHead);
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    if (layout.trimmed)
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
    return crLf(value);
}

std::vector<char> makeSlot(const SlotLayout& layout, std::string_view value)
{
    assert(value.size() <= layout.width);
    std::vector<char> slot(slotSize(layout), ' ');
    // For slot 7 this is 4 + 150 = 154, beyond a signed char; the cast keeps the byte's bits.
    slot[0] = static_cast<char>(kSlotHead + layout.width);
    for (std::size_t i = 0; i < kSlotMarker.size(); ++i)
        slot[1 + i] = static_cast<char>(kSlotMarker[i]);
    slot[1 + kSlotMarker.size()] = layout.id;
    std::ranges::copy(value, slot.begin() + 1 + kSlotHead);
    return slot;
}

std::optional<std::string> fillSlot(std::span<char> program, char id, std::string_view utf8)
{
    const auto layout = std::ranges::find(kSlots, id, &SlotLayout::id);
    if (layout == kSlots.end())
        return std::string("there is no slot ") + id;
    const auto value = store::utf8ToCp1252(utf8);
    if (!value)
        return std::string("slot ") + id + ": the value holds characters outside cp1252";
    // The limit applies to cp1252 bytes: an "ß" takes two bytes in UTF-8 but counts as one here.
    if (value->size() > layout->width)
        return std::string("slot ") + id + ": the value is longer than " + std::to_string(layout->width) + " bytes";
    const auto slot = makeSlot(*layout, *value);
    const std::span<const char> head(slot.data(), 1 + kSlotHead);
    std::optional<std::size_t> found;
    for (auto at = program.begin(); (at = std::search(at, program.end(), head.begin(), head.end())) != program.end(); ++at) {
        // A second match ends the search before anything is written, so the program bytes stay
        // untouched.
        if (found)
            return std::string("slot ") + id + " occurs more than once";
        found = static_cast<std::size_t>(at - program.begin());
    }
    if (!found || *found + slot.size() > program.size())
        return std::string("slot ") + id + " is not in the file";
    // The whole slot is copied, so its padding blanks also wipe out the rest of a longer old
    // value.
    std::ranges::copy(slot, program.begin() + static_cast<std::ptrdiff_t>(*found));
    return std::nullopt;
}

int disketteCount(std::string_view value)
{
    int count = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
    // The whole text must be a positive number: "01" gives 1 and "12" gives 12, while "2x", "-3"
    // and a value too large for int give 1.
    if (ec != std::errc{} || end != value.data() + value.size() || count <= 0)
        return 1;
    return count;
}

std::string groupFileName(std::string_view groupName)
{
    return platform::ProgramManager::groupFileName(groupName);
}

std::string groupNameForCommands(std::string_view groupName)
{
    std::string name(groupName);
    if (name.size() == 17)
        name += ' ';
    return name;
}

std::vector<ProgramItem> parseProgramItems(std::string_view slot)
{
    std::string text(slot);
    if (text.empty() || text.back() != ';')
        text += ';';
    std::vector<ProgramItem> items;
    // Each round consumes one item with its ";": "a(B);c.com" gives A.EXE titled B, then C.COM
    // titled C.
    while (!text.empty()) {
        // An item without a title ends at its ";", not at a later item's "(".
        const std::size_t open = std::min({text.find('('), text.find(';'), text.size()});
        ProgramItem item;
        item.name = text.substr(0, open);
        text.erase(0, open);
        std::ranges::transform(item.name, item.name.begin(), upper);
        if (item.name.find('.') == std::string::npos)
            item.name += ".EXE";
        if (!text.empty() && text.front() == '(') {
            const std::size_t close = text.find(')');
            if (close != std::string::npos)
                item.description = text.substr(1, close - 1);
        }
        if (item.description.empty())
            item.description = item.name.substr(0, item.name.find('.'));
        const std::size_t semicolon = text.find(';');
        text.erase(0, semicolon == std::string::npos ? text.size() : semicolon + 1);
        items.push_back(std::move(item));
    }
    return items;
}

std::string plainGroupName(const Config& config)
{
    std::string name = config.groupName;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

std::string productName(const Config& config)
{
    // An empty slot would still parse to one item, named ".EXE" and without a title.
    if (!config.programItems.empty()) {
        const auto items = parseProgramItems(config.programItems);
        if (!items.empty() && !items.front().description.empty())
            return items.front().description;
    }
    const std::string group = plainGroupName(config);
    return group.empty() ? config.title : group;
}

Config configFrom(const std::function<std::string(char id)>& value)
{
    Config config;
    config.disketteCount = disketteCount(value('1'));
    config.flat = value('2') == "f";
    config.title = value('3');
    config.closingText = value('4');
    config.directoryPrompt = value('5');
    const std::string group = value('6');
    config.groupName = groupNameForCommands(group);
    config.groupFileName = groupFileName(group);
    config.programItems = value('7');
    config.proposedDirectory = value('8');
    config.diskettePrompt = value('9');
    config.copyText = value('A');
    config.disketteLabel = value('B');
    const std::string followUp = value('C');
    const std::size_t blank = followUp.find(' ');
    config.followUpProgram = followUp.substr(0, blank);
    std::ranges::transform(config.followUpProgram, config.followUpProgram.begin(), upper);
    // Without this test npos + 1 would wrap to 0 and the program name would also become its own
    // parameters.
    if (blank != std::string::npos)
        config.followUpParameters = followUp.substr(blank + 1);
    config.preRunProgram = value('D');
    return config;
}

Config ownConfig()
{
    return configFrom([](char id) { return store::cp1252ToUtf8(slotValue(ownSlot(id), slotLayout(id))); });
}

}  // namespace setup
