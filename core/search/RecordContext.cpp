/*
 * Gathers the references a record step needs from the workspace, which must outlive the context.
 */
#include "RecordContext.h"

#include "core/workspace/Workspace.h"

namespace selvio::search {

RecordContext recordContext(const Workspace& ws, const RecordValues& values)
{
    return {ws, ws.search, ws.stats.campiSomma, ws.stats.numCampiSomma, ws.output.testoSostituito, values};
}

}  // namespace selvio::search
