#include "RecordScanner.h"

#include "core/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace selvio::epx {

namespace {

bool xmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool nameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':';
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool xmlChar(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Where the next "<" from s[at] is (npos when none), counting the line feeds before it; false
// in `plain` when a carriage return comes first, whose line end is counted otherwise.
std::size_t nextOpening(std::string_view s, std::size_t at, long long& lineFeeds, bool& plain)
{
    plain = true;
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    while (at + 16 <= s.size()) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at));
        const auto open = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lt)));
        const auto feeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        const auto returns = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const unsigned before = open ? (1u << __builtin_ctz(open)) - 1 : 0xFFFFu;
        if (returns & before) {
            plain = false;
            return std::string_view::npos;
        }
        // Line feeds are few (about one a record): a bit at a time beats a popcount call,
        // which is all the compiler gives where the processor's instruction is not assumed.
        for (unsigned f = feeds & before; f; f &= f - 1)
            ++lineFeeds;
        if (open)
            return at + static_cast<std::size_t>(__builtin_ctz(open));
        at += 16;
    }
#endif
    for (; at < s.size(); ++at) {
        if (s[at] == '<')
            return at;
        if (s[at] == '\r') {
            plain = false;
            return std::string_view::npos;
        }
        lineFeeds += s[at] == '\n';
    }
    return std::string_view::npos;
}

// s[from, to), known to lie within s: without substr's check, which is not inlined.
std::string_view piece(std::string_view s, std::size_t from, std::size_t to)
{
    return {s.data() + from, to - from};
}

// Whether `word` is at s[at], compared in place.
bool startsAt(std::string_view s, std::size_t at, std::string_view word)
{
    return s.size() - at >= word.size() && std::memcmp(s.data() + at, word.data(), word.size()) == 0;
}

// Where a short attribute value of printable ASCII alone (nothing to decode or check) that
// starts at s[at] ends at its `quote`; npos when it is not such a value.
std::size_t plainValueEnd(std::string_view s, std::size_t at, char quote)
{
    constexpr std::size_t kShort = 64;
    const std::size_t to = std::min(s.size(), at + kShort);
    for (std::size_t i = at; i < to; ++i) {
        const char c = s[i];
        if (c == quote)
            return i;
        if (c < 0x20 || c > 0x7E || c == '<' || c == '&')
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

// Passes the blanks from s[p], counting their line ends (CR LF once) in `lines`.
void skipBlanks(std::string_view s, std::size_t& p, long long& lines)
{
    while (p < s.size() && xmlBlank(s[p])) {
        if (s[p] == '\n' || (s[p] == '\r' && (p + 1 == s.size() || s[p + 1] != '\n')))
            ++lines;
        ++p;
    }
}

// The length of the valid UTF-8 character of an allowed XML character at s[at]; 0 if none.
std::size_t utf8Length(std::string_view s, std::size_t at)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned char lead = b(0);
    std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (n == 0 || lead > 0xF4 || at + n > s.size())
        return 0;
    std::uint32_t c = lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b(i) & 0x3F);
    }
    const bool shortest = (n == 2) || (n == 3 && c >= 0x800) || (n == 4 && c >= 0x10000);
    return shortest && xmlChar(c) ? n : 0;
}

// An entity or character reference at s[at] ("&" there) decoded onto `out`; its length, or 0.
std::size_t reference(std::string_view s, std::size_t at, std::string& out)
{
    const std::size_t semi = s.find(';', at);
    if (semi == std::string_view::npos || semi - at > 12)
        return 0;
    const std::string_view name = s.substr(at + 1, semi - at - 1);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [n, c] : kNamed)
        if (name == n) {
            out += c;
            return semi - at + 1;
        }
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x';
    std::uint32_t c = 0;
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty())
        return 0;
    for (char d : digits) {
        int v = d >= '0' && d <= '9' ? d - '0' : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10 : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
        if (v < 0)
            return 0;
        c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
        if (c > 0x10FFFF)
            return 0;
    }
    if (!xmlChar(c))
        return 0;
    text::appendUtf8(out, static_cast<char32_t>(c));
    return semi - at + 1;
}

enum class Decoded { done, more, other };

