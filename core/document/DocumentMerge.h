#pragma once
// The merge of the record on show into the document template (`elabcom`), on the model, so
// the window and the command line merge alike.
//
// A placeholder is "*(", the field number, ")*" inside one paragraph (the number read with
// blanks anywhere ignored and an optional "+", as the program reads numbers); it may span
// runs of different formats and the value takes the format of its "*(". The value is the
// field's value without outer blanks; it replaces the placeholder and as many of the blanks
// right after it as the value is long, at most the blanks present and at most 10, so text
// the user wrote after the blanks stays. Field 0 and a field above numCampi (up to 200, the
// mask's boxes) have an empty value: their placeholder is removed. A "*(" without a closing
// ")*", or with anything but a whole number of 0 .. 200 before it ("*(x)*", "*(2.5)*"), is
// left as it stands, not emptied, so no word of the letter is lost; the search goes on after
// the "*(". Text a value brings in is not searched again.

#include "core/document/Document.h"

#include <span>
#include <string>

namespace selvio::document {

// `values` are the field values of the record on show, indexed by field number (entry 0
// unused, as Workspace::valoreCampo), Windows-1252. `numCampi` is the number of fields.
Document elabcom(const Document& templ, std::span<const std::string> values, int numCampi);

}  // namespace selvio::document
