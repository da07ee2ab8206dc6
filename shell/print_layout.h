#pragma once

#include <string>
#include <vector>

namespace session {
struct Context;
}

namespace shell {

// The faces the print layout offers: the installed ones and "Roman", the face of the standard
// print fonts, each once and in the order of sorted lists; names whose cp1252 form does not
// fit a font record (23 bytes) are left out.
std::vector<std::string> printableFaces(std::vector<std::string> installed);

// DRUMENU: edits the print layout settings and the five print fonts. 1 after "Alles &Sichern"
// (stored in the program file), 0 after "&Zurück" or closing. Fonts given to a role or reset
// to the standard ones hold for the rest of the run either way.
int runPrintLayoutDialog(session::Context& ctx);

}  // namespace shell
