#include "platform/qt/qt_print_device.h"

#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <system_error>

#include "platform/qt/qt_surface.h"
#include "store/posix_file.h"

namespace platform::qt {

namespace {

namespace fs = std::filesystem;

constexpr int kPdfResolution = 300;
constexpr double kPdfMarginMillimetres = 5.0;

// The device's default font: a 10-point serif face at the device's resolution.
TextMetrics defaultFontMetrics(int dpi)
{
    FontSpec wanted;
    wanted.face = "Roman";
    wanted.height = -((10 * dpi + 36) / 72);   // negative: the em, not the cell
    const QFontMetrics fm(makeFont(wanted));
    return {fm.height(), fm.ascent(), fm.averageCharWidth(), std::max(0, fm.leading())};
}

bool removeFile(const fs::path& file)
{
    std::error_code ec;
    return fs::remove(file, ec);
}

// A finished PDF ends with its end-of-file marker; anything else was cut short.
bool completeAndSynced(const fs::path& file)
{
    auto opened = store::openForReading(file);
    if (!opened.ok())
        return false;
    store::FileHandle handle = std::move(opened).value();
    const auto size = store::fileSize(handle.fd());
    if (!size.ok() || size.value() < 8)
        return false;
    std::array<char, 32> tail{};
    const std::size_t from = size.value() > tail.size() ? size.value() - tail.size() : 0;
    const auto read = store::readAt(handle.fd(), from, tail);
    if (!read.ok() || std::string_view(tail.data(), read.value()).find("%%EOF") == std::string_view::npos)
        return false;
    const bool synced = ::fsync(handle.fd()) == 0;
    return handle.close() && synced;
}

// Hands a finished temporary PDF on (into a folder, to a queue); false when that failed. The
// temporary file is the caller's to remove afterwards, if it is still there.
using Publisher = std::function<bool(const fs::path& finished, const std::string& stamp, const std::string& name)>;

// Renders each document into a hidden temporary PDF in `spool`; only a complete document is
// published. A page begins with its first drawing, so an eject at the end leaves no empty page.
class PdfDocumentDevice final : public PrintDevice {
public:
    PdfDocumentDevice(const QPageLayout& layout, int resolution, fs::path spool, Publisher publish)
        : m_layout(layout), m_resolution(resolution), m_spool(std::move(spool)), m_publish(std::move(publish))
    {
        const QRect paint = layout.paintRectPixels(resolution);
        m_caps = {paint.width(), paint.height(), resolution, resolution, defaultFontMetrics(resolution)};
    }
    ~PdfDocumentDevice() override { abortDocument(); }

    DeviceCaps caps() const override { return m_caps; }

