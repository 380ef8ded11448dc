#include "RecordMatcher.h"

#include "PreparedValue.h"
#include "SearchRecordReader.h"
#include "core/workspace/Workspace.h"

namespace selvio::search {

void RecordMatcher::prepare(Workspace& ws, const SearchOptions& options)
{
    m_ws = &ws;
    m_mergeGroups = options.mergeGroups;
    m_removePunctuation = options.removePunctuation;
    m_exactCount = options.rewritesEveryRecord();
    if (m_removePunctuation)
        for (int i = 1; i <= ws.search.numCampiSel; ++i)
            toglipunti(ws.search.testoRicerca[ws.search.campiSel[i]]);
    m_patterns.assign(1, SearchPattern{});
    for (int i = 1; i <= ws.search.numCampiSel; ++i)
        m_patterns.emplace_back(options.kind, ws.search.testoRicerca[ws.search.campiSel[i]]);
    if (isWordKind(options.kind) && ws.search.numCampiSel > 0) {
        const auto& words = m_patterns.back().words();
        for (std::size_t w = 0; w < words.size(); ++w)
            ws.search.paroleRicerca[w + 1] = words[w];
    }
    m_plainFields.clear();
    for (int i = 1; i <= ws.search.numCampiSel; ++i) {
        const int k = ws.search.campiSel[i];
        m_plainFields.push_back({&ws.valoreCampo[k], &ws.valoreRicerca[k], &m_patterns[static_cast<std::size_t>(i)]});
    }
    m_spans.clear();
}

int RecordMatcher::countFoundFields()
{
    int count = 0;
    if (!m_mergeGroups && !m_removePunctuation) {
        for (const PlainField& field : m_plainFields) {
            assignPrepared(*field.prepared, *field.raw);
            if (field.pattern->matches(*field.prepared))
                ++count;
            else if (!m_exactCount)
                break;
        }
    } else {
        count = countFoundFieldsMerged();
    }
    return count;
}

int RecordMatcher::countFoundFieldsMerged()
{
    Workspace& ws = *m_ws;
    const int selected = ws.search.numCampiSel;
    const int merged = ws.search.numCampiUniti;
    const int m = selected - merged;
    bool groupsMade = false;
    int count = 0;
    for (int i = 1; i <= selected; ++i) {
        const int k = ws.search.campiSel[i];
        std::string& value = ws.valoreRicerca[k];
        if (m_mergeGroups && i > m) {
            if (!groupsMade) {
                m_group1.clear();
                m_group2.clear();
                for (int j = 1; j <= merged; ++j) {
                    assignPrepared(m_part, ws.valoreCampo[ws.search.campiUniti[j]]);
                    (j <= ws.search.numGruppo1 ? m_group1 : m_group2) += m_part;
                }
                groupsMade = true;
            }
            value = i <= m + ws.search.numGruppo1 ? m_group1 : m_group2;
        } else {
            assignPrepared(value, ws.valoreCampo[k]);
        }
        if (m_removePunctuation)
            toglipunti(value);
        if (m_patterns[static_cast<std::size_t>(i)].matches(value))
            ++count;
        else if (!m_exactCount)
            break;
    }
    return count;
}

bool RecordMatcher::useSpansOf(const SearchRecordReader& reader)
{
    m_spans.clear();
    if (!kPreparesWordwise || m_mergeGroups || m_removePunctuation)
        return false;
    for (int i = 1; i <= m_ws->search.numCampiSel; ++i) {
        const auto span = reader.spanOf(m_ws->search.campiSel[i]);
        if (!span || span->length > kPreparedScratch)
            return false;
        m_spans.push_back({span->offset, span->length});
    }
    return true;
}

bool RecordMatcher::foundIn(const char* record) const
{
    // Capitals do not matter here: the compared value is in capitals either way.
    alignas(8) char scratch[kPreparedScratch + 8];
    for (std::size_t i = 0; i < m_plainFields.size(); ++i) {
        const Span span = m_spans[i];
        if (!m_plainFields[i].pattern->matches(preparedInto(scratch, {record + span.offset, span.length})))
            return false;
    }
    return true;
}

void RecordMatcher::assignComparedValues(const char* record)
{
    for (std::size_t i = 0; i < m_plainFields.size(); ++i) {
        const PlainField& field = m_plainFields[i];
        const Span span = m_spans[i];
        assignPrepared(*field.prepared, {record + span.offset, span.length});
        if (!field.pattern->matches(*field.prepared))
            return;
    }
}

}  // namespace selvio::search
