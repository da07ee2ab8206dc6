#pragma once

namespace session {
struct Context;
}

namespace shell {

// The query at start (PWABFRAG): true once the right password was typed, false when the
// user chose "Programmende". Unlimited tries.
bool askPassword(session::Context& ctx);

// PASSWORD in the mode of currentFunction: 401 changes, 402 defines. 1 when a password was
// set, 0 when the dialog was closed.
int runPasswordDialog(session::Context& ctx);

// Menu "Standard-Passwort einstellen": the configured standard password becomes the password.
void installStandardPassword(session::Context& ctx);

}  // namespace shell
