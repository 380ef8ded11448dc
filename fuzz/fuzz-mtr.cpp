// Fuzz target: the matrix file reader on any bytes. The first byte gives the field count
// (0 .. 200), the rest is the file. Traps on a broken property:
// - the matrix holds at most 200 distinct fields, each from 1 to the field count;
// - the header is at most 78 characters of one line; a margin read is finite;
// - entries left out are never written: what is read, written again and read again is the
//   same, with nothing left out (the header as writtenHeader
//   gives it, the template's quotes as \'22), and escaping is idempotent;
// - the print lines of the matrix start with a margin of at most kMaxMargin blanks.

#include "core/print/MatrixFile.h"
#include "core/print/PrintText.h"
#include "core/workspace/Workspace.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void checkMatrix(const selvio::print::MatrixFileContent& m, int fieldCount)
{
    check(m.fields.size() + m.leftOut.size() <= selvio::print::kMaxMatrixEntries);
    std::bitset<201> seen;
    for (int f : m.fields) {
        check(f >= 1 && f <= fieldCount && !seen[static_cast<std::size_t>(f)]);
        seen[static_cast<std::size_t>(f)] = true;
    }
    check(m.header.size() <= selvio::print::kHeaderReadLength);
    check(m.header.find('\n') == std::string::npos);
    check(!m.margin || std::isfinite(*m.margin));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvio::print;
    if (size == 0)
        return 0;
    const int fieldCount = data[0] % 201;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const MatrixFileContent read = parseMatrixFile(bytes, fieldCount);
    checkMatrix(read, fieldCount);

    const MatrixFileContent again = parseMatrixFile(matrixFileBytes(read), fieldCount);
    check(again.fields == read.fields && again.leftOut.empty());
    check(again.header == writtenHeader(read.header));
    check(again.hasMarginLine);
    check(again.margin == read.margin);
    const std::string escaped = escapeTemplateQuotes(read.templateRtf);
    check(again.templateRtf == escaped);
    check(escapeTemplateQuotes(escaped) == escaped);

    static selvio::Workspace ws;  // large; made once
    applyMatrixFile(ws, read);
    const MatrixFileContent back = matrixFileContent(ws, read.templateRtf);
    check(back.fields == read.fields && back.header == read.header);
    std::string out;
    appendRecordLines(out, ws);
    const std::size_t blanks = out.find_first_not_of(' ');
    check(blanks != std::string::npos && blanks <= static_cast<std::size_t>(kMaxMargin));
    return 0;
}
