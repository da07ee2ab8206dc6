#pragma once

#include <string>
#include <vector>

#include "platform/headless/recording_surface.h"
#include "platform/print_device.h"

namespace platform::headless {

// One document as a recording printer received it.
struct RecordedDocument {
    enum class State { Open, Ended, Aborted };
    std::string name;
    // The pages drawn on, in order; a page begins with its first drawing, so an eject at the end
    // adds no empty page.
    std::vector<RecordingSurface> pages;
    int ejects = 0;   // endPage calls
    State state = State::Open;
};

// Everything one opened printer was asked to do.
struct RecordedPrinter {
    PrinterEntry entry;
    std::vector<RecordedDocument> documents;
    bool released = false;
};

// Where a recording printer fails, for the error paths of the print engine.
enum class PrintFailure { None, Open, StartDocument, EndPage, EndDocument };

// A print device that records every page. Drawing outside a started document is dropped.
class RecordingPrintDevice : public PrintDevice {
public:
    // `failingEject` counts endPage calls from 1 (for PrintFailure::EndPage).
    RecordingPrintDevice(const DeviceCaps& caps, RecordedPrinter& record, PrintFailure failure, int failingEject);
    ~RecordingPrintDevice() override;

    // --- PrintDevice
    DeviceCaps caps() const override { return m_caps; }
    bool startDocument(std::string_view name) override;
    bool endPage() override;
    bool endDocument() override;
    void abortDocument() override;

    // --- Surface
    void setBrush(Color fill) override;
    void setNullBrush() override;
    void setPen(Color colour, int width) override;
    void setNullPen() override;
    void setFont(const FontSpec& font) override;
    const FontSpec& font() const override { return m_state.font(); }
    void setTextColor(Color colour) override;
    void setTextBackground(const Color* opaque) override;
    void rectangle(const Rect& rect) override;
    void line(Point from, Point to) override;
    void ellipse(const Rect& bounds) override;
    void polygon(const Point* points, int count) override;
    void bitmap(Point topLeft, const Bitmap& picture) override;
    void text(Point at, std::string_view text, Align align) override;
    int textWidth(std::string_view text) const override { return m_state.textWidth(text); }
    TextMetrics metrics() const override { return m_state.metrics(); }
    Rect bounds() const override { return m_state.bounds(); }

private:
    RecordedDocument* openDocument();
    // The page being drawn on, begun when needed; nullptr outside a document.
    RecordingSurface* page();
    template <class Fn> void applyState(Fn fn);

    DeviceCaps m_caps;
    RecordedPrinter& m_record;
    PrintFailure m_failure;
    int m_failingEject;
    // Carries pen, brush, font and colours from page to page; never drawn on.
    RecordingSurface m_state;
    bool m_pageOpen = false;
};

}  // namespace platform::headless
