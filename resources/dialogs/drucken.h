#pragma once

#include "platform/dialog_template.h"

namespace resources {

namespace drucken {
inline constexpr platform::ControlId kCancel = 2;
inline constexpr platform::ControlId kKind = 101;     // "<kind> drucken..."
inline constexpr platform::ControlId kDevice = 102;   // "<device> auf <port>"
}  // namespace drucken

// The print progress, shown without waiting while a job runs; no frame.
const platform::DialogTemplate& druckenDialog();

}  // namespace resources
