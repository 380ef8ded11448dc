#include "ChartOutput.h"

#ifdef SELVIO_CLI_CHART
#include "output/ChartScene.h"
#include "output/OffscreenApplication.h"
#endif

namespace selvio::cli {

Status writeChart(const office::ChartData& data, const std::string& titleUtf8, const std::string& path)
{
#ifdef SELVIO_CLI_CHART
    output::OffscreenApplication qt;
    return output::writeChartPicture(data, titleUtf8, path);
#else
    (void)data;
    (void)titleUtf8;
    (void)path;
    return Error::withMessage("this selvio-cli was built without the window's libraries: no chart");
#endif
}

}  // namespace selvio::cli
