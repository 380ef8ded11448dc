/*
 * Answers questions about a finished comparison without changing it: a difference by its position,
 * whether there is anything to report, the totals as rows, and record numbers as text.
 */
#include "CompareReport.h"

#include "core/text/NumberText.h"

namespace selvio::compare {

const Difference& DifferenceList::operator[](std::size_t i) const
{
    for (const std::vector<Difference>& piece : m_pieces) {
        if (i < piece.size())
            return piece[i];
        // What is left of i counts from the next piece: with pieces of 3 and 2, i = 4 becomes 1,
        // the last difference.
        i -= piece.size();
    }
    return m_pieces.back().back();  // not reached for i < size()
}

bool CompareReport::anythingReported() const
{
    const auto sideReported = [](const SideReport& s) {
        return !s.only.empty() || !s.duplicates.empty() || !s.blankKeys.empty();
    };
    // The pairing's one-sided lists count too, so files whose matched values all agree can still
    // be reported.
    return !differences.empty() || sideReported(a) || sideReported(b) || !pairing.onlyInA.empty() ||
           !pairing.onlyInB.empty();
}

std::vector<ReportTotal> reportTotals(const CompareReport& r)
{
    // A key doubled in both files counts as 2 duplicate keys.
    return {{"records A", "rekord in A", r.a.records},
            {"records B", "rekord in B", r.b.records},
            {"matched", "appaiati", r.matched},
            {"only in A", "solo in A", static_cast<long long>(r.a.only.size())},
            {"only in B", "solo in B", static_cast<long long>(r.b.only.size())},
            {"duplicate keys", "chiavi doppie", r.duplicateKeys()},
            {"records differing", "rekord con differenze", r.recordsDiffering},
            {"values differing", "valori diversi", static_cast<long long>(r.differences.size())}};
}

std::string recordList(const std::vector<long long>& records)
{
    std::string list;
    for (const long long k : records) {
        // An empty list gives an empty string.
        if (!list.empty())
            list += ',';
        list += text::decimalText(k);
    }
    return list;
}

}  // namespace selvio::compare
