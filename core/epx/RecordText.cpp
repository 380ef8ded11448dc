#include "RecordText.h"

#include <algorithm>

namespace selvio::epx {

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmedId(std::string_view id)
{
    while (!id.empty() && blank(id.front()))
        id.remove_prefix(1);
    while (!id.empty() && blank(id.back()))
        id.remove_suffix(1);
    return id;
}

RecordPair& next(std::vector<RecordPair>& pairs, std::size_t& used)
{
    if (used == pairs.size())
        pairs.emplace_back();
    RecordPair& pair = pairs[used++];
    pair.m_owned = false;
    pair.m_raw = {};
    return pair;
}

// Values are short: a loop over their bytes is quicker than a call of memchr for each.
std::size_t find(std::string_view text, char c, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == c)
            return i;
    return std::string_view::npos;
}

// The value, begun at `from`, ends at `stop`: it is the view from `from`, or, once copied,
// its copy with the bytes from `at`.
void endValue(RecordPair& pair, std::string_view text, std::size_t from, std::size_t at, std::size_t stop)
{
    if (pair.m_owned)
        pair.unescaped.append(text.substr(at, stop - at));
    else
        pair.m_raw = text.substr(from, stop - from);
}

// The bytes up to `upTo` join the value, then `c` in place of the escape there: from here on
// the value is a copy.
void escaped(RecordPair& pair, std::string_view text, std::size_t from, std::size_t at, std::size_t upTo, char c)
{
    if (!pair.m_owned) {
        pair.m_owned = true;
        pair.unescaped.assign(text.substr(from, upTo - from));
    } else {
        pair.unescaped.append(text.substr(at, upTo - at));
    }
    pair.unescaped += c;
}

// A quoted value from text[at] (just past the opening quote); `at` ends past the closing one.
void readQuoted(std::string_view text, std::size_t& at, RecordPair& pair)
{
    const std::size_t from = at;
    for (;;) {
        const std::size_t quote = find(text, '"', at);
        if (quote == std::string_view::npos) {  // no closing quote: the rest
            endValue(pair, text, from, at, text.size());
            at = text.size();
            return;
        }
        const bool doubled = quote + 1 < text.size() && text[quote + 1] == '"';
        const bool closing = quote + 1 == text.size() || text[quote + 1] == ';';
        if (closing && !doubled) {
            endValue(pair, text, from, at, quote);
            at = quote + 1;
            return;
        }
        if (doubled) {  // one quote, written twice
            escaped(pair, text, from, at, quote, '"');
            at = quote + 2;
        } else {  // a quote not followed by ";" is taken as it is
            if (pair.m_owned)
                pair.unescaped.append(text.substr(at, quote + 1 - at));
            at = quote + 1;
        }
    }
}

// An unquoted value of the comma syntax from text[at]; `at` ends past its comma.
void readCommas(std::string_view text, std::size_t& at, RecordPair& pair)
{
    const std::size_t from = at;
    for (;;) {
        const std::size_t comma = find(text, ',', at);
        const std::size_t stop = comma == std::string_view::npos ? text.size() : comma;
        if (stop == text.size() || stop == 0 || text[stop - 1] != '\\') {
            endValue(pair, text, from, at, stop);
            at = stop + 1;
            return;
        }
        escaped(pair, text, from, at, stop - 1, ',');  // "\," is a comma inside the value
        at = stop + 1;
    }
}

}  // namespace

std::size_t splitRecordText(std::string_view text, RecordSyntax syntax, std::vector<RecordPair>& pairs)
{
    const char separator = syntax == RecordSyntax::quoted ? ';' : ',';
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // The id: up to "=", or a piece without one up to the separator, skipped.
        std::size_t equals = at;
        while (equals < text.size() && text[equals] != '=' && text[equals] != separator)
            ++equals;
        if (equals == text.size())
            break;
        if (text[equals] == separator) {
            at = equals + 1;
            continue;
        }
        RecordPair& pair = next(pairs, used);
        pair.id = trimmedId(text.substr(at, equals - at));
        at = equals + 1;
        if (syntax == RecordSyntax::quoted) {
            while (at < text.size() && blank(text[at]))
                ++at;
            if (at < text.size() && text[at] == '"') {
                ++at;
                readQuoted(text, at, pair);
                const std::size_t after = find(text, ';', at);
                at = after == std::string_view::npos ? text.size() : after + 1;
            } else {
                const std::size_t stop = std::min(find(text, ';', at), text.size());
                pair.m_raw = text.substr(at, stop - at);
                at = stop + 1;
            }
        } else {
            readCommas(text, at, pair);
        }
    }
    return used;
}

}  // namespace selvio::epx
