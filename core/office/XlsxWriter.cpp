/*
 * Writes one or more Sheets as an xlsx workbook through libxlsxwriter, reached by the function
 * pointers of XlsxLibrary. saveXlsx begins an atomic write, makes the workbook at its temporary
 * path, fills a worksheet for each Sheet, closes the workbook and commits. Formats gives cells of
 * the same look one shared format within their sheet. A failure at an earlier step returns without
 * the commit.
 */
#include "XlsxWriter.h"

#include "Sheet.h"
#include "XlsxLibrary.h"

#include "core/files/AtomicWrite.h"
#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"

#include <cerrno>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace selvio::office {

namespace {

lxw_color_t colourOf(Rgb c)
{
    // Packs the colour as 0xRRGGBB: red 255, green 255, blue 128 gives 0xFFFF80.
    const lxw_color_t rgb = (lxw_color_t(c.red) << 16) | (lxw_color_t(c.green) << 8) | c.blue;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;  // 0 is the library's "no colour"
}

// One format per look in use: bold, fill and border colour, all in the sheet's font.
class Formats {
public:
    Formats(const XlsxLibrary& x, lxw_workbook* book, const SheetFont& font) : m_x(x), m_book(book), m_font(font) {}

    lxw_format* of(const SheetCell& cell)
    {
        // -1 means no fill or no border; a colour is never negative, so the two cannot be
        // confused.
        const auto key = std::make_tuple(cell.bold, cell.fill ? long(colourOf(*cell.fill)) : -1L,
                                         cell.border ? long(colourOf(*cell.border)) : -1L);
        // Finds the look or reserves its place in one step; the nullptr is replaced once the new
        // format is complete.
        auto [at, added] = m_formats.try_emplace(key, nullptr);
        if (!added)
            return at->second;
        // The workbook owns the format and frees it when closed, so nothing here does.
        lxw_format* f = m_x.workbookAddFormat(m_book);
        m_x.formatSetFontName(f, m_font.name.c_str());
        m_x.formatSetFontSize(f, m_font.points);
        if (cell.bold)
            m_x.formatSetBold(f);
        if (cell.fill) {
            m_x.formatSetPattern(f, LXW_PATTERN_SOLID);
            m_x.formatSetBgColor(f, colourOf(*cell.fill));
        }
        if (cell.border) {
            m_x.formatSetBorder(f, LXW_BORDER_THIN);
            m_x.formatSetBorderColor(f, colourOf(*cell.border));
        }
        return at->second = f;
    }

private:
    // The library and the font are held by reference and must outlive this object.
    const XlsxLibrary& m_x;
    lxw_workbook* m_book;
    const SheetFont& m_font;
    std::map<std::tuple<bool, long, long>, lxw_format*> m_formats;
};

lxw_error writeCell(const XlsxLibrary& x, lxw_worksheet* sheet, int row, const SheetCell& cell, lxw_format* format)
{
    // The library counts from 0: cell B3, row 3 and column 2 here, is (2, 1) there.
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(cell.column - 1);
    if (const auto* n = std::get_if<double>(&cell.value)) {
        // A number cell in the file cannot hold infinity or NaN, so these are written as text.
        if (std::isfinite(*n))
            return x.worksheetWriteNumber(sheet, r, c, *n, format);
        return x.worksheetWriteString(sheet, r, c, text::decimalText(*n).c_str(), format);
    }
    // The library takes UTF-8, hence the conversion. An empty text falls through to a blank cell,
    // which still carries its fill and border.
    if (const auto* t = std::get_if<std::string>(&cell.value); t && !t->empty())
        return x.worksheetWriteString(sheet, r, c, text::cp1252ToUtf8(*t).c_str(), format);
    return x.worksheetWriteBlank(sheet, r, c, format);
}

// The library's description of its failure, or the system's reason when the library's file
// operation left one in errno (the library's own text names no cause: "Usually a permissions
// error").
Error libraryError(const XlsxLibrary& x, lxw_error error, std::string_view what, int reason = 0)
{
    if (reason != 0) {
        const std::error_code code(reason, std::generic_category());
        return Error{code, std::string(what) + ": " + code.message()};
    }
    return Error::found(Fault::libraryFailure, std::string(what) + ": " + x.strerror(error), x.strerror(error));
}

}  // namespace

