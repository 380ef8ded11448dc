#pragma once
// The tests of a search run on one record: the pattern of every selected field, the count
// of fields found, the merge groups compared as one text, and the same tests on the raw
// bytes of a record in the read buffer for the quick scan.
//
// It reads the selection given to prepare() and works on the record values given with it:
// the raw values in valoreCampo, the compared values it leaves in valoreRicerca. The count of
// fields found is its answer, kept nowhere.

#include "SearchOptions.h"
#include "SearchPattern.h"
#include "core/workspace/RecordValues.h"
#include "core/workspace/Selection.h"

#include <string>
#include <vector>

namespace selvio::search {

class SearchRecordReader;

class RecordMatcher {
public:
    // Once per run, before any matcher is prepared: the search texts in testoRicerca lose
    // their punctuation when that option is on, and the words of a word kind go to
    // paroleRicerca.
    static void prepareTexts(Selection& selection, const SearchOptions& options);
    // The patterns of the selected fields from their prepared search texts, testing the
    // values in `values`. Both stay borrowed until the next prepare.
    void prepare(const Selection& selection, RecordValues& values, const SearchOptions& options);

    // The fields of the record in valoreCampo found (toglipunti, cercastringa ...). A record
    // fails at its first field not found, unless every record is rewritten and needs the
    // exact count.
    int countFoundFields();

    // The quick scan: whether every selected field lies on one line of the reader's layout
    // and the options let records be tested on their raw bytes (no merge, no punctuation).
    bool useSpansOf(const SearchRecordReader& reader);
    // The tests of countFoundFields on a record's raw bytes, nothing written.
    bool foundIn(const char* record) const;
    // What countFoundFields leaves in valoreRicerca for this record.
    void assignComparedValues(const char* record);

private:
    int countFoundFieldsMerged();

    const Selection* m_selection = nullptr;
    RecordValues* m_values = nullptr;
    bool m_mergeGroups = false;
    bool m_removePunctuation = false;
    bool m_exactCount = false;         // every record rewritten: count every field found
    std::vector<SearchPattern> m_patterns;  // per entry of campiSel, 1-based
    // Per entry of campiSel in order: its value, its compared value and its pattern.
    struct PlainField {
        const std::string* raw;
        std::string* prepared;
        const SearchPattern* pattern;
    };
    std::vector<PlainField> m_plainFields;
    struct Span {
        std::size_t offset, length;
    };
    std::vector<Span> m_spans;       // per entry of m_plainFields, for the quick scan
    std::string m_group1, m_group2;  // merged values of the current record
    std::string m_part;
};

}  // namespace selvio::search
