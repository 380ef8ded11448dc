/*
 * Takes one record through its verdict and its formatting for the new files. A record that tests()
 * accepts goes to test(), whose verdict then steers writeFiles(); one it refuses goes to
 * copyUntested(). Nothing about a record is kept here between calls: results go to the table,
 * texts and counts passed in, and to the sinks.
 */
#include "RecordSteps.h"


namespace selvio::search {
RecordVerdict RecordSteps::test(const RecordContext& record, StatTable& table, int count, long long r) const
{
    const bool allFound = count == record.selection.numCampiSel;
    // A record not found only sets prossimoX for the frequency table and feeds the
    // rewriting of every record; with neither on, nothing acts on it.
    if (!allFound && !m_options.actsOnRecordsNotFound())
        return {};
    const bool counted = countInStatistics(record, table, allFound, r);
    return {.acted = true, .counted = counted, .match = allFound && counted};
}

bool RecordSteps::countInStatistics(const RecordContext& record, StatTable& table, bool allFound, long long r) const
{
    // Without the sums every record found counts; with them the sums give the verdict.
    const SearchOptions& o = m_options;
    StatisticsSink* statistics = m_sinks.statistics;
    // With the sums on this starts false, and only a statistica2 or statistica3 call can make it
    // true; without a statistics sink no record then matches.
    bool counted = !o.sums;
    if (o.frequencyTable) {
        if (allFound && statistics) {
            if (o.sums)
                counted = statistics->statistica2(record, table);
            else
                statistics->statisticaOf(record, r, table);
        }
        table.prossimoX = 1;
    }
    if (o.crossTable && allFound && statistics) {
        // With the sums, 2 sum fields against numGruppo1 of 2 take statistica2, and 3 against 2
        // take statistica3; 1 against 0 takes neither and leaves the verdict as it stood.
        if (!o.sums)
            statistics->statisticaOf(record, r, table);
        else if (record.numCampiSomma == record.selection.numGruppo1)
            counted = statistics->statistica2(record, table);
        else if (record.selection.numGruppo1 > 0)
            counted = statistics->statistica3(record, table);
    }
    return counted;
}

void RecordSteps::writeFiles(const RecordContext& record, long long r, const RecordVerdict& verdict, SlotTexts& texts,
                             SlotCounts& records) const
{
    const SearchOptions& o = m_options;
    const SearchSinks& s = m_sinks;
    if (verdict.match && o.matrixFile && s.matrixFile) {
        s.matrixFile->filemat2(record, r, texts[matrixSlot]);
        ++records[matrixSlot];
    }
    if (verdict.match && o.searchFieldsFile && s.searchFieldsFile) {
        s.searchFieldsFile->creafile2(record, r, texts[searchFieldsSlot]);
        ++records[searchFieldsSlot];
    }
    if (!o.allFieldsFile || !s.allFieldsFile)
        return;
    // Rewriting copies every record; only those found and counted by the sums are changed.
    const bool rewrites = o.rewritesEveryRecord();
    // While rewriting, a record with 1 of 2 fields found is still written and counted, but passed
    // with false.
    if (rewrites || verdict.match) {
        s.allFieldsFile->filematutto(record, r, rewrites && verdict.match, texts[allFieldsSlot]);
        ++records[allFieldsSlot];
    }
}

bool RecordSteps::tests(const RecordValues& values, long long r) const
{
    if (!m_options.rewritesEveryRecord())
        return true;
    // Both ends belong to the range: for 10 to 20, record 20 is tested and 21 is not. Until
    // setRange() is called the range 1 to 0 is empty.
    const bool inRange = r >= m_first && r <= m_last;
    return inRange && !(m_options.skipDeleted && values.fineRekord == "?");
}

void RecordSteps::copyUntested(const RecordContext& record, long long r, SlotTexts& texts, SlotCounts& records) const
{
    if (!m_sinks.allFieldsFile)
        return;
    m_sinks.allFieldsFile->filematutto(record, r, false, texts[allFieldsSlot]);
    ++records[allFieldsSlot];
}

}  // namespace selvio::search
