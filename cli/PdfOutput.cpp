#include "PdfOutput.h"

#ifdef SELVIO_CLI_PDF
#include "output/TextDocumentMapping.h"
#include "output/OffscreenApplication.h"
#include "output/PdfPrinter.h"
#include "output/PrintJob.h"
#include "core/print/PrintLines.h"

#include <QTextDocument>
#endif

namespace selvio::cli {

#ifdef SELVIO_CLI_PDF

namespace {

Status printToPdf(const std::string& path, const auto& paint)
{
    const output::OffscreenApplication application;
    output::PdfPrinter printer(path);
    output::PrintJob job(printer, {});
    if (auto painted = paint(job); !painted)
        return painted;
    if (job.pagesStarted() == 0) {  // an empty text still gives a (blank) page
        if (auto blank = job.printPicture({}, {0, 0}, 0, output::Orientation::portrait); !blank)
            return blank;
    }
    return job.end();
}

}  // namespace

Status printTextToPdf(const std::string& path, std::string_view cp1252)
{
    print::PrintLines lines;
    lines.append(cp1252);
    return printToPdf(path, [&](output::PrintJob& job) {
        return job.printText(lines, output::printFont(output::kStartFontFamily, output::kStartFontPoints, false, false),
                             output::Orientation::portrait);
    });
}

Status printDocumentToPdf(const std::string& path, const document::Document& document)
{
    return printToPdf(path, [&](output::PrintJob& job) {
        QTextDocument text;
        app::toTextDocument(document, text);
        return job.printDocument(text, output::Orientation::portrait);
    });
}

#else

namespace {
constexpr const char* kNoPdf = "this selvio-cli was built without Qt: --pdf is not available";
}

Status printTextToPdf(const std::string&, std::string_view)
{
    return Error::withMessage(kNoPdf);
}

Status printDocumentToPdf(const std::string&, const document::Document&)
{
    return Error::withMessage(kNoPdf);
}

#endif

}  // namespace selvio::cli