double xlsxColumnCharacters(double points)
{
    // Pixels at 96 dpi, less the 5 pixels of padding, over the 7 pixels of a character.
    const double characters = (points * 96.0 / 72.0 - 5.0) / 7.0;
    // The default 48 points are 64 pixels; less 5 that is 59, and over 7 about 8.43 characters.
    // Widths under 3.75 points would come out negative and become 0.
    return characters > 0 ? characters : 0;
}

Status saveXlsx(const Sheet& sheet, const std::string& path)
{
    const NamedSheet one{{}, &sheet};
    return saveXlsx(std::span(&one, 1), path);
}

namespace {

// The cells, widths and font of one sheet into its worksheet; the first failure, if any.
std::optional<Error> writeWorksheet(const XlsxLibrary& x, lxw_workbook* book, lxw_worksheet* worksheet,
                                    const Sheet& sheet)
{
    Formats formats(x, book, sheet.font());
    // Every column in the sheet's font; the widths that were set.
    SheetCell plain;
    lxw_format* plainFormat = formats.of(plain);
    for (const auto& [column, points] : sheet.columnWidths()) {
        const auto c = static_cast<lxw_col_t>(column - 1);
        // The plain format gives cells never written in these columns the sheet's font as well.
        x.worksheetSetColumn(worksheet, c, c, xlsxColumnCharacters(points), plainFormat);
    }
    for (int r = 1; r <= sheet.lastRow(); ++r)
        for (const SheetCell& cell : sheet.row(r))
            if (const lxw_error e = writeCell(x, worksheet, r, cell, formats.of(cell)); e != LXW_NO_ERROR)
                return libraryError(x, e, "impossibile scrivere la cella " + cellAddress(r, cell.column));
    return std::nullopt;
}

}  // namespace

Status saveXlsx(std::span<const NamedSheet> sheets, const std::string& path)
{
    // A failure here returns before the library is loaded or a workbook made.
    auto output = files::AtomicWrite::begin(path);
    if (!output)
        return output.error();

    const auto library = openXlsxLibrary();
    if (!library)
        return library.error();
    const XlsxLibrary& x = library.value();
    lxw_workbook* book = x.workbookNew(output->temporaryPath().c_str());
    if (!book)
        return Error::found(Fault::libraryFailure, "impossibile creare il file " + path, "the workbook was not made");
    std::optional<Error> failed;
    for (const NamedSheet& named : sheets) {
        // A null name lets the library number the sheet itself, as in Sheet1.
        lxw_worksheet* worksheet = x.workbookAddWorksheet(book, named.name.empty() ? nullptr : named.name.c_str());
        if (!worksheet) {
            // Closing is also what frees the workbook, so it is needed on this way out too.
            x.workbookClose(book);
            return Error::found(Fault::libraryFailure, "impossibile creare il foglio del file " + path,
                                "the sheet was not made");
        }
        failed = writeWorksheet(x, book, worksheet, *named.sheet);
        if (failed)
            break;
    }
    // The close runs after a failed cell as well, to free the workbook. errno is cleared first
    // because a call that succeeds may leave an old value there, and it is read at once, before
    // another call can change it.
    errno = 0;
    const lxw_error closed = x.workbookClose(book);
    const int reason = errno;
    // A failed cell is reported ahead of the close result, since its message names the cell.
    if (failed)
        return *failed;
    if (closed != LXW_NO_ERROR)
        return libraryError(x, closed, "impossibile scrivere il file " + path, reason);
    // The library assembles the file during the close, so the commit has to come after it.
    return output->commit();
}

}  // namespace selvio::office
