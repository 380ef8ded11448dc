/*
 * Tests one prepared value against one search text under a chosen match kind. The constructor does
 * the work that depends on the text alone, splitting it into words or reading its bounds as
 * numbers, and matches() then picks the test by kind and uses those stored results. The word kinds
 * try each word for containment, and the range kind tries its bounds before falling back to
 * containment. Matching changes nothing in the pattern, so values can be tested in any order.
 */
#include "SearchPattern.h"

#include "core/text/DayNumber.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"

#include <algorithm>

namespace selvio::search {

bool isWordKind(MatchKind kind)
{
    return kind == MatchKind::allWords || kind == MatchKind::anyWord;
}

bool countsFoundFields(MatchKind kind)
{
    return isWordKind(kind) || kind == MatchKind::range;
}

namespace {

inline bool occursInValue(std::string_view value, std::string_view text)
{
    // find() of an empty text succeeds at position 0 even in an empty value, so the check for an
    // empty value is what keeps empty fields from being found.
    return !value.empty() && value.find(text) != std::string_view::npos;
}

}  // namespace

bool occursIn(std::string_view value, std::string_view text)
{
    return occursInValue(value, text);
}

bool matchesPlain(MatchKind kind, std::string_view value, std::string_view text)
{
    switch (kind) {
    case MatchKind::equals:
        return value == text;
    case MatchKind::beginsWith:
        // Unlike containment, an empty text begins and ends every value, an empty one included.
        return value.starts_with(text);
    case MatchKind::endsWith:
        return value.ends_with(text);
    case MatchKind::differs:
        return value != text;
    default:
        return occursIn(value, text);
    }
}

WordList splitWords(std::string_view text)
{
    WordList list;
    std::string_view rest = text;
    for (int w = 1; w <= kMaxSearchWords; ++w) {
        const auto first = rest.find_first_not_of(' ');
        rest = first == std::string_view::npos ? std::string_view{} : rest.substr(first);
        // On an empty rest find_last_not_of gives npos, and npos + 1 wraps to 0, so the rest
        // simply stays empty.
        rest = rest.substr(0, rest.find_last_not_of(' ') + 1);
        const auto blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            list.words.emplace_back(rest);
            rest = {};
            break;
        }
        list.words.emplace_back(rest.substr(0, blank));
        rest = rest.substr(blank + 1);
    }
    // With exactly 50 words the last one has no blank after it and the loop breaks with nothing
    // left; a 51st word is still in rest here.
    list.overflow = !rest.empty();
    // Done after the split, so a "+" can join words: "RED+CAR BLUE" gives "RED CAR" and "BLUE".
    for (auto& word : list.words)
        std::replace(word.begin(), word.end(), '+', ' ');
    return list;
}

void toglipunti(std::string& text)
{
    std::erase_if(text, [](char c) {
        return c == '.' || c == ' ' || c == ',' || c == '-' || c == ';' || c == ':' || c == '_' || c == '\'';
    });
}

namespace {

// The ">" or "<" part of the text rebuilt for the date mode: the sign, then the day number of
// the 10 characters after it, or those characters unchanged when they are not a date.
std::string datePart(std::string_view text, std::size_t sign)
{
    if (sign == std::string_view::npos)
        return {};
    const std::string_view date = text.substr(sign + 1, 10);
    const auto day = text::dayNumber(date);
    return text[sign] + (day ? text::decimalText(*day) : std::string(date));
}

}  // namespace

SearchPattern::SearchPattern(MatchKind kind, std::string text) : m_kind(kind), m_text(std::move(text))
{
    if (static_cast<int>(m_kind) < kFirstKind || static_cast<int>(m_kind) > kLastKind)
        m_kind = MatchKind::contains;
    if (isWordKind(m_kind))
        m_words = splitWords(m_text);
    if (m_kind != MatchKind::range)
        return;
    const auto g = m_text.find('>');
    const auto l = m_text.find('<');
    m_hasBound = g != std::string::npos || l != std::string::npos;
    m_plainBounds = boundsOf(m_text);
    m_textHasSlash = m_text.find('/') != std::string::npos;
    // The lower part comes first whatever the typed order, and a missing sign adds nothing, so
    // boundsOf finds the same signs as in the typed text.
    if (m_hasBound && m_textHasSlash)
        m_dateBounds = boundsOf(datePart(m_text, g) + ' ' + datePart(m_text, l));
}

SearchPattern::Bounds SearchPattern::boundsOf(std::string_view text)
{
    // Each bound is the up to 80 characters after the first sign of its kind; an empty
    // bound text counts as absent.
    Bounds bounds;
    if (const auto g = text.find('>'); g != std::string_view::npos) {
        // The text is not cut at a following "<": for ">10<20" numericValue gets "10<20" here and
        // "20" for the upper bound.
        const std::string_view lower = text.substr(g + 1, 80);
        bounds.hasLower = !lower.empty();
        bounds.lower = text::numericValue(lower);
    }
    if (const auto l = text.find('<'); l != std::string_view::npos) {
        const std::string_view upper = text.substr(l + 1, 80);
        bounds.hasUpper = !upper.empty();
        bounds.upper = text::numericValue(upper);
    }
    return bounds;
}

bool SearchPattern::inRange(std::string_view value) const
{
    const Bounds* bounds = &m_plainBounds;
    double number;
    // Day numbers are compared only when both sides hold a slash; otherwise the value is measured
    // against the bounds as typed.
    if (m_textHasSlash && value.find('/') != std::string_view::npos) {
        bounds = &m_dateBounds;
        const auto day = text::dayNumber(value);
        number = day ? static_cast<double>(*day) : text::numericValue(value);
    } else {
        number = text::numericValue(value);
    }
    // Both bounds are exclusive: ">10<20" accepts 15 but neither 10 nor 20.
    if (bounds->hasLower && bounds->hasUpper)
        return bounds->lower < number && number < bounds->upper;
    if (bounds->hasLower)
        return number > bounds->lower;
    if (bounds->hasUpper)
        return number < bounds->upper;
    return false;
}

bool SearchPattern::matches(std::string_view value) const
{
    switch (m_kind) {
    case MatchKind::contains:
        return occursInValue(value, m_text);
    case MatchKind::allWords:
        return std::all_of(m_words.words.begin(), m_words.words.end(),
                           [&](const std::string& word) { return occursIn(value, word); });
    case MatchKind::anyWord:
        return std::any_of(m_words.words.begin(), m_words.words.end(),
                           [&](const std::string& word) { return occursIn(value, word); });
    case MatchKind::range:
        // The containment test also runs after a failed range test, so a value outside the bounds
        // is still found when it holds the search text literally, signs included.
        return (m_hasBound && inRange(value)) || occursIn(value, m_text);
    default:
        return matchesPlain(m_kind, value, m_text);
    }
}

bool matchesText(MatchKind kind, std::string_view value, std::string_view text)
{
    // The text is split or its bounds read anew on each call; for many values against one text,
    // keep a SearchPattern instead.
    return SearchPattern(kind, std::string(text)).matches(value);
}

}  // namespace selvio::search
