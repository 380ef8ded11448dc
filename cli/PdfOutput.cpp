/*
 * Prints a text or a merged document to PDF by encoding it as a request for the output module. A
 * build without SELVIO_CLI_OUTPUT_MODULE gets functions of the same signatures that only return an
 * error, so callers need no build switch of their own.
 */
#include "PdfOutput.h"

#ifdef SELVIO_CLI_OUTPUT_MODULE
#include "OutputModule.h"
#include "core/outputs/OutputModuleAbi.h"
#include "core/outputs/OutputRequest.h"
#endif

namespace selvio::cli {

#ifdef SELVIO_CLI_OUTPUT_MODULE

Status printTextToPdf(const std::string& path, std::string_view cp1252)
{
    // The module is told the kind apart from the bytes, so the kind and the request type must be
    // changed together.
    return writeThroughOutputModule(selvio_output_text_pdf,
                                    outputs::encodeRequest(outputs::TextPdfRequest{path, std::string(cp1252)}));
}

Status printDocumentToPdf(const std::string& path, const document::Document& document)
{
    return writeThroughOutputModule(selvio_output_document_pdf,
                                    outputs::encodeRequest(outputs::DocumentPdfRequest{path, document}));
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
