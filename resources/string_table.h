#pragma once

#include <span>
#include <string_view>

namespace resources {

struct StringEntry {
    int id;
    std::string_view text;
};

// Every numbered message text, sorted by id. Texts are UTF-8.
std::span<const StringEntry> stringTable();

// The text of message id; empty when the program has no such message.
std::string_view stringText(int id);

}  // namespace resources
