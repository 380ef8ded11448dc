#pragma once
// The eight match kinds of a search: one search text made ready for the tests of one kind,
// then tested against any number of prepared values. The search run builds one pattern per
// selected field at the start of a run; the sums' value test (substat) builds one per group
// text and calls the same matches().
//
// Both sides are prepared texts (capitals, no outer blanks), so every comparison is exact,
// byte by byte, in Windows-1252. A pattern owns copies of what it needs and never fails:
// a date or a bound that cannot be read is compared by its numeric value.

#include <string>
#include <string_view>
#include <vector>

namespace selvio::search {

// The kinds in the order of the menu array ric (and ric2): 1 .. 8.
enum class MatchKind : int {
    equals = 1,     // v equals t
    beginsWith,     // v begins with t
    endsWith,       // v ends with t
    contains,       // t occurs in v
    differs,        // v differs from t
    allWords,       // every word of t occurs in v (cercastringa)
    anyWord,        // at least one word of t occurs in v (cercastringa2)
    range,          // v lies in the range t gives, else t occurs in v (cercastringa3)
};

inline constexpr int kFirstKind = 1;
inline constexpr int kLastKind = 8;
inline constexpr int kMaxSearchWords = 50;  // entries of paroleRicerca

bool isWordKind(MatchKind kind);
// Kinds 6, 7 and 8 count the fields found (numCampiOk); kinds 1 .. 5 are tested one by one.
bool countsFoundFields(MatchKind kind);

// Containment as every kind uses it: an empty t occurs in every non-empty v and in no empty v.
bool occursIn(std::string_view value, std::string_view text);

// The test of kinds 1 .. 5 on one pair.
bool matchesPlain(MatchKind kind, std::string_view value, std::string_view text);

// The word list of kinds 6 and 7 (paroleRicerca 1 .. w): split at blanks, several blanks
// being one separator, then every "+" in a word turned into a blank. A blank text gives one
// empty word. `overflow` is set when text is left after the 50th word; the words are then
// the first 50.
struct WordList {
    std::vector<std::string> words;
    bool overflow = false;
};
WordList splitWords(std::string_view text);

// Punctuation removal (toglipunti) on one text: drops . , - ; : _ ' and the blank.
void toglipunti(std::string& text);

class SearchPattern {
public:
    SearchPattern() = default;
    // `text` is the prepared search text (testoRicerca). Kinds outside 1 .. 8 test as kind 4.
    SearchPattern(MatchKind kind, std::string text);

    MatchKind kind() const { return m_kind; }
    const std::string& text() const { return m_text; }
    // The word list of kinds 6 and 7; empty for the other kinds.
    const std::vector<std::string>& words() const { return m_words.words; }
    bool tooManyWords() const { return m_words.overflow; }

    // Whether the prepared value `value` (valoreRicerca) is found.
    bool matches(std::string_view value) const;

private:
    // Bounds of the range kind as numbers, read from one form of the search text.
    struct Bounds {
        bool hasLower = false, hasUpper = false;
        double lower = 0, upper = 0;
    };
    static Bounds boundsOf(std::string_view text);
    bool inRange(std::string_view value) const;

    MatchKind m_kind = MatchKind::contains;
    std::string m_text;
    WordList m_words;
    bool m_hasBound = false;       // the text holds ">" or "<"
    bool m_textHasSlash = false;   // the date mode can apply
    Bounds m_plainBounds;          // bounds of the text as typed
    Bounds m_dateBounds;           // bounds of the text rebuilt with day numbers
};

// One value against one text with one kind: the sums' value test.
bool matchesText(MatchKind kind, std::string_view value, std::string_view text);

}  // namespace selvio::search
