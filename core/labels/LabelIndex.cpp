/*
 * Answers label look-ups from hash maps filled in one pass over a field's pairs. Each code,
 * trimmed of outer blanks, goes into the any-case map and into either a whole-number map or the
 * plain-text map, with its position in the vector. A look-up trims and classifies its content by
 * the same functions, so that both sides meet in the same map. An index made without pairs answers
 * nullptr.
 */
#include "LabelIndex.h"

#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <optional>

namespace selvio::labels {

// Hashes the capitals, so that texts AnyCaseEqual calls equal share a hash; both must go on
// folding case with the same function.
std::size_t LabelIndex::AnyCaseHash::operator()(std::string_view text) const
{
    std::size_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(text::upperCp1252(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool LabelIndex::AnyCaseEqual::operator()(std::string_view a, std::string_view b) const
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return text::upperCp1252(x) == text::upperCp1252(y);
           });
}

LabelIndex::LabelIndex(const std::vector<ValueLabel>& labels) : m_labels(&labels)
{
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string_view code = text::trimBlanks(labels[i].value);
        // try_emplace leaves an existing entry alone, so the first of several equal codes wins:
        // after "01", a later "1" has the same digits and is not entered in m_numbers.
        m_anyCase.try_emplace(code, i);
        if (const std::optional<WholeNumber> number = wholeNumberOf(code))
            m_numbers[number->negative].try_emplace(number->digits, i);
        else
            m_codes.try_emplace(code, i);
    }
}

const std::string* LabelIndex::textAt(std::size_t at) const
{
    return &(*m_labels)[at].text;
}

// A whole number is the same value as the codes of that number only, among them the codes
// equal to it; any other content only as the codes equal to it.
const std::string* LabelIndex::sameValue(std::string_view content) const
{
    if (!m_labels)
        return nullptr;
    content = text::trimBlanks(content);
    if (const std::optional<WholeNumber> number = wholeNumberOf(content)) {
        const Positions& numbers = m_numbers[number->negative];
        const auto same = numbers.find(number->digits);
        // There is no second try in m_codes, which receives no whole numbers.
        return same == numbers.end() ? nullptr : textAt(same->second);
    }
    const auto code = m_codes.find(content);
    return code == m_codes.end() ? nullptr : textAt(code->second);
}

const std::string* LabelIndex::inAnyCase(std::string_view content) const
{
    if (!m_labels)
        return nullptr;
    const auto code = m_anyCase.find(text::trimBlanks(content));
    return code == m_anyCase.end() ? nullptr : textAt(code->second);
}

}  // namespace selvio::labels
