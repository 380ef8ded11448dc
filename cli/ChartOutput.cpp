/*
 * Packs the target path, the UTF-8 title and the chart data into one encoded request for the
 * output module when SELVIO_CLI_OUTPUT_MODULE is defined; otherwise discards all three and returns
 * an error that gives the reason.
 */
#include "ChartOutput.h"

#ifdef SELVIO_CLI_OUTPUT_MODULE
#include "OutputModule.h"
#include "core/outputs/OutputModuleAbi.h"
#include "core/outputs/OutputRequest.h"
#endif

namespace selvio::cli {

Status writeChart(const office::ChartData& data, const std::string& titleUtf8, const std::string& path)
{
#ifdef SELVIO_CLI_OUTPUT_MODULE
    return writeThroughOutputModule(selvio_output_chart_picture,
                                    outputs::encodeRequest(outputs::ChartPictureRequest{path, titleUtf8, data}));
#else
    (void)data;
    (void)titleUtf8;
    (void)path;
    return Error::withMessage("this selvio-cli was built without the window's libraries: no chart");
#endif
}

}  // namespace selvio::cli
