#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace platform {

// The "device" entry of the layer's WIN.INI: "device name,driver,port".
struct PrinterEntry {
    std::string device;
    std::string driver;   // "pdf" or "cups", in lower case; see platform/win_ini.h
    std::string port;
    bool operator==(const PrinterEntry&) const = default;
};

// Parses "name,driver,port" (blanks around the items dropped; the port is the rest of the entry,
// commas included; the driver turned to lower case); nullopt unless all three are there.
std::optional<PrinterEntry> parsePrinterEntry(std::string_view entry);

// What a printer tells about itself, in dots.
struct DeviceCaps {
    int horzRes = 0;      // printable width
    int vertRes = 0;      // printable height
    int logPixelsX = 0;   // dots per inch
    int logPixelsY = 0;
    TextMetrics defaultFont;   // metrics of the device's default font
};

// A printer opened for one job: a Surface in printer dots plus the document calls.
// Every call that can fail says so; a document that is aborted or fails leaves nothing behind.
// Releasing the device with a document still open aborts it.
class PrintDevice : public Surface {
public:
    virtual DeviceCaps caps() const = 0;
    // False when the document cannot be begun (the PDF file cannot be made, the queue refuses).
    virtual bool startDocument(std::string_view name) = 0;
    // Ejects the page; drawing goes on on a fresh one. No empty page is left at the end: a page
    // begins with its first drawing.
    virtual bool endPage() = 0;
    // Finishes the document with the page in progress, if anything was drawn on it. False when
    // the document could not be completed; it is then discarded.
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;
};

}  // namespace platform
