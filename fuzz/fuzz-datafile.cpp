// Fuzz target: any bytes as a data file, through the same reading as the open command, every
// record (up to a few thousand) read and cut into its field values, then a recount.
// Besides crashes and hangs it traps when a value or a record comes back larger than the
// layout allows.

#include "core/workspace/DataFile.h"

#include "MemoryFile.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr long long kMaxRecords = 4000;

void readEverything(selvio::Workspace& ws, const std::string& path)
{
    auto file = selvio::openDataFile(ws, path);
    if (!file)
        return;
    selvio::recfile::RecordRead record;
    const long long last = ws.numRekord < kMaxRecords ? ws.numRekord : kMaxRecords;
    for (long long k = 1; k <= last; ++k) {
        if (!selvio::readRecordAt(ws, *file, k, k % 2 == 0, record))
            return;
        check(record.lines <= ws.righeRekord);
        check(record.text.size() <= static_cast<std::size_t>(record.lines * 78));
        for (int i = 1; i <= ws.numCampi; ++i) {
            const std::string_view value = ws.fieldValue(record.text, i);
            check(value.size() <= 999);
        }
    }
    check(selvio::recount(ws, *file).ok());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One workspace for the whole run, as the window keeps one for its whole life.
    static selvio::Workspace ws;
    const MemoryFile file(data, size);
    if (!file.ok())
        return 0;
    readEverything(ws, file.path());
    return 0;
}
