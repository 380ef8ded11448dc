/*
 * Prints the document model in readable form when a GoogleTest comparison fails. GoogleTest finds
 * these overloads by argument-dependent lookup, so they must stay in the namespace of the types
 * they print. A document prints its table sizes and then its paragraphs, each on a new line,
 * passing down through runs to formats.
 */
#pragma once
// Readable test failures for the document model.

#include "core/document/Document.h"

#include <ostream>

namespace selvio::document {

// Bold italic text in font 1 at 28 half-points and colour 2 prints as "bi f1 fs28 cf2".
inline void PrintTo(const CharFormat& f, std::ostream* os)
{
    *os << (f.bold ? "b" : "") << (f.italic ? "i" : "") << (f.underline ? "u" : "") << (f.strike ? "s" : "")
        << " f" << f.font << " fs" << f.halfPoints << " cf" << f.colour;
}

inline void PrintTo(const TextRun& run, std::ostream* os)
{
    *os << '{';
    PrintTo(run.format, os);
    *os << " \"" << run.text << "\"}";
}

inline void PrintTo(const Paragraph& paragraph, std::ostream* os)
{
    for (const TextRun& run : paragraph.runs)
        PrintTo(run, os);
}

inline void PrintTo(const Font& font, std::ostream* os)
{
    *os << font.name << " (" << font.family << ", " << font.charset << ")";
}

inline void PrintTo(const Colour& colour, std::ostream* os)
{
    if (colour.automatic)
        *os << "auto";
    else
        *os << int(colour.red) << ',' << int(colour.green) << ',' << int(colour.blue);
}

inline void PrintTo(const Document& doc, std::ostream* os)
{
    *os << doc.fonts.size() << " fonts, " << doc.colours.size() << " colours";
    for (const Paragraph& paragraph : doc.paragraphs) {
        *os << "\n  ";
        PrintTo(paragraph, os);
    }
}

}  // namespace selvio::document
