#pragma once
// Reads the RTF a rich text box stores into a Document: the font and colour tables, \par,
// \line, \tab, bold, italic, underline, strike-through, \fs, \cf, \f, the \'hh (Windows-1252)
// and \u escapes and the escaped \{ \} \\. Unknown control words, {\*...} groups and the
// known destinations without body text (style sheet, info, pictures, headers, ...) are
// skipped; their neighbouring text stays.
//
// It never fails: unbalanced braces, a cut file, out-of-range numbers or deep nesting give
// the text that can be recovered. Input that does not start with "{\rtf" is taken as
// Windows-1252 plain text, one paragraph per line.

#include "core/document/Document.h"

#include <string_view>

namespace selvio::document {

Document readRtf(std::string_view rtf);

}  // namespace selvio::document
