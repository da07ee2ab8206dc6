#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print_device.h"

namespace platform {
class Dialog;
}

namespace session {
struct Context;
}

namespace printing {

// Prints the job ctx.currentFunction on the default printer of WIN.INI: the progress dialog
// DRUCKEN with "&Abbrechen" is shown and `caller` (the calling dialog, nullptr for the main
// window) is disabled meanwhile. No printer: message 900; a document that cannot be started or
// completed: 901; an aborted or failed document is discarded. A job whose printout does not exist
// yet does nothing. ctx.currentFunction is as before afterwards.
void runPrintJob(session::Context& ctx, platform::Dialog* caller);

// Text 101 of the progress dialog: the job's kind and " drucken...".
std::string progressText(std::int16_t job, std::int16_t subMode, const platform::PrinterEntry& printer);
// The document name: the first 15 characters of the progress text.
std::string documentName(std::string_view progressText);
// Whether the job ejects its last page before the document ends.
bool ejectsAtEnd(std::int16_t job);

}  // namespace printing
