#pragma once
// --pdf of print and document: the print window's text or the merged document printed to a
// PDF file through the window's own print job, in the Qt output module, written whole or not
// at all. Without the module (missing, or a build without the window) both fail with a reason.

#include "core/Result.h"
#include "core/document/Document.h"

#include <string>
#include <string_view>

namespace selvio::cli {

// The text (Windows-1252, CR LF line ends) in the start-up print font, portrait.
Status printTextToPdf(const std::string& path, std::string_view cp1252);
// The document in portrait, as the print button prints the document box.
Status printDocumentToPdf(const std::string& path, const document::Document& document);

}  // namespace selvio::cli
