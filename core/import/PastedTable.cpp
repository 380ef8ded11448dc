#include "PastedTable.h"

#include "office/Sheet.h"
#include "text/Cp1252.h"
#include "text/NumberText.h"

namespace selvio::import {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads one cell from `at` on; leaves `at` on the tab or line end after it (or the end).
std::string readCell(std::string_view text, std::size_t& at)
{
    if (at < text.size() && text[at] == '"') {
        std::string cell;
        std::size_t i = at + 1;
        for (; i < text.size(); ++i) {
            if (text[i] != '"') {
                cell += text[i];
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                break;
            }
        }
        if (i < text.size()) {
            // Anything between the closing quote and the separator is kept as it stands.
            const std::size_t end = text.find_first_of("\t\r\n", i + 1);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            cell.append(text.substr(i + 1, stop - i - 1));
            at = stop;
            return cell;
        }
        // Never closed: a plain cell that happens to start with a quote.
    }
    const std::size_t end = text.find_first_of("\t\r\n", at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    std::string cell(text.substr(at, stop - at));
    at = stop;
    return cell;
}

}  // namespace

Result<PastedRows> parsePastedText(std::string_view utf8)
{
    if (utf8.starts_with(kByteOrderMark))
        utf8.remove_prefix(kByteOrderMark.size());
    PastedRows rows;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::vector<std::string> row;
        for (;;) {
            auto cell = text::utf8ToCp1252Exact(readCell(utf8, at));
            if (!cell) {
                Error error = cell.error();
                error.row = static_cast<long long>(rows.size() + 1);
                error.column = static_cast<long long>(row.size() + 1);
                error.message = "riga " + text::decimalText(error.row) + ", colonna " + text::decimalText(error.column) +
                                ": " + error.message;
                return error;
            }
            row.push_back(std::move(*cell));
            if (at < utf8.size() && utf8[at] == '\t') {
                ++at;
                continue;
            }
            break;
        }
        // The line end: CR LF, LF, or a CR alone.
        if (at < utf8.size() && utf8[at] == '\r')
            ++at;
        if (at < utf8.size() && utf8[at] == '\n')
            ++at;
        rows.push_back(std::move(row));
    }
    return rows;
}

PasteOutcome pasteInto(office::Sheet& sheet, int row, int column, const PastedRows& rows)
{
    PasteOutcome outcome;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const long long sheetRow = row + static_cast<long long>(r);
        if (sheetRow > office::kSheetRows) {
            outcome.rowsLeftOut = static_cast<long long>(rows.size() - r);
            break;
        }
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& value = rows[r][c];
            if (value.empty())
                continue;
            if (column + static_cast<long long>(c) > office::kSheetColumns) {
                ++outcome.columnsLeftOut;
                continue;
            }
            sheet.setText(static_cast<int>(sheetRow), column + static_cast<int>(c), value);
            ++outcome.cells;
        }
    }
    return outcome;
}

std::string pasteLeftOutMessage(const PasteOutcome& outcome)
{
    std::string message;
    if (outcome.rowsLeftOut > 0)
        message = text::decimalText(outcome.rowsLeftOut) + " righe oltre la riga " +
                  text::decimalText(static_cast<long long>(office::kSheetRows)) + " non incollate";
    if (outcome.columnsLeftOut > 0) {
        if (!message.empty())
            message += "; ";
        message += text::decimalText(outcome.columnsLeftOut) + " celle oltre la colonna GZ non incollate";
    }
    return message;
}

}  // namespace selvio::import