    bool startDocument(std::string_view name) override
    {
        if (m_writer)
            return false;
        std::string pattern = (m_spool / ".zarvello-druck-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return false;
        // mkstemp makes the file private, and so the finished document stays.
        ::close(fd);
        m_temp = pattern;
        m_name = std::string(name);
        m_stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss")).toStdString();
        m_writer = std::make_unique<QPdfWriter>(QString::fromStdString(m_temp.string()));
        m_writer->setResolution(m_resolution);
        m_writer->setCreator(QStringLiteral("ZARVELLO"));
        m_writer->setTitle(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        if (!m_writer->setPageLayout(m_layout) || !m_painter.begin(m_writer.get())) {
            m_writer.reset();
            removeFile(m_temp);
            return false;
        }
        m_surface = std::make_unique<QtSurface>(m_painter, Rect{0, 0, m_caps.horzRes, m_caps.vertRes});
        m_surface->setFont(m_font);
        m_ejectPending = false;
        m_failed = false;
        return true;
    }

    bool endPage() override
    {
        if (!m_surface)
            return false;
        m_ejectPending = true;
        return !m_failed;
    }

    bool endDocument() override
    {
        if (!m_writer)
            return false;
        m_surface.reset();
        const bool painted = m_painter.end() && !m_failed;
        m_writer.reset();
        const bool published = painted && completeAndSynced(m_temp) && m_publish(m_temp, m_stamp, m_name);
        removeFile(m_temp);
        return published;
    }

    void abortDocument() override
    {
        if (!m_writer)
            return;
        m_surface.reset();
        m_painter.end();
        m_writer.reset();
        removeFile(m_temp);
    }

    void setBrush(Color fill) override
    {
        if (m_surface)
            m_surface->setBrush(fill);
    }
    void setNullBrush() override
    {
        if (m_surface)
            m_surface->setNullBrush();
    }
    void setPen(Color colour, int width) override
    {
        if (m_surface)
            m_surface->setPen(colour, width);
    }
    void setNullPen() override
    {
        if (m_surface)
            m_surface->setNullPen();
    }
    void setFont(const FontSpec& font) override
    {
        m_font = font;
        if (m_surface)
            m_surface->setFont(font);
    }
    const FontSpec& font() const override { return m_font; }
    void setTextColor(Color colour) override
    {
        if (m_surface)
            m_surface->setTextColor(colour);
    }
    void setTextBackground(const Color* opaque) override
    {
        if (m_surface)
            m_surface->setTextBackground(opaque);
    }

    void rectangle(const Rect& rect) override
    {
        if (drawing())
            m_surface->rectangle(rect);
    }
    void line(Point from, Point to) override
    {
        if (drawing())
            m_surface->line(from, to);
    }
    void ellipse(const Rect& bounds) override
    {
        if (drawing())
            m_surface->ellipse(bounds);
    }
    void polygon(const Point* points, int count) override
    {
        if (drawing())
            m_surface->polygon(points, count);
    }
    void bitmap(Point topLeft, const Bitmap& picture) override
    {
        if (drawing())
            m_surface->bitmap(topLeft, picture);
    }
    void text(Point at, std::string_view text, Align align) override
    {
        if (drawing())
            m_surface->text(at, text, align);
    }
    int textWidth(std::string_view text) const override { return m_surface ? m_surface->textWidth(text) : 0; }
    TextMetrics metrics() const override
    {
        if (m_surface)
            return m_surface->metrics();
        const QFontMetrics fm(makeFont(m_font));
        return {fm.height(), fm.ascent(), fm.averageCharWidth(), std::max(0, fm.leading())};
    }
    Rect bounds() const override { return {0, 0, m_caps.horzRes, m_caps.vertRes}; }

private:
    // True when drawing can go on; the page ejected before is turned first.
    bool drawing()
    {
        if (!m_surface)
            return false;
        if (m_ejectPending) {
            m_ejectPending = false;
            if (!m_writer->newPage())
                m_failed = true;
        }
        return true;
    }

    QPageLayout m_layout;
    int m_resolution;
    fs::path m_spool;
    Publisher m_publish;
    DeviceCaps m_caps;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    std::unique_ptr<QtSurface> m_surface;
    FontSpec m_font;
    fs::path m_temp;
    std::string m_name;
    std::string m_stamp;
    bool m_ejectPending = false;
    bool m_failed = false;
};

// Takes the finished file into `folder` under the first free name; never replaces a file. The
// file's new path, nullopt when that failed.
std::optional<fs::path> publishInto(const fs::path& folder, const fs::path& finished, const std::string& stamp,
                                    const std::string& name)
{
    // Once linked, the document is there for every reader; a failed sync of the folder only
    // weakens its survival of a crash, so it does not turn the printout into a failure.
    const auto synced = [&](const fs::path& target) {
        (void)store::syncDirectory(folder);
        return std::optional(target);
    };
    for (int copy = 1; copy < 1000; ++copy) {
        const fs::path target = folder / pdfFileName(stamp, name, copy);
        if (::link(finished.c_str(), target.c_str()) == 0)
            return synced(target);
        if (errno == EEXIST)
            continue;
        // Filesystems without hard links: a rename, taken only while the name is free.
        std::error_code ec;
        if (fs::exists(target, ec) || ec)
            continue;
        if (::rename(finished.c_str(), target.c_str()) != 0)
            return std::nullopt;
        return synced(target);
    }
    return std::nullopt;
}

// libcups, loaded when a CUPS printer is opened: Qt's print support can neither abort a job it
// has begun nor print a finished file, so the complete document is handed over here.
using CupsPrintFile = int (*)(const char* queue, const char* file, const char* title, int optionCount, void* options);

CupsPrintFile cupsPrintFile()
{
    static const CupsPrintFile function = [] {
        void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<CupsPrintFile>(::dlsym(library, "cupsPrintFile")) : nullptr;
    }();
    return function;
}

}  // namespace

std::string pdfFileName(const std::string& stamp, std::string_view documentName, int copy)
{
    std::string name(documentName);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    // A name with nothing left to show leaves the file named by its time alone.
    std::string file = name.empty() ? stamp : stamp + "_" + name;
    if (copy > 1)
        file += " (" + std::to_string(copy) + ")";
    return file + ".pdf";
}

void preparePdfFolder(const fs::path& folder, const fs::path& programDir)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) {
        fs::create_directories(folder.parent_path(), ec);
        ::mkdir(folder.c_str(), 0700);
        return;
    }
    const fs::path inside = folder.lexically_relative(programDir);
    const bool own = !inside.empty() && inside != "." && std::ranges::none_of(inside, [](const fs::path& part) {
        return part == "..";
    });
    struct stat info {};
    if (own && ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 077) != 0)
        ::chmod(folder.c_str(), info.st_mode & 0700);
}

std::unique_ptr<PrintDevice> openPdfPrinter(const fs::path& folder, ProgramStarter showDocument)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), W_OK | X_OK) != 0)
        return nullptr;
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres,
                                       kPdfMarginMillimetres),
                             QPageLayout::Millimeter);
    // The user sees where the printout went; a missing viewer leaves it at the file.
    const auto publish = [folder, show = std::move(showDocument)](const fs::path& finished, const std::string& stamp,
                                                                  const std::string& name) {
        const auto file = publishInto(folder, finished, stamp, name);
        if (file && show) {
            std::error_code ec;
            const fs::path absolute = fs::absolute(*file, ec);
            show({"xdg-open", (ec ? *file : absolute).string()});
        }
        return file.has_value();
    };
    return std::make_unique<PdfDocumentDevice>(layout, kPdfResolution, folder, publish);
}

std::unique_ptr<PrintDevice> openCupsPrinter(const std::string& queue)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(queue));
    const CupsPrintFile print = cupsPrintFile();
    if (info.isNull() || !print)
        return nullptr;
    // The queue's own page size, margins and resolution.
    const QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return nullptr;
    const fs::path spool = QDir::tempPath().toStdString();
    return std::make_unique<PdfDocumentDevice>(
        printer.pageLayout(), printer.resolution(), spool,
        [queue, print](const fs::path& finished, const std::string&, const std::string& name) {
            return print(queue.c_str(), finished.c_str(), name.c_str(), 0, nullptr) > 0;
        });
}

}  // namespace platform::qt
