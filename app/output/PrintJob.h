#pragma once
// One print job: the pieces the print button sends, in order, on one printer. Every piece
// starts on a new page in its own orientation; the printer is opened when the first page
// starts, so a job that paints nothing never reaches it. Text is printed line by line as it
// is, paginated by the page's height; a line wider than the page is cut at the page's edge,
// never wrapped. A rich text document is laid out on the page and printed page by page. A
// picture is painted at its own physical size, shrunk to the page when it does not fit.
// The first failure ends the job: later pieces do nothing and end() drops what was painted.

#include "Printer.h"

#include <QPainter>

#include <optional>
#include <string>
#include <string_view>

class QFont;
class QImage;
class QTextDocument;

namespace selvio::print {
class PrintLines;
}

namespace selvio::output {

enum class Orientation { portrait = 1, landscape = 2 };

class PrintJob {
public:
    PrintJob(Printer& printer, JobOptions options);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    Status printText(const print::PrintLines& lines, const QFont& font, Orientation orientation);
    Status printDocument(const QTextDocument& document, Orientation orientation);
    // `dotsPerInch`: the resolution the picture was taken at (the screen's).
    Status printPicture(const QImage& picture, QPointF topLeft, double dotsPerInch, Orientation orientation);
    // Ends the job; nothing to end when no page was started.
    Status end();

    int pagesStarted() const { return m_pages; }

private:
    Status startPage(Orientation orientation);
    Status failed(Error error);

    Printer& m_printer;
    JobOptions m_options;
    QPagedPaintDevice* m_device = nullptr;
    QPainter m_painter;
    int m_pages = 0;
    bool m_open = false;
    std::optional<Error> m_failure;
};

// The printer's font at start-up, which the command line prints its text in.
inline constexpr const char* kStartFontFamily = "Courier new";
inline constexpr double kStartFontPoints = 10;

// A print font from its name, size, bold and italic; a fixed-pitch face stands in for a
// family the system lacks.
QFont printFont(const std::string& family, double pointSize, bool bold, bool italic);

}  // namespace selvio::output
