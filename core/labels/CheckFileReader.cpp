#include "CheckFileReader.h"

#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace selvio::labels {

namespace {

// The text is a view into the file's bytes, without the quotes. `quoted` keeps the difference that
// is lost with them: "END" in quotes is a label, END without them a keyword.
struct Token {
    std::string_view text;
    bool quoted = false;
};

struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

// A failure on one line; the reader stops at the first one.
struct Problem {
    int line = 0;
    std::string what;
};

// CR LF, a lone CR and a lone LF each end a line. Empty lines are kept, because the position in
// this list gives the line number shown with a problem. A line end at the very end adds no further
// line.
std::vector<std::string_view> splitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.push_back(bytes.substr(start, i - start));
        // CR LF is one line end; counted as two it would add an empty line and shift the numbers
        // that follow.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

// 0x1A is the end-of-file mark of old DOS texts; as a blank, it adds no word after the last line.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\x1a';
}

// The words of a line, a quoted text being one word; false on a quote left open.
bool tokenize(std::string_view line, std::vector<Token>& tokens)
{
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            // A quoted text runs to the next quote on the same line; there is no way to write a
            // quote inside it. Two quotes together give an empty word, which still counts as a
            // label.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos)
                return false;
            tokens.push_back({line.substr(i + 1, end - i - 1), true});
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        // A quote also ends a plain word, so 1"Yes" is read as the code 1 and the text Yes.
        while (end < line.size() && !isBlank(line[end]) && line[end] != '"')
            ++end;
        tokens.push_back({line.substr(i, end - i), false});
        i = end;
    }
    return true;
}

