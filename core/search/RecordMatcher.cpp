/*
 * Decides how many selected fields of a record hold their search texts. prepareTexts settles the
 * texts first, then prepare builds the patterns and borrows the record values. From there a record
 * is tested from its cut values by countFoundFields, or from its raw bytes by foundIn once
 * useSpansOf has returned true. The raw test stores no compared values, so assignComparedValues
 * fills them in afterwards, stopping at the same field.
 */
#include "RecordMatcher.h"

#include "PreparedValue.h"
#include "SearchRecordReader.h"

namespace selvio::search {

void RecordMatcher::prepareTexts(Selection& sel, const SearchOptions& options)
{
    if (options.removePunctuation)
        for (int i = 1; i <= sel.numCampiSel; ++i)
            toglipunti(sel.testoRicerca[sel.campiSel[i]]);
    // The words come from the last selected field's text alone, read after its punctuation is
    // gone; paroleRicerca is filled from index 1.
    if (isWordKind(options.kind) && sel.numCampiSel > 0) {
        const SearchPattern last(options.kind, sel.testoRicerca[sel.campiSel[sel.numCampiSel]]);
        const auto& words = last.words();
        for (std::size_t w = 0; w < words.size(); ++w)
            sel.paroleRicerca[w + 1] = words[w];
    }
}

void RecordMatcher::prepare(const Selection& sel, RecordValues& values, const SearchOptions& options)
{
    m_selection = &sel;
    m_values = &values;
    m_mergeGroups = options.mergeGroups;
    m_removePunctuation = options.removePunctuation;
    m_exactCount = options.rewritesEveryRecord();
    // Entry 0 is a placeholder, so that m_patterns[i] belongs to campiSel[i], which counts from 1.
    m_patterns.assign(1, SearchPattern{});
    for (int i = 1; i <= sel.numCampiSel; ++i)
        m_patterns.emplace_back(options.kind, sel.testoRicerca[sel.campiSel[i]]);
    // A second loop, because these entries point into m_patterns: adding a pattern could move the
    // earlier ones and leave the pointers dangling.
    m_plainFields.clear();
    for (int i = 1; i <= sel.numCampiSel; ++i) {
        const int k = sel.campiSel[i];
        m_plainFields.push_back({&values.valoreCampo[k], &values.valoreRicerca[k], &m_patterns[static_cast<std::size_t>(i)]});
    }
    m_spans.clear();
}

int RecordMatcher::countFoundFields()
{
    int count = 0;
    if (!m_mergeGroups && !m_removePunctuation) {
        // After a break the later fields keep the compared values of an earlier record.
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
    const Selection& sel = *m_selection;
    RecordValues& values = *m_values;
    const int selected = sel.numCampiSel;
    const int merged = sel.numCampiUniti;
    // Merged fields are the last entries of the selection: with 5 selected and 2 merged, m is 3
    // and entries 4 and 5 compare a group text.
    const int m = selected - merged;
    bool groupsMade = false;
    int count = 0;
    for (int i = 1; i <= selected; ++i) {
        const int k = sel.campiSel[i];
        std::string& value = values.valoreRicerca[k];
        if (m_mergeGroups && i > m) {
            // The groups are joined when the first merged entry is reached, so a record that fails
            // on an earlier field never pays for them.
            if (!groupsMade) {
                m_group1.clear();
                m_group2.clear();
                for (int j = 1; j <= merged; ++j) {
                    assignPrepared(m_part, values.valoreCampo[sel.campiUniti[j]]);
                    (j <= sel.numGruppo1 ? m_group1 : m_group2) += m_part;
                }
                groupsMade = true;
            }
            // With m 3, 4 merged fields and numGruppo1 2, entries 4 and 5 test the first group's
            // text, 6 and 7 the second's. The copy leaves the group text intact for the next entry
            // when toglipunti edits value.
            value = i <= m + sel.numGruppo1 ? m_group1 : m_group2;
        } else {
            assignPrepared(value, values.valoreCampo[k]);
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
    for (int i = 1; i <= m_selection->numCampiSel; ++i) {
        const auto span = reader.spanOf(m_selection->campiSel[i]);
        // One field without a span, or longer than the scratch buffer of foundIn, rules out the
        // raw test for the whole run.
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
    // m_spans runs parallel to m_plainFields only after useSpansOf returned true; otherwise this
    // index would run past its end.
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
        // The failing field's value is stored before the return, just as countFoundFields does
        // before its break.
        if (!field.pattern->matches(*field.prepared))
            return;
    }
}

}  // namespace selvio::search
