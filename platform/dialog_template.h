#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace platform {

using ControlId = int;

enum class ControlKind {
    Static,           // label, left-aligned
    StaticRight,      // label, right-aligned
    Edit,
    MultiLineEdit,
    MaskedEdit,       // password entry
    PushButton,
    DefaultButton,    // pressed by Enter
    Radio,
    CheckBox,
    GroupBox,
    ListBox,
    DropDownList,     // combo box the user cannot type into
    DriveList,        // drop-down list of drives, filled by the layer
};

// Flags of a control; they combine.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kGroupStart = 1u << 0,      // the first radio button of a group
    kSorted = 1u << 1,          // list box or drop-down keeps its lines sorted
    kMultiSelect = 1u << 2,     // list box where lines are marked independently
    kTabStops = 1u << 3,        // list box whose lines align at tab stops
    kInitiallyDisabled = 1u << 4,
    kInitiallyHidden = 1u << 5,
    kReadOnly = 1u << 6,
    kOwnerDrawn = 1u << 7,      // static area the dialog procedure paints; the layer draws nothing there
    kAmountColumns = 1u << 8,   // tab list: a column holding one amount ends it at the column's end
    kFixedColumns = 1u << 9,    // tab list: a text too wide for its column is cut there, never pushes on
    kGermanOrder = 1u << 10,    // sorted list: German order (see germanListLess), not byte order
};

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    ControlId id = -1;             // -1 for labels nobody addresses
    std::string_view text;
    Rect rect;                     // dialog units
    int limit = 0;                 // edits: maximum characters typed; 0 = none
    unsigned style = kStyleNone;
    std::vector<int> tabStops;     // list boxes: tab stops in dialog units
};

// One dialog resource. Dialog units are converted to pixels with 2 pixels per unit both ways.
struct DialogTemplate {
    std::string_view name;         // resource name, e.g. "PWABFRAG"
    int number = 0;
    std::string_view caption;
    int width = 0;                 // dialog units
    int height = 0;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* control(ControlId id) const
    {
        for (const auto& c : controls)
            if (c.id == id)
                return &c;
        return nullptr;
    }
};

inline constexpr int kPixelsPerDialogUnit = 2;

// Order of sorted list boxes: byte order with ASCII letters compared without regard to case,
// so "10" comes before "2".
inline bool sortedListLess(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(lower(a[i]));
        const auto y = static_cast<unsigned char>(lower(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// German order (DIN 5007-1) for lists of names and places: case is ignored, umlauts and other
// accented letters sort with their base letter (Ä with A), ß as ss; ties fall back to
// sortedListLess, then to bytes. a and b are UTF-8.
bool germanListLess(std::string_view a, std::string_view b);

// The order of a sorted list box with this style.
inline bool listLess(unsigned style, std::string_view a, std::string_view b)
{
    return (style & kGermanOrder) ? germanListLess(a, b) : sortedListLess(a, b);
}

// The radio buttons that act together with this one: the run of consecutive radio buttons
// around it, a group-start flag beginning a new run.
std::vector<ControlId> radioGroup(const DialogTemplate& dialog, ControlId radio);

inline Rect toPixels(const Rect& dialogUnits)
{
    return {dialogUnits.left * kPixelsPerDialogUnit, dialogUnits.top * kPixelsPerDialogUnit,
            dialogUnits.right * kPixelsPerDialogUnit, dialogUnits.bottom * kPixelsPerDialogUnit};
}

}  // namespace platform
