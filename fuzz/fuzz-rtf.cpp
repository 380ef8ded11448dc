// Fuzz target: the RTF reader of the document template on any bytes. Traps on a broken
// property:
// - what the reader gives, written and read again, gives the same paragraphs, runs and
//   colours (and fonts, when the table was not empty: the writer adds a default one);
// - the written RTF holds no double quote;
// - the merge of the document with a record comes to an end whatever the text holds.

#include "core/document/DocumentMerge.h"
#include "core/document/RtfReader.h"
#include "core/document/RtfWriter.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvio::document;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Document doc = readRtf(bytes);
    (void)plainText(doc);

    const std::string written = writeRtf(doc);
    check(written.find('"') == std::string::npos);
    const Document again = readRtf(written);
    check(again.paragraphs == doc.paragraphs);
    check(again.colours == doc.colours);
    check(doc.fonts.empty() ? again.fonts.size() == 1 : again.fonts == doc.fonts);

    // Values that hold placeholders and blanks of their own, from the input's first bytes.
    std::vector<std::string> values(201);
    for (std::size_t i = 1; i < values.size(); ++i)
        values[i] = i % 3 == 0 ? "*(" + std::to_string(i) + ")*" : std::string(bytes.substr(0, i % 17));
    (void)elabcom(doc, values, static_cast<int>(size % 202));
    return 0;
}
