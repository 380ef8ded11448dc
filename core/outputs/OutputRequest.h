#pragma once
// The requests selvio-cli hands to the Qt output module, and the failure it hands back, as
// flat bytes for the module's plain-C entry (OutputModuleAbi.h): numbers as 8 bytes little
// endian, texts and lists as their length then their items. Decoding checks every length
// against what is left, so a short or damaged buffer is refused, never read past.

#include "core/Result.h"
#include "core/document/Document.h"
#include "core/office/ChartData.h"

#include <string>
#include <string_view>

namespace selvio::outputs {

struct ChartPictureRequest {
    std::string path;
    std::string titleUtf8;
    office::ChartData data;
};

struct TextPdfRequest {
    std::string path;
    std::string cp1252;  // CR LF line ends
};

struct DocumentPdfRequest {
    std::string path;
    document::Document document;
};

std::string encodeRequest(const ChartPictureRequest& request);
std::string encodeRequest(const TextPdfRequest& request);
std::string encodeRequest(const DocumentPdfRequest& request);

Result<ChartPictureRequest> decodeChartPictureRequest(std::string_view bytes);
Result<TextPdfRequest> decodeTextPdfRequest(std::string_view bytes);
Result<DocumentPdfRequest> decodeDocumentPdfRequest(std::string_view bytes);

// The error whole: its system code (generic or system category; another category travels as
// its message), message, fault, subject and figures.
std::string encodeError(const Error& error);
// A buffer that is not an encoded error gives an error that says so.
Error decodeError(std::string_view bytes);

}  // namespace selvio::outputs
