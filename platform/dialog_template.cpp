#include "platform/dialog_template.h"

#include <algorithm>

namespace platform {

std::vector<ControlId> radioGroup(const DialogTemplate& dialog, ControlId radio)
{
    const auto& defs = dialog.controls;
    const auto self = std::find_if(defs.begin(), defs.end(), [&](const auto& d) { return d.id == radio; });
    if (self == defs.end() || self->kind != ControlKind::Radio)
        return {};
    auto first = self;
    while (first != defs.begin() && !(first->style & kGroupStart) && std::prev(first)->kind == ControlKind::Radio)
        --first;
    std::vector<ControlId> group;
    for (auto it = first; it != defs.end() && it->kind == ControlKind::Radio; ++it) {
        if (it != first && (it->style & kGroupStart))
            break;
        if (it->id >= 0)
            group.push_back(it->id);
    }
    return group;
}

}  // namespace platform
