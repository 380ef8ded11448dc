/*
 * Opens the workbook library at run time and fills a table of function pointers by symbol name.
 * The result is complete or an error: one missing symbol fails the whole call, so a caller holding
 * the table need not test its pointers.
 */
#include "XlsxLibrary.h"

#include <dlfcn.h>

#include <string>

namespace selvio::office {

namespace {

template <class Function>
bool find(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The library name is joined to the literals around it at compile time, so the macro must be a
// string literal.
Error notLoaded(std::string reason)
{
    return Error::found(Fault::libraryFailure, "impossibile caricare la libreria " SELVIO_XLSXWRITER_LIBRARY,
                        SELVIO_XLSXWRITER_LIBRARY ": " + reason);
}

}  // namespace

Result<XlsxLibrary> openXlsxLibrary()
{
    // RTLD_NOW makes unresolved functions fail here and not in the middle of writing a workbook;
    // RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
    void* library = dlopen(SELVIO_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        return notLoaded(reason ? reason : "not loaded");
    }
    XlsxLibrary x;
    // The chain stops at the first missing symbol, so the dlerror text read below belongs to that
    // one.
    const bool found =
        find(library, x.workbookNew, "workbook_new") && find(library, x.workbookAddWorksheet, "workbook_add_worksheet") &&
        find(library, x.workbookAddFormat, "workbook_add_format") && find(library, x.workbookClose, "workbook_close") &&
        find(library, x.worksheetWriteNumber, "worksheet_write_number") &&
        find(library, x.worksheetWriteString, "worksheet_write_string") &&
        find(library, x.worksheetWriteBlank, "worksheet_write_blank") &&
        find(library, x.worksheetSetColumn, "worksheet_set_column") &&
        find(library, x.formatSetFontName, "format_set_font_name") &&
        find(library, x.formatSetFontSize, "format_set_font_size") && find(library, x.formatSetBold, "format_set_bold") &&
        find(library, x.formatSetPattern, "format_set_pattern") &&
        find(library, x.formatSetBgColor, "format_set_bg_color") && find(library, x.formatSetBorder, "format_set_border") &&
        find(library, x.formatSetBorderColor, "format_set_border_color") && find(library, x.strerror, "lxw_strerror");
    if (!found) {
        const char* reason = dlerror();
        return notLoaded(reason ? reason : "a function is missing");
    }
    return x;
}

}  // namespace selvio::office
