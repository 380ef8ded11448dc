#pragma once
// The workbook of --xlsx, written with the library's own log lines kept off standard error:
// the command reports a failure once, in its own words.

#include "core/Result.h"
#include "core/office/Sheet.h"
#include "core/office/XlsxWriter.h"

#include <span>
#include <string>

namespace selvio::cli {

Status saveWorkbook(const office::Sheet& sheet, const std::string& path);
Status saveWorkbook(std::span<const office::NamedSheet> sheets, const std::string& path);

}  // namespace selvio::cli
