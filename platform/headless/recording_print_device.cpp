/*
 * Records print jobs into a RecordedPrinter owned by the caller, which must outlive the device.
 * Setters change a template surface, and the first drawing after a page break copies that template
 * as the new page, so pen, brush and font carry over. The last document in the record counts as
 * the current one while its state is Open; drawing calls and page ends go there or are refused.
 * One chosen step can be made to report failure.
 */
#include "platform/headless/recording_print_device.h"

namespace platform::headless {

RecordingPrintDevice::RecordingPrintDevice(const DeviceCaps& caps, RecordedPrinter& record, PrintFailure failure,
                                           int failingEject)
    : m_caps(caps),
      m_record(record),
      m_failure(failure),
      m_failingEject(failingEject),
      m_state(Rect{0, 0, caps.horzRes, caps.vertRes})
{
}

// A document still open is marked Aborted before the release is noted; an ended one keeps its
// state.
RecordingPrintDevice::~RecordingPrintDevice()
{
    abortDocument();
    m_record.released = true;
}

RecordedDocument* RecordingPrintDevice::openDocument()
{
    if (m_record.documents.empty() || m_record.documents.back().state != RecordedDocument::State::Open)
        return nullptr;
    return &m_record.documents.back();
}

RecordingSurface* RecordingPrintDevice::page()
{
    RecordedDocument* document = openDocument();
    if (!document)
        return nullptr;
    if (!m_pageOpen) {
        // The template holds no drawing of its own, so its copy starts as an empty page with the
        // current settings.
        document->pages.push_back(m_state);
        m_pageOpen = true;
    }
    return &document->pages.back();
}

// Runs the setter on the template for later pages and, if a page has begun, on that page too, so a
// change in mid-page affects the next drawing on it.
template <class Fn> void RecordingPrintDevice::applyState(Fn fn)
{
    fn(m_state);
    if (m_pageOpen && openDocument())
        fn(openDocument()->pages.back());
}

bool RecordingPrintDevice::startDocument(std::string_view name)
{
    // Documents do not nest: a second start before an end or abort returns false and records
    // nothing.
    if (m_failure == PrintFailure::StartDocument || openDocument())
        return false;
    m_record.documents.push_back({std::string(name), {}, 0, RecordedDocument::State::Open});
    m_pageOpen = false;
    return true;
}

bool RecordingPrintDevice::endPage()
{
    RecordedDocument* document = openDocument();
    if (!document)
        return false;
    // Counts ejects even when nothing was drawn, so ejects can exceed the number of pages.
    ++document->ejects;
    m_pageOpen = false;
    // The failing call still counts and closes the page. With m_failingEject 2 the first call
    // returns true, the second false and the third true again.
    return !(m_failure == PrintFailure::EndPage && document->ejects == m_failingEject);
}

bool RecordingPrintDevice::endDocument()
{
    RecordedDocument* document = openDocument();
    if (!document)
        return false;
    // The failure leaves the document Aborted, so a later abortDocument() finds nothing open.
    if (m_failure == PrintFailure::EndDocument) {
        document->state = RecordedDocument::State::Aborted;
        return false;
    }
    document->state = RecordedDocument::State::Ended;
    return true;
}

void RecordingPrintDevice::abortDocument()
{
    if (RecordedDocument* document = openDocument())
        document->state = RecordedDocument::State::Aborted;
}

void RecordingPrintDevice::setBrush(Color fill)
{
    applyState([&](RecordingSurface& s) { s.setBrush(fill); });
}

void RecordingPrintDevice::setNullBrush()
{
    applyState([](RecordingSurface& s) { s.setNullBrush(); });
}

void RecordingPrintDevice::setPen(Color colour, int width)
{
    applyState([&](RecordingSurface& s) { s.setPen(colour, width); });
}

void RecordingPrintDevice::setNullPen()
{
    applyState([](RecordingSurface& s) { s.setNullPen(); });
}

void RecordingPrintDevice::setFont(const FontSpec& font)
{
    applyState([&](RecordingSurface& s) { s.setFont(font); });
}

void RecordingPrintDevice::setTextColor(Color colour)
{
    applyState([&](RecordingSurface& s) { s.setTextColor(colour); });
}

void RecordingPrintDevice::setTextBackground(const Color* opaque)
{
    applyState([&](RecordingSurface& s) { s.setTextBackground(opaque); });
}

void RecordingPrintDevice::rectangle(const Rect& rect)
{
    if (auto* p = page())
        p->rectangle(rect);
}

void RecordingPrintDevice::line(Point from, Point to)
{
    if (auto* p = page())
        p->line(from, to);
}

void RecordingPrintDevice::ellipse(const Rect& bounds)
{
    if (auto* p = page())
        p->ellipse(bounds);
}

void RecordingPrintDevice::polygon(const Point* points, int count)
{
    if (auto* p = page())
        p->polygon(points, count);
}

void RecordingPrintDevice::bitmap(Point topLeft, const Bitmap& picture)
{
    if (auto* p = page())
        p->bitmap(topLeft, picture);
}

void RecordingPrintDevice::text(Point at, std::string_view text, Align align)
{
    if (auto* p = page())
        p->text(at, text, align);
}

}  // namespace platform::headless
