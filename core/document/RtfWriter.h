#pragma once
// Writes a Document as RTF in the form rich text boxes write it, which word processors open:
//   {\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}
//   {\colortbl ;\red255\green0\blue0;}
//   \viewkind4\uc1\pard\lang1040\f0\fs20 Gentile *(3)*   \par
//   }  (no line end after the last brace)
// Each paragraph ends with \par; characters outside ASCII are \'hh in Windows-1252 and
// \uN? beyond it. A double quote is written \'22, so the text never holds a bare quote and
// can be stored between quotes (the print-matrix file does). An empty font table gets one
// Arial entry; a font or colour index outside its table is written as 0.

#include "core/document/Document.h"

#include <string>

namespace selvio::document {

std::string writeRtf(const Document& document);

}  // namespace selvio::document
