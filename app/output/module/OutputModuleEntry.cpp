// The Qt output module's entry: decodes selvio-cli's request, draws or prints it with the
// app's output library on Qt started without a window, and hands a failure back encoded.
// Only the two entry functions leave the module; everything else in it stays hidden.

#include "core/outputs/OutputModuleAbi.h"
#include "core/outputs/OutputRequest.h"
#include "core/print/PrintLines.h"
#include "output/ChartScene.h"
#include "output/OffscreenApplication.h"
#include "output/PdfPrinter.h"
#include "output/PrintJob.h"
#include "output/TextDocumentMapping.h"

#include <QTextDocument>

#include <exception>
#include <string>
#include <type_traits>

namespace selvio::output {

namespace {

Status printToPdf(const std::string& path, const auto& paint)
{
    const OffscreenApplication application;
    PdfPrinter printer(path);
    PrintJob job(printer, {});
    if (auto painted = paint(job); !painted)
        return painted;
    if (job.pagesStarted() == 0) {  // an empty text still gives a (blank) page
        if (auto blank = job.printPicture({}, {0, 0}, 0, Orientation::portrait); !blank)
            return blank;
    }
    return job.end();
}

// The text in the start-up print font, portrait.
Status printTextToPdf(const outputs::TextPdfRequest& request)
{
    print::PrintLines lines;
    lines.append(request.cp1252);
    return printToPdf(request.path, [&](PrintJob& job) {
        return job.printText(lines, printFont(kStartFontFamily, kStartFontPoints, false, false), Orientation::portrait);
    });
}

// The document in portrait, as the print button prints the document box.
Status printDocumentToPdf(const outputs::DocumentPdfRequest& request)
{
    return printToPdf(request.path, [&](PrintJob& job) {
        QTextDocument text;
        app::toTextDocument(request.document, text);
        return job.printDocument(text, Orientation::portrait);
    });
}

Status writeChart(const outputs::ChartPictureRequest& request)
{
    const OffscreenApplication application;
    return writeChartPicture(request.data, request.titleUtf8, request.path);
}

template <class Request>
Status decodedThen(Result<Request> request, Status (*write)(const Request&))
{
    if (!request)
        return request.error();
    return write(request.value());
}

Status write(int kind, std::string_view bytes)
{
    switch (kind) {
    case selvio_output_chart_picture:
        return decodedThen(outputs::decodeChartPictureRequest(bytes), writeChart);
    case selvio_output_text_pdf:
        return decodedThen(outputs::decodeTextPdfRequest(bytes), printTextToPdf);
    case selvio_output_document_pdf:
        return decodedThen(outputs::decodeDocumentPdfRequest(bytes), printDocumentToPdf);
    default:
        return Error::withMessage("the Qt output module has no output of kind " + std::to_string(kind));
    }
}

}  // namespace

}  // namespace selvio::output

extern "C" {

__attribute__((visibility("default"))) unsigned selvio_output_module_version(void)
{
    return SELVIO_OUTPUT_MODULE_VERSION;
}

__attribute__((visibility("default"))) int selvio_output_module_write_v1(int kind, const unsigned char* request,
                                                                         size_t length, selvio_output_failure_sink sink,
                                                                         void* context)
{
    const std::string_view bytes(reinterpret_cast<const char*>(request), request ? length : 0);
    selvio::Error failure;
    try {  // nothing may be thrown across a C entry
        const selvio::Status written = selvio::output::write(kind, bytes);
        if (written)
            return 0;
        failure = written.error();
    } catch (const std::exception& thrown) {
        failure = selvio::Error::withMessage(std::string("the Qt output module failed: ") + thrown.what());
    } catch (...) {
        failure = selvio::Error::withMessage("the Qt output module failed");
    }
    const std::string error = selvio::outputs::encodeError(failure);
    if (sink)
        sink(context, reinterpret_cast<const unsigned char*>(error.data()), error.size());
    return 1;
}

}  // extern "C"

// The entry's signatures are those the header names for the caller.
static_assert(std::is_same_v<decltype(&selvio_output_module_version), selvio_output_module_version_function>);
static_assert(std::is_same_v<decltype(&selvio_output_module_write_v1), selvio_output_module_write_function>);
