// Fuzz target: any bytes as a pasted table, parsed, pasted into the sheet and imported.
// Traps on a broken property:
// - a refused paste names a row and a column;
// - the table read as a stream, a few bytes at a time (the second byte says how many),
//   gives the rows of the text in memory, or the same refusal;
// - every pasted cell is in the sheet with its text;
// - the imported file's header and record lines hold no stray line end: every line ends
//   with CR LF, and the record lines are at most 78 characters and a mark.

#include "core/import/PastedTable.h"
#include "core/import/SpreadsheetImport.h"
#include "core/office/Sheet.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace selvio;

// The rows of `bytes` read from a stream that gives `step` bytes at a time.
Result<import::PastedRows> streamed(std::string_view bytes, std::size_t step)
{
    std::size_t at = 0;
    import::TableReader reader([&](char* into, std::size_t size) -> Result<std::size_t> {
        const std::size_t n = std::min({step, size, bytes.size() - at});
        std::copy_n(bytes.data() + at, n, into);
        at += n;
        return n;
    });
    return import::allRows(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvio;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto rows = import::parsePastedText(bytes);
    const auto pieces = streamed(bytes, size > 1 ? data[1] % 16 + 1 : 1);
    check(rows.ok() == pieces.ok());
    if (!rows) {
        check(rows.error().message.starts_with("riga "));
        check(pieces.error().message == rows.error().message);
        return 0;
    }
    check(*pieces == *rows);
    office::Sheet sheet;
    // The first byte chooses the fitting and the compatibility.
    const bool fit = size > 0 && (data[0] & 1);
    const bool compat = size > 0 && (data[0] & 2);
    import::pasteInto(sheet, 1, 1, *rows);
    for (std::size_t r = 0; r < rows->size() && r < 50; ++r)
        for (std::size_t c = 0; c < (*rows)[r].size() && c < office::kSheetColumns; ++c)
            check(sheet.text(static_cast<int>(r) + 1, static_cast<int>(c) + 1) == (*rows)[r][c]);

    const import::ImportResult planned = import::planImport(sheet, {.fitWidths = fit, .maxLungCampo = compat ? 80 : 250});
    if (!planned.plan) {
        check(!planned.message.empty());
        return 0;
    }
    const std::string file = import::importFileBytes(*planned.plan, sheet);
    std::size_t lines = 0;
    for (std::size_t start = 0; start < file.size();) {
        const std::size_t end = file.find("\r\n", start);
        check(end != std::string::npos);
        const std::string_view line(file.data() + start, end - start);
        check(line.find_first_of("\r\n") == std::string_view::npos);
        if (++lines > planned.plan->fields.size() + 1)
            check(line.size() <= 79 && line.back() == '!');
        start = end + 2;
    }
    return 0;
}
