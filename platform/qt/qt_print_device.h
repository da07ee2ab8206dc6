#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print_device.h"

namespace platform::qt {

// Starts a program with an argument vector, never through a shell; false when it did not start.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv)>;

// Driver "pdf": A4 at 300 dots per inch. Each document is written to a hidden temporary file in
// `folder` and gets its name ("2026-12-16_114501_Konten drucken.pdf") only when it is complete and
// synced, so an aborted or failed document leaves nothing. Each finished document is then shown
// through `showDocument` as {"xdg-open", <absolute path of the file>} when it is set; whether that
// starts does not change the document's result. nullptr when the folder is not a writable
// directory. Needs a QGuiApplication.
std::unique_ptr<PrintDevice> openPdfPrinter(const std::filesystem::path& folder, ProgramStarter showDocument = {});

// Printouts hold account data, so they are the owner's alone, as the data files: each document
// is 0600, and the output folder is made 0700. A folder the program made inside its own
// directory in earlier runs, with wider modes, is narrowed to 0700; a folder elsewhere is left
// as its owner set it.
void preparePdfFolder(const std::filesystem::path& folder, const std::filesystem::path& programDir);

// Driver "cups": the CUPS queue `queue` with its own page size and resolution; the job is handed
// to CUPS only when the document ends. nullptr when CUPS does not know the queue.
std::unique_ptr<PrintDevice> openCupsPrinter(const std::string& queue);

// The PDF file name of a document printed at the given local time: unsafe characters become '_',
// trailing dots and blanks go; `copy` > 1 adds " (copy)".
std::string pdfFileName(const std::string& stamp, std::string_view documentName, int copy);

}  // namespace platform::qt
