#pragma once
// libxlsxwriter opened when a workbook is written, not linked: a linked library is loaded at
// every start of the program, with the zip and crypto libraries it needs, and that costs a
// command that writes no workbook more than the rest of its start. The library is found by
// its soname through the system's library search, as a linked one would be, and stays loaded.

#include "core/Result.h"

#include <xlsxwriter.h>

namespace selvio::office {

// The library's functions the writer calls.
struct XlsxLibrary {
    decltype(&::workbook_new) workbookNew = nullptr;
    decltype(&::workbook_add_worksheet) workbookAddWorksheet = nullptr;
    decltype(&::workbook_add_format) workbookAddFormat = nullptr;
    decltype(&::workbook_close) workbookClose = nullptr;
    decltype(&::worksheet_write_number) worksheetWriteNumber = nullptr;
    decltype(&::worksheet_write_string) worksheetWriteString = nullptr;
    decltype(&::worksheet_write_blank) worksheetWriteBlank = nullptr;
    decltype(&::worksheet_set_column) worksheetSetColumn = nullptr;
    decltype(&::format_set_font_name) formatSetFontName = nullptr;
    decltype(&::format_set_font_size) formatSetFontSize = nullptr;
    decltype(&::format_set_bold) formatSetBold = nullptr;
    decltype(&::format_set_pattern) formatSetPattern = nullptr;
    decltype(&::format_set_bg_color) formatSetBgColor = nullptr;
    decltype(&::format_set_border) formatSetBorder = nullptr;
    decltype(&::format_set_border_color) formatSetBorderColor = nullptr;
    decltype(&::lxw_strerror) strerror = nullptr;
};

// The library's functions, or a library failure naming what the system's loader said.
Result<XlsxLibrary> openXlsxLibrary();

}  // namespace selvio::office
