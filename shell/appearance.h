#pragma once

namespace session {
struct Context;
}

namespace shell {

// HINGRUND: choose the main window's background picture; 1 when one was set.
int runBackgroundDialog(session::Context& ctx);

// ABOUT: the program's name and version, centred on the main window.
int runAboutBox(session::Context& ctx);

}  // namespace shell
