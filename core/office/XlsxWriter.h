#pragma once
// A sheet saved as an .xlsx workbook of one worksheet (or several sheets, each a named
// worksheet), through the atomic write: the values
// with their kinds (texts stay texts, "007" included; numbers are numbers), bold, fills,
// borders, the sheet's font and the column widths. A failure leaves any old file as it was.

#include "core/Result.h"

#include <span>
#include <string>

namespace selvio::office {

class Sheet;

Status saveXlsx(const Sheet& sheet, const std::string& path);

// A worksheet of a workbook of several: its tab's name (UTF-8, at most 31 characters, none of
// []:*?/\) and its sheet.
struct NamedSheet {
    std::string name;
    const Sheet* sheet = nullptr;
};
Status saveXlsx(std::span<const NamedSheet> sheets, const std::string& path);

// A width in points as the character count an .xlsx column width holds (a 48-point column
// is the default 8.43 characters).
double xlsxColumnCharacters(double points);

}  // namespace selvio::office
