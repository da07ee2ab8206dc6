#pragma once

#include <cstdint>
#include <optional>

#include "session/context.h"

namespace shell {

// What a command needs before it may run.
enum class Requires { Nothing, AccountFile, BookingFile };

struct CommandInfo {
    int id = 0;
    std::optional<std::int16_t> function;   // the function code it sets, if any
    Requires needs = Requires::Nothing;
};

// The entry of a menu or accelerator command; nullptr for commands the window ignores.
const CommandInfo* findCommand(int id);

// Grays the menu items whose subsystem is not there yet, so that neither they nor their keys
// do anything.
void grayUnbuiltCommands(platform::MainWindow& window);

// Carries out a command of the main window.
void runCommand(session::Context& ctx, int id);

// Asks 950 and ends the program on OK.
void askToEnd(session::Context& ctx);

// Figure number of a Quick-Info menu item (3100 ... 3702 give 300 ... 320), or nothing.
// Rows 31 ... 36 are counts, sums, means, largest, smallest and last bookings, row 37 the balances.
std::optional<std::int16_t> quickInfoFigure(int id);

}  // namespace shell
