/*
 * Prints a typed range of records from the data file. The channel is reopened first, the range is
 * checked, and a reader is set up on a loop handle; printRecordRange then pulls each record
 * through the load callback. A failing step ends the print with its error.
 */
#include "FileRangePrint.h"

#include "core/search/SearchRecordReader.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <vector>

namespace selvio::print {

Result<RangePrint> printFileRange(Workspace& ws, DataChannel& channel, std::string_view fromText,
                                  std::string_view toText, bool norec, bool capitals, const TextOut& out)
{
    if (auto reopened = channel.reopen(); !reopened)
        return reopened.error();
    const std::optional<RecordRange> range = printRange(fromText, toText, ws.numRekord);
    if (!range)
        return RangePrint{.refused = true};
    // A reversed range such as 9 to 3 is not a refusal: it returns 0 printed before any loop
    // handle is opened.
    if (range->first > range->last)
        return RangePrint{};

    auto file = channel.openLoopHandle();
    if (!file)
        return file.error();
    // Matrix entries start at index 1, so at most kFieldSlots - 1 of them can be copied.
    const int count = std::clamp(ws.print.numCampiMatrice, 0, kFieldSlots - 1);
    std::vector<int> fields(ws.print.campiMatrice.begin() + 1, ws.print.campiMatrice.begin() + 1 + count);
    search::SearchRecordReader reader;
    reader.prepare(ws, ws, *file, std::move(fields), capitals, range->last);
    const RecordLoader load = [&](long long r) -> Result<bool> {
        if (auto read = reader.caricastring(r); !read)
            return read.error();
        return ws.fineRekord == "?";
    };
    auto printed = printRecordRange(ws, *range, norec, load, out);
    if (!printed)
        return printed.error();
    return RangePrint{.printed = *printed};
}

}  // namespace selvio::print
