/*
 * Holds the two rules that need more than a template's plain data: German sorting of list lines
 * and the grouping of radio buttons. For sorting, germanListLess has germanKey decode each text
 * character by character and replace accented letters by their base, then compares the keys.
 * radioGroup works from the order and flags of the controls alone, without any state of an open
 * dialog.
 */
#include "platform/dialog_template.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

// The next character of UTF-8 text; a broken sequence gives its first byte as is.
char32_t nextCharacter(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. For ä, C3 A4 gives (0x03 << 6) | 0x24 = 0xE4.
    char32_t c = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded anew as
        // the start of the next character.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

// The letters a German reader files with others (the Latin letters cp1252 holds).
std::u32string_view germanBase(char32_t c)
{
    switch (c) {
    case U'ä': case U'Ä': case U'à': case U'À': case U'á': case U'Á': case U'â': case U'Â':
    case U'ã': case U'Ã': case U'å': case U'Å': return U"a";
    case U'æ': case U'Æ': return U"ae";
    case U'ç': case U'Ç': return U"c";
    case U'è': case U'È': case U'é': case U'É': case U'ê': case U'Ê': case U'ë': case U'Ë': return U"e";
    case U'ì': case U'Ì': case U'í': case U'Í': case U'î': case U'Î': case U'ï': case U'Ï': return U"i";
    case U'ñ': case U'Ñ': return U"n";
    case U'ö': case U'Ö': case U'ò': case U'Ò': case U'ó': case U'Ó': case U'ô': case U'Ô':
    case U'õ': case U'Õ': case U'ø': case U'Ø': return U"o";
    case U'œ': case U'Œ': return U"oe";
    case U'š': case U'Š': return U"s";
    case U'ß': return U"ss";
    case U'ü': case U'Ü': case U'ù': case U'Ù': case U'ú': case U'Ú': case U'û': case U'Û': return U"u";
    case U'ý': case U'Ý': case U'ÿ': case U'Ÿ': return U"y";
    case U'ž': case U'Ž': return U"z";
    default: return {};
    }
}

std::u32string germanKey(std::string_view text)
{
    std::u32string key;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCharacter(text, i);
        // Base letters are lower case like the folded ASCII ones, so "Straße" and "STRASSE" both
        // become "strasse".
        if (const auto base = germanBase(c); !base.empty())
            key += base;
        else
            key += (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
    }
    return key;
}

}  // namespace

bool germanListLess(std::string_view a, std::string_view b)
{
    const std::u32string x = germanKey(a);
    const std::u32string y = germanKey(b);
    if (x != y)
        return x < y;
    // "Äpfel" and "Apfel" share a key, and sortedListLess puts "Apfel" first. "apfel" and "Apfel"
    // tie there too and are settled by bytes, so only identical texts count as equal.
    return sortedListLess(a, b) || (!sortedListLess(b, a) && a < b);
}

std::vector<ControlId> radioGroup(const DialogTemplate& dialog, ControlId radio)
{
    const auto& defs = dialog.controls;
    const auto self = std::find_if(defs.begin(), defs.end(), [&](const auto& d) { return d.id == radio; });
    if (self == defs.end() || self->kind != ControlKind::Radio)
        return {};
    auto first = self;
    // Walks back to the button that opens the run, stopping at a group-start flag or after any
    // control that is not a radio button.
    while (first != defs.begin() && !(first->style & kGroupStart) && std::prev(first)->kind == ControlKind::Radio)
        --first;
    std::vector<ControlId> group;
    for (auto it = first; it != defs.end() && it->kind == ControlKind::Radio; ++it) {
        // The first button may carry the flag itself; only a later one ends the run. Of A (flag),
        // B, C (flag), D, asking for B gives A and B.
        if (it != first && (it->style & kGroupStart))
            break;
        if (it->id >= 0)
            group.push_back(it->id);
    }
    return group;
}

}  // namespace platform
