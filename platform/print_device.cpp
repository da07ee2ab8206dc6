#include "platform/print_device.h"

#include <vector>

namespace platform {

std::optional<PrinterEntry> parsePrinterEntry(std::string_view entry)
{
    const auto trimmed = [](std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.remove_suffix(1);
        return std::string(text);
    };
    // The port is the rest of the entry, so a folder name may hold commas.
    std::vector<std::string> items;
    for (int i = 0; i < 2; ++i) {
        const std::size_t comma = entry.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        items.push_back(trimmed(entry.substr(0, comma)));
        entry.remove_prefix(comma + 1);
    }
    items.push_back(trimmed(entry));
    if (items[0].empty() || items[1].empty() || items[2].empty())
        return std::nullopt;
    // Driver names are known without regard to case: "PDF" is "pdf".
    for (char& c : items[1])
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return PrinterEntry{items[0], items[1], items[2]};
}

}  // namespace platform
