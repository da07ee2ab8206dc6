#pragma once

#include <span>

#include "session/settings_layout.h"

namespace session {

struct Context;

// The fields written back together, each by its own command.
enum class SettingGroup {
    Password,                 // 1
    CurrentAccountPosition,   // 2
    BackgroundPicture,        // 3
    PrintLayout,              // 4, 5, 6, then 8, 7, 9, then 25
    TransferFormShift,        // 10 and 11, 3 bytes each
    CodFormShift,             // 12 and 13, 3 bytes each
    ShowTotalBalance,         // 14
    ShowConfirmations,        // 15
    DialogBackground,         // 16
    ChartLayout,              // 17, 18
    Period,                   // 19 to 24
};

// Takes the settings, the read-only values and the field positions of `block` (the block as
// loaded with the program) into ctx, and checks once that ctx.programFile holds this very block
// at those positions. When it does not (an unprocessed or stripped file, a missing file), the
// settings still hold for the run but every writeSetting gives 905.
void loadSettings(Context& ctx, std::span<const char, settings_block::kSize> block);

// Writes the group's current values from ctx.settings into the program file at their positions:
// a copy beside the file is patched, synced and renamed over it, keeping the file's mode. First
// it makes sure the file still is the one the settings came from (the same file, unchanged since
// the program read or last wrote it, with the block's marker in front of the positions): a
// program file replaced under the running program is left alone. On any failure the file stays
// as it was, 905 is shown and false returned; the values in memory stay changed either way.
bool writeSetting(Context& ctx, SettingGroup group);

}  // namespace session
