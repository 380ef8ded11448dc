// Fuzz target: any bytes as a pasted table, parsed, pasted into the sheet and imported.
// Traps on a broken property:
// - a refused paste names a row and a column;
// - every pasted cell is in the sheet with its text;
// - the imported file's header and record lines hold no stray line end: every line ends
//   with CR LF, and the record lines are at most 78 characters and a mark.

#include "import/PastedTable.h"
#include "import/SpreadsheetImport.h"
#include "office/Sheet.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvio;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto rows = import::parsePastedText(bytes);
    if (!rows) {
        check(rows.error().message.starts_with("riga "));
        return 0;
    }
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