// The bytes a run of character data stops at: all but printable ASCII, and "&", "]", "<",
// and, in an attribute's value, both quotes (which may end it).
struct StopBytes {
    bool stops[256] = {};
    constexpr explicit StopBytes(bool quotes)
    {
        for (int c = 0; c < 256; ++c)
            stops[c] = c < 0x20 || c >= 0x80 || c == '&' || c == ']' || c == '<' ||
                       (quotes && (c == '"' || c == '\''));
    }
};
constexpr StopBytes kTextStops(false), kValueStops(true);

// Where the run of plain characters from s[at] ends: 16 bytes at a time where SSE2 is there.
// A text's quotes are plain (a record's values hold many); a value's are not.
std::size_t plainRunEnd(std::string_view s, std::size_t at, bool inValue)
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i amp = _mm_set1_epi8('&'), bracket = _mm_set1_epi8(']'), lt = _mm_set1_epi8('<');
    const __m128i dquote = _mm_set1_epi8(inValue ? '"' : '<'), squote = _mm_set1_epi8(inValue ? '\'' : '<');
    while (at + 16 <= s.size()) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at));
        // Signed, a byte from 0x80 on is below 0x20 too.
        __m128i stop = _mm_cmplt_epi8(v, space);
        stop = _mm_or_si128(stop, _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, bracket)));
        stop = _mm_or_si128(stop, _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_or_si128(_mm_cmpeq_epi8(v, dquote),
                                                                                    _mm_cmpeq_epi8(v, squote))));
        const int mask = _mm_movemask_epi8(stop);
        if (mask != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        at += 16;
    }
#endif
    const StopBytes& stops = inValue ? kValueStops : kTextStops;
    while (at < s.size() && !stops.stops[static_cast<unsigned char>(s[at])])
        ++at;
    return at;
}

// Character data from s[at] up to the next "<" (or `stop` for an attribute's closing quote);
// `at` ends on the "<" or the quote. Where the data hold nothing to decode, `out` is left
// empty and `copied` false: the text is the bytes read; else `out` holds it decoded. Counts
// line ends in `lines`.
Decoded decode(std::string_view s, std::size_t& at, char stop, std::size_t maxText, std::string& out, bool& copied,
               long long& lines)
{
    const std::size_t from = at;
    copied = false;
    out.clear();
    // From here on the text is written out: what was read so far first.
    const auto copy = [&] {
        if (!copied) {
            out.assign(piece(s, from, at));
            copied = true;
        }
    };
    const auto put = [&](std::string_view bytes) {
        if (copied)
            out.append(bytes);
    };
    while (at < s.size()) {
        const std::size_t run = plainRunEnd(s, at, stop != '\0');
        put(piece(s, at, run));
        at = run;
        if ((copied ? out.size() : at - from) > maxText)
            return Decoded::other;
        if (at == s.size())
            break;
        const char c = s[at];
        if (c == stop || (stop == '\0' && c == '<'))
            return Decoded::done;
        const auto u = static_cast<unsigned char>(c);
        if (c == '&') {
            copy();
            const std::size_t n = reference(s, at, out);
            if (n == 0)
                return s.find(';', at) == std::string_view::npos && s.size() - at <= 12 ? Decoded::more : Decoded::other;
            at += n;
        } else if (c == ']') {
            if (at + 2 >= s.size())
                return Decoded::more;
            if (stop == '\0' && s[at + 1] == ']' && s[at + 2] == '>')
                return Decoded::other;
            put(piece(s, at, at + 1));
            ++at;
        } else if (c == '\r') {
            if (at + 1 >= s.size())
                return Decoded::more;
            copy();
            ++lines;
            out += stop == '\0' ? '\n' : ' ';  // an attribute's line ends are blanks
            at += s[at + 1] == '\n' ? 2 : 1;
        } else if (c == '\n' || c == '\t') {
            if (c == '\n')
                ++lines;
            if (stop != '\0')
                copy();
            if (copied)
                out += stop == '\0' ? c : ' ';
            ++at;
        } else if (c == '<') {
            return Decoded::other;  // inside an attribute
        } else if (c == '"' || c == '\'') {
            put(piece(s, at, at + 1));  // a quote that does not end the value
            ++at;
        } else if (u >= 0x80) {
            const std::size_t n = utf8Length(s, at);
            if (n == 0)
                return at + 4 > s.size() ? Decoded::more : Decoded::other;
            put(piece(s, at, at + n));
            at += n;
        } else {
            return Decoded::other;  // a control character XML does not allow
        }
    }
    return Decoded::more;
}

}  // namespace

