#pragma once
// The chart picture of freq and table --chart. Drawn by the Qt output module with Qt started
// without a window; a build without the window has no chart and says so.

#include "core/Result.h"
#include "core/office/ChartData.h"

#include <string>

namespace selvio::cli {

Status writeChart(const office::ChartData& data, const std::string& titleUtf8, const std::string& path);

}  // namespace selvio::cli
