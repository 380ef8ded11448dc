/*
 * Paints text, rich text and pictures onto the pages of one printer. The print methods get each
 * page from startPage(), which opens the printer on first use and asks the device for a new page
 * after that, and then draw in device dots with the shared painter. An error kept by failed() is
 * returned again by later calls of startPage() and end(). The painter has to end before the
 * printer is closed, an order that end() and the destructor both keep.
 */
#include "PrintJob.h"

#include "core/print/PrintLines.h"
#include "QtText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace selvio::output {

namespace {

constexpr const char* kNotStarted = "il sistema di stampa non ha avviato il lavoro";
constexpr const char* kNoNewPage = "il sistema di stampa non ha accettato una nuova pagina";
constexpr const char* kNotEnded = "il sistema di stampa non ha concluso il lavoro";

QPageLayout::Orientation qtOrientation(Orientation orientation)
{
    return orientation == Orientation::landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The longest start of `line` that fits in `width`: the line cut at the page's edge.
QString cutToWidth(const QString& line, const QFontMetricsF& metrics, qreal width)
{
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    // Binary search on the length: `fits` is known to fit, `over` is known to be too wide. If 6 of
    // 10 characters fit, the pair goes (0, 10), (5, 10), (5, 7), (6, 7), and 6 are kept.
    qsizetype fits = 0, over = line.size();
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        if (metrics.horizontalAdvance(line.left(middle)) <= width)
            fits = middle;
        else
            over = middle;
    }
    return line.left(fits);
}

}  // namespace

QFont printFont(const std::string& family, double pointSize, bool bold, bool italic)
{
    QFont font(app::fromUtf8(family));
    font.setStyleHint(QFont::TypeWriter);
    // Qt accepts only positive point sizes, so otherwise the font keeps its default size.
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

PrintJob::PrintJob(Printer& printer, JobOptions options) : m_printer(printer), m_options(std::move(options)) {}

PrintJob::~PrintJob()
{
    // The job is being dropped without a finished end(); abort() has to come while the painter is
    // still active.
    if (m_painter.isActive()) {
        m_printer.abort();
        m_painter.end();
    }
    if (m_open)
        (void)m_printer.close(false);
}

Status PrintJob::failed(Error error)
{
    m_failure = error;
    return error;
}

Status PrintJob::startPage(Orientation orientation)
{
    if (m_failure)
        return *m_failure;
    if (!m_open) {
        auto device = m_printer.open(m_options);
        if (!device)
            return failed(device.error());
        // Set before the painter begins, so that the destructor closes the printer even when
        // begin() fails.
        m_open = true;
        m_device = *device;
        m_device->setPageOrientation(qtOrientation(orientation));
        if (!m_painter.begin(m_device))
            return failed(Error::found(Fault::printNotStarted, kNotStarted));
    } else {
        // Set before newPage(), since a changed orientation applies from the next page on.
        m_device->setPageOrientation(qtOrientation(orientation));
        if (!m_device->newPage())
            return failed(m_printer.outputFailure().value_or(Error::found(Fault::printPageRefused, kNoNewPage)));
    }
    // The page may have turned: the painter covers the whole printable area of this page.
    const QRect page(0, 0, m_device->width(), m_device->height());
    m_painter.setViewport(page);
    m_painter.setWindow(page);
    m_painter.setClipping(false);
    ++m_pages;
    return Done{};
}

Status PrintJob::printText(const print::PrintLines& lines, const QFont& font, Orientation orientation)
{
    // Started before the loop because the metrics need m_device; an empty text therefore still
    // takes one page.
    if (auto started = startPage(orientation); !started)
        return started;
    const QFontMetricsF metrics(font, m_device);
    const qreal width = m_device->width();
    const qreal lineHeight = std::max<qreal>(1, metrics.lineSpacing());
    // At least 1, or the remainder below would divide by zero. A height of 1000 with lines of 45
    // gives 22 lines.
    const auto linesPerPage = std::max<std::size_t>(1, static_cast<std::size_t>(m_device->height() / lineHeight));
    m_painter.setFont(QFont(font, m_device));
    m_painter.setPen(Qt::black);
    for (std::size_t i = 0; i < lines.lineCount(); ++i) {
        const std::size_t onPage = i % linesPerPage;
        if (i > 0 && onPage == 0) {
            if (auto started = startPage(orientation); !started)
                return started;
        }
        const QString line = cutToWidth(app::fromCp1252(lines.line(i)), metrics, width);
        // drawText() places the baseline, so the ascent is added to the top of the line.
        m_painter.drawText(QPointF(0, onPage * lineHeight + metrics.ascent()), line);
    }
    return Done{};
}

Status PrintJob::printDocument(const QTextDocument& document, Orientation orientation)
{
    if (auto started = startPage(orientation); !started)
        return started;
    // Laid out for the page on the printer's own resolution, so fonts keep their point sizes.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(m_device);
    const QSizeF page(m_device->width(), m_device->height());
    copy->setPageSize(page);
    const int pages = copy->pageCount();
    for (int p = 0; p < pages; ++p) {
        if (p > 0) {
            if (auto started = startPage(orientation); !started)
                return started;
        }
        m_painter.save();
        // Moves the layout up by p pages: at a height of 1000, p = 2 brings the strip from 2000 to
        // 3000 to the top of the paper. save() and restore() keep the shifts from adding up.
        m_painter.translate(0, -p * page.height());
        copy->drawContents(&m_painter, QRectF(QPointF(0, p * page.height()), page));
        m_painter.restore();
    }
    return Done{};
}

Status PrintJob::printPicture(const QImage& picture, QPointF topLeft, double dotsPerInch, Orientation orientation)
{
    if (auto started = startPage(orientation); !started)
        return started;
    // Keeps the physical size: 960 pixels taken at 96 dpi are 10 inches, so a 1200 dpi device
    // scales by 12.5 to 12000 dots. Without a resolution, one pixel becomes one dot.
    const double scale = dotsPerInch > 0 ? m_device->logicalDpiX() / dotsPerInch : 1;
    QSizeF size = QSizeF(picture.size()) * scale;
    const QSizeF room(m_device->width() - topLeft.x(), m_device->height() - topLeft.y());
    // Only shrinks, and measures against the space right of and below topLeft, not the whole page.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    m_painter.drawImage(QRectF(topLeft, size), picture);
    return Done{};
}

Status PrintJob::end()
{
    // If the printer is still open, the destructor closes it as incomplete.
    if (m_failure)
        return *m_failure;
    if (!m_open)
        return Done{};
    const bool ended = m_painter.end();
    // Cleared before either close() below, so the destructor does not close the printer a second
    // time.
    m_open = false;
    if (!ended) {
        (void)m_printer.close(false);
        return failed(Error::found(Fault::printNotEnded, kNotEnded));
    }
    if (auto closed = m_printer.close(true); !closed)
        return failed(closed.error());
    return Done{};
}

}  // namespace selvio::output