Scanned scanRecord(std::string_view s, std::size_t at, std::size_t maxText, bool wanted, ScannedRecord& out)
{
    out.linesBefore = 0;
    out.lines = 0;
    skipBlanks(s, at, out.linesBefore);
    out.end = at;
    constexpr std::string_view kOpen = "<Record", kClose = "</Records";
    if (s.size() - at < kClose.size() + 1)
        return Scanned::more;
    if (startsAt(s, at, kClose))
        return Scanned::closing;
    if (!startsAt(s, at, kOpen))
        return Scanned::other;
    std::size_t p = at + kOpen.size();
    if (!xmlBlank(s[p]) && s[p] != '>' && s[p] != '/')
        return Scanned::other;
    out.status.clear();
    out.copied.clear();
    out.text = {};
    bool hasStatus = false;
    std::string_view names[8];
    std::size_t attributes = 0;
    // Attributes, each name="value" or name='value'.
    for (;;) {
        skipBlanks(s, p, out.lines);
        if (p >= s.size())
            return Scanned::more;
        if (s[p] == '>' || s[p] == '/')
            break;
        const std::size_t nameFrom = p;
        while (p < s.size() && nameChar(s[p]))
            ++p;
        if (p >= s.size())
            return Scanned::more;
        const std::string_view name = piece(s, nameFrom, p);
        if (name.empty() || s[p] != '=' || attributes == std::size(names) || p + 1 >= s.size())
            return p + 1 >= s.size() ? Scanned::more : Scanned::other;
        for (std::size_t i = 0; i < attributes; ++i)
            if (names[i] == name)
                return Scanned::other;  // the parser says what is wrong
        names[attributes++] = name;
        const char quote = s[p + 1];
        if (quote != '"' && quote != '\'')
            return Scanned::other;
        p += 2;
        const std::size_t valueFrom = p;
        std::string value;
        if (const std::size_t plainEnd = plainValueEnd(s, p, quote); plainEnd != std::string_view::npos) {
            value.assign(s.data() + valueFrom, plainEnd - valueFrom);
            p = plainEnd;
        } else {
            bool copied = false;
            long long lines = 0;
            const Decoded d = decode(s, p, quote, maxText, value, copied, lines);
            if (d != Decoded::done)
                return d == Decoded::more ? Scanned::more : Scanned::other;
            if (!copied)
                value.assign(piece(s, valueFrom, p));
            out.lines += lines;
        }
        ++p;  // the closing quote
        if (p < s.size() && !xmlBlank(s[p]) && s[p] != '>' && s[p] != '/')
            return Scanned::other;
        const std::size_t colon = name.rfind(':');
        const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
        if (equalNoCase(local, "status")) {
            out.status = std::move(value);
            hasStatus = true;
        } else if (equalNoCase(local, "st") && !hasStatus) {
            out.status = std::move(value);
        }
    }
    if (s[p] == '/') {
        if (p + 1 >= s.size())
            return Scanned::more;
        if (s[p + 1] != '>')
            return Scanned::other;
        out.end = p + 2;
        return Scanned::record;  // an empty text
    }
    ++p;  // ">"
    const std::size_t textFrom = p;
    long long lineFeeds = 0;
    bool plain = false;
    const std::size_t to = wanted ? std::string_view::npos : nextOpening(s, p, lineFeeds, plain);
    if (to != std::string_view::npos && plain) {
        // A text not wanted is only passed over, its line ends counted.
        if (to - p > maxText)
            return Scanned::other;
        out.lines += lineFeeds;
        p = to;
    } else {
        bool copied = false;
        const Decoded d = decode(s, p, '\0', maxText, out.copied, copied, out.lines);
        if (d != Decoded::done)
            return d == Decoded::more ? Scanned::more : Scanned::other;
        out.text = copied ? std::string_view(out.copied) : piece(s, textFrom, p);
    }
    constexpr std::string_view kEnd = "</Record";
    if (s.size() - p < kEnd.size() + 2)
        return Scanned::more;
    if (!startsAt(s, p, kEnd))
        return Scanned::other;
    p += kEnd.size();
    skipBlanks(s, p, out.lines);
    if (p >= s.size())
        return Scanned::more;
    if (s[p] != '>')
        return Scanned::other;
    out.end = p + 1;
    return Scanned::record;
}

}  // namespace selvio::epx
