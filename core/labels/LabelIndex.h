#pragma once
// The pairs of one field indexed by their codes, so that finding a value's label costs a few
// hash look-ups whatever the number of pairs (a postcode list holds thousands). It answers
// as a scan of the pairs in order would: the first pair whose code is the same value as the
// content (sameValue), and, apart, the first whose code equals it in any case.
//
// Points into the pairs it was made from (their codes and texts): they must outlive it and
// stay unchanged. Made once, then read from any number of threads.

#include "ValueLabels.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace selvio::labels {

class LabelIndex {
public:
    LabelIndex() = default;
    explicit LabelIndex(const std::vector<ValueLabel>& labels);

    // The label of the first pair whose code is the same value as `content`; nullptr: none.
    const std::string* sameValue(std::string_view content) const;
    // The label of the first pair whose code, without outer blanks, equals the content's in
    // any case (Windows-1252 capitals); nullptr: none.
    const std::string* inAnyCase(std::string_view content) const;

private:
    struct AnyCaseHash {
        std::size_t operator()(std::string_view text) const;
    };
    struct AnyCaseEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Positions = std::unordered_map<std::string_view, std::size_t>;

    const std::string* textAt(std::size_t at) const;

    const std::vector<ValueLabel>* m_labels = nullptr;
    Positions m_codes;          // a code that is no whole number, without outer blanks -> first pair
    Positions m_numbers[2];     // the digits of a whole-number code, [negative] -> first pair
    std::unordered_map<std::string_view, std::size_t, AnyCaseHash, AnyCaseEqual> m_anyCase;
};

}  // namespace selvio::labels