// Whether an unquoted token is the keyword `word` (given in capitals).
bool is(const Token& token, std::string_view word)
{
    if (token.quoted || token.text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (text::upperCp1252(token.text[i]) != word[i])
            return false;
    return true;
}

// False beyond the last word, so callers may ask for any position without checking the number of
// words first.
bool is(const std::vector<Token>& tokens, std::size_t at, std::string_view word)
{
    return at < tokens.size() && is(tokens[at], word);
}

class CheckFileParser {
public:
    explicit CheckFileParser(std::string_view bytes) : m_rawLines(splitLines(bytes)) {}

    CheckFileReading read()
    {
        CheckFileReading reading;
        if (const std::optional<Problem> problem = readTop(); problem) {
            reading.problemLine = problem->line;
            reading.problem = problem->what;
            return reading;
        }
        if (const std::optional<Problem> problem = resolveUses(); problem) {
            reading.problemLine = problem->line;
            reading.problem = problem->what;
            return reading;
        }
        reading.labels = std::move(m_labels);
        return reading;
    }

private:
    // The next line with words on it, comments skipped; false at the end of the file.
    bool next(Line& line, std::optional<Problem>& problem)
    {
        while (m_at < m_rawLines.size()) {
            const std::string_view raw = m_rawLines[m_at++];
            // A comment starts with * after any blanks the words are split by (a tab, a
            // vertical tab...), so that no word the writer would write is read as a comment.
            const auto first = std::find_if_not(raw.begin(), raw.end(), isBlank);
            if (first == raw.end() || *first == '*')
                continue;
            line.number = static_cast<int>(m_at);
            if (!tokenize(raw, line.tokens)) {
                problem = Problem{line.number, "a quoted text has no closing quote"};
                return false;
            }
            if (!line.tokens.empty())
                return true;
        }
        return false;
    }

    // Reports the line that opened the block: the lack is noticed only at the end of the file,
    // which would not show where to look.
    static Problem unterminated(int openedAt, std::string_view what)
    {
        return Problem{openedAt, std::string(what) + " has no END"};
    }

    std::optional<Problem> readTop()
    {
        Line line;
        std::optional<Problem> problem;
        while (next(line, problem)) {
            const std::vector<Token>& t = line.tokens;
            // The order of the tests matters: a single word is taken as a field name, so END and
            // the block words must be recognised before that, or a stray END would open a field
            // called END.
            if (is(t, 0, "LABELBLOCK"))
                problem = readLabelBlock(line.number);
            else if (is(t, 0, "BEFORE") || is(t, 0, "AFTER") || is(t, 0, "CONSISTENCYBLOCK") ||
                     is(t, 0, "RECODEBLOCK"))
                problem = skipBlock(line.number);
            else if (is(t, 0, "END") || is(t, 0, "ENDIF"))
                problem = Problem{line.number, "END closes no block"};
            else if (t.size() == 1 && !t[0].quoted)
                problem = readFieldBlock(line);
            else
                problem = Problem{line.number, "neither a field name nor a block"};
            if (problem)
                return problem;
        }
        return problem;
    }

    std::optional<Problem> readLabelBlock(int openedAt)
    {
        Line line;
        std::optional<Problem> problem;
        while (next(line, problem)) {
            const std::vector<Token>& t = line.tokens;
            if (is(t, 0, "END"))
                return std::nullopt;
            if (!is(t, 0, "LABEL") || t.size() < 2)
                return Problem{line.number, "LABELBLOCK holds a line that is not LABEL name"};
            LabelSet set{std::string(t[1].text), {}};
            bool closed = false;
            if (auto p = addPairs(line, 2, set.labels, closed); p)
                return p;
            if (!closed)
                if (auto p = readPairs(line.number, "LABEL " + set.name, set.labels); p)
                    return p;
            // A set defined again under the same name replaces the earlier one.
            const auto [same, added] = m_setIndex.try_emplace(text::toUpper(set.name), m_labels.sets.size());
            if (added)
                m_labels.sets.push_back(std::move(set));
            else
                m_labels.sets[same->second].labels = std::move(set.labels);
        }
        return problem ? problem : unterminated(openedAt, "LABELBLOCK");
    }

    // Pairs of code and text from token `from` on; a closing END ends the block on the line.
    static std::optional<Problem> addPairs(const Line& line, std::size_t from, std::vector<ValueLabel>& labels,
                                           bool& closed)
    {
        const std::vector<Token>& t = line.tokens;
        std::size_t end = t.size();
        // END closes the block only without quotes and as the last word; as the text of a label it
        // has to be quoted.
        closed = end > from && is(t[end - 1], "END");
        if (closed)
            --end;
        // An odd number of words cannot be pairs. "1 Very good" has three, and becomes the code 1
        // with the text "Very good", its words joined by single blanks. When END closes the line,
        // or the code is quoted, an odd number is a problem.
        if ((end - from) % 2 != 0) {
            // One code with an unquoted text of several words: "1 Very good".
            if (!closed && end - from >= 3 && !t[from].quoted) {
                std::string words(t[from + 1].text);
                for (std::size_t i = from + 2; i < end; ++i)
                    words.append(" ").append(t[i].text);
                labels.push_back({std::string(t[from].text), std::move(words)});
                return std::nullopt;
            }
            return Problem{line.number, "a code without its label"};
        }
        // Blanks around a code are dropped, even quoted ones, so " 1" and "1" are the same code;
        // the label's text stays as written.
        for (std::size_t i = from; i + 1 < end; i += 2)
            labels.push_back({std::string(text::trimBlanks(t[i].text)), std::string(t[i + 1].text)});
        return std::nullopt;
    }

    // Reads on from the line after the opening one. END may stand alone or close a line of pairs,
    // as in 2 No END.
    std::optional<Problem> readPairs(int openedAt, std::string_view what, std::vector<ValueLabel>& labels)
    {
        Line line;
        std::optional<Problem> problem;
        while (next(line, problem)) {
            if (is(line.tokens, 0, "END") && line.tokens.size() == 1)
                return std::nullopt;
            bool closed = false;
            if (auto p = addPairs(line, 0, labels, closed); p)
                return p;
            if (closed)
                return std::nullopt;
        }
        return problem ? problem : unterminated(openedAt, what);
    }

    // The codes of LEGAL, on its own line after the keyword and on the lines to its END.
    std::optional<Problem> readCodes(const Line& opened, std::vector<std::string>& codes)
    {
        const auto take = [&codes](const std::vector<Token>& t, std::size_t from) {
            bool closed = false;
            for (std::size_t i = from; i < t.size(); ++i) {
                if (is(t[i], "END") && i + 1 == t.size())
                    closed = true;
                else
                    codes.emplace_back(text::trimBlanks(t[i].text));
            }
            return closed;
        };
        if (take(opened.tokens, 1))
            return std::nullopt;
        Line line;
        std::optional<Problem> problem;
        while (next(line, problem))
            if (take(line.tokens, 0))
                return std::nullopt;
        return problem ? problem : unterminated(opened.number, "LEGAL");
    }

    std::optional<Problem> readFieldBlock(const Line& header)
    {
        FieldLabels field;
        field.field = std::string(header.tokens[0].text);
        int usedAt = 0;
        std::string use;
        Line line;
        std::optional<Problem> problem;
        while (next(line, problem)) {
            const std::vector<Token>& t = line.tokens;
            if (is(t, 0, "END")) {
                const bool rules = field.hasRange || !field.legal.empty() || field.mustEnter;
                if (!field.ownLabels.empty() || !use.empty() || !field.missingValues.empty() || rules) {
                    if (!use.empty())
                        m_uses.push_back({m_labels.fields.size(), std::move(use), usedAt});
                    m_labels.fields.push_back(std::move(field));
                }
                return std::nullopt;
            }
            if (is(t, 0, "COMMENT") && is(t, 1, "LEGAL")) {
                std::size_t from = 2;
                if (is(t, from, "USE")) {
                    if (t.size() < from + 2)
                        return Problem{line.number, "COMMENT LEGAL USE names no label set"};
                    use = std::string(t[from + 1].text);
                    usedAt = line.number;
                    field.ownLabels.clear();
                    continue;
                }
                if (is(t, from, "SHOW"))
                    ++from;
                field.ownLabels.clear();
                use.clear();
                bool closed = false;
                if (auto p = addPairs(line, from, field.ownLabels, closed); p)
                    return p;
                if (!closed)
                    if (auto p = readPairs(line.number, "COMMENT LEGAL", field.ownLabels); p)
                        return p;
            } else if (is(t, 0, "MISSINGVALUE")) {
                for (std::size_t i = 1; i < t.size(); ++i)
                    field.missingValues.emplace_back(text::trimBlanks(t[i].text));
            } else if (is(t, 0, "RANGE") && t.size() >= 3) {
                field.hasRange = true;
                field.rangeLow = std::string(t[1].text);
                field.rangeHigh = std::string(t[2].text);
            } else if (is(t, 0, "MUSTENTER")) {
                field.mustEnter = true;
            } else if (is(t, 0, "LEGAL") && !is(t, 1, "USE")) {
                if (auto p = readCodes(line, field.legal); p)
                    return p;
            } else if (opensBlock(t)) {
                if (auto p = skipBlock(line.number); p)
                    return p;
            } else if (opensIf(t)) {
                if (auto p = skipIf(line.number); p)
                    return p;
            }
            // Any other command is one line: LEGAL USE, REPEAT, TYPE, KEY ...
        }
        return problem ? problem : unterminated(header.number, "the block of field " + field.field);
    }

    // A command whose block runs to its END: BEFORE/AFTER ENTRY, LEGAL, JUMPS, COMMENT LEGAL
    // (but not their one-line USE forms), LABELBLOCK and LABEL.
    static bool opensBlock(const std::vector<Token>& t)
    {
        if (is(t, 0, "BEFORE") || is(t, 0, "AFTER") || is(t, 0, "LABELBLOCK"))
            return true;
        // A line that ends in END has closed its own block. Counted as open, it would use up the
        // END of the block around it.
        if (is(t, 0, "LEGAL") || is(t, 0, "JUMPS"))
            return !is(t, 1, "USE") && !is(t, t.size() - 1, "END");
        // readFieldBlock handles COMMENT LEGAL before it asks here, so this case serves the blocks
        // nested in a skipped one.
        if (is(t, 0, "COMMENT") && is(t, 1, "LEGAL"))
            return !is(t, 2, "USE") && !is(t, t.size() - 1, "END");
        if (is(t, 0, "LABEL"))
            return !is(t, t.size() - 1, "END");
        return false;
    }

    // ENDIF is looked for anywhere on the line, so an IF written on one line is complete and opens
    // nothing.
    static bool closesIf(const std::vector<Token>& t)
    {
        for (const Token& token : t)
            if (is(token, "ENDIF"))
                return true;
        return false;
    }

    static bool opensIf(const std::vector<Token>& t) { return is(t, 0, "IF") && !closesIf(t); }
    static bool isEnd(const std::vector<Token>& t) { return is(t, 0, "END"); }
    static bool isEndIf(const std::vector<Token>& t) { return is(t, 0, "ENDIF"); }

    // Skips to the END of a block opened at `openedAt`, over the blocks nested in it.
    std::optional<Problem> skipBlock(int openedAt) { return skipNested(openedAt, opensBlock, isEnd, "the block has no END"); }

    // Skips to the ENDIF of an IF opened at `openedAt`, over the IFs nested in it.
    std::optional<Problem> skipIf(int openedAt) { return skipNested(openedAt, opensIf, isEndIf, "IF has no ENDIF"); }

    // The opening line has already been read, so a closing line at depth 0 is the block's own. For
    // BEFORE ENTRY, LEGAL, END, END the depth goes to 1 and back to 0, and the second END returns.
    // Skipped lines are still split into words, so an open quote in them is a problem too.
    std::optional<Problem> skipNested(int openedAt, bool (*opens)(const std::vector<Token>&),
                                      bool (*closes)(const std::vector<Token>&), std::string_view unclosed)
    {
        int depth = 0;
        Line line;
        std::optional<Problem> problem;
        while (next(line, problem)) {
            if (closes(line.tokens)) {
                if (depth == 0)
                    return std::nullopt;
                --depth;
            } else if (opens(line.tokens)) {
                ++depth;
            }
        }
        return problem ? problem : Problem{openedAt, std::string(unclosed)};
    }

    // COMMENT LEGAL USE names a label set, or another field whose pairs are then shared;
    // that field may itself use another. Each chain of fields is followed once to the field
    // it ends at, and every field on it then takes that field's pairs.
    std::optional<Problem> resolveUses()
    {
        std::vector<FieldLabels>& fields = m_labels.fields;
        enum class State : unsigned char { settled, waiting, followed };
        std::vector<State> state(fields.size(), State::settled);
        std::vector<std::size_t> usedField(fields.size());
        std::vector<const Use*> pending;
        for (const Use& use : m_uses) {
            if (const auto set = m_setIndex.find(text::toUpper(use.name)); set != m_setIndex.end()) {
                fields[use.field].namedSet = static_cast<int>(set->second);
            } else {
                state[use.field] = State::waiting;
                pending.push_back(&use);
            }
        }
        if (pending.empty())
            return std::nullopt;
        // A name stands for the first field block of that name.
        std::unordered_map<std::string, std::size_t> fieldIndex;
        for (std::size_t i = 0; i < fields.size(); ++i)
            fieldIndex.try_emplace(fieldKey(fields[i].field), i);
        for (const Use* use : pending) {
            const auto other = fieldIndex.find(fieldKey(use->name));
            if (other == fieldIndex.end() || other->second == use->field)
                return Problem{use->line, "COMMENT LEGAL USE names no label set nor field: " + use->name};
            usedField[use->field] = other->second;
        }
        std::vector<std::size_t> chain;
        for (const Use* use : pending) {
            chain.clear();
            std::size_t at = use->field;
            while (state[at] == State::waiting) {
                state[at] = State::followed;
                chain.push_back(at);
                at = usedField[at];
            }
            // A chain that comes back onto itself ends at no field with pairs of its own.
            if (state[at] == State::followed)
                return Problem{use->line, "COMMENT LEGAL USE names fields that use each other"};
            // The pairs stay with the field that holds them: a thousand fields using one list
            // of thousands of codes do not make a million copies.
            const int pairsOfField = fields[at].pairsOfField >= 0 ? fields[at].pairsOfField : static_cast<int>(at);
            for (const std::size_t f : chain) {
                fields[f].namedSet = fields[at].namedSet;
                fields[f].pairsOfField = fields[at].namedSet >= 0 ? -1 : pairsOfField;
                state[f] = State::settled;
            }
        }
        return std::nullopt;
    }

    // A field's name as ValueLabels::field matches it: without outer blanks, in any case.
    static std::string fieldKey(std::string_view name) { return text::toUpper(text::trimBlanks(name)); }

    // A COMMENT LEGAL USE still to be settled: the index of the field it stands in, the name it
    // gives and its line, kept for the message.
    struct Use {
        std::size_t field;
        std::string name;
        int line;
    };

    std::vector<std::string_view> m_rawLines;
    std::size_t m_at = 0;
    ValueLabels m_labels;
    std::unordered_map<std::string, std::size_t> m_setIndex;  // by the set's name in capitals
    std::vector<Use> m_uses;
};

}  // namespace

CheckFileReading readCheckFile(std::string_view bytes)
{
    return CheckFileParser(bytes).read();
}

}  // namespace selvio::labels
