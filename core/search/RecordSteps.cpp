#include "RecordSteps.h"

#include "core/workspace/Workspace.h"

namespace selvio::search {
RecordVerdict RecordSteps::test(Workspace& ws, int count) const
{
    const bool allFound = count == ws.search.numCampiSel;
    // A record not found only sets prossimoX for the frequency table and feeds the
    // rewriting of every record; with neither on, nothing acts on it.
    if (!allFound && !m_options.actsOnRecordsNotFound())
        return {};
    const bool counted = countInStatistics(ws, allFound);
    return {.acted = true, .counted = counted, .match = allFound && counted};
}

bool RecordSteps::countInStatistics(Workspace& ws, bool allFound) const
{
    // Without the sums every record found counts; with them the sums give the verdict.
    const SearchOptions& o = m_options;
    StatisticsSink* statistics = m_sinks.statistics;
    bool counted = !o.sums;
    if (o.frequencyTable) {
        if (allFound && statistics) {
            if (o.sums)
                counted = statistics->statistica2(ws);
            else
                statistics->statistica(ws);
        }
        ws.stats.prossimoX = 1;
    }
    if (o.crossTable && allFound && statistics) {
        if (!o.sums)
            statistics->statistica(ws);
        else if (ws.stats.numCampiSomma == ws.search.numGruppo1)
            counted = statistics->statistica2(ws);
        else if (ws.search.numGruppo1 > 0)
            counted = statistics->statistica3(ws);
    }
    return counted;
}

void RecordSteps::writeFiles(Workspace& ws, long long r, const RecordVerdict& verdict, SlotTexts& texts,
                             SlotCounts& records) const
{
    const SearchOptions& o = m_options;
    const SearchSinks& s = m_sinks;
    if (verdict.match && o.matrixFile && s.matrixFile) {
        s.matrixFile->filemat2(ws, r, texts[matrixSlot]);
        ++records[matrixSlot];
    }
    if (verdict.match && o.searchFieldsFile && s.searchFieldsFile) {
        s.searchFieldsFile->creafile2(ws, r, texts[searchFieldsSlot]);
        ++records[searchFieldsSlot];
    }
    if (!o.allFieldsFile || !s.allFieldsFile)
        return;
    // Rewriting copies every record; only those found and counted by the sums are changed.
    const bool rewrites = o.rewritesEveryRecord();
    if (rewrites || verdict.match) {
        s.allFieldsFile->filematutto(ws, r, rewrites && verdict.match, texts[allFieldsSlot]);
        ++records[allFieldsSlot];
    }
}

bool RecordSteps::tests(const Workspace& ws, long long r) const
{
    if (!m_options.rewritesEveryRecord())
        return true;
    const bool inRange = r >= ws.daRekord && r <= ws.aRekord;
    return inRange && !(m_options.skipDeleted && ws.fineRekord == "?");
}

void RecordSteps::copyUntested(Workspace& ws, long long r, SlotTexts& texts, SlotCounts& records) const
{
    if (!m_sinks.allFieldsFile)
        return;
    m_sinks.allFieldsFile->filematutto(ws, r, false, texts[allFieldsSlot]);
    ++records[allFieldsSlot];
}

}  // namespace selvio::search
