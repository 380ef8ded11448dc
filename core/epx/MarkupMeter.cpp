/*
 * Walks the bytes as a small state machine whose state, count and last bytes outlive each call, so
 * a chunk may end anywhere. Plain text and tags are skipped to the next "<"; the bytes after it
 * decide whether a comment, instruction or CDATA section begins, and such a piece runs to its own
 * end.
 */
#include "MarkupMeter.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace selvio::epx {

namespace {

constexpr std::string_view kComment = "!--";
constexpr std::string_view kCdata = "![CDATA[";

}  // namespace

void MarkupMeter::open(char c)
{
    m_head += c;
    if (m_head == "?") {
        m_in = In::instruction;
    } else if (m_head == kComment) {
        m_in = In::comment;
    } else if (m_head == kCdata) {
        // "!" may still start either, so the head waits; "!D" fits neither and counts as a tag.
        m_in = In::cdata;
    } else if (!kComment.starts_with(m_head) && !kCdata.starts_with(m_head)) {
        m_in = In::text;  // a tag, which cannot hold "<" before its end
        return;
    } else {
        return;
    }
    // Thus the dashes of "<!-->" do not also serve as its end.
    m_last[0] = m_last[1] = 0;  // the end's bytes come after the start's
}

long long MarkupMeter::feed(const char* bytes, std::size_t size)
{
    const char* at = bytes;
    const char* const end = bytes + size;
    while (at < end) {
        if (m_in == In::text) {
            const void* lt = std::memchr(at, '<', static_cast<std::size_t>(end - at));
            if (!lt) {
                m_since += end - at;
                break;
            }
            // The "<" itself is not counted: "<b>abc<" gives 5, the tag and the text after it
            // together.
            m_since += static_cast<const char*>(lt) - at;
            m_most = std::max(m_most, m_since);
            m_since = 0;
            at = static_cast<const char*>(lt) + 1;
            m_in = In::opening;
            m_head.clear();
            continue;
        }
        if (m_in == In::opening) {
            ++m_since;
            open(*at++);
            continue;
        }
        // Inside a comment, an instruction or a CDATA section: on to its closing ">".
        const void* gt = std::memchr(at, '>', static_cast<std::size_t>(end - at));
        const char* upTo = gt ? static_cast<const char*>(gt) : end;
        const std::size_t run = static_cast<std::size_t>(upTo - at);
        m_since += static_cast<long long>(run);
        if (run >= 2) {
            m_last[0] = upTo[-2];
            m_last[1] = upTo[-1];
        } else if (run == 1) {
            m_last[0] = m_last[1];
            m_last[1] = upTo[-1];
        }
        if (!gt)
            break;
        at = upTo + 1;
        ++m_since;
        const bool closed = m_in == In::comment       ? m_last[0] == '-' && m_last[1] == '-'
                            : m_in == In::instruction ? m_last[1] == '?'
                                                      : m_last[0] == ']' && m_last[1] == ']';
        // This ">" now precedes what follows. Without the shift, the comment text "a->->" would
        // seem to hold "--" before its second ">" and close too early.
        m_last[0] = m_last[1];
        m_last[1] = '>';
        if (closed) {
            m_most = std::max(m_most, m_since);
            m_since = 0;
            m_in = In::text;
        }
    }
    // Includes the unfinished piece, so its growth shows before its end arrives.
    return std::max(m_most, m_since);
}

}  // namespace selvio::epx
