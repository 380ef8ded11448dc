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
    pair.value.clear();
    return pair;
}

// A quoted value from text[at] (just past the opening quote); `at` ends past the closing one.
void readQuoted(std::string_view text, std::size_t& at, std::string& value)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c != '"') {
            value += c;
            ++at;
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == '"') {
            value += '"';
            at += 2;
        } else if (at + 1 == text.size() || text[at + 1] == ';') {
            ++at;
            return;
        } else {
            value += '"';
            ++at;
        }
    }
}

}  // namespace

std::size_t splitRecordText(std::string_view text, RecordSyntax syntax, std::vector<RecordPair>& pairs)
{
    const char separator = syntax == RecordSyntax::quoted ? ';' : ',';
    std::size_t used = 0;
    std::size_t at = 0;
    // The next "=" and the next separator from `at` on, each looked for again only once `at`
    // has passed it: pieces without "=" would otherwise scan the rest of the text each.
    std::size_t equals = text.find('=');
    std::size_t end = text.find(separator);
    while (at < text.size()) {
        if (equals < at)
            equals = text.find('=', at);
        if (end < at)
            end = text.find(separator, at);
        if (equals == std::string_view::npos)
            break;
        if (end < equals) {  // a piece without "="
            at = end + 1;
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
                readQuoted(text, at, pair.value);
                const std::size_t after = text.find(';', at);
                at = after == std::string_view::npos ? text.size() : after + 1;
            } else {
                const std::size_t stop = std::min(text.find(';', at), text.size());
                pair.value.assign(text.substr(at, stop - at));
                at = stop + 1;
            }
        } else {
            while (at < text.size() && text[at] != ',') {
                if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == ',') {
                    pair.value += ',';
                    at += 2;
                } else {
                    pair.value += text[at++];
                }
            }
            ++at;
        }
    }
    return used;
}

}  // namespace selvio::epx
