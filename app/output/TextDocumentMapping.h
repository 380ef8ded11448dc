#pragma once
// The document template between the core's model and the rich text boxes: a paragraph is a
// block, a run a fragment with its character format (font, size in half points, bold,
// italic, underline, strike-through, colour). What the model holds comes back from the
// box unchanged, so a template keeps its formatting through setup, storage and view. A
// fragment without its own font or size takes the document's default font.

#include "core/document/Document.h"

#include <string>
#include <string_view>

class QTextDocument;
class QTextEdit;

namespace selvio::app {

void toTextDocument(const document::Document& model, QTextDocument& document);
document::Document fromTextDocument(const QTextDocument& document);

// The box's content as the core's RTF, and the box filled from RTF (readRtf: never fails).
std::string rtfOf(const QTextEdit& box);
void setRtf(QTextEdit& box, std::string_view rtf);

}  // namespace selvio::app
