#include "XlsxWriter.h"

#include "Sheet.h"

#include "core/files/AtomicWrite.h"
#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace selvio::office {

namespace {

lxw_color_t colourOf(Rgb c)
{
    const lxw_color_t rgb = (lxw_color_t(c.red) << 16) | (lxw_color_t(c.green) << 8) | c.blue;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;  // 0 is the library's "no colour"
}

// One format per look in use: bold, fill and border colour, all in the sheet's font.
class Formats {
public:
    Formats(lxw_workbook* book, const SheetFont& font) : m_book(book), m_font(font) {}

    lxw_format* of(const SheetCell& cell)
    {
        const auto key = std::make_tuple(cell.bold, cell.fill ? long(colourOf(*cell.fill)) : -1L,
                                         cell.border ? long(colourOf(*cell.border)) : -1L);
        auto [at, added] = m_formats.try_emplace(key, nullptr);
        if (!added)
            return at->second;
        lxw_format* f = workbook_add_format(m_book);
        format_set_font_name(f, m_font.name.c_str());
        format_set_font_size(f, m_font.points);
        if (cell.bold)
            format_set_bold(f);
        if (cell.fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, colourOf(*cell.fill));
        }
        if (cell.border) {
            format_set_border(f, LXW_BORDER_THIN);
            format_set_border_color(f, colourOf(*cell.border));
        }
        return at->second = f;
    }

private:
    lxw_workbook* m_book;
    const SheetFont& m_font;
    std::map<std::tuple<bool, long, long>, lxw_format*> m_formats;
};

lxw_error writeCell(lxw_worksheet* sheet, int row, const SheetCell& cell, lxw_format* format)
{
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(cell.column - 1);
    if (const auto* n = std::get_if<double>(&cell.value)) {
        if (std::isfinite(*n))
            return worksheet_write_number(sheet, r, c, *n, format);
        return worksheet_write_string(sheet, r, c, text::decimalText(*n).c_str(), format);
    }
    if (const auto* t = std::get_if<std::string>(&cell.value); t && !t->empty())
        return worksheet_write_string(sheet, r, c, text::cp1252ToUtf8(*t).c_str(), format);
    return worksheet_write_blank(sheet, r, c, format);
}

// The library's description of its failure, or the system's reason when the library's file
// operation left one in errno (the library's own text names no cause: "Usually a permissions
// error").
Error libraryError(lxw_error error, std::string_view what, int reason = 0)
{
    if (reason != 0) {
        const std::error_code code(reason, std::generic_category());
        return Error{code, std::string(what) + ": " + code.message()};
    }
    return Error::found(Fault::libraryFailure, std::string(what) + ": " + lxw_strerror(error), lxw_strerror(error));
}

}  // namespace

double xlsxColumnCharacters(double points)
{
    // Pixels at 96 dpi, less the 5 pixels of padding, over the 7 pixels of a character.
    const double characters = (points * 96.0 / 72.0 - 5.0) / 7.0;
    return characters > 0 ? characters : 0;
}

Status saveXlsx(const Sheet& sheet, const std::string& path)
{
    auto output = files::AtomicWrite::begin(path);
    if (!output)
        return output.error();

    lxw_workbook* book = workbook_new(output->temporaryPath().c_str());
    if (!book)
        return Error::found(Fault::libraryFailure, "impossibile creare il file " + path, "the workbook was not made");
    lxw_worksheet* worksheet = workbook_add_worksheet(book, nullptr);
    if (!worksheet) {
        workbook_close(book);
        return Error::found(Fault::libraryFailure, "impossibile creare il foglio del file " + path,
                            "the sheet was not made");
    }
    Formats formats(book, sheet.font());

    std::optional<Error> failed;
    // Every column in the sheet's font; the widths that were set.
    SheetCell plain;
    lxw_format* plainFormat = formats.of(plain);
    for (const auto& [column, points] : sheet.columnWidths()) {
        const auto c = static_cast<lxw_col_t>(column - 1);
        worksheet_set_column(worksheet, c, c, xlsxColumnCharacters(points), plainFormat);
    }
    for (int r = 1; r <= sheet.lastRow() && !failed; ++r) {
        for (const SheetCell& cell : sheet.row(r)) {
            if (const lxw_error e = writeCell(worksheet, r, cell, formats.of(cell)); e != LXW_NO_ERROR) {
                failed = libraryError(e, "impossibile scrivere la cella " + cellAddress(r, cell.column));
                break;
            }
        }
    }
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int reason = errno;
    if (failed)
        return *failed;
    if (closed != LXW_NO_ERROR)
        return libraryError(closed, "impossibile scrivere il file " + path, reason);
    return output->commit();
}

}  // namespace selvio::office
