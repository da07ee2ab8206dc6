#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Control ids of the text search.
namespace strsuch {
inline constexpr platform::ControlId kSearch = 1;
inline constexpr platform::ControlId kBack = 2;
inline constexpr platform::ControlId kText = 103;
inline constexpr platform::ControlId kHelp = 109;
}  // namespace strsuch

// STRSUCH, dialog 31: the text to look for in the address book.
const platform::DialogTemplate& strsuchDialog();

}  // namespace resources
